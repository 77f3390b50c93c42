/*
 * Filters a grid of roster members by the field of the selected tab. Tabs are created in the order
 * of the field table, so a tab's index is also its field number, and the sound and position
 * vectors run parallel to the tabs. A click goes through OnNotify to SelectTab, which stores the
 * field and rebuilds the grid; the grid then asks back through CMemberGrid which members to list.
 * Derived windows change the behaviour by overriding the three operations it forwards.
 */
#include "frontend/panels/RosterWindow.h"

#include "frontend/widgets/MenuButtonFactory.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "missions/actions/MissionGame.h"
#include "rules/CharacterLists.h"
#include "sound/SoundBank.h"
#include "ui/JLayoutWindow.h"
#include "ui/JMenuButton.h"

#include <cstring>
#include <string>

// The grid, whose operations are the roster window's.
class CRosterWindow::CMemberGrid : public CRosterListWindow
{
public:
  explicit CMemberGrid(CRosterWindow* owner) : CRosterListWindow(owner), m_owner(owner) {}

protected:
  // These three overrides only forward. As a nested class the grid may call the owner's protected
  // virtuals, so a derived window's versions are reached without it knowing the grid.
  void OnMemberDoubleClicked(int cell) override { m_owner->OnMemberDoubleClicked(cell); }
  void OnMemberSelected(int rosterIndex) override { m_owner->OnMemberSelected(rosterIndex); }
  bool IsMemberListed(int rosterIndex) override { return m_owner->IsMemberListed(rosterIndex); }

private:
  CRosterWindow* m_owner;
};

namespace
{
// The field's name without its folders.
const char* FieldTabName(int field)
{
  const char* name = GetCharacterFieldTable().GetName(field);
  if (name == nullptr) {
    return "";
  }
  // Keeps what follows the last slash: "A/B/C" gives "C", and a name without a slash is returned
  // whole. The result points into the table's string.
  const char* slash = std::strrchr(name, '/');
  return slash != nullptr ? slash + 1 : name;
}
} // namespace

CRosterWindow::CRosterWindow(CJWindow* parent, const char* imageFolder, const char* image,
                             const SRosterWindowLayout& layout)
    : CJImageWindow(parent, nullptr, imageFolder, image), m_layout(layout), m_list(new CMemberGrid(this))
{
  m_list->SetCellFrames(FindInterfaceFrame(imageFolder, layout.cellImage),
                        FindInterfaceFrame(imageFolder, layout.selectedCellImage));
  m_list->SetLayoutReferences(layout.iconOffset, layout.rowSpacing, layout.iconWidth, layout.titlePosition);
  AddChild(m_list, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  // With neither a size nor a position given, the list covers the whole window.
  if (layout.listSize != nullptr || layout.listPosition != nullptr) {
    ApplyLayoutRefs(*m_list, layout.listSize, layout.listPosition);
  } else {
    m_list->SetRect(CRect(0, 0, GetWidth(), GetHeight()));
  }
  SetLayoutRefs(nullptr, layout.position);
  BuildTabs(imageFolder);
  // Comes last because it needs both the tabs and the configured grid. During construction virtual
  // calls reach this class's own versions, so a derived window with its own filter has to call
  // RefreshList once it is constructed itself.
  SelectTab(0);
}

CRosterWindow::~CRosterWindow() = default;

void CRosterWindow::BuildTabs(const char* imageFolder)
{
  const int fields = GetCharacterFieldTable().GetEntryCount();
  const std::string folder = imageFolder != nullptr ? imageFolder : "";
  for (int field = 0; field < fields; ++field) {
    const char* name = FieldTabName(field);
    CJMenuButton* tab = CreatePictureButton(imageFolder, name);
    if (!m_tabs.empty()) {
      // Each tab joins the group of the one before it, which links them all into one.
      tab->JoinGroup(m_tabs.back());
    }
    // For folder "F" and field name "N" this is "Interface/F/N Tab.wav".
    const std::string sound = "Interface/" + folder + "/" + name + " Tab.wav";
    m_tabSounds.push_back(GetSoundBank().Find(sound.c_str()));
    m_tabs.push_back(tab);
    // A placeholder that keeps the vectors equally long; PlaceTabs below writes the real position.
    m_tabPositions.push_back(SIntPair{0, 0});
    AddChild(tab, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  }
  PlaceTabs();
}

void CRosterWindow::PlaceTabs()
{
  const SIntPair base = m_layout.tabBase != nullptr ? *m_layout.tabBase : SIntPair{0, 0};
  const int step = m_layout.tabStep != nullptr ? *m_layout.tabStep : 0;
  for (std::size_t tab = 0; tab < m_tabs.size(); ++tab) {
    // Base (10, 5) and step 40 put tab 2 at (90, 5). The position is stored as well, for
    // GetTabPosition.
    m_tabPositions[tab] = SIntPair{base.x + static_cast<int>(tab) * step, base.y};
    m_tabs[tab]->MoveTo(m_tabPositions[tab].x, m_tabPositions[tab].y);
  }
}

void CRosterWindow::RefreshLayout()
{
  PlaceTabs();
  if (m_layout.listSize != nullptr || m_layout.listPosition != nullptr) {
    ApplyLayoutRefs(*m_list, m_layout.listSize, m_layout.listPosition);
  }
  CJImageWindow::RefreshLayout();
}

bool CRosterWindow::IsMemberOnTab(int rosterIndex)
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  // The state is looked up anew on each call; without one, or without a member at that index,
  // nobody is on the tab.
  const CTeamMemberInfo* member = state != nullptr ? state->GetTeam().GetRosterMember(rosterIndex) : nullptr;
  return member != nullptr && member->IsAvailable() && member->GetField() == m_selectedTab;
}

void CRosterWindow::RefreshList()
{
  m_list->Rebuild();
}

int CRosterWindow::GetSelectedMember() const
{
  return m_list->GetSelectedMember();
}

void CRosterWindow::SelectTab(int field)
{
  // Must be set before RefreshList, since the default filter compares each member's field with it.
  m_selectedTab = field;
  for (std::size_t tab = 0; tab < m_tabs.size(); ++tab) {
    m_tabs[tab]->SetChecked(static_cast<int>(tab) == field ? 1 : 0);
  }
  RefreshList();
}

int CRosterWindow::SyncSelection(int rosterIndex)
{
  if (rosterIndex != -1) {
    const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
    if (const CTeamMemberInfo* member = state != nullptr ? state->GetTeam().GetRosterMember(rosterIndex) : nullptr) {
      // The tab has to change first: the default filter lists a member only under its own field,
      // so its cell wouldn't exist in another tab's grid.
      SelectTab(member->GetField());
    }
  }
  m_list->SelectMember(rosterIndex);
  // Reads the selection back instead of returning the argument, so the caller learns whether the
  // member was really found.
  return m_list->GetSelectedMember();
}

int CRosterWindow::FindTab(const CJWindow* sender) const
{
  for (std::size_t tab = 0; tab < m_tabs.size(); ++tab) {
    if (m_tabs[tab] == sender) {
      return static_cast<int>(tab);
    }
  }
  return -1;
}

void CRosterWindow::OnNotify(CJWindow* sender, int code)
{
  const int tab = FindTab(sender);
  // Whatever isn't a click on one of the tabs, notifications from the grid included, is left to
  // the base class.
  if (tab == -1 || code != kNotifyClick) {
    CJImageWindow::OnNotify(sender, code);
    return;
  }
  // A negative index means that the tab has no sound; the tab is still selected below.
  if (m_tabSounds[static_cast<std::size_t>(tab)] >= 0) {
    GetSoundBank().PlaySoundAt(m_tabSounds[static_cast<std::size_t>(tab)]);
  }
  SelectTab(tab);
}
