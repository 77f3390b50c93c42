/*
 * Ties the shared roster window to the team selection screen: the screen's layout gives the
 * positions, and each member chosen here is handed to the screen as its focus. Who is listed is
 * decided jointly by the current tab and the screen.
 */
#include "frontend/panels/TeamSelectionRosterWindow.h"

#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/screens/TeamSelectionScreen.h"

namespace
{
// The result points at what the menu's getters return, so the menu must live as long as those
// pointers are read. Without a menu only the two image names are set.
SRosterWindowLayout RosterLayoutOf(COrvaneTeamSelectionMenu* menu)
{
  SRosterWindowLayout layout;
  layout.cellImage = "Icon Background";
  layout.selectedCellImage = "Icon Select Background";
  if (menu == nullptr) {
    return layout;
  }
  layout.position = &menu->GetRosterDisplayPos();
  layout.listPosition = &menu->GetRosterIconPos();
  layout.listSize = &menu->GetRosterDisplaySize();
  layout.iconOffset = &menu->GetRosterIconOffsetPos();
  layout.rowSpacing = &menu->GetRosterIconYSpacing();
  layout.iconWidth = &menu->GetRosterIconWidth();
  layout.titlePosition = &menu->GetRosterTitlePos();
  layout.tabBase = &menu->GetClassButtonPos();
  layout.tabStep = &menu->GetClassButtonSpacing();
  return layout;
}
} // namespace

// The base is built before m_screen is bound, so its arguments come from the parameter.
CTeamSelectionRosterWindow::CTeamSelectionRosterWindow(CTeamSelectionScreen& screen)
    : CRosterWindow(&screen, "Roster Window", "Team Roster Background", RosterLayoutOf(screen.GetLayout())),
      m_screen(screen)
{
}

void CTeamSelectionRosterWindow::LoseListFocus()
{
  m_listFocus = false;
  SyncSelection(-1);
}

void CTeamSelectionRosterWindow::GainListFocus()
{
  m_listFocus = true;
}

void CTeamSelectionRosterWindow::OnMemberDoubleClicked(int cell)
{
  if (cell < 0 || cell >= GetList().GetCellCount()) {
    return;
  }
  const int member = GetList().GetCellMember(cell);
  // The double-clicked row is the one Add Member takes.
  GetList().SelectMember(member);
  // Selection and focus come first, because the add takes no member of its own.
  m_screen.FocusMember(member, this);
  if (m_screen.IsHost()) {
    m_screen.ClickAddMember();
  }
}

void CTeamSelectionRosterWindow::OnMemberSelected(int rosterIndex)
{
  m_screen.FocusMember(rosterIndex, this);
}

bool CTeamSelectionRosterWindow::IsMemberListed(int rosterIndex)
{
  return IsMemberOnTab(rosterIndex) && m_screen.IsListedInRoster(rosterIndex);
}
