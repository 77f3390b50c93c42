#pragma once
// CDebriefingTextPanel: the debriefing's typed-out script lines beside the
// speakers' portraits with their voice-overs, the help line, and the
// Continue and Replay buttons. Continue counts once per screen.

#include "frontend/panels/DebriefingPanel.h"
#include "frontend/panels/SpokenLine.h"
#include "ui/InterfacePicture.h"

#include <string>

class CBriefingScript;
class CJMenuButton;
class COrvaneDebriefingMenu;

class CDebriefingTextPanel : public CDebriefingPanel
{
public:
  // At the layout's "TextDisplay Window Pos"; the script rewound.
  CDebriefingTextPanel(CJWindow* parent, COrvaneDebriefingMenu* layout, CBriefingScript* script);

  // Shows the line of the dialog script (typed out at the layout's speed)
  // with the portrait; its voice-over starts.
  void ShowLine(int script, int line, CFrame* portrait);
  // The script's current line, as after the fade in.
  void ShowCurrentLine();
  void OnFadeDone(int direction) override;
  void Update(float seconds) override;
  void DrawFace(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;

  // The button presses the screen has not taken yet, each answered once.
  bool TakeContinuePress();
  bool TakeReplayPress();

  CSpokenLine& GetLine() { return m_line; }
  bool IsTextShown() const { return m_textShown; }
  void SetHelpLine(const char* text) { m_helpLine = text; }
  const std::string& GetHelpLine() const { return m_helpLine; }
  CJMenuButton* GetContinueButton() const { return m_continueButton; }
  CJMenuButton* GetReplayButton() const { return m_replayButton; }

private:
  COrvaneDebriefingMenu* m_layout;
  CBriefingScript* m_script;
  CSpokenLine m_line;
  CInterfacePicture m_portraitBackground;
  std::string m_helpLine;
  CJMenuButton* m_continueButton = nullptr;
  CJMenuButton* m_replayButton = nullptr;
  bool m_textShown = false;
  bool m_continueUsed = false;
  bool m_continuePressed = false;
  bool m_replayPressed = false;
};
