#pragma once
// CJListBox: the entries of a list source shown as rows, a flat list of names
// or a tree of folders and items that open and close, with one selected row.
// A box given a named list shows it through its embedded CNamedListAdapter.
//
// This first version keeps the rows and the selection: building them from a
// source, opening and closing folders, sorting by text, selecting and reading
// the selection. Drawing, sizing, scrolling, the mouse and keyboard, type-ahead,
// tooltips, the notifications to the parent, the comparator and the shared
// descending sort order come with the window toolkit.

#include "ui/JWindow.h"
#include "ui/NamedListAdapter.h"

#include <cstdint>
#include <vector>

class CJListBox : public CJWindow
{
public:
  // One shown entry of the source.
  struct SRow {
    int key = -1;
    bool open = false;
    bool hasChildren = false;
    int level = 0;
    int parentKey = -1;
    // Bit n: the ancestor at level n (the row itself at its own level) is
    // the last child of its parent, so no line continues in that column.
    std::uint32_t lastChildBits = 0;
  };

  // The window is not linked into the parent (its caller adds it); width
  // units limit the box's width. Sort mode 1 sorts the children of every
  // expansion by text.
  CJListBox(CJWindow* parent, CNamedList* list, int widthUnits, int sortMode);
  CJListBox(CJWindow* parent, CListSource* source, int widthUnits, int sortMode);

  // Shows the named list through the embedded adapter.
  void SetDataSource(CNamedList* list);
  // Rebuilds the rows; with expandRoot the source's root is the first row,
  // opened, otherwise its children are the rows. The selected key stays
  // selected when it is still shown.
  void SetListSource(CListSource* source, bool expandRoot);
  CListSource* GetListSource() const { return m_source; }

  // Selects a row (-1 for none) when the source allows its entry.
  void SelectIndex(int row, bool silent);
  virtual int GetSelectedKey() const;
  // The selected row's text; null without a selection.
  virtual const char* GetSelectedText() const;
  virtual int GetValue() const { return GetSelectedKey(); }
  int GetSelection() const { return m_selection; }

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  const SRow& GetRow(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
  // The key of a row; -1 for -1 and rows that do not exist.
  int GetItemKey(int row) const;
  // The source's name of the row's key; null for a row that does not exist.
  virtual const char* GetRowText(int row) const;
  int FindRow(int key) const;

  // Shows a row's children below it.
  void Expand(int row);
  // Hides a row's children, and theirs.
  void Collapse(int row);

private:
  void AddRows(int parentKey, int level, int position, std::uint32_t inheritedBits);
  bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }

  std::vector<SRow> m_rows;
  int m_selection = -1;
  int m_sortMode;
  CListSource* m_source = nullptr;
  CNamedListAdapter m_adapter;
};
