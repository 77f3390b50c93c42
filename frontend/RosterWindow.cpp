/*
 * Shows the roster through a grid that makes no decisions itself: the nested grid passes double
 * clicks, selections and the filter question to its owner's virtual methods. The default filter
 * compares a member's field with the selected tab, so changing the tab needs a rebuild of the
 * grid.
 */
#include "frontend/RosterWindow.h"

#include "frontend/MenuButtonFactory.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "missions/actions/MissionGame.h"

// The grid, whose operations are the roster window's.
class CRosterWindow::CMemberGrid : public CRosterListWindow
{
public:
  explicit CMemberGrid(CRosterWindow* owner) : CRosterListWindow(owner), m_owner(owner) {}

protected:
  void OnMemberDoubleClicked(int cell) override { m_owner->OnMemberDoubleClicked(cell); }
  void OnMemberSelected(int rosterIndex) override { m_owner->OnMemberSelected(rosterIndex); }
  bool IsMemberListed(int rosterIndex) override { return m_owner->IsMemberListed(rosterIndex); }

private:
  CRosterWindow* m_owner;
};

CRosterWindow::CRosterWindow(CJWindow* parent, const char* name, const char* imageGroup, const char* image,
                             const char* rowGroup, const char* rowFrame, const char* selectedRowFrame)
    : CJImageWindow(parent, name, imageGroup, image), m_list(new CMemberGrid(this))
{
  // The grid covers the whole window, from its top left corner to its width and height.
  AddChild(m_list, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_list->SetRect(CRect(0, 0, GetWidth(), GetHeight()));
  m_list->SetCellFrames(FindInterfaceFrame(rowGroup, rowFrame), FindInterfaceFrame(rowGroup, selectedRowFrame));
}

// Without a mission state, or for an index with no member, the answer is false.
bool CRosterWindow::IsMemberOnTab(int rosterIndex)
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  const CTeamMemberInfo* member = state != nullptr ? state->GetRosterMember(rosterIndex) : nullptr;
  return member != nullptr && member->IsAvailable() && member->GetField() == m_selectedTab;
}

int CRosterWindow::GetSelectedMember() const
{
  return m_list->GetSelectedMember();
}

void CRosterWindow::SelectTab(int field)
{
  // Set before the rebuild, so that the filter already answers for the new tab.
  m_selectedTab = field;
  m_list->Rebuild();
}

void CRosterWindow::SyncSelection(int rosterIndex)
{
  // The tab changes before the cell is selected, since a member of another field is not listed
  // until then. An index of -1 leaves the tab alone.
  if (rosterIndex != -1) {
    const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
    if (const CTeamMemberInfo* member = state != nullptr ? state->GetRosterMember(rosterIndex) : nullptr) {
      SelectTab(member->GetField());
    }
  }
  m_list->SelectMember(rosterIndex);
}
