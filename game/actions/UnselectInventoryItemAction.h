#pragma once
// CUnselectInventoryItemAction: when the instigator's current item is of the
// definition (in its discovered form), nothing is current any more, and the
// player who has the instigator selected gets an inventory bar without a
// chosen item.

#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CUnselectInventoryItemAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CUnselectInventoryItemAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetItemToDeselect(int definition) { m_itemToDeselect = definition; }

private:
  std::int32_t m_itemToDeselect = 0;
};
