#pragma once
// CCheckCategoryAction: a question for conditions: has any part "Who to
// Check" names at least one of the categories? An empty set never matches.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CCheckCategoryAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CCheckCategoryAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetCategories(std::uint32_t categories) { m_categories = categories; }

private:
  COwnedText m_targets;
  std::uint32_t m_categories = 0;
};
