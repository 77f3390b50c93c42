#pragma once
// CSetCurSequenceAction: shows "Sequence" on every animated entity the
// target names; a model without it is reported and fails.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CSetCurSequenceAction : public CAction
{
  DECLARE_PERSISTENT(CSetCurSequenceAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_sequence;
  COwnedText m_targetName;
};
