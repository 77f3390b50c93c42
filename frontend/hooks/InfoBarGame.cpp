#include "frontend/hooks/InfoBarGame.h"

namespace
{
CInfoBarGame* g_infoBarGame = nullptr;
} // namespace

void SetInfoBarGame(CInfoBarGame* game)
{
  g_infoBarGame = game;
}

CInfoBarGame* GetInfoBarGame()
{
  return g_infoBarGame;
}
