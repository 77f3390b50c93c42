#pragma once
// The mind-control item the suites hand a holder: definition "Mind", its
// controller item "Psyche Displacement Controller" (both loaded by the
// test), the level sounds "Refused.wav" when a take-over is refused and
// "Break.wav" when a control ends.

#include "items/InventoryDefinitionTables.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"

namespace Kit
{

inline COrvanePsycheDisplacementInventoryItem* MakePsycheDisplacementItem()
{
  auto* item = new COrvanePsycheDisplacementInventoryItem;
  item->ResetProperties();
  item->SetDefinitionIndex(GetInventoryDefinitionList()->Find("Mind"));
  item->SetPropertyFromText("Controller Item", "Psyche Displacement Controller", nullptr);
  item->SetPropertyFromText("Fail Sound", "Refused.wav", nullptr);
  item->SetPropertyFromText("Break Vorth Sound", "Break.wav", nullptr);
  return item;
}

} // namespace Kit
