#pragma once
// CSetViewCenterMessage, player-to-host message 17: float x, float y, a map point.

#include "game/messages/PlayerCommandMessage.h"

class CSetViewCenterMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return "CSetViewCenterMessage"; }
  static CSetViewCenterMessage& GetInstance();
  bool Write(CNetPacket& packet, float x, float y) const;
};
