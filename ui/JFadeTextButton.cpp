/*
 * Draws a text button whose caption fades in and out. SetActive and MouseMove only choose a target
 * brightness; each Update then moves the current brightness towards it, and Draw reads the result.
 * A checked button has its target set back to full in each Update, which overrides a dimming by
 * SetActive.
 */
#include "ui/JFadeTextButton.h"

#include "graphics/Blitter.h"
#include "graphics/Font.h"

#include <algorithm>

CJFadeTextButton::CJFadeTextButton(CJWindow* parent, const char* caption, CFont* font, CJPushButton* partner)
    : CJPushButton(parent, caption, partner)
{
  if (font != nullptr) {
    SetFont(font);
  }
  FitToCaption();
}

void CJFadeTextButton::Draw(CFrameInterface* target)
{
  const int sunken = TakeSunken() ? 1 : 0;
  if (target != nullptr) {
    DrawFace(target);
    DrawCaption(target, sunken);
  }
  CJWindow::Draw(target);
}

void CJFadeTextButton::DrawCaption(CFrameInterface* target, int sunken)
{
  const int margin = GetTextMargin();
  const int x = GetScrollX();
  const int y = GetScrollY() + GetCaptionTop() + sunken;
  // The caption is drawn by the font's own blitter: its alpha is the brightness.
  CFont* font = GetFont();
  CBlitter* blitter = font != nullptr ? font->GetFontBlitter() : nullptr;
  // The alpha is scaled, not replaced: 0.5 at brightness 0.4 draws at 0.2. It is put back
  // afterwards so that the factor does not build up from one draw to the next.
  const float previous = blitter != nullptr ? blitter->GetAlpha() : 1.0f;
  if (blitter != nullptr) {
    blitter->SetAlpha(previous * m_brightness);
  }
  switch (GetJustification()) {
  case kJustifyLeft:
    DrawText(target, x + margin + m_offsetX + sunken + 1, y, kJustifyLeft);
    break;
  case kJustifyRight:
    // Sunken adds one pixel to x and to y. With scroll and offset 0, width 100 and margin 4, the
    // right edge is at 95, or 96 when pressed.
    DrawText(target, x + GetWidth() + m_offsetX - margin - 1 + sunken, y, kJustifyRight);
    break;
  default:
    DrawText(target, x + m_offsetX + GetWidth() / 2 + sunken, y, kJustifyCentre);
    break;
  }
  if (blitter != nullptr) {
    blitter->SetAlpha(previous);
  }
}

void CJFadeTextButton::SetActive(bool active)
{
  m_target = active ? kBright : kDim;
  CJWindow::SetActive(active);
}

bool CJFadeTextButton::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  // The hover state is read after the base class has handled the move.
  const bool handled = CJPushButton::MouseMove(point, movement, cursor);
  if (IsHovered()) {
    SetActive(true);
  } else if (HasActiveFlag()) {
    SetActive(false);
  }
  return handled;
}

void CJFadeTextButton::Update(float seconds)
{
  if (GetChecked() != 0) {
    m_target = kBright;
  }
  const float step = seconds * m_speed;
  // Clamped at the target: 0.9 with a step of 0.2 stops at 1.0. At the default speed, the fade
  // from 1.0 to 0.4 takes 0.3 seconds.
  m_brightness =
      m_brightness < m_target ? std::min(m_brightness + step, m_target) : std::max(m_brightness - step, m_target);
  CJWindow::Update(seconds);
}
