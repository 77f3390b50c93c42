/*
 * Loads the player's options from the settings file and writes changes back to it. Read fetches
 * the stored values, then runs the four setters on them, so defaults and limited values also reach
 * the file. A setter updates the member and its key together, while the difficulty is answered
 * from memory.
 */
#include "game/interface/OrvaneOptions.h"

#include "core/SettingsFile.h"
#include "game/Orvane.h"

float COrvaneOptions::ScrollFactorFor(float acceleration)
{
  // A straight line falling from 0.95 at the smallest acceleration to 0.5 at the largest. With
  // bounds of 7.5 and 75, an acceleration of 15 gives 7.5 / 67.5 = 0.111, then 0.889 * 0.45 + 0.5
  // = 0.9.
  return (1.0f - (acceleration - kMinScrollAcceleration) / (kMaxScrollAcceleration - kMinScrollAcceleration)) * 0.45f +
         0.5f;
}

void COrvaneOptions::Read()
{
  const char* file = GetSettingsFileName();
  m_controlScheme = ReadSettingInt(file, "Options", "Control Scheme", 0);
  // A hand-edited file may hold anything: a speed or acceleration beyond
  // what the configure menu offers would make the view leap or swing.
  m_scrollSpeed =
      ReadSettingFloat(file, "Options", "Scroll Speed", kDefaultScrollSpeed, kMinScrollSpeed, kMaxScrollSpeed);
  m_scrollAcceleration = ReadSettingFloat(file, "Options", "Scroll Acceleration", kDefaultScrollAcceleration,
                                          kMinScrollAcceleration, kMaxScrollAcceleration);
  m_pauseWhenHit = ReadSettingInt(file, "Options", "Pause Game When Hit", 1) != 0;
  m_showPauseWhenHitHelp = ReadSettingInt(file, "Options", "Show Pause When Hit Help", 1) != 0;
  SetScrollSpeed(m_scrollSpeed);
  // This call also derives m_scrollFactor, which the reads above leave alone; without it the
  // factor would not follow the acceleration read.
  SetScrollAcceleration(m_scrollAcceleration);
  SetPauseWhenHit(m_pauseWhenHit);
  SetShowPauseWhenHitHelp(m_showPauseWhenHitHelp);
}

void COrvaneOptions::SetScrollSpeed(float speed)
{
  // The limits are applied in Read, not here, so the caller must pass a speed already within them.
  m_scrollSpeed = speed;
  WriteSettingFloat(GetSettingsFileName(), "Options", "Scroll Speed", speed);
}

void COrvaneOptions::SetScrollAcceleration(float acceleration)
{
  m_scrollAcceleration = acceleration;
  m_scrollFactor = ScrollFactorFor(acceleration);
  WriteSettingFloat(GetSettingsFileName(), "Options", "Scroll Acceleration", acceleration);
}

void COrvaneOptions::SetPauseWhenHit(bool pause)
{
  m_pauseWhenHit = pause;
  WriteSettingInt(GetSettingsFileName(), "Options", "Pause Game When Hit", pause ? 1 : 0);
}

void COrvaneOptions::SetShowPauseWhenHitHelp(bool show)
{
  m_showPauseWhenHitHelp = show;
  WriteSettingInt(GetSettingsFileName(), "Options", "Show Pause When Hit Help", show ? 1 : 0);
}

// The network answer leaves m_difficulty untouched: a chosen 3 reads as 2 during such a game and
// as 3 again afterwards.
int COrvaneOptions::GetDifficulty()
{
  // Two players share one world, so neither one's choice holds.
  return IsNetworkGameRunning() ? 2 : m_difficulty;
}

bool COrvaneOptions::IsNetworkGameRunning()
{
  return m_game.IsNetworkGameRunning();
}
