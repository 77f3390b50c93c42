#pragma once
// CGameOptions: the game's player options that the settings screens show and
// change: the difficulty, the scroll speed and acceleration and the pause
// when hit. Each setter stores the option and writes its key to the settings
// at once. The game object implements it and registers itself; without one
// the screens change nothing of the game.

class CGameOptions
{
public:
  // The bounds the configure menu keeps the scroll options in.
  static constexpr float kDefaultScrollSpeed = 450.0f;
  static constexpr float kMinScrollSpeed = 112.5f;
  static constexpr float kMaxScrollSpeed = 1800.0f;
  static constexpr float kDefaultScrollAcceleration = 15.0f;
  static constexpr float kMinScrollAcceleration = 7.5f;
  static constexpr float kMaxScrollAcceleration = 75.0f;

  virtual ~CGameOptions() = default;
  // 1 (easiest) and up.
  virtual int GetDifficulty() = 0;
  virtual void SetDifficulty(int difficulty) = 0;
  virtual float GetScrollSpeed() const = 0;
  virtual void SetScrollSpeed(float speed) = 0;
  virtual float GetScrollAcceleration() const = 0;
  virtual void SetScrollAcceleration(float acceleration) = 0;
  virtual bool IsPauseWhenHit() const = 0;
  virtual void SetPauseWhenHit(bool pause) = 0;
  // While a network game runs the difficulty is not the player's to choose.
  virtual bool IsNetworkGameRunning() = 0;
  // Which mouse button moves and which acts (0: left moves); the key
  // configuration screen writes the setting itself.
  virtual int GetControlScheme() const = 0;
  virtual void SetControlScheme(int scheme) = 0;
};

void SetGameOptions(CGameOptions* options);
// Null when no game registered one.
CGameOptions* GetGameOptions();
