#pragma once
// CClearCategoryAction: takes its categories from every part "Who to Clear"
// names; true for each.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CClearCategoryAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CClearCategoryAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetCategories(std::uint32_t categories) { m_categories = categories; }

private:
  COwnedText m_targets;
  std::uint32_t m_categories = 0;
};
