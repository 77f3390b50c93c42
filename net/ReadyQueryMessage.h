#pragma once
// CReadyQueryMessage: host to player, no payload: the receiver answers with
// a CPlayerReadyMessage in its own player-to-host packet. Only the host asks.

#include "net/NetPacket.h"

class CReadyQueryMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CReadyQueryMessage"; }
  static CReadyQueryMessage& GetInstance();

  void Write(CNetPacket& packet) { packet.WriteMessageType(this); }
  bool Receive(CNetPacket& packet, int player) override;
};
