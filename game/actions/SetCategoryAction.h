#pragma once
// CSetCategoryAction: adds its categories to every part "Who to Set" names;
// true for each (also when the part had them already).

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CSetCategoryAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CSetCategoryAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetCategories(std::uint32_t categories) { m_categories = categories; }

private:
  COwnedText m_targets;
  std::uint32_t m_categories = 0;
};
