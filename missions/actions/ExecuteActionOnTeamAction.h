#pragma once
// CExecuteActionOnTeamAction: runs "Action" once for every member of the
// current team, the member as its instigator. It answers false whatever the
// runs give (scripts rely on it).

#include "core/ObjectProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CExecuteActionOnTeamAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CExecuteActionOnTeamAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  TObjectPtr<CAction> m_action;
};
