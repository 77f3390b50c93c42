/*
 * Keeps the one registered options pointer for the screens, without owning it.
 */
#include "frontend/screens/GameOptions.h"

namespace
{
CGameOptions* g_gameOptions = nullptr;
} // namespace

void SetGameOptions(CGameOptions* options)
{
  g_gameOptions = options;
}

CGameOptions* GetGameOptions()
{
  return g_gameOptions;
}
