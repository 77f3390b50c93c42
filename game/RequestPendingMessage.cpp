/*
 * Turns this command, which carries no payload, into a jump-to-event request to the handler for
 * the sending player.
 */
#include "game/RequestPendingMessage.h"

#include "game/PlayerCommandHandler.h"

CRequestPendingMessage& CRequestPendingMessage::GetInstance()
{
  static CRequestPendingMessage message;
  return message;
}

void CRequestPendingMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.RequestJumpToEvent(player);
}
