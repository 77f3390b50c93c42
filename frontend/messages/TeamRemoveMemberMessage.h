#pragma once
// CTeamRemoveMemberMessage, host to player: take the member out of the chosen
// team.

#include "frontend/messages/TeamMemberMessage.h"

class CTeamRemoveMemberMessage : public CTeamMemberMessage
{
public:
  const char* GetName() const override { return "CTeamRemoveMemberMessage"; }
  static CTeamRemoveMemberMessage& GetInstance();

protected:
  void Apply(ITeamSelectionReceiver& screen, int rosterIndex) override;
};
