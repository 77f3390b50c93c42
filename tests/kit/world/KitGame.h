#pragma once
// A headless layer game for the tests of AIs, actions and everything above
// them: no screen, sound or tables, a game clock the test sets, and the
// debug-message channel written into a list the test reads.

#include "world/LayerGame.h"

#include <string>
#include <vector>

class CKitGame : public CLayerGame
{
public:
  CKitGame() = default;

  // The game clock (CLayerGame::GetGameTime) in seconds.
  void SetGameTime(double seconds) { *GetClock() = seconds; }
  void AdvanceGameTime(double seconds) { *GetClock() += seconds; }

  void DebugMessage(const char* text) override { debugMessages.emplace_back(text != nullptr ? text : ""); }
  void PrintMessage(const char* text) override { printedMessages.emplace_back(text != nullptr ? text : ""); }
  int GetDifficulty() override { return difficulty; }

  std::vector<std::string> debugMessages;
  std::vector<std::string> printedMessages;
  // What the game answers as its difficulty (1 to 3).
  int difficulty = 2;
};
