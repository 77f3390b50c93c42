#pragma once
// CTeamSelectionRosterWindow: the team selection's roster: the available
// members of the chosen field who are not in the chosen team. Choosing a
// member (also the first one a tab lists) focuses it on the screen; a double
// click also adds it (on the host).

#include "frontend/panels/RosterWindow.h"

class CTeamSelectionScreen;

class CTeamSelectionRosterWindow : public CRosterWindow
{
public:
  // Laid out by the screen's roster values; lists nobody until the screen
  // has added it.
  explicit CTeamSelectionRosterWindow(CTeamSelectionScreen& screen);

  bool HasListFocus() const { return m_listFocus; }
  void LoseListFocus() override;
  void GainListFocus() override;

protected:
  void OnMemberDoubleClicked(int cell) override;
  void OnMemberSelected(int rosterIndex) override;
  bool IsMemberListed(int rosterIndex) override;

private:
  CTeamSelectionScreen& m_screen;
  bool m_listFocus = false;
};
