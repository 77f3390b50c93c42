#include "kernel/RunningGame.h"

namespace
{
// Set once at start-up by the layer game and kept for the program's life:
// the engine state's reset between tests leaves it.
RunningGameSource g_runningGameSource = nullptr;
} // namespace

void SetRunningGameSource(RunningGameSource source)
{
  g_runningGameSource = source;
}

RunningGameSource GetRunningGameSource()
{
  return g_runningGameSource;
}

CRunningGame* GetRunningGame()
{
  return g_runningGameSource != nullptr ? g_runningGameSource() : nullptr;
}
