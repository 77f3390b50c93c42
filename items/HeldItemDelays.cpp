#include "items/HeldItemDelays.h"

#include "items/InventoryItem.h"

#include <typeinfo>

CHeldItemDelays::~CHeldItemDelays()
{
  UnlinkAll();
}

void CHeldItemDelays::UnlinkAll()
{
  for (std::uint32_t slot = 0; slot < m_count; ++slot) {
    if (CInventoryItem* item = ItemAt(slot)) {
      item->UnlinkDelay(DelayAt(static_cast<std::int32_t>(slot)));
    }
  }
  m_groups.clear();
  m_count = 0;
  m_allCountDownOnly = false;
}

void CHeldItemDelays::Relink(const TArray<TObjectPtr<CInventoryItem>>& items)
{
  UnlinkAll();
  m_count = items.GetCount();
  m_groups.resize((m_count + kGroupSize - 1) / kGroupSize);
  m_allCountDownOnly = true;
  for (std::uint32_t i = 0; i < m_count; ++i) {
    CInventoryItem* item = items[i].Get();
    SGroup& group = Group(i);
    group.items[Lane(i)] = item;
    group.delays[Lane(i)] = item != nullptr ? item->LinkDelay(this, static_cast<std::int32_t>(i)) : 0.0f;
    // The exact class only: a derived class may add work to its step.
    m_allCountDownOnly = m_allCountDownOnly && item != nullptr && typeid(*item) == typeid(CInventoryItem);
  }
  RefreshTypes();
}

void CHeldItemDelays::RefreshTypes()
{
  for (std::uint32_t i = 0; i < m_count; ++i) {
    const CInventoryItem* item = ItemAt(i);
    Group(i).types[Lane(i)] = item != nullptr ? item->GetInventoryType() : -1;
  }
}

std::uint32_t CHeldItemDelays::CountOfType(std::int32_t inventoryType) const
{
  // Slots past the last item hold the type -1, which no type equals.
  std::uint32_t count = 0;
  for (const SGroup& group : m_groups) {
    for (const std::int32_t type : group.types) {
      count += type == inventoryType ? 1 : 0;
    }
  }
  return count;
}

bool CHeldItemDelays::Matches(const TArray<TObjectPtr<CInventoryItem>>& items) const
{
  if (items.GetCount() != m_count) {
    return false;
  }
  // Compared as the objects they hold (no class check per item), without
  // an early exit: the loop almost always matches.
  bool differs = false;
  std::uint32_t i = 0;
  for (const SGroup& group : m_groups) {
    for (std::uint32_t lane = 0; lane < kGroupSize && i < m_count; ++lane, ++i) {
      differs |= items[i].GetObject() != static_cast<const CPersistentObject*>(group.items[lane]);
    }
  }
  return !differs;
}

bool CHeldItemDelays::CountDownAll(const TArray<TObjectPtr<CInventoryItem>>& items, float step)
{
  if (!m_allCountDownOnly || !Matches(items)) {
    return false;
  }
  for (SGroup& group : m_groups) {
    for (float& delay : group.delays) {
      delay = CInventoryItem::CountedDown(delay, step);
    }
  }
  return true;
}
