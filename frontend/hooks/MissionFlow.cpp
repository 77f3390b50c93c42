#include "frontend/hooks/MissionFlow.h"

#include "core/EngineState.h"

namespace
{
CMissionFlow* g_missionFlow = nullptr;
// No test inherits an object of a game an earlier test made.
const bool kMissionFlowResetAdded = AddEngineStateReset([] { g_missionFlow = nullptr; });
} // namespace

void SetMissionFlow(CMissionFlow* flow)
{
  g_missionFlow = flow;
}

CMissionFlow* GetMissionFlow()
{
  return g_missionFlow;
}
