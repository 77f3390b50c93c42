/*
 * Sets the movement mode of the sending player's selection from one byte.
 */
#include "game/messages/SetMovementModeMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CSetMovementModeMessage& CSetMovementModeMessage::GetInstance()
{
  static CSetMovementModeMessage message;
  return message;
}

void CSetMovementModeMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // Modes 0 to 3 pass; 4 to 255 are ignored.
  if (value < kModeCount) {
    handler.SetSelectedMovementMode(value, player);
  }
}
