#include "frontend/hooks/MainMenuGame.h"

namespace
{
CMainMenuGame* g_mainMenuGame = nullptr;
} // namespace

void SetMainMenuGame(CMainMenuGame* game)
{
  g_mainMenuGame = game;
}

CMainMenuGame* GetMainMenuGame()
{
  return g_mainMenuGame;
}
