/*
 * Applies a one-byte weapon setting for the sending player.
 */
#include "game/messages/SetWeaponSettingMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CSetWeaponSettingMessage& CSetWeaponSettingMessage::GetInstance()
{
  static CSetWeaponSettingMessage message;
  return message;
}

void CSetWeaponSettingMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // The limit comes from the handler at this moment: with 3 settings, 0 to 2 pass.
  if (value < handler.GetWeaponSettingCount()) {
    handler.SetWeaponSetting(value, player);
  }
}
