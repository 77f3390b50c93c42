#include "frontend/hooks/MainMenuGame.h"

#include "core/EngineState.h"

namespace
{
CMainMenuGame* g_mainMenuGame = nullptr;
// No test inherits an object of a game an earlier test made.
const bool kMainMenuGameResetAdded = AddEngineStateReset([] { g_mainMenuGame = nullptr; });
} // namespace

void SetMainMenuGame(CMainMenuGame* game)
{
  g_mainMenuGame = game;
}

CMainMenuGame* GetMainMenuGame()
{
  return g_mainMenuGame;
}
