/*
 * Adds the definition's energy, scaled by the time step, to the battery found in the inventory on
 * each update.
 */
#include "items/ChargerInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/BatteryInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryItemDefinition.h"

IMPLEMENT_PERSISTENT(CChargerInventoryItem, 1.0f, CInventoryItem)

void CChargerInventoryItem::DeclareProperties(CPropertyBuilder<CChargerInventoryItem>&) {}

void CChargerInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  CBatteryInventoryItem* battery = FindBatteryItem(inventory);
  const CInventoryItemDefinition* definition = GetDefinition();
  if (battery != nullptr && definition != nullptr) {
    // Energy 20 and a step of 0.05 add 1, so a battery at 99.5 of 100 reaches 100.5 and is cut to
    // 100 below.
    float charge = battery->GetCurrentCharge() + definition->GetEnergy() * step;
    // A battery without a definition has no known capacity to stop at.
    if (battery->GetDefinition() != nullptr && battery->GetMaxCharge() < charge) {
      charge = battery->GetMaxCharge();
    }
    battery->SetCurrentCharge(charge);
  }
  // Runs even when there was no battery to charge.
  CInventoryItem::Update(owner, inventory, step);
}
