/*
 * Turns the received command into one handler call that is given the player number and nothing
 * else.
 */
#include "game/messages/JumpToControlledMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CJumpToControlledMessage& CJumpToControlledMessage::GetInstance()
{
  static CJumpToControlledMessage message;
  return message;
}

void CJumpToControlledMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.JumpToControlledEntity(player);
}
