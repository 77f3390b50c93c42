#pragma once
// CGiveHealthAction: gives "Health" hit points back to every destructible
// entity its "Target" names. A dead entity is not brought back, but that is
// no failure: the action only fails on parts that cannot take health.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CGiveHealthAction : public CAction
{
  DECLARE_PERSISTENT(CGiveHealthAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_target;
  float m_health = 0.0f;
};
