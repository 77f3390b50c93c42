/*
 * Files items by inventory type into groups, one cell per group, and turns presses, steps and
 * updates into one chosen item that a subclass hears of through OnSelectItem. The choice is held
 * in two places: m_selectedGroup is the index, and the group carries its own selected flag and
 * current entry. The flag can go off while the index stays, which toggling, stepping and double
 * clicks rely on. Icon size and spacing are read through pointers on every use, and drawing, hit
 * tests and the pop-up's placement derive the same cell step from them. The pop-up is a separate
 * window under the root, opened by a right press or a step and closed by a timer that Update
 * counts down.
 */
#include "frontend/hud/InventoryWindow.h"

#include "frontend/hud/InventoryPopup.h"
#include "frontend/lists/ItemCountList.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "ui/InterfacePicture.h"
#include "ui/ToolkitState.h"

#include <algorithm>

namespace
{
// The left and top edges belong to the rectangle, the right and bottom edges do not. A rectangle
// from 0 to 32 holds x = 31 but not x = 32, so two that touch never share a point.
bool ContainsPoint(const CRect& rect, SUiPoint point)
{
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
} // namespace

CInventoryWindow::CInventoryWindow(CJWindow* parent, const char* name) : CJWindow(parent, name)
{
  // The pop-up lies above the strip's top edge, outside the strip's own rectangle, so it is hung
  // on the root window instead of on the strip. Without a root it stays parentless, and PlacePopup
  // then takes the origin as 0, 0.
  m_popup = new CInventoryPopup(this);
  if (CJScreenWindow* root = GetToolkitState().screenWindow) {
    root->AddChildFront(m_popup, kPlaceAsSet, nullptr, 0, 0, 0);
  }
  m_popup->SetFont(GetFont());
  m_popup->Show(false);
}

CInventoryWindow::~CInventoryWindow()
{
  // The pointer is null when the pop-up was freed first and cleared it through ForgetPopup; a
  // delete here would then free it twice.
  if (m_popup == nullptr) {
    return;
  }
  // Freed at once, leaving the root: the strip goes when its bar is freed,
  // never inside a window's own operation, and a pop-up queued for a later
  // free would outlive a root that is going too.
  m_popup->ForgetStrip();
  // The pop-up's link to the strip is already cut here, so its destructor cannot reach back into a
  // strip that is being destroyed.
  delete m_popup;
}

// Keeps the pointers, not the values, so what they point to must outlive the strip. A changed
// value is seen by the next hit test or draw, but the strip's rectangle follows only at the next
// RefreshLayout. EnsureGroups hands the first two pointers to the groups it makes, so they should
// be set before the first AddItem.
void CInventoryWindow::SetLayoutReferences(const SIntPair* iconSize, const std::int32_t* iconSpacing,
                                           const SIntPair* offset)
{
  m_iconSize = iconSize;
  m_iconSpacing = iconSpacing;
  m_offset = offset;
}

// The pictures stay the caller's: the strip neither copies nor releases them, and asks them for
// their frame at each draw.
void CInventoryWindow::SetImages(const CInterfacePicture* itemFrame, const CInterfacePicture* selectedBackground,
                                 const CInterfacePicture* moreIndicator)
{
  m_itemFrame = itemFrame;
  m_selectedBackground = selectedBackground;
  m_moreIndicator = moreIndicator;
}

namespace
{
CFrame* PictureFrame(const CInterfacePicture* picture)
{
  return picture != nullptr ? picture->Get() : nullptr;
}
} // namespace

CFrame* CInventoryWindow::GetItemFrame() const
{
  return PictureFrame(m_itemFrame);
}

CFrame* CInventoryWindow::GetSelectedBackground() const
{
  return PictureFrame(m_selectedBackground);
}

CFrame* CInventoryWindow::GetMoreIndicator() const
{
  return PictureFrame(m_moreIndicator);
}

// Without a reference the size is 0 by 0, and FindCellAt then finds no cell because no y is below
// the height.
SIntPair CInventoryWindow::GetIconSize() const
{
  return m_iconSize != nullptr ? *m_iconSize : SIntPair{0, 0};
}

int CInventoryWindow::GetIconSpacing() const
{
  return m_iconSpacing != nullptr ? *m_iconSpacing : 0;
}

// The subclass is told while the groups still exist but after the index is cleared, so
// GetSelectedItem already answers -1 inside OnSelectItem. The strip then has no cells until the
// next AddItem builds the groups again.
void CInventoryWindow::Reset()
{
  if (m_selectedGroup >= 0 && m_selectedGroup < GetGroupCount()) {
    GetGroup(m_selectedGroup).SetSelected(false);
  }
  m_selectedGroup = -1;
  OnSelectItem(-1);
  m_groups.clear();
  ShowPopup(false);
}

// Makes the missing groups, starting at type 1: a table of 5 entries gives the groups of types 1
// to 4. Once they exist, further calls add nothing until Reset deletes them or the table grows.
void CInventoryWindow::EnsureGroups()
{
  const int typeCount = GetInventoryTypeTable().GetEntryCount();
  for (int type = 1; m_allTypes && type < typeCount; ++type) {
    if (FindGroupOfType(type) == nullptr) {
      m_groups.push_back(std::make_unique<CItemCountList>(type, m_iconSize, m_iconSpacing));
    }
  }
  // A group's position is its cell number on screen, so the order by type is what keeps the cells
  // in a fixed order.
  std::stable_sort(m_groups.begin(), m_groups.end(),
                   [](const auto& a, const auto& b) { return a->GetInventoryType() < b->GetInventoryType(); });
}

// The group stays owned by m_groups; the pointer is good until Reset.
CItemCountList* CInventoryWindow::FindGroupOfType(int inventoryType) const
{
  for (const auto& group : m_groups) {
    if (group->GetInventoryType() == inventoryType) {
      return group.get();
    }
  }
  return nullptr;
}

// A definition that is unknown, or whose type has no group (such as type 0), is dropped without
// notice. The layout is refreshed afterwards because a first call creates the cells and a new
// entry can make the tallest column, and so the pop-up, higher.
void CInventoryWindow::AddItem(int definition, int count)
{
  EnsureGroups();
  if (const COrvaneInventoryItemDefinition* item = CItemCountList::GetEntryDefinition(definition)) {
    if (CItemCountList* group = FindGroupOfType(item->GetInventoryType())) {
      group->Set(definition, count);
    }
  }
  RefreshLayout();
}

void CInventoryWindow::UpdateItem(int definition, int count)
{
  int group = -1;
  int entry = -1;
  if (!FindEntryOf(definition, group, entry)) {
    AddItem(definition, count);
    return;
  }
  CItemCountList::SEntry& listed = GetGroup(group).GetEntry(entry);
  // A count of -1 marks an entry that shows no number, and it keeps that mark whatever count
  // arrives.
  if (listed.count != -1) {
    listed.count = count;
  }
  // This mark is what spares the entry in the next RemoveUnflagged.
  listed.present = 1;
}

// First step of a refresh: clear the marks, call UpdateItem for what is still held, then
// RemoveUnflagged drops the entries that were not marked in between.
void CInventoryWindow::ClearPresentFlags()
{
  for (const auto& group : m_groups) {
    group->ClearPresentFlags();
  }
}

void CInventoryWindow::RemoveUnflagged()
{
  for (const auto& group : m_groups) {
    group->RemoveUnflagged();
  }
}

// Leaves group and entry untouched when it returns false.
bool CInventoryWindow::FindEntryOf(int definition, int& group, int& entry) const
{
  for (int i = 0; i < GetGroupCount(); ++i) {
    const int found = GetGroup(i).FindEntry(definition);
    if (found >= 0) {
      group = i;
      entry = found;
      return true;
    }
  }
  return false;
}

int CInventoryWindow::CurrentDefinitionOf(int group) const
{
  return group >= 0 && group < GetGroupCount() ? GetGroup(group).GetCurrentDefinition() : -1;
}

// With toggle, choosing the chosen group again switches it off: for group 2 the flag is cleared
// and -1 is told, but m_selectedGroup stays 2, so a further press switches it on again. Without
// toggle, the group already held by the index is left alone. Passing -1 gives up the choice, and
// an index out of range is ignored.
void CInventoryWindow::SelectGroup(int group, bool toggle)
{
  if (group < -1 || group >= GetGroupCount() || (!toggle && group == m_selectedGroup)) {
    return;
  }
  // The old group loses its flag silently; the subclass hears only the new choice.
  if (m_selectedGroup >= 0 && m_selectedGroup != group && m_selectedGroup < GetGroupCount()) {
    GetGroup(m_selectedGroup).SetSelected(false);
  }
  m_selectedGroup = group;
  if (group == -1) {
    OnSelectItem(-1);
    return;
  }
  CItemCountList& chosen = GetGroup(group);
  // Asks the group's flag, not the index, since the index may name a group that was switched off
  // earlier.
  if (toggle && chosen.IsSelected()) {
    chosen.SetSelected(false);
    OnSelectItem(-1);
    return;
  }
  chosen.SetSelected(true);
  OnSelectItem(chosen.GetCurrentDefinition());
}

void CInventoryWindow::SelectItem(int definition)
{
  const COrvaneInventoryItemDefinition* item = CItemCountList::GetEntryDefinition(definition);
  if (item == nullptr || item->GetInventoryType() == 0) {
    return;
  }
  for (int i = 0; i < GetGroupCount(); ++i) {
    CItemCountList& group = GetGroup(i);
    const int entry = group.GetInventoryType() == item->GetInventoryType() ? group.FindEntry(definition) : -1;
    if (entry < 0) {
      continue;
    }
    // Clearing the flag first makes the toggle below choose the new entry. With entry 0 chosen,
    // asking for entry 2 clears the flag, moves the current entry and switches the group on again;
    // asking for entry 2 once more finds the flag set and switches it off.
    if (group.GetCurrent() != entry) {
      group.SetSelected(false);
    }
    group.SetCurrent(entry);
    SelectGroup(i, true);
    return;
  }
}

// If the item's group is already the selected one, just the current entry moves and OnSelectItem
// is not called.
void CInventoryWindow::ShowItem(int definition)
{
  int group = -1;
  int entry = -1;
  if (FindEntryOf(definition, group, entry)) {
    GetGroup(group).SetCurrent(entry);
    SelectGroup(group, false);
  }
}

void CInventoryWindow::StepTo(int group)
{
  // Stepping inside the chosen group changes the chosen item, so it is told
  // like any other choice (choosing the group again would tell nothing).
  if (group == m_selectedGroup) {
    GetGroup(group).SetSelected(true);
    OnSelectItem(GetGroup(group).GetCurrentDefinition());
  } else {
    SelectGroup(group, false);
  }
  OpenPopupForStep();
}

// Steps up through the current group, then on to the next group that has entries. With groups of
// 2, 0 and 3 entries and the first at entry 1, the first goes back to entry 0, the empty one is
// passed over and the third is chosen at entry 0.
void CInventoryWindow::SelectNext()
{
  const int count = GetGroupCount();
  if (count == 0) {
    return;
  }
  const int start = m_selectedGroup >= 0 ? m_selectedGroup : 0;
  CItemCountList& first = GetGroup(start);
  if (first.GetCurrent() + 1 < first.GetEntryCount()) {
    first.SetCurrent(first.GetCurrent() + 1);
    StepTo(start);
    return;
  }
  first.SetCurrent(first.GetEntryCount() > 0 ? 0 : -1);
  for (int k = 1; k < count; ++k) {
    // The remainder wraps past the last cell: with 5 groups and start 3 the order is 4, 0, 1, 2.
    const int next = (start + k) % count;
    CItemCountList& group = GetGroup(next);
    if (group.GetEntryCount() == 0) {
      group.SetCurrent(-1);
      continue;
    }
    group.SetCurrent(0);
    StepTo(next);
    return;
  }
}

void CInventoryWindow::SelectPrevious()
{
  const int count = GetGroupCount();
  if (count == 0) {
    return;
  }
  const int start = m_selectedGroup >= 0 ? m_selectedGroup : count - 1;
  CItemCountList& first = GetGroup(start);
  if (first.GetCurrent() - 1 >= 0) {
    first.SetCurrent(first.GetCurrent() - 1);
    StepTo(start);
    return;
  }
  // For an empty group this gives -1, the value for no current entry, so it needs no case of its
  // own.
  first.SetCurrent(first.GetEntryCount() - 1);
  for (int k = 1; k < count; ++k) {
    // Adding count keeps the remainder from going negative: start 0, k 1 and 5 groups give 4,
    // where -1 % 5 would be -1 in C++.
    const int previous = (start - k + count) % count;
    CItemCountList& group = GetGroup(previous);
    group.SetCurrent(group.GetEntryCount() - 1);
    if (group.GetEntryCount() > 0) {
      StepTo(previous);
      return;
    }
  }
}

void CInventoryWindow::OpenPopupForStep()
{
  ShowPopup(true);
  m_popupCloseTimer = kPopupCloseSeconds;
}

int CInventoryWindow::GetSelectedItem() const
{
  return m_selectedGroup >= 0 ? CurrentDefinitionOf(m_selectedGroup) : -1;
}

// Nothing is told to the subclass, and later steps still start from this group.
void CInventoryWindow::ClearGroupSelection()
{
  if (m_selectedGroup >= 0 && m_selectedGroup < GetGroupCount()) {
    GetGroup(m_selectedGroup).SetSelected(false);
  }
}

void CInventoryWindow::ShowPopup(bool show)
{
  m_popupOpen = show;
  if (m_popup == nullptr) {
    return;
  }
  // Placed before it is shown, because the strip or the number of entries may have changed while
  // it was closed.
  if (show) {
    PlacePopup();
  }
  // Raised when it opens: the bars themselves stay behind every other window.
  m_popup->Show(show, show);
}

void CInventoryWindow::PlacePopup()
{
  if (m_popup == nullptr) {
    return;
  }
  const SIntPair size = GetIconSize();
  int mostEntries = 0;
  for (const auto& group : m_groups) {
    mostEntries = std::max(mostEntries, group->GetEntryCount());
  }
  // The tallest column sets the height: 6 entries of 32 pixels with a spacing of 4 give 6 * 36 =
  // 216, measured up from the strip's top.
  const int height = mostEntries * (size.y + GetIconSpacing());
  // The pop-up is the root's child: its rect is in the root's coordinates.
  const CJWindow* root = m_popup->GetParent();
  const int originX = root != nullptr ? root->GetScreenX() : 0;
  const int originY = root != nullptr ? root->GetScreenY() : 0;
  const CRect& strip = GetAbsoluteRect();
  m_popup->SetRect(
      CRect(strip.left - originX, strip.top - height - originY, strip.right - originX, strip.top - originY));
}

void CInventoryWindow::RefreshLayout()
{
  CJWindow::RefreshLayout();
  const SIntPair size = GetIconSize();
  const int groups = GetGroupCount();
  // The last cell has no gap after it: 5 cells of 32 with a spacing of 4 are 32 + 36 * 4 = 176
  // wide. Without groups the width is 1.
  const int width = groups > 0 ? size.x + (size.x + GetIconSpacing()) * (groups - 1) : 1;
  const SIntPair offset = m_offset != nullptr ? *m_offset : SIntPair{0, 0};
  SetRect(CRect(offset.x, offset.y, offset.x + width, offset.y + size.y));
  // Must follow SetRect, since the pop-up is placed from the strip's absolute rectangle.
  PlacePopup();
}

int CInventoryWindow::FindCellAt(SUiPoint point) const
{
  const SIntPair size = GetIconSize();
  const int step = size.x + GetIconSpacing();
  const int x = point.x - GetScreenX();
  const int y = point.y - GetScreenY();
  // Negative x is refused here because integer division rounds toward zero and would put x = -5 in
  // cell 0. The test on step guards the division.
  if (step <= 0 || x < 0 || y < 0 || y >= size.y) {
    return -1;
  }
  const int cell = x / step;
  // Points in the gap after a cell hit nothing: with a step of 36 and icons of 32, x = 70 is cell
  // 1 with remainder 34, so the answer is -1.
  return cell < GetGroupCount() && x - cell * step < size.x ? cell : -1;
}

bool CInventoryWindow::IsOverPopupColumn(SUiPoint point) const
{
  if (m_popup == nullptr || !m_popup->IsVisible()) {
    return false;
  }
  const SIntPair size = GetIconSize();
  const int step = size.x + GetIconSpacing();
  const CRect& area = m_popup->GetAbsoluteRect();
  const int x = point.x - area.left;
  if (step <= 0 || x < 0 || point.y >= area.bottom) {
    return false;
  }
  const int column = x / step;
  if (column >= GetGroupCount() || x - column * step >= size.x) {
    return false;
  }
  // Columns grow from the bottom and differ in height, so the empty space above a short one does
  // not count. With the bottom at 500 and 2 entries of 36, y runs from 428 to 499.
  return point.y >= area.bottom - GetGroup(column).GetEntryCount() * (size.y + GetIconSpacing());
}

void CInventoryWindow::Update(float seconds)
{
  // A timer of 0 means no countdown is running, so a pop-up opened without one stays open.
  // Clamping to exactly 0 makes the comparison below reliable.
  if (m_popupOpen && !m_mouseInside && m_popupCloseTimer != 0.0f) {
    m_popupCloseTimer = std::max(0.0f, m_popupCloseTimer - seconds);
    if (m_popupCloseTimer == 0.0f) {
      ShowPopup(false);
    }
  }
  CJWindow::Update(seconds);
}

void CInventoryWindow::Draw(CFrameInterface* target)
{
  const SIntPair size = GetIconSize();
  for (int i = 0; i < GetGroupCount(); ++i) {
    const CItemCountList& group = GetGroup(i);
    const int x = i * (size.x + GetIconSpacing());
    if (group.GetEntryCount() > 0) {
      group.DrawCell(target, group.GetCurrent(), x, 0, GetItemFrame(), GetSelectedBackground(), GetMoreIndicator(),
                     GetFont());
    } else {
      // An empty group keeps its place in the strip, so the drawn cells agree with FindCellAt.
      group.DrawEmptyCell(target, x, 0);
    }
  }
  CJWindow::Draw(target);
}

bool CInventoryWindow::MouseDown(int button, SUiPoint point)
{
  const int cell = FindCellAt(point);
  if (button == 0 && cell >= 0) {
    SelectGroup(cell, true);
    ShowPopup(false);
    return true;
  }
  // The gaps between cells count too: a right press anywhere on the visible strip opens or closes
  // the pop-up.
  if (button == 1 && ContainsPoint(GetClippedRect(), point)) {
    ShowPopup(!m_popupOpen);
    return true;
  }
  return CJWindow::MouseDown(button, point);
}

// Activates the selected group's item by index, not by flag. When the first press of a double
// click switched an already chosen group off, the index still names it and the item is activated
// all the same.
bool CInventoryWindow::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  if (button == 0 && FindCellAt(point) >= 0 && m_selectedGroup >= 0 && m_selectedGroup < GetGroupCount() &&
      GetGroup(m_selectedGroup).GetCurrent() >= 0) {
    OnActivateItem(GetGroup(m_selectedGroup).GetCurrentDefinition());
    return true;
  }
  return CJWindow::RouteMouseDown(button, point, captured);
}

bool CInventoryWindow::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  const bool inside = ContainsPoint(GetClippedRect(), point) || IsOverPopupColumn(point);
  m_lastMousePoint = point;
  int cell = -1;
  // True just for the move that leaves the area, as m_mouseInside is updated below. It starts the
  // closing countdown and hands the hover back to the selected item.
  if (m_mouseInside && !inside) {
    m_popupCloseTimer = kPopupCloseSeconds;
    OnHoverGroup(m_selectedGroup);
    OnHoverItem(CurrentDefinitionOf(m_selectedGroup));
  } else if (inside) {
    m_popupCloseTimer = kPopupCloseSeconds;
    cell = FindCellAt(point);
    OnHoverGroup(cell);
    // Over a pop-up column no cell is hit, so the selected item is reported in place of a hovered
    // one.
    OnHoverItem(cell >= 0 ? CurrentDefinitionOf(cell) : CurrentDefinitionOf(m_selectedGroup));
  }
  m_mouseInside = inside;
  if (cell >= 0) {
    return true;
  }
  return CJWindow::MouseMove(point, movement, cursor);
}

void CInventoryWindow::NoteMouseOverPopup()
{
  m_mouseInside = true;
  m_popupCloseTimer = kPopupCloseSeconds;
}
