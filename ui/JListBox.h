#pragma once
// CJListBox: the entries of a list source shown as rows, a flat list of names
// or a tree of folders and items that open and close, with one selected row.
// A box given a named list shows it through its embedded CNamedListAdapter.
// It scrolls smoothly by rows with its own vertical scroll bar, finds rows by
// typing (type-ahead), shows a truncated row whole as a tooltip, and tells its
// parent of a new selection (code 1) and of a double click (code 0).

#include "platform/KeyCodes.h"
#include "ui/JWindow.h"
#include "ui/NamedListAdapter.h"

#include <cstdint>
#include <string>
#include <vector>

class CJScrollBar;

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
  // Orders two entries by their texts and keys: below 0, 0 or above 0. The
  // context is always null.
  using Comparator = int (*)(void* context, const char* a, const char* b, const CListSource* source, int keyA,
                             int keyB);

  // Typed codes the box handles (see CKeyboardState).
  static constexpr int kHomeCode = KeyCharacter::Home;
  static constexpr int kUpCode = KeyCharacter::Up;
  static constexpr int kPageUpCode = KeyCharacter::PageUp;
  static constexpr int kEraseCode = KeyCharacter::Backspace;
  static constexpr int kDownCode = KeyCharacter::Down;
  static constexpr int kLeftCode = KeyCharacter::Left;
  static constexpr int kRightCode = KeyCharacter::Right;
  static constexpr int kEndCode = KeyCharacter::End;
  static constexpr int kPageDownCode = KeyCharacter::PageDown;
  // The longest type-ahead text.
  static constexpr int kMaxTypedLength = 240;
  // A pause longer than this (milliseconds) starts a new type-ahead text.
  static constexpr std::uint32_t kTypePause = 1000;
  // Width units that leave the width unlimited.
  static constexpr int kUnlimitedWidth = 999999;

  // The window is not linked into the parent (its caller adds it); it takes
  // the parent's font. Width units limit the box's width. Sort mode 1 sorts
  // the children of every expansion by text.
  CJListBox(CJWindow* parent, CNamedList* list, int widthUnits, int sortMode);
  CJListBox(CJWindow* parent, const CListSource* source, int widthUnits, int sortMode);
  // Forgets the box as the last one that sorted.
  ~CJListBox() override;

  // Shows the named list through the embedded adapter.
  void SetDataSource(CNamedList* list);
  // Rebuilds the rows; with expandRoot the source's root is the first row,
  // opened, otherwise its children are the rows. The selected key stays
  // selected whenever the new source has it (its folders open as needed).
  void SetListSource(const CListSource* source, bool expandRoot);
  const CListSource* GetListSource() const { return m_source; }

  // Selects a row (-1 for none; a row outside the rows selects none) when the
  // source allows its entry, scrolls it into view and, unless silent, tells
  // the parent when the selection changed.
  void SelectIndex(int row, bool silent);
  // Selects the key's row, opening its folders when needed; -1 or a key the
  // source does not show selects nothing.
  virtual void SelectByKey(int key, bool silent);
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
  // The first row whose text holds the text without regard to case, with
  // the position of the match; -1 when none.
  int FindText(const char* text, int& matchOffset, bool skipFolders) const;

  // Shows a row's children below it.
  void Expand(int row);
  // Hides a row's children, and theirs.
  void Collapse(int row);
  // Makes the key's row exist by opening its folders from the top down.
  void ExpandTo(int key);

  // Sizes the box for n rows.
  void SetVisibleRows(int rows);
  int GetVisibleRows() const { return m_visibleRows; }
  int GetWantedRows() const { return m_wantedRows; }
  // Scrolls so that the selection is in the middle.
  void CenterSelection();
  int GetScrollPosition() const { return m_scrollPosition; }
  int GetScrollTarget() const { return m_scrollTarget; }
  // The largest scroll position: the rows that do not fit, in pixels.
  int GetMaximumScroll() const;
  CJScrollBar* GetScrollBar() const { return m_scrollBar; }
  const std::string& GetTypedText() const { return m_typed; }
  int GetMatchOffset() const { return m_matchOffset; }
  int GetWidestText() const { return m_widestText; }
  bool IsTree() const { return m_tree; }

  // No icons and no indentation, even for a tree.
  void SetFlat(bool flat) { m_flat = flat; }
  void SetComparator(Comparator comparator) { m_comparator = comparator; }
  void EnableTooltips(bool enabled) { m_tooltips = enabled; }
  void SetBevel(bool bevel) { m_bevel = bevel; }
  void SetRowSpacing(int pixels) { m_rowSpacing = pixels; }
  // The descending order shared by every box; a box that sorts after another
  // one did starts ascending again.
  static void SetSortDescending(bool descending);
  static bool IsSortDescending();
  // Sets the shared descending flag as the box that sorted last, so that the
  // box's next sort keeps it (a box that sorts first after another one
  // starts ascending).
  void ClaimSortOrder(bool descending);

  // Bevel, selection, rows with their icons and connectors, then the scroll
  // bar; moves the scroll position one step toward its target.
  virtual void DrawContents(CFrameInterface* target, bool raised);
  virtual void DrawRow(CFrameInterface* target, int x, int y, int dx, int dy, int row);
  // The text, clipped so that it does not run under the scroll bar.
  virtual void DrawRowText(CFrameInterface* target, int x, int y, const char* text);
  virtual int GetRowHeight() const;
  virtual int GetRowSpacing() const { return m_rowSpacing; }
  virtual int GetIndentWidth() const { return 4 * GetUnit(); }
  // Tree connectors in one indent-wide cell of a row.
  virtual void DrawBranchEnd(CFrameInterface* target, int x, int y);
  virtual void DrawBranchTop(CFrameInterface* target, int x, int y);
  virtual void DrawBranchMiddle(CFrameInterface* target, int x, int y);
  virtual void DrawBranchThrough(CFrameInterface* target, int x, int y);
  virtual void DrawSelectionBar(CFrameInterface* target, int y);
  virtual void DrawOpenFolderIcon(CFrameInterface* target, int x, int y);
  virtual void DrawClosedFolderIcon(CFrameInterface* target, int x, int y);
  virtual void DrawItemIcon(CFrameInterface* target, int x, int y);
  virtual int GetIconWidth() const;
  virtual CJScrollBar* CreateScrollBar();

  void Draw(CFrameInterface* target) override;
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  bool MouseWheel(int steps, SUiPoint point) override;
  bool KeyDown(int code) override;
  void OnNotify(CJWindow* sender, int code) override;
  void SetRect(const CRect& rect) override;
  void OnHover(SUiPoint point) override;

private:
  void Construct(int widthUnits, int sortMode);
  void SizeToContents();
  void AddRows(int parentKey, int level, int position, std::uint32_t inheritedBits);
  void SortRun(std::vector<SRow>& run);
  bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }
  bool IsSelectableRow(int row) const;
  int InnerMargin() const { return GetUnit() + 1; }
  int ClampScroll(int position) const;
  int RowAt(SUiPoint point) const;
  void MeasureRows();
  void UpdateScrollBar();
  void FollowPosition();
  void StepScroll();
  int ScrollBarWidth() const;
  void DrawIcon(CFrameInterface* target, int texture, int x, int y);
  void DrawConnectors(CFrameInterface* target, const SRow& row, int y, int indent);
  void ForgetTyped();
  bool HandleTreeKey(int code);
  bool HandleNavigationKey(int code);
  // The row the key leads to from the selection; -1 for no key of navigation.
  int NavigationTarget(int code, int& direction) const;
  bool TypeAhead(int code);
  bool SearchTyped();
  bool SelectFromNamedList();
  void CompleteFolder();

  std::vector<SRow> m_rows;
  int m_selection = -1;
  int m_scrollPosition = 0;
  int m_scrollTarget = 0;
  int m_visibleRows = 1;
  int m_wantedRows = 1;
  int m_sortMode = 0;
  const CListSource* m_source = nullptr;
  int m_widestText = 0;
  std::string m_typed;
  int m_matchOffset = 0;
  std::uint32_t m_lastTypeTime = 0;
  int m_widthLimit = 0;
  bool m_flat = false;
  bool m_sizing = false;
  bool m_tree = false;
  bool m_rowSelectionOff = false;
  int m_rowSpacing = 0;
  Comparator m_comparator = nullptr;
  CJScrollBar* m_scrollBar = nullptr;
  CNamedListAdapter m_adapter;
  bool m_tooltips = true;
  bool m_bevel = true;
};
