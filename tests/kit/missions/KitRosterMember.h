#pragma once
// A squad member that the team bar and the current team know by its roster
// index alone, on the part it stands on (a bare layer part, a walker).

#include "entities/TeamMemberState.h"

template <class Part> class TRosterMember : public Part, public CTeamMemberState
{
public:
  explicit TRosterMember(int index) : m_index(index) {}
  int GetMoveState() const override { return 1; }
  void SetMoveState(int) override {}
  int GetTeamMemberIndex() const override { return m_index; }
  void SetGroupName(const char*) override {}
  const char* GetGroupName() const override { return nullptr; }

private:
  int m_index;
};
