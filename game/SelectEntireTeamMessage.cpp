/*
 * Asks the handler to select the whole team for the player who sent this command without payload.
 */
#include "game/SelectEntireTeamMessage.h"

#include "game/PlayerCommandHandler.h"

CSelectEntireTeamMessage& CSelectEntireTeamMessage::GetInstance()
{
  static CSelectEntireTeamMessage message;
  return message;
}

void CSelectEntireTeamMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.SelectWholeTeam(player);
}
