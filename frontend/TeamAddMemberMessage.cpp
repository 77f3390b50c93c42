/*
 * Passes an added member's roster index to the receiving screen, through one message object shared
 * process-wide.
 */
#include "frontend/TeamAddMemberMessage.h"

#include "frontend/TeamSelectionMessages.h"

CTeamAddMemberMessage& CTeamAddMemberMessage::GetInstance()
{
  static CTeamAddMemberMessage message;
  return message;
}

void CTeamAddMemberMessage::Apply(ITeamSelectionReceiver& screen, int rosterIndex)
{
  screen.ReceiveMemberAdded(rosterIndex);
}
