/*
 * Joins a one-row list box, a drop button and a popup list that exists only while open. The field
 * is the one holder of the selection: each step in the popup is copied into it through OnNotify,
 * and the field's own report is passed to the parent. Choosing therefore just closes the popup,
 * while cancelling has to select the remembered key again.
 */
#include "ui/JComboBox.h"

#include "ui/JListBox.h"
#include "ui/JPopupList.h"
#include "ui/JPushButton.h"

#include <algorithm>

namespace
{
// The button sits right of the field, tops aligned, overlapping it by a unit.
constexpr int kPlaceRightOfAnchor = 13;
} // namespace

CJComboBox::CJComboBox(CJWindow* parent, CNamedList* list, int widthUnits) : CJWindow(parent, nullptr)
{
  const char caption[] = {kDropGlyph, '\0'};
  m_button = CreateButton(this, caption);
  m_fieldWidth = widthUnits * GetUnit();
  SetSpacing(0, GetSpacingY());
  SetTabStop(true);
  SetFramed(true);
  m_button->SetTabStop(false);
  m_button->SetFramed(false);

  const int unit = std::max(1, GetUnit());
  m_field = new CJListBox(this, list, (m_fieldWidth - m_button->GetWidth()) / unit, 1);
  m_field->SetTabStop(false);
  m_field->SetFramed(false);
  m_field->SetFlat(true);
  AddChild(m_field, kPlaceAsSet, nullptr, 0, 0, 0);
  AddChild(m_button, kPlaceRightOfAnchor, m_field, -1, 0, 0);
  // With a unit of 8, a width of 160 and a button 20 wide, the text may take 140 / 8 * 8 = 136; a
  // widest entry of 100 gives a field of 100 + 16 + 3 = 119.
  m_field->SetWidth(std::min(m_field->GetWidestText(), (m_fieldWidth - m_button->GetWidth()) / unit * unit) +
                    2 * GetUnit() + 3);
  // The field's width has changed since the button was placed against it.
  PlaceButton();
  BringToFront(m_field);
  m_clickOpens = true;
}

CJComboBox::~CJComboBox()
{
  ForgetPopupList();
}

void CJComboBox::PlaceButton()
{
  m_button->Place(kPlaceRightOfAnchor, m_field, -1, 0, 0);
}

CJPushButton* CJComboBox::CreateButton(CJWindow* parent, const char* caption)
{
  return new CJPushButton(parent, caption);
}

void CJComboBox::SetDataSource(CNamedList* list)
{
  m_field->SetDataSource(list);
  if (m_popup != nullptr) {
    m_popup->SetDataSource(list);
  }
}

void CJComboBox::SelectByKey(int key, bool silent)
{
  m_field->SelectByKey(key, silent);
}

int CJComboBox::GetSelectedKey() const
{
  return m_field->GetSelectedKey();
}

const char* CJComboBox::GetSelectedText() const
{
  return m_field->GetSelectedText();
}

void CJComboBox::SetText(const char* text)
{
  if (m_field != nullptr) {
    m_field->SetText(text);
  }
}

void CJComboBox::BringToFront(CJWindow* /*child*/)
{
  CJWindow::BringToFront(m_field);
}

void CJComboBox::SetRect(const CRect& rect)
{
  CJWindow::SetRect(rect);
  // Sizing can happen during construction, before both children exist.
  if (m_button == nullptr || m_field == nullptr) {
    return;
  }
  const int buttonWidth = m_button->GetWidth();
  m_button->SetX(GetWidth() - buttonWidth);
  // In a box 100 wide with a button of 20, the button sits at 80 and the field is 81 wide,
  // overlapping it by one. A box too narrow for that leaves the field's size alone.
  if (GetWidth() - buttonWidth + 1 > 4) {
    m_field->SetSize(GetWidth() - buttonWidth + 1, m_field->GetRowHeight() + 2 * GetUnit() + 2);
  }
}

void CJComboBox::OpenPopupList()
{
  m_keyWhenOpened = m_field->GetSelectedKey();
  m_popup = new CJPopupList(this, m_field->GetListSource());
  // Selected silently, as the field already shows this entry.
  m_popup->SelectByKey(m_keyWhenOpened, true);
  m_popup->CenterSelection();
}

void CJComboBox::ForgetPopupList()
{
  CJPopupList* popup = m_popup;
  // Cleared before the popup is told anything, so a call back into this box finds no open list and
  // does nothing twice.
  m_popup = nullptr;
  if (popup != nullptr) {
    // Freed later: by then this box may be gone too.
    popup->ForgetOwner();
    popup->Destroy();
  }
}

void CJComboBox::ChoosePopupList()
{
  ForgetPopupList();
  if (GetParent() != nullptr) {
    GetParent()->BringToFront(this);
  }
  NotifyParent(kNotifyClick);
}

void CJComboBox::CancelPopupList()
{
  ForgetPopupList();
  // Not silent: the parent has heard of each browsing step and must hear of the return too.
  m_field->SelectByKey(m_keyWhenOpened, false);
  if (GetParent() != nullptr) {
    GetParent()->BringToFront(this);
  }
}

void CJComboBox::ClosePopupList()
{
  ForgetPopupList();
}

void CJComboBox::ForgetDeletedPopupList(const CJPopupList* popup)
{
  // A closed popup is freed later, when a newer one may already be open; that one must not be
  // forgotten.
  if (m_popup == popup) {
    m_popup = nullptr;
  }
}

bool CJComboBox::MouseDown(int button, SUiPoint point)
{
  const CRect& field = m_field->GetClippedRect();
  const bool onField = point.x >= field.left && point.x < field.right && point.y >= field.top && point.y < field.bottom;
  if (button == 0 && onField && m_clickOpens) {
    if (m_popup == nullptr) {
      OpenPopupList();
    }
    return true;
  }
  return CJWindow::MouseDown(button, point);
}

bool CJComboBox::MouseUp(int button, SUiPoint point)
{
  const bool taken = CJWindow::MouseUp(button, point);
  // TakeClicked comes first in the condition so that a click is used up even while a list is open.
  if (m_button->TakeClicked() && m_popup == nullptr) {
    OpenPopupList();
  }
  return taken;
}

bool CJComboBox::KeyDown(int code)
{
  if (m_popup == nullptr) {
    if (code == kF4Code) {
      OpenPopupList();
      return true;
    }
    if (code == kUpCode || code == kDownCode) {
      OpenPopupList();
      // The key that opened the list is also handed to it, so the first press already counts as
      // browsing.
      m_popup->KeyDown(code);
      return true;
    }
  } else if (code == kEnterCode) {
    // The field already holds the browsed entry, so closing is enough; unlike ChoosePopupList,
    // this sends no click code.
    ForgetPopupList();
    CJWindow::BringToFront(m_field);
    return true;
  }
  return CJWindow::KeyDown(code);
}

void CJComboBox::OnNotify(CJWindow* sender, int code)
{
  if (sender == m_field) {
    NotifyParent(code);
  } else if (sender != nullptr && sender == m_popup) {
    // Every browsing step shows in the field, which reports it.
    m_field->SelectByKey(m_popup->GetSelectedKey(), false);
  } else if (sender != m_button) {
    // The button's own notices are dropped, because MouseUp asks it for clicks directly.
    CJWindow::OnNotify(sender, code);
  }
}
