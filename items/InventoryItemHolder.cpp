/*
 * Reads one wrapped item into an owning pointer and lets a caller take it out, after which the
 * holder can be deleted without it.
 */
#include "items/InventoryItemHolder.h"

#include "core/PropertyBuilder.h"
#include "items/InventoryItem.h"

IMPLEMENT_PERSISTENT(CInventoryItemHolder, 1.0f, CPersistentObject)

void CInventoryItemHolder::DeclareProperties(CPropertyBuilder<CInventoryItemHolder>& p)
{
  p.Object("The Item", &CInventoryItemHolder::m_item, CInventoryItem::GetStaticClassInfo());
}

CInventoryItem* CInventoryItemHolder::ReleaseItem()
{
  CInventoryItem* item = m_item.Get();
  if (item == nullptr) {
    // Another class than an item: deleted with the holder.
    return nullptr;
  }
  // Gives up ownership; otherwise the holder would delete the item just handed out.
  m_item.Release();
  return item;
}
