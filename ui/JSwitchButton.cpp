/*
 * Draws a square box beside a caption and flips the checked value on a click. The box side is
 * taken from the font height in the constructor and then feeds both the button's width and the box
 * drawing. Draw picks the box by state and leaves box, mark and caption to separate virtual steps.
 */
#include "ui/JSwitchButton.h"

#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "sound/SoundBank.h"
#include "ui/DisabledDimming.h"
#include "ui/WindowResources.h"

namespace
{
// The sum of the four edge bits of DrawUiBevel: 1 + 2 + 4 + 8.
constexpr int kAllEdges = 15;
} // namespace

CJSwitchButton::CJSwitchButton(CJWindow* parent, const char* caption, CJPushButton* partner)
    : CJPushButton(parent, caption, partner)
{
  SetFramed(false);
  // Set before SizeBesideBox, which adds the box side to the caption width.
  m_boxSize = FontHeight() + 2;
  SizeBesideBox(FontHeight() + 2);
}

void CJSwitchButton::SizeBesideBox(int height)
{
  SetSize(CaptionWidth() + m_boxSize + 1, height);
}

void CJSwitchButton::SetText(const char* text)
{
  CJPushButton::SetText(text);
  SizeBesideBox(FontHeight() + 2);
}

void CJSwitchButton::PlayClickSound()
{
  GetSoundBank().PlaySound("UI/Button Switch.wav");
}

void CJSwitchButton::Click()
{
  PlayClickSound();
  // The value changes before OnClick, so whoever is notified reads the new state.
  SetChecked(GetChecked() == 0 ? 1 : 0);
  OnClick();
}

void CJSwitchButton::DrawPressedBox(CFrameInterface* target, int x, int y)
{
  DrawUiBevel(GetFont(), target, CRect(x, y, x + m_boxSize, y + m_boxSize), false, kAllEdges, false);
}

void CJSwitchButton::DrawNormalBox(CFrameInterface* target, int x, int y)
{
  DrawUiBevel(GetFont(), target, CRect(x, y, x + m_boxSize, y + m_boxSize), true, kAllEdges, false);
}

void CJSwitchButton::DrawHoverBox(CFrameInterface* target, int x, int y)
{
  DrawNormalBox(target, x, y);
}

void CJSwitchButton::DrawCheckMark(CFrameInterface* target, int x, int y)
{
  const CColor& line = GetColor(kLineColor);
  // A box side of 12 gives 10: the strokes run between offsets 1 and 10, inside the box's border
  // pixels.
  const int inner = m_boxSize - 2;
  target->DrawLine(x + 1, y + 1, x + inner, y + inner, &line);
  target->DrawLine(x + inner, y + 1, x + 1, y + inner, &line);
}

void CJSwitchButton::DrawCaption(CFrameInterface* target, int x, int y)
{
  DrawText(target, x, y, kJustifyLeft);
}

void CJSwitchButton::Draw(CFrameInterface* target)
{
  // The box is part of the check, so it dims with the caption.
  if (target != nullptr) {
    // Lives to the end of the block, so the caption and the box are both drawn under it.
    const CDisabledDimming dimming(IsEnabled(), GetWindowResources().GetInterfaceBlitter(), GetFont());
    const int x = GetScrollX();
    const int y = GetScrollY();
    DrawCaption(target, x + m_boxSize, y + 1);
    // While the button is held under the pointer the mark is left out, whatever the checked value.
    if (IsPressed() && IsHovered()) {
      DrawPressedBox(target, x, y);
    } else if (GetChecked() != 0) {
      DrawPressedBox(target, x, y);
      DrawCheckMark(target, x, y);
    } else if (IsHovered()) {
      DrawHoverBox(target, x, y);
    } else {
      DrawNormalBox(target, x, y);
    }
  }
  CJWindow::Draw(target);
}
