#pragma once
// CSetAttackAIAction: gives every enemy its "Target" names a copy of its "Attack AI" as the
// sub-AI of the skeleton's Attack state (SetAttackAI). The action keeps its own
// object, so it can run again and every enemy gets a copy of its own. An
// empty "Attack AI" or a part without a skeleton AI fails for that part.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"
#include "kernel/LayerPartAI.h"

class CSetAttackAIAction : public CAction
{
  DECLARE_PERSISTENT(CSetAttackAIAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  CLayerPartAI* GetAI() const { return m_ai.Get(); }
  // Takes ownership.
  void SetAI(CLayerPartAI* ai) { m_ai.Reset(ai); }
  void SetTarget(const char* text) { m_target.Set(text); }

private:
  TObjectPtr<CLayerPartAI> m_ai;
  COwnedText m_target;
};
