#include "missions/orvane/OrvanePsycheControllerInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"

IMPLEMENT_PERSISTENT(COrvanePsycheControllerInventoryItem, 1.0f, COrvaneChargeInventoryItem)

void COrvanePsycheControllerInventoryItem::DeclareProperties(CPropertyBuilder<COrvanePsycheControllerInventoryItem>& p)
{
  using C = COrvanePsycheControllerInventoryItem;
  p.WeakRef("Debug/Item", &C::m_item, COrvanePsycheDisplacementInventoryItem::GetStaticClassInfo(), 3);
  p.Byte("Debug/IsActive", &C::m_mirroredActive, 0, 0);
  p.Float("Debug/Current Charge", &C::m_currentCharge, 0.0f, 0);
}

void COrvanePsycheControllerInventoryItem::Notify(CPersistentObject* sender, const char* text)
{
  if (!m_item.DropOnNotice(sender, text)) {
    COrvaneChargeInventoryItem::Notify(sender, text);
  }
}

void COrvanePsycheControllerInventoryItem::SetItem(COrvanePsycheDisplacementInventoryItem* item)
{
  m_item.Set(item);
}

COrvanePsycheDisplacementInventoryItem* COrvanePsycheControllerInventoryItem::GetItem() const
{
  return m_item.Get();
}

void COrvanePsycheControllerInventoryItem::Update(CLayerPart*, CInventory*, float)
{
  // The getters show the values of the last Update, so a switch made in between appears only after
  // the next one. An active item with charge 40 gives 40 and 1.
  if (const COrvanePsycheDisplacementInventoryItem* item = GetItem()) {
    m_currentCharge = item->GetCharge();
    m_mirroredActive = item->IsActive() ? 1 : 0;
    return;
  }
  m_currentCharge = 0.0f;
  // An orphan reads charge 0 and 68, and IsActive tests for not 0, so it counts as on.
  m_mirroredActive = kOrphanActiveValue;
}

void COrvanePsycheControllerInventoryItem::Activate(CLayerPart* holder)
{
  if (COrvanePsycheDisplacementInventoryItem* item = GetItem()) {
    item->Activate(holder);
  }
}

void COrvanePsycheControllerInventoryItem::Deactivate(CLayerPart* holder)
{
  // The holder here is the controlled character, and the item's Deactivate ends the whole control.
  if (COrvanePsycheDisplacementInventoryItem* item = GetItem()) {
    item->Deactivate(holder);
  }
}
