#include "kernel/SortedPartList.h"

#include <algorithm>

namespace
{

// Both keys in one unsigned number whose order is the drawing order: each
// signed key offset by 2^31 (its sign bit flipped) keeps its order
// unsigned, the depth key in the high half decides first.
std::uint64_t PackedKeys(const CDrawItem* item)
{
  const auto depth = static_cast<std::uint32_t>(item->GetDepthKey()) ^ 0x80000000u;
  const auto x = static_cast<std::uint32_t>(item->GetX()) ^ 0x80000000u;
  return (static_cast<std::uint64_t>(depth) << 32) | x;
}

} // namespace

void CSortedPartList::Sort()
{
  const std::uint32_t count = GetCount();
  if (count < 2) {
    return;
  }
  // The keys read once into records sorted by one compare each: a sort
  // through the pointers would read both items' keys at every compare.
  m_records.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    CDrawItem* item = GetAt(i);
    m_records[i] = SSortRecord{PackedKeys(item), item};
  }
  std::sort(m_records.begin(), m_records.end(),
            [](const SSortRecord& a, const SSortRecord& b) { return a.keys < b.keys; });
  void** slots = CPtrList::begin();
  for (std::uint32_t i = 0; i < count; ++i) {
    slots[i] = m_records[i].item;
  }
}

bool CSortedPartList::DrawsBefore(const CDrawItem* a, const CDrawItem* b)
{
  if (a->GetDepthKey() != b->GetDepthKey()) {
    return a->GetDepthKey() < b->GetDepthKey();
  }
  return a->GetX() < b->GetX();
}
