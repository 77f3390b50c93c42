#pragma once
// CSlowTextLabel: a label whose text is revealed a few characters at a time
// (at the slow text's default speed); texts are shown as given, never
// translated.

#include "ui/JStaticText.h"
#include "ui/SlowText.h"

class CSlowTextLabel : public CJStaticText
{
public:
  explicit CSlowTextLabel(CJWindow* parent) : CJStaticText(parent, "", false) {}

  // Sizes the label to the whole text (its width by the font height) and
  // starts the reveal again.
  void SetTextSlowly(const char* text);
  // Advances the reveal and shows the part revealed.
  void Update(float seconds) override;
  // Whether the last update revealed a new character.
  bool HasNewCharacter() const { return m_slowText.HasNewCharacter(); }
  const char* GetWholeText() const { return m_slowText.GetText(); }

private:
  CSlowText m_slowText;
};
