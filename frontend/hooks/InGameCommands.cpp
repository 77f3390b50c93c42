#include "frontend/hooks/InGameCommands.h"

namespace
{
CInGameCommands* g_inGameCommands = nullptr;
} // namespace

void SetInGameCommands(CInGameCommands* commands)
{
  g_inGameCommands = commands;
}

CInGameCommands* GetInGameCommands()
{
  return g_inGameCommands;
}
