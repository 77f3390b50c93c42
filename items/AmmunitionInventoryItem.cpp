/*
 * Registers the ammunition class as a count item without properties of its own.
 */
#include "items/AmmunitionInventoryItem.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CAmmunitionInventoryItem, 2.0f, CCountInventoryItem)

void CAmmunitionInventoryItem::DeclareProperties(CPropertyBuilder<CAmmunitionInventoryItem>&) {}
