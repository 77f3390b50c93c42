/*
 * Hands a received roster index to the screen as a removal, after the base class has checked
 * sender and index.
 */
#include "frontend/messages/TeamRemoveMemberMessage.h"

#include "frontend/messages/TeamSelectionMessages.h"

CTeamRemoveMemberMessage& CTeamRemoveMemberMessage::GetInstance()
{
  static CTeamRemoveMemberMessage message;
  return message;
}

void CTeamRemoveMemberMessage::Apply(ITeamSelectionReceiver& screen, int rosterIndex)
{
  screen.ReceiveMemberRemoved(rosterIndex);
}
