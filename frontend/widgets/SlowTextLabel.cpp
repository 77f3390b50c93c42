#include "frontend/widgets/SlowTextLabel.h"

#include "core/RefString.h"

void CSlowTextLabel::SetTextSlowly(const char* text)
{
  // The label is measured on the whole text, so the reveal never resizes it.
  SetText(text);
  m_slowText.SetTextChars(text);
  SetTextOnly("");
}

void CSlowTextLabel::Update(float seconds)
{
  CJStaticText::Update(seconds);
  m_slowText.Advance(seconds);
  CRefString visible;
  m_slowText.GetVisibleText(visible);
  SetTextOnly(visible.GetText());
}
