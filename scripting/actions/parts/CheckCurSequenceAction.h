#pragma once
// CCheckCurSequenceAction: a condition that holds when any animated entity
// the target names shows "Animation" (case, and blanks around and inside
// the names, ignored).

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CCheckCurSequenceAction : public CAction
{
  DECLARE_PERSISTENT(CCheckCurSequenceAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
  COwnedText m_animation;
};
