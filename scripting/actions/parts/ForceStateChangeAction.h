#pragma once
// CForceStateChangeAction: asks the faction AI of each target to change to
// "State" (entry 0 asks nothing).

#include "scripting/orvane/OrvaneTargetedAction.h"

#include <cstdint>

class CForceStateChangeAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CForceStateChangeAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetState(int state) { m_state = state; }

private:
  std::int32_t m_state = 0;
};
