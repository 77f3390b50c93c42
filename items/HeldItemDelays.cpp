#include "items/HeldItemDelays.h"

#include "items/InventoryItem.h"

CHeldItemDelays::~CHeldItemDelays()
{
  UnlinkAll();
}

void CHeldItemDelays::UnlinkAll()
{
  for (std::uint32_t slot = 0; slot < m_count; ++slot) {
    if (CInventoryItem* item = ItemAt(slot)) {
      item->Unlink();
    }
  }
  m_groups.clear();
  m_timers.clear();
  m_typeCounts.clear();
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
    m_allCountDownOnly = m_allCountDownOnly && item != nullptr && item->StepsByCountdownOnly();
    if (item != nullptr && item->OwnTimer() != nullptr && m_timers.empty()) {
      m_timers.assign(m_groups.size() * kGroupSize, 0.0f);
    }
  }
  for (std::uint32_t i = 0; i < m_count; ++i) {
    CInventoryItem* item = items[i].Get();
    Group(i).items[Lane(i)] = item;
    if (item != nullptr) {
      item->LinkTo(*this, static_cast<std::int32_t>(i));
    }
  }
  RefreshTypes();
}

void CHeldItemDelays::RefreshTypes()
{
  m_typeCounts.clear();
  for (std::uint32_t i = 0; i < m_count; ++i) {
    const CInventoryItem* item = ItemAt(i);
    const std::int32_t type = item != nullptr ? item->GetInventoryType() : -1;
    Group(i).types[Lane(i)] = type;
    if (type < 0) {
      continue;
    }
    if (static_cast<std::size_t>(type) >= m_typeCounts.size()) {
      m_typeCounts.resize(static_cast<std::size_t>(type) + 1, 0);
    }
    ++m_typeCounts[static_cast<std::size_t>(type)];
  }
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
  for (float& timer : m_timers) {
    timer = CInventoryItem::CountedDownTimer(timer, step);
  }
  return true;
}
