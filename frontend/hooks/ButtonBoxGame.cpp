/*
 * Keeps a pointer to the button box's game without owning it.
 */
#include "frontend/hooks/ButtonBoxGame.h"

namespace
{
CButtonBoxGame* g_buttonBoxGame = nullptr;
} // namespace

void SetButtonBoxGame(CButtonBoxGame* game)
{
  g_buttonBoxGame = game;
}

CButtonBoxGame* GetButtonBoxGame()
{
  return g_buttonBoxGame;
}
