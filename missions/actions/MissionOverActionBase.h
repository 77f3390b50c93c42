#pragma once
// CMissionOverActionBase: the base of the two actions that end the mission
// for every player: each player's selection is cleared and its root window
// opens the end-game window with a text (a line of a dialog script) and a
// mode (true after a completed mission, false after a failed one).

#include "kernel/Action.h"

#include <cstdint>

class CMissionOverActionBase : public CAction
{
  DECLARE_PERSISTENT(CMissionOverActionBase)
public:
  // Choosing another script starts the line choice over at "!None".
  void SetScript(int script);
  int GetScript() const { return m_script; }
  int GetText() const { return m_text; }
  // The chosen line's text; empty when the script or line is not there.
  const char* GetOverText() const;

protected:
  // Clears every player's selection, then sends the text with the mode.
  void ShowEndScreen(CLayer* layer, CLayerPart* part, bool mode) const;
  // Files a literal text of older files as a line of "Mission Ending Messages".
  void FileLegacyText(const char* text);

private:
  std::int32_t m_script = 0;
  std::int32_t m_text = 0;
};
