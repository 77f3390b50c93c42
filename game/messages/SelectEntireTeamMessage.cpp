/*
 * Turns a command without payload into a whole-team selection on the handler, made for the sending
 * player.
 */
#include "game/messages/SelectEntireTeamMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CSelectEntireTeamMessage& CSelectEntireTeamMessage::GetInstance()
{
  static CSelectEntireTeamMessage message;
  return message;
}

void CSelectEntireTeamMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.SelectWholeTeam(player);
}
