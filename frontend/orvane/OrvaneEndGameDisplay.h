#pragma once
// COrvaneEndGameDisplay: the layout of the end game menu: the window of the end
// text and objectives and its four buttons, of which the menu shows those that
// fit the ending (menu id 4, "End Game Menu").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneEndGameDisplay : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneEndGameDisplay)
public:
  SIntPair& GetEndGameDisplayPos() { return m_endGameDisplayPos; }
  SIntPair& GetEndGameDisplaySize() { return m_endGameDisplaySize; }
  // Index into the font table.
  std::int32_t GetEndGameDisplayFont() const { return m_endGameDisplayFont; }
  std::uint32_t GetObjectiveDisplaySpacing() const { return m_objectiveDisplaySpacing; }
  SMenuButton& GetContinueButton() { return m_continueButton; }
  SMenuButton& GetLoadSaveGameButton() { return m_loadSaveGameButton; }
  SMenuButton& GetRestartMissionButton() { return m_restartMissionButton; }
  SMenuButton& GetEndGameButton() { return m_endGameButton; }

private:
  SIntPair m_endGameDisplayPos{0, 0};
  SIntPair m_endGameDisplaySize{0, 0};
  std::int32_t m_endGameDisplayFont = 0;
  std::uint32_t m_objectiveDisplaySpacing = 2;
  SMenuButton m_continueButton;
  SMenuButton m_loadSaveGameButton;
  SMenuButton m_restartMissionButton;
  SMenuButton m_endGameButton;
};
