/*
 * Registers itself as the game's options for as long as it lives, so code that asks the options
 * hook for settings reads and writes the plain fields below. Each setter logs a short word and
 * then stores the value unchecked. The getters leave no trace, and a test may set or read the
 * fields directly without adding to the log.
 */
#pragma once
// A stand-in for the game's options, registered for one test: the values as
// the settings screens left them and the setters called, in order.

#include "frontend/screens/GameOptions.h"

#include <string>
#include <vector>

class CKitGameOptions : public CGameOptions
{
public:
  CKitGameOptions() { SetGameOptions(this); }
  ~CKitGameOptions() override { SetGameOptions(nullptr); }
  // The registration holds this object's address, and a copy's destructor would clear it while the
  // original is still in use.
  CKitGameOptions(const CKitGameOptions&) = delete;
  CKitGameOptions& operator=(const CKitGameOptions&) = delete;

  int GetDifficulty() override { return difficulty; }
  void SetDifficulty(int value) override
  {
    calls.push_back("difficulty");
    difficulty = value;
  }
  float GetScrollSpeed() const override { return scrollSpeed; }
  void SetScrollSpeed(float speed) override
  {
    calls.push_back("speed");
    scrollSpeed = speed;
  }
  float GetScrollAcceleration() const override { return scrollAcceleration; }
  void SetScrollAcceleration(float acceleration) override
  {
    calls.push_back("acceleration");
    scrollAcceleration = acceleration;
  }
  bool IsPauseWhenHit() const override { return pauseWhenHit; }
  void SetPauseWhenHit(bool pause) override
  {
    calls.push_back("pause");
    pauseWhenHit = pause;
  }
  bool IsNetworkGameRunning() override { return networkGame; }
  int GetControlScheme() const override { return controlScheme; }
  void SetControlScheme(int scheme) override
  {
    calls.push_back("scheme");
    controlScheme = scheme;
  }

  int difficulty = 2;
  float scrollSpeed = kDefaultScrollSpeed;
  float scrollAcceleration = kDefaultScrollAcceleration;
  bool pauseWhenHit = true;
  bool networkGame = false;
  int controlScheme = 0;
  // A setter logs even when the value stays the same: SetDifficulty(2) on a new object still adds
  // "difficulty".
  std::vector<std::string> calls;
};
