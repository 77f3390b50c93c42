/*
 * Forwards a player's vision-cone command to the host's handler, with its bool and the player's
 * number.
 */
#include "game/messages/ToggleVisionConeMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CToggleVisionConeMessage& CToggleVisionConeMessage::GetInstance()
{
  static CToggleVisionConeMessage message;
  return message;
}

void CToggleVisionConeMessage::Apply(IPlayerCommandHandler& handler, bool value, int player)
{
  handler.ToggleMemberVisionCone(value, player);
}
