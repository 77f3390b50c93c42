#pragma once
// CRemoveFromTeamAction: the squad members "Who To Remove" names leave the
// current team; any other part is refused.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CRemoveFromTeamAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CRemoveFromTeamAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_whoToRemove;
};
