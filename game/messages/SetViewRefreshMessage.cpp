/*
 * Forwards the received bool, true or false, to the handler's view refresh setting for the sending
 * player.
 */
#include "game/messages/SetViewRefreshMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CSetViewRefreshMessage& CSetViewRefreshMessage::GetInstance()
{
  static CSetViewRefreshMessage message;
  return message;
}

void CSetViewRefreshMessage::Apply(IPlayerCommandHandler& handler, bool value, int player)
{
  handler.SetViewRefresh(value, player);
}
