#pragma once
// CSetMissionObjectiveCountAction: adds "Count" to a count objective's count
// (it is added, not set).

#include "missions/actions/SetMissionObjectiveAction.h"

#include <cstdint>

class CSetMissionObjectiveCountAction : public CSetMissionObjectiveAction
{
  DECLARE_PERSISTENT(CSetMissionObjectiveCountAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

private:
  std::int32_t m_count = 1;
};
