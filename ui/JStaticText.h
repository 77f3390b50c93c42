#pragma once
// CJStaticText: a label on one line or, when its text holds a newline, on
// several. A single line grows the label to fit and never shrinks it; a
// line wider than the label shows whole as a tooltip while the pointer rests.

#include "ui/JWindow.h"

class CJStaticText : public CJWindow
{
public:
  // The label is not linked into the parent (its caller adds it); with
  // translate the text goes through the translation table first.
  CJStaticText(CJWindow* parent, const char* text, bool translate);

  // Sets the text and sizes the label to it (see the class comment).
  void SetText(const char* text) override;
  // 0 left, 1 centred, 2 right.
  virtual void SetJustification(int justification) { m_justification = justification; }
  // Sets the text without resizing.
  virtual void SetTextOnly(const char* text) { CJWindow::SetText(text); }
  // Measures again in the new font.
  void SetFont(CFont* font) override;
  bool IsMultiLine() const { return m_multiLine; }

  void Draw(CFrameInterface* target) override;
  void OnHover(SUiPoint point) override;

private:
  int FontHeight() const;
  int TextWidth(const char* text, int count) const;
  // Where the single line's text starts, in the label's own coordinates.
  int TextX() const;
  void SizeToLines(const char* text);

  bool m_multiLine = false;
  int m_justification = 0;
};
