/*
 * Registers a counted item under its own class name, adding no property beyond the inherited ones.
 */
#include "items/MineralInventoryItem.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CMineralInventoryItem, 2.0f, CCountInventoryItem)

void CMineralInventoryItem::DeclareProperties(CPropertyBuilder<CMineralInventoryItem>& p)
{
  p.LegacyName("CMineralItem");
}
