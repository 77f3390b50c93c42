#pragma once
// CSetMissionObjectiveDisplayStatusAction: shows or hides an objective; the
// players see the change when they next ask for their objectives.

#include "missions/actions/SetMissionObjectiveAction.h"

#include <cstdint>

class CSetMissionObjectiveDisplayStatusAction : public CSetMissionObjectiveAction
{
  DECLARE_PERSISTENT(CSetMissionObjectiveDisplayStatusAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

private:
  std::int32_t m_displayStatus = 0;
};
