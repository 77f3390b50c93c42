/*
 * Holds the object behind the in-game menus, unowned and null until set.
 */
#include "frontend/hooks/InGameMenuGame.h"

namespace
{
CInGameMenuGame* g_inGameMenuGame = nullptr;
} // namespace

void SetInGameMenuGame(CInGameMenuGame* game)
{
  g_inGameMenuGame = game;
}

CInGameMenuGame* GetInGameMenuGame()
{
  return g_inGameMenuGame;
}
