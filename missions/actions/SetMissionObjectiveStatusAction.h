#pragma once
// CSetMissionObjectiveStatusAction: sets an objective's state with its
// actions, so its success or fail action and the win check follow.

#include "missions/actions/SetMissionObjectiveAction.h"

#include <cstdint>

class CSetMissionObjectiveStatusAction : public CSetMissionObjectiveAction
{
  DECLARE_PERSISTENT(CSetMissionObjectiveStatusAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

private:
  std::int32_t m_status = 0;
};
