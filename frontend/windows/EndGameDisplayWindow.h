#pragma once
// CEndGameDisplayWindow: the end game menu's area of the end text the host
// sent and, below it, the objectives; placed by the menu's definition.

#include "core/RefString.h"
#include "ui/JLayoutWindow.h"

class COrvaneEndGameDisplay;

class CEndGameDisplayWindow : public CJLayoutWindow
{
public:
  // Clears the objectives list and asks the host for them again.
  CEndGameDisplayWindow(CJWindow* parent, COrvaneEndGameDisplay* definition, const char* endText);

  // The text word-wrapped and centred, then the objectives below it.
  void Draw(CFrameInterface* target) override;
  const char* GetEndText() const { return m_endText.GetText(); }

private:
  COrvaneEndGameDisplay* m_definition;
  CRefString m_endText;
};
