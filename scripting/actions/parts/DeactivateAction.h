#pragma once
// CDeactivateAction: deactivates every part its "Target Name" names. A part
// already inactive counts as a failure.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CDeactivateAction : public CAction
{
  DECLARE_PERSISTENT(CDeactivateAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
};
