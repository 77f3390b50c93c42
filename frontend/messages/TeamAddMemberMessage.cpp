/*
 * Hands a received roster index, unchanged, to the team selection screen, which does the actual
 * adding.
 */
#include "frontend/messages/TeamAddMemberMessage.h"

#include "frontend/messages/TeamSelectionMessages.h"

CTeamAddMemberMessage& CTeamAddMemberMessage::GetInstance()
{
  static CTeamAddMemberMessage message;
  return message;
}

void CTeamAddMemberMessage::Apply(ITeamSelectionReceiver& screen, int rosterIndex)
{
  screen.ReceiveMemberAdded(rosterIndex);
}
