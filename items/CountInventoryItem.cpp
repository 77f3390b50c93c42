/*
 * Keeps a stack count for an item and merges pickups into it. CanBeAddedTo decides whether an
 * owner may take the item; AddTo raises the count of the first held item with the same definition
 * index, or leaves the work to the base class when none is held. Additions go through SetQuantity,
 * which applies the upper bound, while Consume lowers the count directly.
 */
#include "items/CountInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/Inventory.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CCountInventoryItem, 2.0f, CInventoryItem)

void CCountInventoryItem::DeclareProperties(CPropertyBuilder<CCountInventoryItem>& p)
{
  p.Int("Rounds", &CCountInventoryItem::m_rounds, 40, 1, 1, 99999).Unit("Rounds");
  p.Int("Max Rounds", &CCountInventoryItem::m_maxRounds, -1, 1, -1, 99999).Unit("Rounds");
  p.Byte("Pickup If Full", &CCountInventoryItem::m_pickupIfFull, 0);
}

void CCountInventoryItem::SetQuantity(int amount)
{
  m_rounds = amount;
  if (m_maxRounds != -1 && amount >= m_maxRounds) {
    m_rounds = m_maxRounds;
  }
}

void CCountInventoryItem::AddQuantity(int amount)
{
  SetQuantity(m_rounds + amount);
}

int CCountInventoryItem::Consume(CLayerPart*, int amount)
{
  // Taking 3 from 10 returns 7, but taking 3 from 2 returns 2 and leaves 0, so the count that
  // remains must be read from GetQuantity.
  if (m_rounds >= amount) {
    m_rounds -= amount;
    return m_rounds;
  }
  const int held = m_rounds;
  m_rounds = 0;
  return held;
}

bool CCountInventoryItem::CanBeAddedTo(CLayerPart* owner) const
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  if (m_pickupIfFull != 0) {
    return true;
  }
  const CInventoryItem* held = inventory->FindItemByDefinition(GetDefinitionIndex());
  if (held == nullptr) {
    return CInventoryItem::CanBeAddedTo(owner);
  }
  // Items of one definition are of one class; an unbounded count (-1) is
  // never full.
  const auto* counted = dynamic_cast<const CCountInventoryItem*>(held);
  // The held item's bound decides, not this one's: 90 of 100 still accepts a pickup of 40, of
  // which AddTo adds only 10.
  return counted == nullptr || counted->GetMaxQuantity() != counted->GetQuantity();
}

void CCountInventoryItem::AddTo(CLayerPart* source, CLayerPart* owner) const
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return;
  }
  CInventoryItem* held = inventory->FindItemByDefinition(GetDefinitionIndex());
  if (held == nullptr) {
    CInventoryItem::AddTo(source, owner);
    return;
  }
  if (auto* counted = dynamic_cast<CCountInventoryItem*>(held)) {
    counted->AddQuantity(GetQuantity());
  }
}
