#pragma once
// CAddToTeamAction: the squad members "Who To Add" names join the current
// team; any other part is refused.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CAddToTeamAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CAddToTeamAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_whoToAdd;
};
