#include "items/HeldItemDelays.h"

#include "items/InventoryItem.h"

#include <typeinfo>

CHeldItemDelays::~CHeldItemDelays()
{
  UnlinkAll();
}

void CHeldItemDelays::UnlinkAll()
{
  for (std::size_t slot = 0; slot < m_items.size(); ++slot) {
    if (CInventoryItem* item = m_items[slot]) {
      item->UnlinkDelay(m_delays[slot]);
    }
  }
  m_delays.clear();
  m_items.clear();
  m_allCountDownOnly = false;
}

void CHeldItemDelays::Relink(const TArray<TObjectPtr<CInventoryItem>>& items)
{
  UnlinkAll();
  m_allCountDownOnly = true;
  for (std::uint32_t i = 0; i < items.GetCount(); ++i) {
    CInventoryItem* item = items[i].Get();
    m_items.push_back(item);
    m_delays.push_back(item != nullptr ? item->LinkDelay(this, static_cast<std::int32_t>(i)) : 0.0f);
    // The exact class only: a derived class may add work to its step.
    m_allCountDownOnly = m_allCountDownOnly && item != nullptr && typeid(*item) == typeid(CInventoryItem);
  }
}

bool CHeldItemDelays::Matches(const TArray<TObjectPtr<CInventoryItem>>& items) const
{
  if (items.GetCount() != m_items.size()) {
    return false;
  }
  // Compared as the objects they hold (no class check per item), without
  // an early exit: the loop runs in vector steps and almost always matches.
  bool differs = false;
  for (std::uint32_t i = 0; i < items.GetCount(); ++i) {
    differs |= items[i].GetObject() != static_cast<const CPersistentObject*>(m_items[i]);
  }
  return !differs;
}

bool CHeldItemDelays::CountDownAll(const TArray<TObjectPtr<CInventoryItem>>& items, float step)
{
  if (!m_allCountDownOnly || !Matches(items)) {
    return false;
  }
  for (float& delay : m_delays) {
    delay = CInventoryItem::CountedDown(delay, step);
  }
  return true;
}
