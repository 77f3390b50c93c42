#pragma once
// CCategoryAction: what the set, clear and check category actions share: the
// parts named by its target names, the categories (flags of the category
// list), and the run over those parts. Each action names its two properties
// itself ("Who to Set", "Category to Set", ...) and says what one part gets.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CCategoryAction : public COrvaneAction
{
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // False for no part; else the action's answer for the part.
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetCategories(std::uint32_t categories) { m_categories = categories; }

protected:
  virtual bool ApplyCategories(CLayerPart& target) = 0;
  std::uint32_t GetCategories() const { return m_categories; }

  COwnedText m_targets;
  std::uint32_t m_categories = 0;
};
