/*
 * Lays out the strip's groups as columns, with the entries of each stacked upward from the bottom,
 * and lets the mouse pick one. Drawing and hit testing both use GetEntryTop and the strip's icon
 * size and spacing, so what is seen and what is clicked agree. The popup is closed through the
 * strip's ShowPopup, and its destructor tells the strip to forget it.
 */
#include "frontend/hud/InventoryPopup.h"

#include "frontend/hooks/ControlLock.h"
#include "frontend/hud/InventoryWindow.h"
#include "frontend/lists/ItemCountList.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"

namespace
{
bool ControlsLocked()
{
  const CControlLock* lock = GetControlLock();
  return lock != nullptr && lock->AreControlsLocked();
}
} // namespace

CInventoryPopup::CInventoryPopup(CInventoryWindow* strip) : CJWindow(nullptr, "Inventory Popup"), m_strip(strip) {}

CInventoryPopup::~CInventoryPopup()
{
  if (m_strip != nullptr) {
    m_strip->ForgetPopup();
  }
}

int CInventoryPopup::GetEntryTop(int entry) const
{
  const SIntPair size = m_strip->GetIconSize();
  const int gap = m_strip->GetIconSpacing();
  // In a popup 200 high with icons 32 high and a gap of 4, entry 0 starts at 164 and entry 1 at
  // 128.
  return GetHeight() - gap - size.y - entry * (size.y + gap);
}

bool CInventoryPopup::FindEntryAt(SUiPoint point, int& column, int& entry) const
{
  // The outputs may already be written when the answer is false, so callers use them only on true.
  if (m_strip == nullptr) {
    return false;
  }
  const SIntPair size = m_strip->GetIconSize();
  const int gap = m_strip->GetIconSpacing();
  const int step = size.x + gap;
  const int x = point.x - GetScreenX();
  const int y = point.y - GetScreenY();
  if (step <= 0 || size.y + gap <= 0 || x < 0 || y < 0 || y >= GetHeight()) {
    return false;
  }
  column = x / step;
  // With icons 32 wide and a gap of 4, x = 70 falls in column 1 with 34 left over, which is the
  // gap and no hit.
  if (column >= m_strip->GetGroupCount() || x - column * step >= size.x) {
    return false;
  }
  // Entry j spans from its top down to the gap below it.
  const int fromBottom = GetHeight() - gap - y;
  if (fromBottom <= 0) {
    return false;
  }
  // With the same sizes and a height of 200, y = 159 is 37 from the bottom and gives entry 1,
  // which spans 128 to 159. y = 163 gives entry 0 but lies above its top at 164, so it misses.
  entry = (fromBottom - 1) / (size.y + gap);
  const int top = GetEntryTop(entry);
  return entry < m_strip->GetGroup(column).GetEntryCount() && y >= top && y < top + size.y;
}

void CInventoryPopup::Update(float seconds)
{
  if (IsVisible() && ControlsLocked() && m_strip != nullptr) {
    m_strip->ShowPopup(false);
  }
  CJWindow::Update(seconds);
}

void CInventoryPopup::Draw(CFrameInterface* target)
{
  // Update closes the popup when the controls lock; this test keeps it from showing in a draw that
  // comes before that.
  if (ControlsLocked() || m_strip == nullptr) {
    return;
  }
  CJWindow::Draw(target);
  const SIntPair size = m_strip->GetIconSize();
  const int gap = m_strip->GetIconSpacing();
  const CColor black(0, 0, 0, 255);
  for (int i = 0; i < m_strip->GetGroupCount(); ++i) {
    const CItemCountList& group = m_strip->GetGroup(i);
    const int cx = size.x / 2 + i * (size.x + gap);
    for (int j = 0; j < group.GetEntryCount(); ++j) {
      const int cy = GetEntryTop(j) + size.y / 2;
      // The black backing runs on through the gap below each icon, so no strip between the entries
      // of a column is left unfilled.
      target->FillRectCoords(cx - size.x / 2, cy - size.y / 2, cx + size.x / 2, cy + size.y / 2 + gap, &black);
      DrawFrameCentred(target, m_strip->GetItemFrame(), cx, cy);
      const bool chosen = group.IsSelected() && j == group.GetCurrent();
      group.DrawEntry(target, cx, cy, chosen ? m_strip->GetSelectedBackground() : nullptr, nullptr,
                      group.GetEntry(j).definition, group.GetEntry(j).count, GetFont());
    }
  }
}

bool CInventoryPopup::MouseDown(int button, SUiPoint point)
{
  int column = -1;
  int entry = -1;
  if (button != 0 || !IsVisible() || !FindEntryAt(point, column, entry)) {
    return CJWindow::MouseDown(button, point);
  }
  CItemCountList& group = m_strip->GetGroup(column);
  // The entry is made current first, because SelectGroup is told only the column.
  group.SetCurrent(entry);
  group.SetSelected(false);
  m_strip->SelectGroup(column, true);
  m_strip->ShowPopup(false);
  return true;
}

bool CInventoryPopup::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  int column = -1;
  int entry = -1;
  if (!IsVisible() || !FindEntryAt(point, column, entry)) {
    return CJWindow::MouseMove(point, movement, cursor);
  }
  m_strip->NoteMouseOverPopup();
  m_strip->OnHoverGroup(column);
  // The entry is announced after its group, so the hovered item is the one under the pointer and
  // not merely the group's current one.
  m_strip->OnHoverItem(m_strip->GetGroup(column).GetEntry(entry).definition);
  return true;
}
