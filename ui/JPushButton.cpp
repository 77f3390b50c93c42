/*
 * Turns mouse, key and activation input into clicks and draws the state they leave behind. The
 * routes meet in Click, which plays the sound and calls OnClick; that sets a flag to poll, asks
 * for a flash and notifies the parent. Draw uses the flash up through TakeSunken. A click by
 * itself leaves m_checked alone, so a change of the checked state takes a call of SetChecked.
 * Radio members share nothing but their circular m_next links, which JoinGroup and the destructor
 * keep closed.
 */
#include "ui/JPushButton.h"

#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/TileBlitters.h"
#include "platform/KeyCodes.h"
#include "sound/SoundBank.h"

namespace
{
constexpr int kAllEdges = 15;
constexpr const char* kNoCaptionWidthText = "XXX";

bool Contains(const CRect& rect, SUiPoint point)
{
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
} // namespace

CJPushButton::CJPushButton(CJWindow* parent, const char* caption, CJPushButton* partner) : CJWindow(parent, caption)
{
  SizeToCaption();
  if (partner == nullptr) {
    SetTabStop(true);
  } else {
    JoinGroup(partner);
  }
  SetFramed(true);
  SetActivatable(true);
}

void CJPushButton::JoinGroup(CJPushButton* partner)
{
  if (partner == nullptr || InGroup()) {
    return;
  }
  // From here on the tab stop goes to whichever member SetChecked checks.
  partner->SetTabStop(false);
  // A lone partner has no ring yet, so the new button links straight back to it: A joined by B
  // gives A-B-A. When C then joins A, the ring becomes A-C-B-A.
  m_next = partner->m_next != nullptr ? partner->m_next : partner;
  partner->m_next = this;
}

CJPushButton::~CJPushButton()
{
  if (InGroup()) {
    CJPushButton* previous = PreviousGroupMember();
    // When two members become one, the survivor gets null instead of a link to itself, which makes
    // it a lone button again.
    previous->m_next = m_next == previous ? nullptr : m_next;
  }
}

// Walks the whole ring, as the links run one way. Call it only while InGroup holds: a null m_next
// would be followed.
CJPushButton* CJPushButton::PreviousGroupMember() const
{
  CJPushButton* member = m_next;
  while (member->m_next != this) {
    member = member->m_next;
  }
  return member;
}

int CJPushButton::FontHeight() const
{
  const CFont* font = GetFont();
  return font != nullptr ? font->GetHeight() : 0;
}

int CJPushButton::CaptionWidth() const
{
  const CFont* font = GetFont();
  if (font == nullptr) {
    return 0;
  }
  const char* text = GetText();
  return font->GetTextWidth(text != nullptr ? text : kNoCaptionWidthText, -1);
}

void CJPushButton::SizeToCaption()
{
  // The 2 leaves room for the extra pixel that Draw puts between margin and text on either side. A
  // margin of 3 adds 8 to both dimensions.
  const int margins = 2 * GetTextMargin() + 2;
  SetSize(CaptionWidth() + margins, FontHeight() + margins);
}

void CJPushButton::FitToCaption()
{
  SizeToCaption();
}

void CJPushButton::SetChecked(int checked)
{
  m_checked = checked;
  if (!InGroup()) {
    return;
  }
  SetTabStop(checked != 0);
  if (checked == 0) {
    return;
  }
  // The nested SetChecked(0) returns before it gets to this loop, so the recursion stays one level
  // deep.
  for (CJPushButton* member = m_next; member != this; member = member->m_next) {
    if (member->GetChecked() != 0) {
      member->SetChecked(0);
    }
  }
}

bool CJPushButton::TakeClicked()
{
  const bool clicked = m_clicked;
  m_clicked = false;
  return clicked;
}

void CJPushButton::Click()
{
  PlayClickSound();
  OnClick();
}

void CJPushButton::Flash()
{
  if (IsShown()) {
    m_flash = true;
  }
}

void CJPushButton::OnClick()
{
  // The flag and the flash are set before the parent hears of the click, so its handler can
  // already call TakeClicked.
  m_clicked = true;
  Flash();
  NotifyParent(kNotifyClick);
}

bool CJPushButton::HitTest(SUiPoint /*point*/) const
{
  return true;
}

void CJPushButton::PlayClickSound()
{
  GetSoundBank().PlaySound("UI/Button Action.wav");
}

bool CJPushButton::TakeFlash()
{
  const bool flash = m_flash;
  m_flash = false;
  return flash;
}

bool CJPushButton::TakeSunken()
{
  // Taken before the test below, because inside it the || would skip the call for a held button
  // and leave the flash pending for a later draw.
  const bool flash = TakeFlash();
  return (m_pressed && m_hover) || flash || m_checked != 0;
}

void CJPushButton::Draw(CFrameInterface* target)
{
  const bool sunken = TakeSunken();
  const int offset = sunken ? 1 : 0;
  const int x = GetScrollX();
  const int y = GetScrollY();
  const CRect face(x, y, x + GetWidth(), y + GetHeight());
  if (target != nullptr) {
    CFrame* texture = GetTexture();
    if (!IsTransparent() && texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
      // Moving the source back by one pixel makes the pattern appear one pixel further right and
      // down, in step with the caption.
      const CRect shifted(face.left - offset, face.top - offset, face.right - offset, face.bottom - offset);
      target->Blit(texture, shifted, face, &WrapTileBlitter());
    }
    const int textY = y + offset + (GetHeight() - FontHeight()) / 2;
    const int margin = GetTextMargin();
    switch (m_justification) {
    case kJustifyLeft:
      DrawText(target, x + margin + offset + 1, textY, kJustifyLeft);
      break;
    case kJustifyRight:
      DrawText(target, x + GetWidth() - margin + offset - 1, textY, kJustifyRight);
      break;
    default:
      DrawText(target, x + offset + GetWidth() / 2, textY, kJustifyCentre);
      break;
    }
    // At rest the face has no bevel; it rises under the pointer and sinks when pressed, flashed or
    // checked.
    if (m_hover || sunken) {
      DrawUiBevel(GetFont(), target, face, !sunken, kAllEdges, false);
    }
  }
  CJWindow::Draw(target);
}

bool CJPushButton::MouseDown(int button, SUiPoint point)
{
  if (button != 0 || !HitTest(point)) {
    return false;
  }
  m_pressed = true;
  // A press may come without a MouseMove before it, and MouseUp clicks only while m_hover is set.
  m_hover = true;
  return true;
}

bool CJPushButton::MouseUp(int button, SUiPoint /*point*/)
{
  if (button != 0 || !m_pressed) {
    return false;
  }
  // A release after dragging off the button ends the press without a click but still counts as
  // handled.
  m_pressed = false;
  if (m_hover) {
    Click();
  }
  return true;
}

bool CJPushButton::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  const bool wasHovered = m_hover;
  m_hover = Contains(GetClippedRect(), point) && HitTest(point);
  // The old state limits OnHoverEnter to one call per entry, however many moves follow inside.
  if (m_hover && !wasHovered && IsEnabled()) {
    OnHoverEnter();
  }
  return CJWindow::MouseMove(point, movement, cursor);
}

bool CJPushButton::KeyDown(int code)
{
  if (code == KeyCharacter::Space) {
    Click();
    return true;
  }
  if (InGroup() && (code == KeyCharacter::Right || code == KeyCharacter::Left)) {
    // In a ring A-B-C, Right on C wraps to A and Left on A wraps to C. The member reached is
    // brought to the front of its parent and then clicked.
    CJPushButton* member = code == KeyCharacter::Right ? m_next : PreviousGroupMember();
    if (CJWindow* parent = member->GetParent()) {
      parent->BringToFront(member);
    }
    member->Click();
    return true;
  }
  return CJWindow::KeyDown(code);
}

bool CJPushButton::Activate()
{
  if (!IsEnabled()) {
    return false;
  }
  Click();
  return true;
}

void CJPushButton::OnHover(SUiPoint point)
{
  if (HitTest(point) && m_tooltip != nullptr) {
    ShowTooltip(m_tooltipUnderline, m_tooltip, -1, 0);
    return;
  }
  CJWindow::OnHover(point);
}
