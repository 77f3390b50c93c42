#include "items/HeldItemDelays.h"

#include "items/InventoryItem.h"

#include <emmintrin.h>
#include <type_traits>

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
    Group(i).objects[Lane(i)] = item;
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

CInventoryItem* CHeldItemDelays::ItemAt(std::uint32_t slot) const
{
  // Only items are linked, so the object of a slot is one.
  return static_cast<CInventoryItem*>(const_cast<CPersistentObject*>(Group(slot).objects[Lane(slot)]));
}

bool CHeldItemDelays::Matches(const TArray<TObjectPtr<CInventoryItem>>& items) const
{
  if (items.GetCount() != m_count) {
    return false;
  }
  // Compared as the objects they hold (no class check per item), as bits
  // folded together without an early exit: the lists almost always match,
  // and the list's four pointers of a whole group, read as they lie, fold
  // against the group's in a few vector operations.
  static_assert(sizeof(TObjectPtr<CInventoryItem>) == sizeof(CPersistentObject*) &&
                    std::is_standard_layout_v<TObjectPtr<CInventoryItem>>,
                "a list entry is its object's pointer");
  __m128i differs = _mm_setzero_si128();
  const std::uint32_t wholeGroups = m_count / kGroupSize;
  for (std::uint32_t g = 0; g < wholeGroups; ++g) {
    const auto* listed = reinterpret_cast<const __m128i*>(&items[g * kGroupSize]);
    const auto* linked = reinterpret_cast<const __m128i*>(m_groups[g].objects);
    differs = _mm_or_si128(differs, _mm_xor_si128(_mm_loadu_si128(listed), _mm_load_si128(linked)));
    differs = _mm_or_si128(differs, _mm_xor_si128(_mm_loadu_si128(listed + 1), _mm_load_si128(linked + 1)));
  }
  bool restDiffers = false;
  for (std::uint32_t i = wholeGroups * kGroupSize; i < m_count; ++i) {
    restDiffers |= items[i].GetObject() != Group(i).objects[Lane(i)];
  }
  return !restDiffers && _mm_movemask_epi8(_mm_cmpeq_epi8(differs, _mm_setzero_si128())) == 0xFFFF;
}

bool CHeldItemDelays::CountDownAll(const TArray<TObjectPtr<CInventoryItem>>& items, float step)
{
  if (!m_allCountDownOnly || !Matches(items)) {
    return false;
  }
  // CInventoryItem::CountedDown four lanes at a time: max(delay - step, 0)
  // is delay - step unless that is below 0 (a NaN stays, as in std::max).
  const __m128 steps = _mm_set1_ps(step);
  const __m128 zero = _mm_setzero_ps();
  for (SGroup& group : m_groups) {
    const __m128 left = _mm_sub_ps(_mm_load_ps(group.delays), steps);
    _mm_store_ps(group.delays, _mm_andnot_ps(_mm_cmplt_ps(left, zero), left));
  }
  for (float& timer : m_timers) {
    timer = CInventoryItem::CountedDownTimer(timer, step);
  }
  return true;
}
