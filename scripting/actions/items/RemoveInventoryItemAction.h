#pragma once
// CRemoveInventoryItemAction: takes every item of the definition from each
// character the target name names; true for a character, also when it held
// none.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CRemoveInventoryItemAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CRemoveInventoryItemAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targets;
  std::int32_t m_definition = 0;
};
