#include "core/ObjectPointerList.h"

#include <algorithm>
#include <vector>

uint32_t CObjectPointerList::AddIfBelowLimit(CStampedPart* part)
{
  if (part->GetVisitStamp() < m_limit) {
    AppendItem(part);
    part->SetVisitStamp(m_limit);
  }
  return GetCount();
}

void CObjectPointerList::SetLimit(uint32_t value)
{
  m_limit = value;
  for (uint32_t i = 0; i < GetCount(); ++i) {
    GetPart(i)->SetVisitStamp(value);
  }
}

void CObjectPointerList::Reset()
{
  CPtrList::RemoveAll();
  m_limit = kNoLimit;
}

namespace
{

struct SDepthKey {
  int64_t depth; // y + sorting y, wide so that the sum cannot overflow
  int x;
  uint32_t order; // position before the sort: the tie-break that makes it a strict order
  CStampedPart* part;

  bool operator<(const SDepthKey& other) const
  {
    if (depth != other.depth) {
      return depth < other.depth;
    }
    if (x != other.x) {
      return x < other.x;
    }
    return order < other.order;
  }
};

} // namespace

void CObjectPointerList::SortByDepth()
{
  const uint32_t count = GetCount();
  if (count < 2) {
    return;
  }
  // Each part's keys are read once; the sort then compares plain numbers. The
  // key buffer is kept between calls (main thread only) so that drawing does not
  // allocate; it is taken out while in use, so a nested sort simply makes its own.
  static std::vector<SDepthKey> spareKeys;
  std::vector<SDepthKey> keys;
  keys.swap(spareKeys);
  keys.clear();
  keys.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    CStampedPart* part = GetPart(i);
    keys.push_back({int64_t(part->GetYInt()) + part->GetSortingY(), part->GetXInt(), i, part});
  }
  std::sort(keys.begin(), keys.end());
  for (uint32_t i = 0; i < count; ++i) {
    (*this)[i] = keys[i].part;
  }
  keys.swap(spareKeys);
}
