#pragma once
// CSaveGameListBox: the saved games of a CSaveGameTable as the rows of a
// list box, in descending order of CompareSaveDescriptions (the quick save
// first, then later missions, within a mission the longer mission time
// first; rows without a description last). A row shows its description's
// "Mission Desc" ("INVALID OBJECT IN LIST" without one) and, for a "Mission
// Time" of 0 or more, that time as hours:minutes:seconds at the right.

#include "ui/JListBox.h"

class CSaveGameTable;

class CSaveGameListBox : public CJListBox
{
public:
  // The table stays the caller's and must outlive the box; every
  // description is read here, before the rows are sorted.
  CSaveGameListBox(CJWindow* parent, CSaveGameTable* table);
  // Shows another table (the same terms), with no row selected.
  void SetTable(CSaveGameTable* table);

  // Selects the row (-1 or a row that does not exist: none) and tells the
  // parent when the selection changed.
  void SelectRow(int row) { SelectIndex(row, false); }
  // The selected row, -1 for none.
  int GetSelectedRow() const { return GetSelection(); }
  // The save's name (its files' name without extension) of the selected
  // row; null without a selection.
  const char* GetSelectedName() const;

  const char* GetRowText(int row) const override;
  // The row's text, then its time in the time column.
  void DrawRow(CFrameInterface* target, int x, int y, int dx, int dy, int row) override;

private:
  CSaveGameTable* m_table = nullptr;
};
