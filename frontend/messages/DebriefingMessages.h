#pragma once
// The debriefing's messages. Host to player: CDebriefingEndMessage (every
// player is done: the panels fade out; no payload) and
// CDebriefingStatusQueryMessage (the host's debriefing opened: answer whether
// this player is done; no payload). Player to host: CDebriefingReadyMessage,
// one byte, the player's finished flag (0 or 1; any other value counts as 1).

#include "net/NetPacket.h"

#include <cstdint>

class CDebriefingEndMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CDebriefingEndMessage"; }
  static CDebriefingEndMessage& GetInstance();

  void Write(CNetPacket& packet) { packet.WriteMessageType(this); }
  // Sets the end flag of the receiving game's open debriefing; dropped without one.
  bool Receive(CNetPacket& packet, int player) override;
};

class CDebriefingStatusQueryMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CDebriefingStatusQueryMessage"; }
  static CDebriefingStatusQueryMessage& GetInstance();

  void Write(CNetPacket& packet) { packet.WriteMessageType(this); }
  // Answers in the receiving game's first player-to-host packet with its open
  // debriefing's finished flag (false without one).
  bool Receive(CNetPacket& packet, int player) override;
};

class CDebriefingReadyMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CDebriefingReadyMessage"; }
  static CDebriefingReadyMessage& GetInstance();

  void Write(CNetPacket& packet, bool finished);
  // The host sets the sender's session slot ready flag to the byte and sends
  // the player list again. A message without its byte ends the packet.
  bool Receive(CNetPacket& packet, int player) override;
};

// The end and query messages to the host-to-player list, then the ready
// message to the player-to-host list (the order gives their numbers).
void RegisterDebriefingMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost);
