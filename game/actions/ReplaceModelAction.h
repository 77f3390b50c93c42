#pragma once
// CReplaceModelAction: a squad member target takes "Replacement Model" (its
// own model comes back when the replacement is 0); any other target is
// refused. The model is loaded with the action.

#include "scripting/orvane/OrvaneTargetedAction.h"

#include <cstdint>

class CReplaceModelAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CReplaceModelAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void AfterLoad() override;

private:
  std::int32_t m_replacementModel = 0;
};
