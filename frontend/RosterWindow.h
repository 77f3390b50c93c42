#pragma once
// CRosterWindow: the roster shown one field at a time: a picture window with
// a tab per field of the character lists and the grid of the available
// characters of the selected tab's field. The grid's three operations (a
// cell double-clicked, a member selected, the filter) are passed on
// unchanged to the window's own, which derived windows answer.
//
// First version: a tab is chosen through SelectTab; the tab buttons and
// their layout come with the in-game interface's roster window.

#include "missions/RosterListWindow.h"
#include "ui/JImageWindow.h"

class CRosterWindow : public CJImageWindow
{
public:
  // The picture imageGroup/image is the window's face; the grid's cell
  // frames are rowGroup/rowFrame and rowGroup/selectedRowFrame (none when
  // the interface table lacks them). The first field's tab is selected.
  CRosterWindow(CJWindow* parent, const char* name, const char* imageGroup, const char* image, const char* rowGroup,
                const char* rowFrame, const char* selectedRowFrame);

  // The member is available and of the selected tab's field.
  virtual bool IsMemberOnTab(int rosterIndex);
  // The roster index of the grid's selected cell, -1 when none.
  int GetSelectedMember() const;
  // For a member (not -1): selects the tab of its field and rebuilds the
  // grid; then selects the member's cell (none when it is not listed).
  void SyncSelection(int rosterIndex);
  // Selects the field's tab and rebuilds the grid.
  void SelectTab(int field);
  int GetSelectedTab() const { return m_selectedTab; }
  CRosterListWindow& GetList() { return *m_list; }

protected:
  // The position of the double-clicked cell in the grid; nothing here.
  virtual void OnMemberDoubleClicked(int /*cell*/) {}
  // Nothing here.
  virtual void OnMemberSelected(int /*rosterIndex*/) {}
  // Which characters the grid lists: IsMemberOnTab here.
  virtual bool IsMemberListed(int rosterIndex) { return IsMemberOnTab(rosterIndex); }

private:
  class CMemberGrid;

  CRosterListWindow* m_list;
  int m_selectedTab = 0;
};
