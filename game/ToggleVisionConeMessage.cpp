/*
 * Hands the received bool and the sending player's number on to the handler's
 * ToggleMemberVisionCone.
 */
#include "game/ToggleVisionConeMessage.h"

#include "game/PlayerCommandHandler.h"

CToggleVisionConeMessage& CToggleVisionConeMessage::GetInstance()
{
  static CToggleVisionConeMessage message;
  return message;
}

void CToggleVisionConeMessage::Apply(IPlayerCommandHandler& handler, bool value, int player)
{
  handler.ToggleMemberVisionCone(value, player);
}
