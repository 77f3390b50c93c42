#pragma once
// CCheckForItemAction: a question for conditions: does a character the name
// names hold an item of the definition (as named, not its discovered form)?

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CCheckForItemAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CCheckForItemAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targets;
  std::int32_t m_definition = 0;
};
