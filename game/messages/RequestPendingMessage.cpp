/*
 * Turns a command without payload into a jump-to-event request on the handler, made for the
 * sending player.
 */
#include "game/messages/RequestPendingMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CRequestPendingMessage& CRequestPendingMessage::GetInstance()
{
  static CRequestPendingMessage message;
  return message;
}

void CRequestPendingMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.RequestJumpToEvent(player);
}
