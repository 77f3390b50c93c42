#pragma once
// COrvaneDebriefingMenu: the layout of the debriefing screen: the typed-out
// text, the objectives window, the mission result window with the heights of
// its three lines, and two buttons (menu id 5, "Debriefing Screen").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneDebriefingMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneDebriefingMenu)
public:
  SMenuButton& GetContinueButton() { return m_continueButton; }
  SMenuButton& GetReplayButton() { return m_replayButton; }
  SIntPair& GetTextDisplayWindowPos() { return m_textDisplayWindowPos; }
  SIntPair& GetTextDisplayTextPos() { return m_textDisplayTextPos; }
  std::uint32_t GetTextDisplayTextSpacing() const { return m_textDisplayTextSpacing; }
  float GetTextDisplayTextSpeed() const { return m_textDisplayTextSpeed; }
  // Index into the font table.
  std::int32_t GetDebriefingTextFont() const { return m_debriefingTextFont; }
  SIntPair& GetObjectivePos() { return m_objectivePos; }
  SIntPair& GetObjectiveTextPos() { return m_objectiveTextPos; }
  SIntPair& GetObjectiveTextSize() { return m_objectiveTextSize; }
  std::uint32_t GetObjectiveTextSpacing() const { return m_objectiveTextSpacing; }
  // The objectives window reads the spacing where it is stored, so it follows changes.
  const std::uint32_t* GetObjectiveTextSpacingRef() const { return &m_objectiveTextSpacing; }
  SIntPair& GetSuccessPos() { return m_successPos; }
  std::int32_t GetMissionSuccessText() const { return m_missionSuccessText; }
  std::int32_t GetObjectiveCompleteText() const { return m_objectiveCompleteText; }
  std::int32_t GetTimeText() const { return m_timeText; }

private:
  SMenuButton m_continueButton;
  SMenuButton m_replayButton;
  SIntPair m_textDisplayWindowPos{0, 0};
  SIntPair m_textDisplayTextPos{0, 0};
  std::uint32_t m_textDisplayTextSpacing = 2;
  float m_textDisplayTextSpeed = 30.0f;
  std::int32_t m_debriefingTextFont = 0;
  SIntPair m_objectivePos{0, 0};
  SIntPair m_objectiveTextPos{0, 0};
  SIntPair m_objectiveTextSize{0, 0};
  std::uint32_t m_objectiveTextSpacing = 2;
  SIntPair m_successPos{0, 0};
  std::int32_t m_missionSuccessText = 0;
  std::int32_t m_objectiveCompleteText = 0;
  std::int32_t m_timeText = 0;
};
