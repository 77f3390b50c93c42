/*
 * Stores the briefing layout as plain fields that the property declarations fill through member
 * pointers and the screen reads through accessors. Buttons and points are handed out by reference,
 * so a holder sees later changes, while plain numbers are returned as copies.
 */
#pragma once
// COrvaneBriefingMenu: the layout of the briefing screen: its five buttons, the
// mission name, the typed-out script text, the movie window, the help line and
// the players of a network game (menu id 2, "Briefing Screen").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

// The references and any pointers taken from them are valid only as long as this object lives, so
// a screen must not outlast the definition it reads.
class COrvaneBriefingMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneBriefingMenu)
public:
  // The reference is to the stored record, not a copy, so a write through it changes the
  // definition directly, without the refresh that a live property's setter brings.
  SMenuButton& GetExitButton() { return m_exitButton; }
  SMenuButton& GetHelpButton() { return m_helpButton; }
  SMenuButton& GetReplayButton() { return m_replayButton; }
  SMenuButton& GetContinueButton() { return m_continueButton; }
  SMenuButton& GetEndBriefingButton() { return m_endBriefingButton; }
  SIntPair& GetMissionNamePos() { return m_missionNamePos; }
  SIntPair& GetTextDisplayWindowPos() { return m_textDisplayWindowPos; }
  SIntPair& GetTextDisplayWindowSize() { return m_textDisplayWindowSize; }
  // Returned by value: a caller that keeps the number has to ask again to see a change.
  std::uint32_t GetTextDisplayTextSpacing() const { return m_textDisplayTextSpacing; }
  SIntPair& GetTextDisplayPos() { return m_textDisplayPos; }
  SIntPair& GetTextDisplaySize() { return m_textDisplaySize; }
  float GetTextDisplayTextSpeed() const { return m_textDisplayTextSpeed; }
  // Index into the font table.
  std::int32_t GetBriefingTextFont() const { return m_briefingTextFont; }
  SIntPair& GetMovieDisplayPos() { return m_movieDisplayPos; }
  float GetMovieDisplayDelay() const { return m_movieDisplayDelay; }
  SIntPair& GetScrollPos() { return m_scrollPos; }
  SIntPair& GetWaitingPos() { return m_waitingPos; }
  SIntPair& GetHelpTextPos() { return m_helpTextPos; }
  SIntPair& GetNetPlayerListPos() { return m_netPlayerListPos; }
  SIntPair& GetNetPlayerListSize() { return m_netPlayerListSize; }

private:
  // A new record has an empty caption, font 0 and zero positions; the default caption and the
  // "Small Blue" font come from the property declaration, not from here.
  SMenuButton m_exitButton;
  SMenuButton m_helpButton;
  SMenuButton m_replayButton;
  SMenuButton m_continueButton;
  SMenuButton m_endBriefingButton;
  SIntPair m_missionNamePos{0, 0};
  SIntPair m_textDisplayWindowPos{0, 0};
  // Starts at 50 by 50 rather than zero, the same as the declared default.
  SIntPair m_textDisplayWindowSize{50, 50};
  std::uint32_t m_textDisplayTextSpacing = 2;
  SIntPair m_textDisplayPos{0, 0};
  SIntPair m_textDisplaySize{50, 50};
  float m_textDisplayTextSpeed = 30.0f;
  // Index 0 is the first entry of the font table.
  std::int32_t m_briefingTextFont = 0;
  SIntPair m_movieDisplayPos{0, 0};
  // In seconds, as the declared unit says.
  float m_movieDisplayDelay = 1.0f;
  SIntPair m_scrollPos{0, 0};
  SIntPair m_waitingPos{0, 0};
  SIntPair m_helpTextPos{0, 0};
  SIntPair m_netPlayerListPos{0, 0};
  SIntPair m_netPlayerListSize{0, 0};
};
