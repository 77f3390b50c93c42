#pragma once
// CBriefingTextPane: the briefing's typed-out line beside the speaker's
// portrait, with the line's voice-over. The first lines beside the portrait
// background are indented past it; the rest use the pane's full width.

#include "frontend/panels/SpokenLine.h"
#include "ui/InterfacePicture.h"
#include "ui/JFrameWindow.h"

class COrvaneBriefingMenu;
class CFrame;

class CBriefingTextPane : public CJFrameWindow
{
public:
  // Placed at the layout's "TextDisplay Pos" with "TextDisplay Size" (50 by
  // 50 where it gives 0); without a layout it keeps the defaults.
  CBriefingTextPane(CJWindow* parent, COrvaneBriefingMenu* layout);

  // Shows the line of the dialog script with the portrait (none: the text
  // takes the whole width).
  void ShowLine(int script, int line, CFrame* portrait);
  void Update(float seconds) override;
  void DrawFace(CFrameInterface* target) override;

  CSpokenLine& GetLine() { return m_line; }
  bool IsLineShown() const { return m_lineShown; }

private:
  COrvaneBriefingMenu* m_layout;
  CSpokenLine m_line;
  CInterfacePicture m_portraitBackground;
  bool m_lineShown = false;
  int m_textOffset = 0;
};
