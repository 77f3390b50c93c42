#pragma once
// CDestroyAction: kills every destructible entity its "Target" names through
// the ordinary damage path (damage equal to its hit points, unavoidable, from
// the instigator), so that deaths look the same whoever caused them; the
// entity's AIs may still soften the blow.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CDestroyAction : public CAction
{
  DECLARE_PERSISTENT(CDestroyAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  // Code that builds the action without a file names its target here (none
  // for a null text).
  void SetTargetName(const char* text) { m_target.Set(text); }

private:
  COwnedText m_target;
};
