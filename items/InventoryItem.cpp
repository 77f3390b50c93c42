#include "items/InventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/Broadcaster.h"
#include "kernel/LayerPart.h"

#include <memory>

IMPLEMENT_PERSISTENT(CInventoryItem, 1.0f, CPersistentObject)

void CInventoryItem::DeclareProperties(CPropertyBuilder<CInventoryItem>& p)
{
  p.Int("Definition Index", &CInventoryItem::m_definitionIndex, 0);
  p.Int("Quantity", &CInventoryItem::m_quantity, 1);
  p.Float("Debug/Reuse Delay", &CInventoryItem::m_reuseDelay, 0.0f).Unit("Seconds");
}

CInventoryItem::~CInventoryItem()
{
  // Taken out first: a listener that leaves while it is told must not free
  // the list under the broadcast.
  std::unique_ptr<CPersistentObject> listeners(m_broadcaster.Release());
  if (auto* broadcaster = static_cast<CBroadcaster*>(listeners.get())) {
    broadcaster->Broadcast(this, "Delete");
  }
}

void CInventoryItem::AddListener(CPersistentObject* listener)
{
  if (!m_broadcaster) {
    m_broadcaster.Reset(new CBroadcaster);
  }
  m_broadcaster.Get()->AddListener(listener);
}

void CInventoryItem::RemoveListener(CPersistentObject* listener)
{
  CBroadcaster* broadcaster = m_broadcaster.Get();
  if (broadcaster == nullptr) {
    return;
  }
  broadcaster->RemoveListener(listener);
  if (broadcaster->GetCount() == 0) {
    m_broadcaster.Reset();
  }
}

CBroadcaster* CInventoryItem::GetBroadcaster() const
{
  return m_broadcaster.Get();
}

CInventoryItemDefinition* CInventoryItem::GetDefinition() const
{
  return dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(m_definitionIndex));
}

const char* CInventoryItem::GetDischargeSequence(CLayerPart*) const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  return definition != nullptr ? definition->GetDischargeSequence() : "Shoot1";
}

bool CInventoryItem::IsReady(CLayerPart*) const
{
  return !(m_reuseDelay > 0.0f);
}

void CInventoryItem::StartReuseDelay(CLayerPart*)
{
  const CInventoryItemDefinition* definition = GetDefinition();
  m_reuseDelay = definition != nullptr ? definition->GetReuseDelay() : 0.0f;
}

void CInventoryItem::Update(CLayerPart*, CInventory*, float step)
{
  CountDownReuseDelay(step);
}

void CInventoryItem::CountDownReuseDelay(float step)
{
  if (m_reuseDelay > 0.0f) {
    m_reuseDelay -= step;
  }
}

bool CInventoryItem::CanBeAddedTo(CLayerPart* owner) const
{
  const CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  const CInventoryItemDefinition* definition = GetDefinition();
  return !(definition != nullptr && definition->CanOnlyHaveOne() && inventory->IndexOfSameDefinition(this) >= 0);
}

void CInventoryItem::AddTo(CLayerPart*, CLayerPart* owner) const
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr || !CanBeAddedTo(owner)) {
    return;
  }
  auto* copy = dynamic_cast<CInventoryItem*>(Clone());
  if (copy != nullptr) {
    inventory->AddItem(copy);
  }
}
