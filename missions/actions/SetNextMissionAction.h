#pragma once
// CSetNextMissionAction: chooses the mission that follows the current one.
// Entry 0 is a mission like any other here.

#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CSetNextMissionAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CSetNextMissionAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

private:
  std::int32_t m_nextMission = 0;
};
