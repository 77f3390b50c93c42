#pragma once
// CExecuteActionOnTarget: runs "Action" once per target, on the target's map
// with the target as its trigger part; the answer is that of the runs.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CExecuteActionOnTarget : public COrvaneAction
{
  DECLARE_PERSISTENT(CExecuteActionOnTarget)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  COwnedText m_targets;
  TObjectPtr<CAction> m_action;
};
