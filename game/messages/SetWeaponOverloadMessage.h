#pragma once
// CSetWeaponOverloadMessage, player-to-host message 14: byte on, float seconds (the weapon window sends 10).

#include "game/messages/PlayerCommandMessage.h"

class CSetWeaponOverloadMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return "CSetWeaponOverloadMessage"; }
  static CSetWeaponOverloadMessage& GetInstance();
  bool Write(CNetPacket& packet, bool on, float seconds) const;
};
