#pragma once
// CRequestObjectivesMessage: player to host, no payload. The host answers
// with the visible objectives for the sender.

#include "net/NetPacket.h"

class CRequestObjectivesMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CRequestObjectivesMessage"; }
  static CRequestObjectivesMessage& GetInstance();

  void Write(CNetPacket& packet) { packet.WriteMessageType(this); }
  bool Receive(CNetPacket& packet, int player) override;
};
