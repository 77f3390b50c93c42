#pragma once
// CDiscoverInventoryNextBriefingAction: records the item for the next
// briefing's list of newly discovered items (once); false for entry 0.

#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CDiscoverInventoryNextBriefingAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CDiscoverInventoryNextBriefingAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetItemToDiscover(int definition) { m_itemToDiscover = definition; }

private:
  std::int32_t m_itemToDiscover = 0;
};
