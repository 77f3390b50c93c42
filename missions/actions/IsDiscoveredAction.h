#pragma once
// CIsDiscoveredAction: a question for conditions: has the game discovered the
// item (as named, not its discovered form)?

#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CIsDiscoveredAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CIsDiscoveredAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetItemToCheck(int definition) { m_itemToCheck = definition; }

private:
  std::int32_t m_itemToCheck = 0;
};
