#pragma once
// CHideAction: hides every part its "Target Name" names. A part that is
// hidden already counts as a failure.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CHideAction : public CAction
{
  DECLARE_PERSISTENT(CHideAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
};
