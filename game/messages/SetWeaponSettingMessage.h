#pragma once
// CSetWeaponSettingMessage, player-to-host message 13: an entry of the weapon-setting list.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CSetWeaponSettingMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetWeaponSettingMessage"; }
  static CSetWeaponSettingMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
