#pragma once
// CQueryGenderAction: a question for conditions: is the target a squad member
// of "Gender to Check"?

#include "scripting/orvane/OrvaneTargetedAction.h"

#include <cstdint>

class CQueryGenderAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CQueryGenderAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  std::int32_t m_gender = 0;
};
