#include "frontend/hooks/MissionFlow.h"

namespace
{
CMissionFlow* g_missionFlow = nullptr;
} // namespace

void SetMissionFlow(CMissionFlow* flow)
{
  g_missionFlow = flow;
}

CMissionFlow* GetMissionFlow()
{
  return g_missionFlow;
}
