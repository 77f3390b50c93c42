#pragma once
// CPlayerReadyMessage: player to host, no payload: the sender is done with a
// screen that every player passes together; the host marks its session slot
// ready and sends the player list again.

#include "net/NetPacket.h"

class CPlayerReadyMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CPlayerReadyMessage"; }
  static CPlayerReadyMessage& GetInstance();

  void Write(CNetPacket& packet) { packet.WriteMessageType(this); }
  bool Receive(CNetPacket& packet, int player) override;
};
