#include "frontend/hooks/InfoBarGame.h"

#include "core/EngineState.h"

namespace
{
CInfoBarGame* g_infoBarGame = nullptr;
// No test inherits an object of a game an earlier test made.
const bool kInfoBarGameResetAdded = AddEngineStateReset([] { g_infoBarGame = nullptr; });
} // namespace

void SetInfoBarGame(CInfoBarGame* game)
{
  g_infoBarGame = game;
}

CInfoBarGame* GetInfoBarGame()
{
  return g_infoBarGame;
}
