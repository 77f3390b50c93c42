// The game's side of the processes map parts offer.

#include "game/Orvane.h"

#include "items/Process.h"
#include "items/ProcessListAI.h"

void COrvane::PreparePartAfterLoad(CLayer* layer, CLayerPart* part)
{
  CLayerGame::PreparePartAfterLoad(layer, part);
  CProcess* use = FindProcessForPartByName(part, "Use");
  const CProcess* itemUse = FindProcessForPartByName(part, "Item Use");
  if (use == nullptr || itemUse == nullptr) {
    return;
  }
  // Zero means no selected item is required, and the hint falls back to the required inventory
  // item. Parts lacking either process keep their hint.
  const int selected = itemUse->GetRequiredSelectedItem(nullptr);
  use->SetHintItem(selected != 0 ? selected : itemUse->GetRequiredInventoryItem(nullptr));
}
