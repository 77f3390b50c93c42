#pragma once
// CExecuteActionOnSelectedAction: runs "Action" for the members the
// instigator's player has selected, in selection order, until one run
// succeeds; the answer is whether one did.

#include "core/ObjectProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CExecuteActionOnSelectedAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CExecuteActionOnSelectedAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  TObjectPtr<CAction> m_action;
};
