#pragma once
// The briefing's host-to-player message: every player is done, the briefing
// ends. No payload.

#include "net/NetPacket.h"

class CEndBriefingMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEndBriefingMessage"; }
  static CEndBriefingMessage& GetInstance();

  void Write(CNetPacket& packet) { packet.WriteMessageType(this); }
  // Sets the end flag of the receiving game's open briefing screen; without
  // one the message is dropped.
  bool Receive(CNetPacket& packet, int player) override;
};

// Adds the end message to a packet's host-to-player list.
void RegisterBriefingMessages(CNetPacket& hostToPlayer);
