#pragma once
// COrvaneRelocateAction: moves the parts "Who To Switch" names to the
// location, keeping (with "Relative Position") their offset from the part
// that triggered the move, so a group arrives in the shape it left in.

#include "game/actions/OrvaneSwitchMapActionBase.h"

class COrvaneRelocateAction : public COrvaneSwitchMapActionBase
{
  DECLARE_PERSISTENT(COrvaneRelocateAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  std::uint8_t m_relativePosition = 1;
};
