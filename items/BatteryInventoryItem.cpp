/*
 * Registers the battery class as an energy item without properties of its own.
 */
#include "items/BatteryInventoryItem.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CBatteryInventoryItem, 2.0f, CEnergyItem)

void CBatteryInventoryItem::DeclareProperties(CPropertyBuilder<CBatteryInventoryItem>&) {}
