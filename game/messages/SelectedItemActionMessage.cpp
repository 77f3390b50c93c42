/*
 * Reduces the received byte to on or off, so no value has to be rejected, and applies it for the
 * sending player.
 */
#include "game/messages/SelectedItemActionMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CSelectedItemActionMessage& CSelectedItemActionMessage::GetInstance()
{
  static CSelectedItemActionMessage message;
  return message;
}

void CSelectedItemActionMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  handler.SwitchSelectedChargeItems(value != 0, player);
}
