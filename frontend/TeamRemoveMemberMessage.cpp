/*
 * Passes a removed member's roster index to the receiving screen; a single static message object
 * serves every call.
 */
#include "frontend/TeamRemoveMemberMessage.h"

#include "frontend/TeamSelectionMessages.h"

CTeamRemoveMemberMessage& CTeamRemoveMemberMessage::GetInstance()
{
  static CTeamRemoveMemberMessage message;
  return message;
}

void CTeamRemoveMemberMessage::Apply(ITeamSelectionReceiver& screen, int rosterIndex)
{
  screen.ReceiveMemberRemoved(rosterIndex);
}
