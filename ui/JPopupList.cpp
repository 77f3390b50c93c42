/*
 * Shows a combo box's entries as a modal list placed in the root window and turns input into calls
 * to the owner. The constructor sizes the list and puts it next to the field; after that a choice,
 * a cancel or the loss of activity is reported to the owner, as is the list's destruction.
 */
#include "ui/JPopupList.h"

#include "graphics/Frame.h"
#include "graphics/TileBlitters.h"
#include "ui/JComboBox.h"

#include <algorithm>

namespace
{
// A tree opens with room for this many rows more than it shows closed.
constexpr int kTreeRoom = 10;
} // namespace

CJPopupList::CJPopupList(CJComboBox* owner, const CListSource* source)
    : CJListBox(owner, source, kUnlimitedWidth, 1), m_owner(owner)
{
  SetTransparent(false);
  SetModal(true);
  int wanted = GetRowCount() + (IsTree() ? kTreeRoom : 0);
  if (wanted > kMostRows - 1) {
    wanted = kMostRows;
  }
  SetVisibleRows(wanted);
  CJWindow* root = owner->GetRoot();
  root->AddChild(this, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  const CRect& field = owner->GetAbsoluteRect();
  MoveTo(field.left - root->GetScreenX(), field.bottom - root->GetScreenY());
  // A list 150 high under a field from 500 to 520 would end at 670; in a root ending at 600 it
  // goes above the field instead, starting at 350. This needs the final height, so the rows are
  // set first.
  if (GetAbsoluteRect().bottom > root->GetAbsoluteRect().bottom) {
    MoveTo(field.left - root->GetScreenX(), field.top - root->GetScreenY() - GetHeight());
  }
  root->BringToFront(this);
}

CJPopupList::~CJPopupList()
{
  if (m_owner != nullptr) {
    m_owner->ForgetDeletedPopupList(this);
  }
}

void CJPopupList::Draw(CFrameInterface* target)
{
  if (!IsTransparent()) {
    if (CFrame* texture = GetTexture()) {
      const CRect face(0, 0, GetContentWidth(), GetContentHeight());
      target->Blit(texture, CRect(0, 0, texture->GetWidth(), texture->GetHeight()), face, &WrapTileBlitter());
    }
  }
  DrawContents(target, true);
}

void CJPopupList::SetActive(bool active)
{
  // Read before the base call can change it, so that only a real loss of activity closes the list.
  const bool wasActive = HasActiveFlag();
  CJListBox::SetActive(active);
  if (!active && wasActive && m_owner != nullptr && !IsClosed()) {
    m_owner->ClosePopupList();
  }
}

bool CJPopupList::IsInside(SUiPoint point) const
{
  const CRect& clipped = GetClippedRect();
  return point.x >= clipped.left && point.x < clipped.right && point.y >= clipped.top && point.y < clipped.bottom;
}

bool CJPopupList::MouseDown(int button, SUiPoint point)
{
  if (IsInside(point)) {
    return CJListBox::MouseDown(button, point);
  }
  if (m_owner != nullptr) {
    m_owner->CancelPopupList();
  }
  return true;
}

bool CJPopupList::MouseUp(int button, SUiPoint point)
{
  // Read before the base class handles the release and can drop the capture; a press that began
  // elsewhere chooses nothing.
  const bool captured = (GetCaptureButtons() & (1u << button)) != 0;
  const bool taken = CJListBox::MouseUp(button, point);
  if (button != 0 || !captured || !IsInside(point) || GetSelection() == -1 || m_owner == nullptr) {
    return taken;
  }
  // Refers into the rows that Expand and Collapse change, so it must not be used after them.
  const SRow& row = GetRow(GetSelection());
  if (!row.hasChildren) {
    m_owner->ChoosePopupList();
  } else if (row.open) {
    Collapse(GetSelection());
  } else {
    Expand(GetSelection());
  }
  return true;
}

bool CJPopupList::KeyDown(int code)
{
  if (m_owner != nullptr) {
    // Tab chooses even without a selection; Enter and F4 without one go on to the list box.
    if (code == kTabCode || ((code == kEnterCode || code == kF4Code) && GetSelection() != -1)) {
      m_owner->ChoosePopupList();
      return true;
    }
    if (code == kEscapeCode) {
      m_owner->CancelPopupList();
      return true;
    }
  }
  return CJListBox::KeyDown(code);
}

void CJPopupList::NotifyParent(int code)
{
  // The list is a child of the root, so its codes are handed straight to the combo box.
  if (m_owner != nullptr) {
    m_owner->OnNotify(this, code);
  }
}
