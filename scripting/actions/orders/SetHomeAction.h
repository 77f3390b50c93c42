#pragma once
// CSetHomeAction: every part its "Target" names takes its current place as
// its home (characters do; other parts ignore it).

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CSetHomeAction : public CAction
{
  DECLARE_PERSISTENT(CSetHomeAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_target;
};
