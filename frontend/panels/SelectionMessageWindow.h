#pragma once
// CSelectionMessageWindow: the team selection's message line: one message,
// word-wrapped in the red interface font, that clears itself after 50
// seconds.

#include "core/RefString.h"
#include "ui/JLayoutWindow.h"

class CSelectionMessageWindow : public CJLayoutWindow
{
public:
  static constexpr float kMessageSeconds = 50.0f;
  static constexpr int kLineGap = 2;

  // Placed by the layout's size and position points (not owned).
  CSelectionMessageWindow(CJWindow* parent, const SIntPair* size, const SIntPair* position);

  // Shows the text (already translated) for 50 s; the empty text clears the line.
  void ShowMessage(const char* text);
  const CRefString& GetMessage() const { return m_text; }
  float GetTimeLeft() const { return m_timeLeft; }

  // Counts the time down; below 0 the message goes.
  void Update(float seconds) override;
  // The message wrapped to the layout's width from the top left.
  void Draw(CFrameInterface* target) override;

private:
  CRefString m_text;
  float m_timeLeft = 0.0f;
};
