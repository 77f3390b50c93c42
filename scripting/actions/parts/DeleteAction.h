#pragma once
// CDeleteAction: every part its "Target Name" names dies as a plain part
// (its listeners and the game hear of it) and goes at its holder's next
// pass. No damage is dealt: see CDestroyAction for that.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CDeleteAction : public CAction
{
  DECLARE_PERSISTENT(CDeleteAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
};
