#include "frontend/hooks/InGameCommands.h"

#include "core/EngineState.h"

namespace
{
CInGameCommands* g_inGameCommands = nullptr;
// No test inherits an object of a game an earlier test made.
const bool kInGameCommandsResetAdded = AddEngineStateReset([] { g_inGameCommands = nullptr; });
} // namespace

void SetInGameCommands(CInGameCommands* commands)
{
  g_inGameCommands = commands;
}

CInGameCommands* GetInGameCommands()
{
  return g_inGameCommands;
}
