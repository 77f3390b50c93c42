#pragma once
// CJStaticText: a label, sized to its text in the window's font.

#include "ui/JWindow.h"

#include <string>

class CJStaticText : public CJWindow
{
public:
  // The label is not linked into the parent (its caller adds it); with
  // translate the text goes through the translation table first.
  CJStaticText(CJWindow* parent, const char* text, bool translate);

  void Draw(CFrameInterface* target) override;
  const std::string& GetText() const { return m_text; }

private:
  std::string m_text;
};
