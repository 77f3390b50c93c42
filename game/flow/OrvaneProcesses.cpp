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
  const int selected = itemUse->GetRequiredSelectedItem(nullptr);
  const int hint = selected != 0 ? selected : itemUse->GetRequiredInventoryItem(nullptr);
  // An "Item Use" that needs no item leaves the map's own hint alone.
  if (hint != 0) {
    use->SetHintItem(hint);
  }
}
