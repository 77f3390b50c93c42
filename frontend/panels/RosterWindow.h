#pragma once
// CRosterWindow: the roster shown one field at a time: a picture window with
// a tab button per field of the character lists (one radio group) above the
// grid of the available characters of the selected tab's field. The grid's
// three operations (a cell double-clicked, a member selected, the filter)
// are passed on unchanged to the window's own, which derived windows answer.

#include "core/ScalarProperties.h"
#include "missions/RosterListWindow.h"
#include "ui/JImageWindow.h"

#include <cstdint>
#include <vector>

class CJMenuButton;

// Where the creator keeps the window's layout values (each may be null: 0).
// They are read at every layout refresh and draw, so a change shows at once.
struct SRosterWindowLayout {
  const SIntPair* position = nullptr;
  const SIntPair* listPosition = nullptr;
  const SIntPair* listSize = nullptr;
  // The grid's origin inside the list, its pitch across and down, and its
  // number of columns.
  const SIntPair* iconOffset = nullptr;
  const std::int32_t* rowSpacing = nullptr;
  const std::int32_t* iconWidth = nullptr;
  // Where the list names the character under the mouse.
  const SIntPair* titlePosition = nullptr;
  // Tab i stands at (base.x + i x step, base.y).
  const SIntPair* tabBase = nullptr;
  const std::int32_t* tabStep = nullptr;
  // The grid's cell pictures in the image folder.
  const char* cellImage = nullptr;
  const char* selectedCellImage = nullptr;
};

class CRosterWindow : public CJImageWindow
{
public:
  // The picture imageFolder/image is the window's face; the tabs show the
  // pictures of their field's name in the same folder. Tab 0 is selected
  // and its field listed.
  CRosterWindow(CJWindow* parent, const char* imageFolder, const char* image, const SRosterWindowLayout& layout = {});
  ~CRosterWindow() override;

  // The member is available and of the selected tab's field.
  virtual bool IsMemberOnTab(int rosterIndex);
  // Lists again the members the filter accepts, the first one selected.
  void RefreshList();
  // The roster index of the grid's selected cell, -1 when none.
  int GetSelectedMember() const;
  // For a member (not -1): selects the tab of its field and rebuilds the
  // grid; in every case selects the member's cell and answers it (-1 when
  // the member is not listed).
  int SyncSelection(int rosterIndex);
  // Selects the field's tab (the tabs' checks follow) and rebuilds the grid.
  void SelectTab(int field);
  int GetSelectedTab() const { return m_selectedTab; }
  CRosterListWindow& GetList() { return *m_list; }
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  CJMenuButton* GetTab(int field) const { return m_tabs[static_cast<std::size_t>(field)]; }
  // The sound table's index of the tab's press sound; -1 for none.
  int GetTabSound(int field) const { return m_tabSounds[static_cast<std::size_t>(field)]; }
  SIntPair GetTabPosition(int field) const { return m_tabPositions[static_cast<std::size_t>(field)]; }

  // A click on a tab selects it (again: the list is rebuilt) with its sound.
  void OnNotify(CJWindow* sender, int code) override;
  // The tabs' and the list's places, then the window's own and its children.
  void RefreshLayout() override;

protected:
  // The position of the double-clicked cell in the grid; nothing here.
  virtual void OnMemberDoubleClicked(int /*cell*/) {}
  // Nothing here.
  virtual void OnMemberSelected(int /*rosterIndex*/) {}
  // Which characters the grid lists: IsMemberOnTab here.
  virtual bool IsMemberListed(int rosterIndex) { return IsMemberOnTab(rosterIndex); }

private:
  class CMemberGrid;

  void BuildTabs(const char* imageFolder);
  void PlaceTabs();
  int FindTab(const CJWindow* sender) const;

  SRosterWindowLayout m_layout;
  CRosterListWindow* m_list;
  std::vector<CJMenuButton*> m_tabs;
  std::vector<int> m_tabSounds;
  std::vector<SIntPair> m_tabPositions;
  int m_selectedTab = 0;
};
