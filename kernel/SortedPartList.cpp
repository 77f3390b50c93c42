#include "kernel/SortedPartList.h"

#include <algorithm>

void CSortedPartList::Sort()
{
  if (GetCount() < 2) {
    return;
  }
  std::sort(CPtrList::begin(), CPtrList::end(), [](const void* a, const void* b) {
    return DrawsBefore(static_cast<const CDrawItem*>(a), static_cast<const CDrawItem*>(b));
  });
}

bool CSortedPartList::DrawsBefore(const CDrawItem* a, const CDrawItem* b)
{
  if (a->GetDepthKey() != b->GetDepthKey()) {
    return a->GetDepthKey() < b->GetDepthKey();
  }
  return a->GetX() < b->GetX();
}
