#pragma once
// The player's options, as one role of the game object: the control scheme,
// the scroll speed and acceleration, the pause when a member is hit and its
// first-hit help (the "Options" of the settings file), and the chosen
// difficulty. It is the options the front end's option screens reach
// (SetGameOptions). COrvane owns it; it asks the game only whether a network
// game with another machine runs, which fixes the difficulty.

#include "frontend/screens/GameOptions.h"

class COrvane;

class COrvaneOptions : public CGameOptions
{
public:
  explicit COrvaneOptions(COrvane& game) : m_game(game) {}
  COrvaneOptions(const COrvaneOptions&) = delete;
  COrvaneOptions& operator=(const COrvaneOptions&) = delete;

  // Reads the options, writing back all but the control scheme.
  void Read();

  // The bounds of the scroll options are the options interface's.
  float GetMinScrollSpeed() const { return kMinScrollSpeed; }
  float GetMaxScrollSpeed() const { return kMaxScrollSpeed; }
  float GetMinScrollAcceleration() const { return kMinScrollAcceleration; }
  float GetMaxScrollAcceleration() const { return kMaxScrollAcceleration; }
  // The velocity kept per step once scrolling stops, from the acceleration:
  // 0.95 at 7.5, 0.9 at 15, 0.5 at 75.
  static float ScrollFactorFor(float acceleration);
  int GetControlScheme() const override { return m_controlScheme; }
  float GetScrollSpeed() const override { return m_scrollSpeed; }
  float GetScrollAcceleration() const override { return m_scrollAcceleration; }
  float GetScrollFactor() const { return m_scrollFactor; }
  bool IsPauseWhenHit() const override { return m_pauseWhenHit; }
  bool IsShowPauseWhenHitHelp() const { return m_showPauseWhenHitHelp; }
  // The key configuration screen writes the scheme itself.
  void SetControlScheme(int scheme) override { m_controlScheme = scheme; }
  // Each stores the value and writes its key at once.
  void SetScrollSpeed(float speed) override;
  void SetScrollAcceleration(float acceleration) override;
  void SetPauseWhenHit(bool pause) override;
  void SetShowPauseWhenHitHelp(bool show);

  // 1 to 3; 2 while a network game with another machine runs, whatever was
  // chosen. The live game state keeps its own copy, which the start-up
  // reads from the settings and hands here.
  int GetDifficulty() override;
  // Values below 1 become 1.
  void SetDifficulty(int difficulty) override { m_difficulty = difficulty < 1 ? 1 : difficulty; }
  // The game's answer (COrvane::IsNetworkGameRunning).
  bool IsNetworkGameRunning() override;

private:
  COrvane& m_game;
  int m_controlScheme = 0;
  float m_scrollSpeed = kDefaultScrollSpeed;
  float m_scrollAcceleration = kDefaultScrollAcceleration;
  float m_scrollFactor = ScrollFactorFor(kDefaultScrollAcceleration);
  bool m_pauseWhenHit = true;
  bool m_showPauseWhenHitHelp = true;
  int m_difficulty = 2;
};
