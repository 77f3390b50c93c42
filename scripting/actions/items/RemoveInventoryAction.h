#pragma once
// CRemoveInventoryAction: empties the inventory of each character the target
// name names.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CRemoveInventoryAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CRemoveInventoryAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targets;
};
