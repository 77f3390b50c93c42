#pragma once
// CTeamAddMemberMessage, host to player: add the member to the chosen team
// (-1 none).

#include "frontend/messages/TeamMemberMessage.h"

class CTeamAddMemberMessage : public CTeamMemberMessage
{
public:
  const char* GetName() const override { return "CTeamAddMemberMessage"; }
  static CTeamAddMemberMessage& GetInstance();

protected:
  void Apply(ITeamSelectionReceiver& screen, int rosterIndex) override;
};
