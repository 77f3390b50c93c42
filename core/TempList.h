#pragma once
// Pooled temporary part lists for the duration of a call (grid queries). Lists
// are reused, keeping their capacity, instead of being allocated per query. A
// list is handed out empty with its stamp reset: the parts a former borrower
// collected may be gone.
//
//   CTempList parts;
//   BorrowTempList(parts);
//   layer.QueryParts(*parts, ...);
//   ReturnTempList(parts); // or let the handle go out of scope

#include "core/ObjectPointerList.h"

struct STempListNode;

// Handle of one borrowed list; gives the list back when it goes out of scope.
class CTempList
{
public:
  CTempList() = default;
  CTempList(const CTempList&) = delete;
  CTempList& operator=(const CTempList&) = delete;
  ~CTempList();

  bool IsBorrowed() const { return m_node != nullptr; }
  CObjectPointerList& operator*() const { return *Get(); }
  CObjectPointerList* operator->() const { return Get(); }
  // The borrowed list (null when none is held).
  CObjectPointerList* Get() const;

private:
  friend void BorrowTempList(CTempList& handle);
  friend void ReturnTempList(CTempList& handle);
  STempListNode* m_node = nullptr;
};

// Gives the handle the first free list of the pool, or a new one at the end of
// the pool when none is free. A handle that already holds a list returns it first.
void BorrowTempList(CTempList& handle);
// Marks the handle's list free again (its capacity stays); nothing when it holds none.
void ReturnTempList(CTempList& handle);
