#pragma once
// CObjectPointerList: a pointer list of layer parts with a visit stamp (its
// "limit"). A query stamps every part it collects, so that a part met again in
// another grid cell is not added twice, without searching the list.

#include <cstdint>

#include "core/PtrList.h"
#include "core/StampedPart.h"

class CObjectPointerList : public CPtrList
{
public:
  static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

  // Appends with the growth rule.
  void Add(CStampedPart* part) { AppendItem(part); }
  // Appends the part only when its stamp is below the list's (unsigned), and then
  // gives it the list's stamp. Answers the new count.
  uint32_t AddIfBelowLimit(CStampedPart* part);
  // The list's stamp becomes value, and so does the stamp of every part in it.
  void SetLimit(uint32_t value);
  uint32_t GetLimit() const { return m_limit; }
  // Empties the list (the storage stays) and sets the stamp to all ones.
  void Reset();
  // Orders the parts for drawing: by y + sorting y, then by x, ascending; parts
  // equal in both keep their order.
  void SortByDepth();

  CStampedPart* GetPart(uint32_t index) const { return static_cast<CStampedPart*>(GetAt(index)); }
  // The part as the derived class it is known to be.
  template <class TPart> TPart* GetPartAs(uint32_t index) const { return static_cast<TPart*>(GetPart(index)); }

private:
  uint32_t m_limit = kNoLimit; // the list's visit stamp (-1 when reset)
};
