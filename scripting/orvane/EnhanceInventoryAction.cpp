/*
 * Extends the enhance time of the items one target carries. The base class's Execute resolves the
 * "Target" name and hands over the parts, and ApplyToTarget then walks that part's inventory and
 * gives the configured duration to the items of the two game classes.
 */
#include "scripting/orvane/EnhanceInventoryAction.h"

#include "core/PropertyBuilder.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CEnhanceInventoryAction, 1.0f, COrvaneTargetedAction)

void CEnhanceInventoryAction::DeclareProperties(CPropertyBuilder<CEnhanceInventoryAction>& p)
{
  p.Float("Time To Enhance", &CEnhanceInventoryAction::m_timeToEnhance, 60.0f, 1, 0.0f, 0.0f).Unit("Seconds");
}

bool CEnhanceInventoryAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  CInventory* inventory = target != nullptr ? target->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  bool enhanced = false;
  // Items of any other class match neither cast and are skipped, so an empty inventory, or one
  // with only such items, leaves the answer false.
  for (std::uint32_t i = 0; i < inventory->GetItemCount(); ++i) {
    CInventoryItem* item = inventory->GetItem(static_cast<int>(i));
    if (auto* gameItem = dynamic_cast<COrvaneInventoryItem*>(item)) {
      gameItem->SetEnhanceTime(target, m_timeToEnhance);
      enhanced = true;
    } else if (auto* countedItem = dynamic_cast<COrvaneCountInventoryItem*>(item)) {
      countedItem->SetEnhanceTime(target, m_timeToEnhance);
      enhanced = true;
    }
  }
  return enhanced;
}
