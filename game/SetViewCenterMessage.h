#pragma once
// CSetViewCenterMessage, player-to-host message 17: float x, float y, a map point.

#include "game/PlayerCommandMessage.h"

class CSetViewCenterMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CSetViewCenterMessage"; }
  static CSetViewCenterMessage& GetInstance();
  bool Write(CNetPacket& packet, float x, float y) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};
