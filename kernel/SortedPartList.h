#pragma once
// CSortedPartList: a draw list, the references to the draw items of one pass
// (it owns none of them: entity items belong to the shared item pool), with
// the sort into drawing order.

#include "core/PtrList.h"
#include "kernel/DrawItem.h"

#include <cstdint>
#include <vector>

class CSortedPartList : public CTypedPtrList<CDrawItem>
{
public:
  // Orders the items by depth key, ties by x; items equal in both keep no
  // particular order.
  void Sort();
  // The drawing order: the keys are compared, never subtracted, so that keys
  // far apart cannot overflow into the wrong order.
  static bool DrawsBefore(const CDrawItem* a, const CDrawItem* b);

private:
  // An item with both its keys packed in drawing order.
  struct SSortRecord {
    std::uint64_t keys;
    CDrawItem* item;
  };
  // Kept between sorts: a list sorted every frame allocates no records.
  std::vector<SSortRecord> m_records;
};
