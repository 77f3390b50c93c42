/*
 * Shows the entries of a list source as scrolling rows, either flat or as a tree. Setting a source
 * fills m_rows with the shown entries in display order; opening a folder inserts its children
 * right below it and closing it removes them, with the selection index shifted to match. Keys,
 * mouse and wheel change the selection or m_scrollTarget, and drawing then moves m_scrollPosition
 * towards that target and tells the scroll bar. Rows hold keys rather than names, so the source
 * must stay alive while it is set. The sort direction is one state shared by all boxes.
 */
#include "ui/JListBox.h"

#include "core/NamedList.h"
#include "core/Timing.h"
#include "graphics/Font.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "sound/SoundBank.h"
#include "ui/DisabledDimming.h"
#include "ui/JScrollBar.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
// Last-child bits are one 32-bit set: deeper rows keep no bit of their own.
constexpr int kLevelsWithBits = 32;
// A jump smaller than a row moves the picture this far per frame.
constexpr int kScrollStep = 4;
// The placement mode that puts the scroll bar on the box's right edge, as high as the box.
constexpr int kPlaceRightEdge = 19;
// The bevel's four edges.
constexpr int kAllEdges = 15;

// The descending order is shared by every box; it holds for the box that set it last.
struct SSortState {
  bool descending = false;
  // Only compared by address, never dereferenced. The destructor clears it, so a later box at the
  // same address is not taken for the last sorter.
  const CJListBox* lastSorter = nullptr;
};

SSortState& SortState()
{
  static SSortState state;
  return state;
}

// Where the text holds the pattern, without regard to case; -1 when it does not.
int FindNoCase(const char* text, const std::string& pattern)
{
  if (text == nullptr) {
    return -1;
  }
  const std::size_t length = std::strlen(text);
  const auto same = [](char a, char b) {
    // The casts are needed because tolower is undefined for negative values, which plain char can
    // hold for characters above 127.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  const char* found = std::search(text, text + length, pattern.begin(), pattern.end(), same);
  // An empty pattern counts as found at 0. The extra test is for an empty text, where the search
  // returns the end even though the pattern matches.
  return found != text + length || pattern.empty() ? static_cast<int>(found - text) : -1;
}

// The part of a path after its last slash or backslash.
const char* LastSegment(const char* name)
{
  const char* slash = std::strrchr(name, '/');
  const char* backslash = std::strrchr(name, '\\');
  const char* last = slash > backslash ? slash : backslash;
  return last != nullptr ? last + 1 : name;
}

bool Contains(const CRect& rect, SUiPoint point)
{
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

int TextWidth(const CFont* font, const char* text, int count = -1)
{
  return font != nullptr && text != nullptr ? font->GetTextWidth(text, count) : 0;
}

} // namespace

CJListBox::CJListBox(CJWindow* parent, CNamedList* list, int widthUnits, int sortMode) : CJWindow(parent, "CJListBox")
{
  Construct(widthUnits, sortMode);
  SetDataSource(list);
  SizeToContents();
}

CJListBox::CJListBox(CJWindow* parent, const CListSource* source, int widthUnits, int sortMode)
    : CJWindow(parent, "CJListBox")
{
  Construct(widthUnits, sortMode);
  SetListSource(source, false);
  SizeToContents();
}

CJListBox::~CJListBox()
{
  if (SortState().lastSorter == this) {
    SortState().lastSorter = nullptr;
  }
}

void CJListBox::Construct(int widthUnits, int sortMode)
{
  SetTabStop(true);
  SetFramed(true);
  SetSelectionColor(51, 41, 35);
  // While this is off, SetRect leaves the row counts alone. SizeToContents turns it on after the
  // first size is set, and from then on the height decides how many rows are visible.
  m_sizing = false;
  // Multiplied in 64 bits so that a large unit count cannot overflow. The cap at half of INT_MAX
  // leaves room for the margins that SizeToContents adds.
  const long long limit = static_cast<long long>(std::max(0, widthUnits)) * GetUnit();
  m_widthLimit = static_cast<int>(std::min<long long>(limit, INT_MAX / 2));
  m_sortMode = sortMode;
  m_rowSpacing = 2 * GetUnit();
}

void CJListBox::SizeToContents()
{
  const int unit = GetUnit();
  SetSize(std::min(m_widestText, m_widthLimit) + 2 * unit + 3, GetRowHeight() * m_visibleRows + 2 * unit + 2);
  m_sizing = true;
}

void CJListBox::SetSortDescending(bool descending)
{
  SortState().descending = descending;
}

// Setting the direction alone holds only if this box was the last to sort, because SortRun returns
// to ascending for a newcomer. Claiming makes this box the last sorter, so its next sort keeps the
// direction given.
void CJListBox::ClaimSortOrder(bool descending)
{
  SortState().lastSorter = this;
  SortState().descending = descending;
}

bool CJListBox::IsSortDescending()
{
  return SortState().descending;
}

void CJListBox::SetDataSource(CNamedList* list)
{
  m_adapter.SetNamedList(list);
  SetListSource(&m_adapter, false);
}

void CJListBox::SetListSource(const CListSource* source, bool expandRoot)
{
  // Read before the rows are cleared, since the key is found through them. The selection is
  // restored by key because row numbers mean nothing in another source.
  const int rememberedKey = GetSelectedKey();
  m_source = source;
  m_scrollTarget = 0;
  m_scrollPosition = 0;
  m_widestText = 0;
  // Must be reset before rows are added: AddRows shifts a selection at or below the insertion
  // point, and -1 is never shifted.
  m_selection = -1;
  m_tree = false;
  m_rows.clear();
  if (source != nullptr) {
    if (expandRoot) {
      SRow root;
      root.key = source->GetRoot();
      // Set without asking the source, because Expand ignores a row that has no children.
      root.hasChildren = true;
      root.parentKey = root.key;
      root.lastChildBits = 1;
      m_rows.push_back(root);
      Expand(0);
    } else {
      AddRows(source->GetRoot(), 0, 0, 0);
    }
  }
  MeasureRows();
  m_visibleRows = std::min(m_wantedRows, GetRowCount());
  // Any key the source still has is selected again: folder keys of a name
  // tree are never below the row count, so the count is no test of a key.
  SelectByKey(rememberedKey, true);
  UpdateScrollBar();
}

void CJListBox::MeasureRows()
{
  const CFont* font = GetFont();
  for (int row = 0; row < GetRowCount(); ++row) {
    m_widestText = std::max(m_widestText, TextWidth(font, GetRowText(row)));
    m_tree = m_tree || m_rows[static_cast<std::size_t>(row)].hasChildren;
  }
  if (m_tree) {
    // Only the rows shown at first are measured, so a tree gets a reserve for deeper ones: a
    // widest name of 100, an icon of 16 and an indent of 10 give 150 + 16 + 40 = 206. This relies
    // on m_widestText having been reset, as a second run would scale the width again.
    m_widestText = m_widestText * 3 / 2 + GetIconWidth() + 4 * GetIndentWidth();
  }
}

void CJListBox::AddRows(int parentKey, int level, int position, std::uint32_t inheritedBits)
{
  const int count = std::max(0, m_source->GetChildCount(parentKey));
  std::vector<SRow> run(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    SRow& row = run[static_cast<std::size_t>(i)];
    row.key = m_source->GetChild(parentKey, i);
    row.hasChildren = m_source->GetChildCount(row.key) > 0;
    row.level = level;
    row.parentKey = parentKey;
    row.lastChildBits = inheritedBits;
  }
  if (m_sortMode == 1) {
    SortRun(run);
  }
  if (!run.empty() && level < kLevelsWithBits) {
    // Marked after sorting, since the order decides which row is last. At level 2 this adds 4, so
    // inherited bits of 2 become 6. Children opened later inherit the 6, and DrawConnectors then
    // leaves columns 1 and 2 empty beside them.
    run.back().lastChildBits |= 1u << level;
  }
  m_rows.insert(m_rows.begin() + position, run.begin(), run.end());
  if (m_selection >= position) {
    m_selection += count; // the selected entry stays selected below the new rows
  }
}

void CJListBox::SortRun(std::vector<SRow>& run)
{
  SSortState& state = SortState();
  // Once another box has sorted, the shared direction is no longer this box's own, so it starts
  // again from ascending.
  if (state.lastSorter != this) {
    state.descending = false;
    state.lastSorter = this;
  }
  const bool descending = state.descending;
  std::stable_sort(run.begin(), run.end(), [this, descending](const SRow& a, const SRow& b) {
    const char* textA = m_source->GetName(a.key);
    const char* textB = m_source->GetName(b.key);
    int order = m_comparator != nullptr ? m_comparator(nullptr, textA, textB, m_source, a.key, b.key)
                                        : CompareNamesNoCase(textA, textB);
    // Descending tests for order > 0 instead of negating the ascending test. Equal names then
    // compare false both ways, which the sort requires, and keep the source's order in either
    // direction.
    return descending ? order > 0 : order < 0;
  });
}

void CJListBox::Expand(int row)
{
  if (!IsRow(row) || m_rows[static_cast<std::size_t>(row)].open || !m_rows[static_cast<std::size_t>(row)].hasChildren) {
    return;
  }
  // This reference is good only until AddRows inserts into m_rows, which can move the rows. The
  // values are passed as copies, and the reference is not used afterwards.
  SRow& opened = m_rows[static_cast<std::size_t>(row)];
  opened.open = true;
  AddRows(opened.key, opened.level + 1, row + 1, opened.lastChildBits);
  m_visibleRows = std::min(m_wantedRows, GetRowCount());
  UpdateScrollBar();
}

void CJListBox::Collapse(int row)
{
  if (IsRow(row) && m_rows[static_cast<std::size_t>(row)].open) {
    m_rows[static_cast<std::size_t>(row)].open = false;
    const int key = m_rows[static_cast<std::size_t>(row)].key;
    const auto next = static_cast<std::size_t>(row) + 1;
    while (next < m_rows.size() && m_rows[next].parentKey == key) {
      // Closing the child first removes its own descendants, whose parent key differs and would
      // end the loop early. After the erase the next child slides into the same place, so next
      // never advances. A selection deep inside climbs one folder for each level of the recursion.
      Collapse(static_cast<int>(next));
      m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(next));
      // A selection inside the folder moves to the folder; one below follows its row.
      if (m_selection == static_cast<int>(next)) {
        m_selection = row;
      } else if (m_selection > static_cast<int>(next)) {
        --m_selection;
      }
    }
    m_visibleRows = std::min(m_wantedRows, GetRowCount());
  }
  UpdateScrollBar();
}

void CJListBox::ExpandTo(int key)
{
  if (m_source == nullptr) {
    return;
  }
  // The folders from the key's parent up to the first one shown; a source
  // whose parents form a loop stops after as many steps as it could have rows.
  const int root = m_source->GetRoot();
  // Collected from the inside out and opened from the outside in, because a folder has a row only
  // once its parent is open. For an entry in A/B/C with only A shown, this holds C and B; then A,
  // B and C are opened in turn. If the climb ends at a root without a row, the first Expand does
  // nothing.
  std::vector<int> hidden;
  int parent = m_source->GetParent(key);
  while (parent != -1 && FindRow(parent) == -1 && parent != root && hidden.size() < 4096) {
    hidden.push_back(parent);
    parent = m_source->GetParent(parent);
  }
  Expand(FindRow(parent));
  for (auto folder = hidden.rbegin(); folder != hidden.rend(); ++folder) {
    Expand(FindRow(*folder));
  }
}

bool CJListBox::IsSelectableRow(int row) const
{
  return m_source == nullptr || m_source->IsSelectable(GetItemKey(row));
}

void CJListBox::SelectIndex(int row, bool silent)
{
  // With no rows, or past them, nothing is selected: no row is read that
  // does not exist.
  if (!IsRow(row)) {
    row = -1;
  }
  // Clearing the selection passes this test too: row -1 asks the source about key -1, and a
  // refusal keeps the old selection.
  if (!IsSelectableRow(row)) {
    return;
  }
  const bool changed = row != m_selection;
  m_selection = row;
  if (row != -1) {
    const int unit = GetUnit();
    const int view = std::max(0, GetHeight() - 2 * unit - 2);
    const int rowHeight = GetRowHeight();
    const int y = rowHeight * row;
    if (y < m_scrollPosition) {
      m_scrollTarget = ClampScroll(y);
    }
    // Scrolls just far enough to bring the row's bottom edge into view. With rows 20 high, a view
    // of 100, position 0 and row 7, the bottom is at 160, so the target becomes 60 and rows 3 to 7
    // show.
    if (view != 0 && y + rowHeight > m_scrollPosition + view) {
      m_scrollTarget = ClampScroll(m_scrollPosition + (y + rowHeight - m_scrollPosition - view));
    }
  }
  // A box with fewer than two visible rows goes straight to the target instead of gliding there
  // over several draws.
  if (m_visibleRows < 2) {
    m_scrollPosition = m_scrollTarget;
    FollowPosition();
  }
  if (changed && !silent) {
    NotifyParent(kNotifyValueChanged);
  }
}

void CJListBox::SelectByKey(int key, bool silent)
{
  if (key == -1) {
    SelectIndex(-1, silent);
    return;
  }
  // Folders are opened only when the key has no row yet. If it still has none afterwards, row -1
  // goes on to SelectIndex, which then clears the selection if the source allows it.
  int row = FindRow(key);
  if (row == -1) {
    ExpandTo(key);
    row = FindRow(key);
  }
  SelectIndex(row, silent);
}

int CJListBox::GetSelectedKey() const
{
  return GetItemKey(m_selection);
}

const char* CJListBox::GetSelectedText() const
{
  return IsRow(m_selection) ? GetRowText(m_selection) : nullptr;
}

int CJListBox::GetItemKey(int row) const
{
  return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].key : -1;
}

const char* CJListBox::GetRowText(int row) const
{
  return IsRow(row) && m_source != nullptr ? m_source->GetName(m_rows[static_cast<std::size_t>(row)].key) : nullptr;
}

int CJListBox::FindRow(int key) const
{
  const auto found = std::find_if(m_rows.begin(), m_rows.end(), [key](const SRow& row) { return row.key == key; });
  return found != m_rows.end() ? static_cast<int>(found - m_rows.begin()) : -1;
}

// The offset is written only when a row is found. A null text acts as an empty pattern and matches
// at 0 in the first row that has a name and is not skipped.
int CJListBox::FindText(const char* text, int& matchOffset, bool skipFolders) const
{
  const std::string pattern = text != nullptr ? text : "";
  for (int row = 0; row < GetRowCount(); ++row) {
    if (skipFolders && m_rows[static_cast<std::size_t>(row)].hasChildren) {
      continue;
    }
    const int offset = FindNoCase(GetRowText(row), pattern);
    if (offset >= 0) {
      matchOffset = offset;
      return row;
    }
  }
  return -1;
}

int CJListBox::GetRowHeight() const
{
  const CFont* font = GetFont();
  return (font != nullptr ? font->GetHeight() : 0) + GetRowSpacing();
}

int CJListBox::GetMaximumScroll() const
{
  // With 12 rows 20 high and 5 visible this gives 140. The zero for a list that fits keeps the
  // upper limit in ClampScroll from dropping below its lower one, which std::clamp does not allow.
  return GetRowCount() > m_visibleRows ? GetRowHeight() * (GetRowCount() - m_visibleRows) : 0;
}

int CJListBox::ClampScroll(int position) const
{
  return std::clamp(position, 0, GetMaximumScroll());
}

void CJListBox::SetVisibleRows(int rows)
{
  m_wantedRows = rows;
  SetSize(GetWidth(), rows * GetRowHeight() + 2 * GetUnit() + 2);
}

void CJListBox::CenterSelection()
{
  if (m_selection == -1) {
    return;
  }
  // Half a view is kept above the selection, then the view is pulled back from the end: with 10
  // rows, 5 visible and row 8 selected, first is 6 and becomes 5. Target and position are both
  // set, so the list jumps there without gliding.
  int first = std::max(0, m_selection - m_visibleRows / 2);
  if (first + m_visibleRows > GetRowCount()) {
    first = GetRowCount() - m_visibleRows;
  }
  m_scrollTarget = ClampScroll(GetRowHeight() * first);
  m_scrollPosition = GetRowHeight() * first;
  FollowPosition();
}

void CJListBox::SetRect(const CRect& rect)
{
  CJWindow::SetRect(rect);
  if (!m_sizing) {
    return;
  }
  const int rowHeight = std::max(1, GetRowHeight());
  // Undoes the height formula of SetVisibleRows and drops any part of a row: with a unit of 4 and
  // rows 20 high, a height of 115 leaves 105 and gives 5. The wanted count is kept apart from the
  // visible one so that a short list can show more rows when a folder opens.
  m_wantedRows = std::max(0, (GetHeight() - 2 * GetUnit() - 2) / rowHeight);
  m_visibleRows = std::min(m_wantedRows, GetRowCount());
  if (m_scrollBar != nullptr) {
    m_scrollBar->SetX(GetWidth() - m_scrollBar->GetWidth());
  }
  UpdateScrollBar();
}

int CJListBox::ScrollBarWidth() const
{
  return m_scrollBar != nullptr ? m_scrollBar->GetWidth() : 0;
}

void CJListBox::UpdateScrollBar()
{
  if (GetWidth() <= 0 || GetHeight() <= 0) {
    return;
  }
  const int count = GetRowCount();
  if (m_visibleRows < count && m_visibleRows > 1 && count > 1) {
    if (m_scrollBar == nullptr) {
      // Resizing is held off so that narrowing the box for the bar does not make SetRect recount
      // rows and come back here halfway. The old value is restored, not simply true, because the
      // flag is still off while the constructor runs.
      const bool sizing = m_sizing;
      m_sizing = false;
      m_scrollBar = CreateScrollBar();
      SetSpacing(0, GetSpacingY());
      SetWidth(GetWidth() - m_scrollBar->GetWidth());
      AddChild(m_scrollBar, kPlaceRightEdge, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
      m_sizing = sizing;
    } else {
      m_scrollBar->SetHeight(GetHeight());
    }
    m_scrollBar->SetRange(0.0f, static_cast<float>(GetMaximumScroll()));
    m_scrollBar->SetLineStep(static_cast<float>(GetRowHeight()));
    m_scrollBar->SetPageStep(static_cast<float>(GetHeight()));
    FollowPosition();
  } else if (m_scrollBar != nullptr) {
    // Deleted at once: the bar is never inside its own call when rows change.
    CJScrollBar* bar = m_scrollBar;
    // Cleared before the delete, so that anything asking for the bar meanwhile finds none instead
    // of one being destroyed.
    m_scrollBar = nullptr;
    delete bar;
  }
}

void CJListBox::FollowPosition()
{
  if (m_scrollBar != nullptr) {
    m_scrollBar->SetValue(static_cast<float>(m_scrollPosition), true);
  }
}

CJScrollBar* CJListBox::CreateScrollBar()
{
  return new CJScrollBar(this, CJScrollBar::kVertical);
}

// Drawing

void CJListBox::Draw(CFrameInterface* target)
{
  DrawContents(target, false);
}

void CJListBox::DrawContents(CFrameInterface* target, bool raised)
{
  CFont* font = GetFont();
  const CDisabledDimming dimming(IsEnabled(), GetWindowResources().GetInterfaceBlitter(), font);
  const int unit = GetUnit();
  const int margin = InnerMargin();
  // At least 1, because the row range below divides by it, and without a font the height is the
  // spacing alone.
  const int rowHeight = std::max(1, GetRowHeight());
  const int icon = m_flat || !m_tree ? 0 : GetIconWidth();
  const int indent = m_flat ? 0 : GetIndentWidth();
  if (m_bevel) {
    DrawUiBevel(font, target, CRect(0, 0, GetContentWidth(), GetContentHeight()), raised, kAllEdges, false);
  }
  if (m_selection != -1 && !m_rows.empty()) {
    const int y = rowHeight * m_selection + unit + 1 - m_scrollPosition;
    if (m_visibleRows > 1 || GetRowCount() == 1) {
      DrawSelectionBar(target, y);
    }
    // Typed text also expires here, so its mark disappears after the pause even if no other key is
    // pressed.
    if (!m_typed.empty() && GetTickCount() - m_lastTypeTime > kTypePause) {
      ForgetTyped();
    }
    if (!m_typed.empty()) {
      // The typed part of the selected text is marked in the text colour.
      const char* text = GetRowText(m_selection);
      const int x = indent * GetRow(m_selection).level + unit + icon + 1;
      // The mark starts where the match does: for "ser" typed and "Desert" selected, the offset is
      // 2, so the width of "De" is skipped and the width of "ser" is filled.
      const int before = TextWidth(font, text, m_matchOffset);
      const int typed =
          TextWidth(font, text != nullptr ? text + m_matchOffset : nullptr, static_cast<int>(m_typed.size()));
      const CColor& color = GetColor(kTextColor);
      target->FillRect(CRect(x + before, y, x + before + typed, y + rowHeight), &color);
    }
  }
  const int first = m_scrollPosition / rowHeight;
  // Rounded up so that a row cut by the bottom edge is still drawn. With rows 20 high, a height of
  // 110, a margin of 5 and position 30, first is 1 and end is 149 / 20 = 7; row 1 starts at y =
  // -5, partly above the margin.
  const int end = std::min(GetRowCount(), (m_scrollPosition + GetHeight() - 2 * margin + rowHeight - 1) / rowHeight);
  int y = margin - m_scrollPosition % rowHeight;
  for (int row = first; row < end; ++row, y += rowHeight) {
    const SRow& shown = GetRow(row);
    const int rowIndent = indent * shown.level;
    DrawRow(target, margin, y, rowIndent + icon, GetRowSpacing() / 2, row);
    if (m_tree && !m_flat) {
      if (icon != 0) {
        const int centreX = margin + rowIndent + icon / 2;
        const int centreY = y + rowHeight / 2;
        if (!shown.hasChildren) {
          DrawItemIcon(target, centreX, centreY);
        } else if (shown.open) {
          DrawOpenFolderIcon(target, centreX, centreY);
        } else {
          DrawClosedFolderIcon(target, centreX, centreY);
        }
      }
      DrawConnectors(target, shown, y, indent);
    }
  }
  CJWindow::Draw(target);
  // Comes last so that the selection bar and the rows use the same position throughout one draw;
  // the new position shows in the next.
  StepScroll();
}

void CJListBox::DrawConnectors(CFrameInterface* target, const SRow& row, int y, int indent)
{
  const int margin = InnerMargin();
  // Each column stands for the ancestor at that level, and the last one for the row itself. At
  // level 3 with bits of 4, column 1 gets a line passing through, column 2 stays empty because
  // that ancestor was a last child, and column 3 gets a middle branch.
  for (int column = 1; column <= row.level; ++column) {
    const int x = margin + (column - 1) * indent;
    // Levels from 32 on have no bit and count as not last. The bound is tested first because
    // shifting a 32-bit value by 32 or more is undefined.
    const bool last = column < kLevelsWithBits && (row.lastChildBits & (1u << column)) != 0;
    if (column == row.level) {
      if (last) {
        DrawBranchEnd(target, x, y);
      } else {
        DrawBranchMiddle(target, x, y);
      }
    } else if (!last) {
      DrawBranchThrough(target, x, y);
    }
  }
}

void CJListBox::StepScroll()
{
  const int distance = m_scrollTarget - m_scrollPosition;
  const int rowHeight = GetRowHeight();
  if (std::abs(distance) > rowHeight) {
    // A long way is cut to its last row height, and the rest glides. With rows 20 high and 200 to
    // go, this draw leaves 20, the next four leave 16, 12, 8 and 4, and the sixth arrives, so a
    // longer jump takes no more draws.
    m_scrollPosition = m_scrollTarget - (distance > 0 ? rowHeight : -rowHeight);
  } else if (std::abs(distance) > kScrollStep) {
    m_scrollPosition += distance > 0 ? kScrollStep : -kScrollStep;
  } else {
    m_scrollPosition = m_scrollTarget;
  }
  FollowPosition();
}

void CJListBox::DrawRow(CFrameInterface* target, int x, int y, int dx, int dy, int row)
{
  DrawRowText(target, x + dx, y + dy, GetRowText(row));
}

void CJListBox::DrawRowText(CFrameInterface* target, int x, int y, const char* text)
{
  CFont* font = GetFont();
  if (font == nullptr || text == nullptr) {
    return;
  }
  COffsetClippedProxyFrame clipped(target);
  // Names can be wider than the box because of m_widthLimit, so they are cut off before the scroll
  // bar.
  clipped.SetClipRect(CRect(0, 0, GetContentWidth() - ScrollBarWidth(), GetContentHeight()));
  font->DrawString(&clipped, x, y, text);
}

void CJListBox::DrawBranchEnd(CFrameInterface* target, int x, int y)
{
  const int indent = GetIndentWidth();
  const int height = GetRowHeight();
  const int middleX = x + indent / 2;
  const int middleY = y + height / 2;
  const CColor& color = GetColor(kLineColor);
  target->DrawLine(middleX, y, middleX, middleY, &color);
  // Halving and doubling rounds an odd indent down, so both halves are equally long: an indent of
  // 15 puts the corner at 7 and the end at 14.
  target->DrawLine(middleX, middleY, x + indent / 2 * 2, middleY, &color);
}

void CJListBox::DrawBranchTop(CFrameInterface* target, int x, int y)
{
  const int indent = GetIndentWidth();
  const int height = GetRowHeight();
  const int middleX = x + indent / 2;
  const int middleY = y + height / 2;
  const CColor& color = GetColor(kLineColor);
  target->DrawLine(middleX, middleY, middleX, y + height / 2 * 2, &color);
  target->DrawLine(middleX, middleY, x + indent / 2 * 2, middleY, &color);
}

void CJListBox::DrawBranchMiddle(CFrameInterface* target, int x, int y)
{
  const int indent = GetIndentWidth();
  const int height = GetRowHeight();
  const int middleX = x + indent / 2;
  const int middleY = y + height / 2;
  const CColor& color = GetColor(kLineColor);
  target->DrawLine(middleX, y, middleX, y + height / 2 * 2, &color);
  target->DrawLine(middleX, middleY, x + indent / 2 * 2, middleY, &color);
}

void CJListBox::DrawBranchThrough(CFrameInterface* target, int x, int y)
{
  const int middleX = x + GetIndentWidth() / 2;
  const CColor& color = GetColor(kLineColor);
  target->DrawLine(middleX, y, middleX, y + GetRowHeight(), &color);
}

void CJListBox::DrawSelectionBar(CFrameInterface* target, int y)
{
  const int margin = InnerMargin();
  const CColor& color = GetColor(kSelectionColor);
  target->FillRect(CRect(margin, y, GetContentWidth() - GetUnit() - ScrollBarWidth() - 1, y + GetRowHeight()), &color);
}

void CJListBox::DrawIcon(CFrameInterface* target, int texture, int x, int y)
{
  CFrame& icon = GetWindowResources().GetFrame(static_cast<CWindowResources::ETexture>(texture));
  const int width = icon.GetWidth();
  const int height = icon.GetHeight();
  if (width <= 0 || height <= 0) {
    return;
  }
  // The given point is the icon's centre, so an icon 16 wide at x 50 covers 42 up to 58.
  const int left = x - width / 2;
  const int top = y - height / 2;
  target->Blit(&icon, CRect(0, 0, width, height), CRect(left, top, left + width, top + height),
               &GetWindowResources().GetInterfaceBlitter());
}

void CJListBox::DrawOpenFolderIcon(CFrameInterface* target, int x, int y)
{
  DrawIcon(target, CWindowResources::FolderOpenIcon, x, y);
}

void CJListBox::DrawClosedFolderIcon(CFrameInterface* target, int x, int y)
{
  DrawIcon(target, CWindowResources::FolderClosedIcon, x, y);
}

void CJListBox::DrawItemIcon(CFrameInterface* target, int x, int y)
{
  DrawIcon(target, CWindowResources::FileIcon, x, y);
}

// The widest of the three icons is used for every row, so names at one level line up whatever icon
// they have. Zero makes DrawContents skip the icons.
int CJListBox::GetIconWidth() const
{
  CWindowResources& resources = GetWindowResources();
  return std::max({resources.GetFrame(CWindowResources::FolderOpenIcon).GetWidth(),
                   resources.GetFrame(CWindowResources::FolderClosedIcon).GetWidth(),
                   resources.GetFrame(CWindowResources::FileIcon).GetWidth(), 0});
}

// Mouse

int CJListBox::RowAt(SUiPoint point) const
{
  // The reverse of the placing done when drawing: with position 30, the window at screen y 200, a
  // unit of 4, no window scroll and a press at 250, the offset is 76, which is row 3 when rows are
  // 20 high.
  const int offset = m_scrollPosition + point.y + GetScrollY() - GetUnit() - GetScreenY();
  // A negative offset is caught first, since dividing -5 by 20 would give row 0. The result may
  // lie past the last row, so callers check it with IsRow.
  return offset >= 0 ? offset / std::max(1, GetRowHeight()) : -1;
}

bool CJListBox::OnMouse(SUiPoint point, SUiPoint /*movement*/, unsigned buttons, CSequence*& /*cursor*/)
{
  if ((buttons & 1u) == 0 || m_rowSelectionOff || !Contains(GetClippedRect(), point)) {
    return false;
  }
  // A box showing a single row takes the press but keeps an existing selection. Only while nothing
  // is selected can the press choose the row.
  if (m_visibleRows <= 1 && (m_visibleRows == 0 || m_selection != -1)) {
    return true;
  }
  const int row = RowAt(point);
  if (IsRow(row)) {
    SelectIndex(row, false);
  }
  return true;
}

bool CJListBox::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  if (button != 0) {
    return false;
  }
  // While this is set OnMouse answers false, so a base class call that gets there neither selects
  // a row nor counts as having taken the press.
  m_rowSelectionOff = true;
  const bool taken = CJWindow::MouseDown(button, point);
  m_rowSelectionOff = false;
  if (taken) {
    captured = true;
    return true;
  }
  // Acts on the selected row and not on the point. A selected folder is opened or closed before
  // the parent hears of the click, so the parent finds the rows already changed.
  if (m_selection != -1) {
    const SRow& row = GetRow(m_selection);
    if (row.hasChildren) {
      if (row.open) {
        Collapse(m_selection);
      } else {
        Expand(m_selection);
      }
    }
    NotifyParent(kNotifyClick);
  }
  return true;
}

bool CJListBox::MouseWheel(int steps, SUiPoint /*point*/)
{
  // With fewer than two rows visible there is nothing to scroll, so the wheel moves the selection
  // as the arrow keys do.
  if (m_visibleRows < 2) {
    return KeyDown(steps < 1 ? kDownCode : kUpCode);
  }
  // Counted from the target and not from the current position, so quick turns of the wheel add up
  // while the list is still gliding.
  m_scrollTarget = ClampScroll(m_scrollTarget - steps * GetRowHeight());
  return true;
}

void CJListBox::OnNotify(CJWindow* sender, int code)
{
  if (sender != nullptr && sender == m_scrollBar && code == kNotifyValueChanged) {
    const int value = static_cast<int>(m_scrollBar->GetValue());
    // Target and position are set together so that the rows follow the bar at once. The
    // whole-number value is written back to the bar, so a value of 37.6 becomes 37 in both places.
    m_scrollTarget = ClampScroll(value);
    m_scrollPosition = value;
    m_scrollBar->SetValue(static_cast<float>(value), true);
    return;
  }
  CJWindow::OnNotify(sender, code);
}

void CJListBox::OnHover(SUiPoint point)
{
  if (m_tooltips) {
    // When at most one row is visible, the tooltip belongs to the selection, wherever the mouse
    // is. It appears only for a name too wide for the box: with a unit of 4 and a width of 100, a
    // name of 95 gets one and a name of 90 does not.
    const int row = m_visibleRows > 1 ? RowAt(point) : m_selection;
    if (IsRow(row)) {
      const char* text = GetRowText(row);
      const int unit = GetUnit();
      if (TextWidth(GetFont(), text) + 2 * unit + 2 > GetWidth()) {
        ShowTooltipAt(text, GetScreenX() + unit + 1, GetRowHeight() * row + unit + GetScreenY() - m_scrollPosition + 3);
        return;
      }
    }
  }
  CJWindow::OnHover(point);
}

// Keys

bool CJListBox::KeyDown(int code)
{
  if (CJWindow::KeyDown(code)) {
    return true;
  }
  // Tree keys are tried before typing, so in a tree the characters +, -, * and / work on folders
  // and never become part of the typed text.
  if (m_tree && HandleTreeKey(code)) {
    return true;
  }
  if (HandleNavigationKey(code)) {
    return true;
  }
  if (code == '/' && !m_tree) {
    CompleteFolder();
  }
  return TypeAhead(code);
}

bool CJListBox::HandleTreeKey(int code)
{
  switch (code) {
  case kLeftCode:
    // An open folder is closed first; a closed one, or an item, hands the selection to its parent.
    // Repeated presses therefore climb out of the tree.
    if (IsRow(m_selection)) {
      const SRow& row = GetRow(m_selection);
      if (row.open) {
        Collapse(m_selection);
      } else if (row.level > 0) {
        SelectByKey(row.parentKey, false);
      }
    }
    return true;
  case kRightCode:
  case '+':
    Expand(m_selection);
    return true;
  case '*':
    // The row count is read again on each pass, so rows inserted by Expand are visited and opened
    // too, down to the deepest level.
    for (int row = 0; row < GetRowCount(); ++row) {
      Expand(row);
    }
    return true;
  case '-':
    Collapse(m_selection);
    return true;
  case '/':
    // Collapse removes all rows below a folder, so the loop only meets top-level rows and the list
    // shrinks as it runs.
    for (int row = 0; row < GetRowCount(); ++row) {
      Collapse(row);
    }
    return true;
  default:
    return false;
  }
}

int CJListBox::NavigationTarget(int code, int& direction) const
{
  const int last = GetRowCount() - 1;
  const int selection = m_selection;
  const bool none = selection == -1;
  // The direction is where to look next if the target cannot be selected. Home looks down and End
  // looks up, so both search into the list and not off its edge.
  direction = 1;
  switch (code) {
  case kHomeCode:
    return 0;
  case kEndCode:
    direction = -1;
    return last;
  case kUpCode:
    direction = -1;
    return none ? 0 : std::max(0, selection - 1);
  case kDownCode:
    return none ? 0 : std::min(last, selection + 1);
  case kPageUpCode:
    direction = -1;
    return none || selection < m_visibleRows ? 0 : selection - m_visibleRows;
  case kPageDownCode:
    if (none) {
      return m_visibleRows > last ? last : 0;
    }
    return std::min(last, selection + m_visibleRows);
  default:
    // Not -1, because that is what End gives for an empty list.
    return -2;
  }
}

bool CJListBox::HandleNavigationKey(int code)
{
  int direction = 1;
  int row = NavigationTarget(code, direction);
  if (row == -2) {
    return false;
  }
  // Entries the source does not allow are passed over in the direction of travel.
  while (IsRow(row) && row != m_selection && !IsSelectableRow(row)) {
    // Ends at the current selection, so Home, searching down from row 0, cannot carry the
    // selection further down.
    row += direction;
  }
  ForgetTyped();
  // If no allowed row was met before the edge of the list, the selection stays, but the key still
  // counts as handled.
  if (IsRow(row)) {
    SelectIndex(row, false);
  }
  return true;
}

void CJListBox::ForgetTyped()
{
  m_typed.clear();
  m_lastTypeTime = 0;
  m_matchOffset = 0;
}

void CJListBox::CompleteFolder()
{
  const char* text = GetSelectedText();
  if (text == nullptr || std::strlen(text) <= m_typed.size()) {
    return;
  }
  const char* slash = std::strchr(text + m_typed.size(), '/');
  if (slash == nullptr) {
    return;
  }
  // Completes the typed text up to the next slash of the selected name: "ma" with "Maps/Small"
  // selected becomes "Maps", and TypeAhead then adds the slash itself. The case is taken from the
  // name.
  const auto length = std::min<std::size_t>(static_cast<std::size_t>(slash - text), kMaxTypedLength);
  m_typed.assign(text, length);
  // Renewed so that the pause test in TypeAhead does not throw the completed text away at once.
  m_lastTypeTime = GetTickCount();
}

bool CJListBox::TypeAhead(int code)
{
  if ((code < 32 || code > 126) && code != kEraseCode) {
    ForgetTyped();
    return false;
  }
  const std::uint32_t now = GetTickCount();
  if (now - m_lastTypeTime > kTypePause) {
    m_typed.clear();
    m_matchOffset = 0;
  }
  m_lastTypeTime = now;
  if (static_cast<int>(m_typed.size()) >= kMaxTypedLength) {
    return true;
  }
  if (code == kEraseCode) {
    if (!m_typed.empty()) {
      m_typed.pop_back();
    }
  } else {
    m_typed.push_back(static_cast<char>(code));
  }
  // A character that leads to no match is taken back, so m_typed and m_matchOffset still describe
  // the last match and the mark on the selected row stays right.
  if (!SearchTyped()) {
    if (!m_typed.empty()) {
      m_typed.pop_back();
    }
    GetSoundBank().PlaySound("Error.wav");
  }
  return true;
}

bool CJListBox::SearchTyped()
{
  // One pass over the rows: an item beginning with the typed text wins at
  // once; else the first item holding it, else the first row holding it.
  int itemRow = -1;
  int itemOffset = 0;
  int anyRow = -1;
  int anyOffset = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    const int offset = FindNoCase(GetRowText(row), m_typed);
    if (offset < 0) {
      continue;
    }
    const bool item = !GetRow(row).hasChildren;
    // Replaces an earlier item that only contains the text: for "sa", "Big sand" matches at 4 and
    // is remembered, but a later "Sand" matches at 0 and ends the search.
    if (item && offset == 0) {
      itemRow = row;
      itemOffset = 0;
      break;
    }
    if (item && itemRow == -1) {
      itemRow = row;
      itemOffset = offset;
    }
    if (anyRow == -1) {
      anyRow = row;
      anyOffset = offset;
    }
  }
  const int row = itemRow != -1 ? itemRow : anyRow;
  if (row == -1) {
    return SelectFromNamedList();
  }
  m_matchOffset = itemRow != -1 ? itemOffset : anyOffset;
  SelectIndex(row, false);
  return true;
}

// Items in closed folders are found by their names in the source's list.
bool CJListBox::SelectFromNamedList()
{
  const CNamedList* list = m_source != nullptr ? m_source->GetNamedList() : nullptr;
  if (list == nullptr) {
    return false;
  }
  for (int item = 0; item < list->GetCount(); ++item) {
    const char* name = list->GetName(item);
    if (name == nullptr) {
      continue;
    }
    // Folder names in front are ignored, and the offset counts from the last part: "sma" in
    // "Maps/Small" gives 0, not 5.
    const int offset = FindNoCase(LastSegment(name), m_typed);
    if (offset < 0) {
      continue;
    }
    // The item's index in the list serves as its key. If it has no row even after its folders are
    // opened, the search goes on with the next name.
    ExpandTo(item);
    const int row = FindRow(item);
    if (row != -1) {
      m_matchOffset = offset;
      SelectIndex(row, false);
      return true;
    }
  }
  return false;
}
