/*
 * A click starts the input capture, each Draw advances it until it ends, and KeyDown offers it the
 * keys the base button did not use.
 */
#include "ui/KeyConfigBindButton.h"

CKeyConfigBindButton::CKeyConfigBindButton(CJWindow* parent, const char* caption, CFont* font)
    : CJFadeTextButton(parent, caption, font, nullptr)
{
}

void CKeyConfigBindButton::Place(int x, int y)
{
  m_placeX = x;
  m_placeY = y;
  MoveTo(x, y);
}

void CKeyConfigBindButton::RefreshLayout()
{
  CJFadeTextButton::RefreshLayout();
  // Comes after the base refresh so that the stored place wins.
  MoveTo(m_placeX, m_placeY);
}

void CKeyConfigBindButton::Draw(CFrameInterface* target)
{
  bool restored = false;
  if (m_capture.IsCapturing() && m_capture.Poll(*this, restored)) {
    SetChecked(0);
    // A restored binding is unchanged, so the parent is not told.
    if (!restored) {
      NotifyParent(kBindingChangedCode);
    }
  }
  CJFadeTextButton::Draw(target);
}

bool CKeyConfigBindButton::KeyDown(int code)
{
  if (CJFadeTextButton::KeyDown(code)) {
    return true;
  }
  return m_capture.ClearOnKey(code);
}

void CKeyConfigBindButton::OnClick()
{
  if (m_capture.Start(*this)) {
    SetChecked(1);
    CJFadeTextButton::OnClick();
  }
}
