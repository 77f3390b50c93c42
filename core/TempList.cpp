/*
 * Keeps the pooled lists in a doubly linked ring. Borrowing takes the first node marked free and
 * returning only sets that mark, so nodes stay linked until the exit handler runs. Nothing locks
 * the ring, so callers must not borrow or return on two threads at once.
 */
#include "core/TempList.h"

#include <cstdlib>

struct STempListNode {
  STempListNode* next;
  STempListNode* previous;
  CObjectPointerList list;
  bool free;
};

namespace
{

// The ring of nodes, headed by a sentinel that holds no list in use.
struct STempListRing {
  STempListNode sentinel;
  bool exitHandlerRegistered = false;

  // A sentinel linked to itself is the empty ring, so linking and unlinking need no null tests.
  STempListRing() : sentinel{&sentinel, &sentinel, {}, false} {}
};

STempListRing& Ring()
{
  static STempListRing* ring = new STempListRing; // outlives every static handle
  return *ring;
}

// At exit: every free list goes; a list still borrowed stays for its handle.
void FreeTempLists()
{
  STempListNode& sentinel = Ring().sentinel;
  for (STempListNode* node = sentinel.next; node != &sentinel;) {
    // Read before the node may be deleted.
    STempListNode* next = node->next;
    if (node->free) {
      node->previous->next = node->next;
      node->next->previous = node->previous;
      delete node;
    }
    node = next;
  }
}

STempListNode* NewNodeAtEnd()
{
  STempListRing& ring = Ring();
  if (!ring.exitHandlerRegistered) {
    ring.exitHandlerRegistered = true;
    std::atexit(FreeTempLists);
  }
  STempListNode& sentinel = ring.sentinel;
  auto* node = new STempListNode{&sentinel, sentinel.previous, {}, true};
  sentinel.previous->next = node;
  sentinel.previous = node;
  return node;
}

} // namespace

CTempList::~CTempList()
{
  ReturnTempList(*this);
}

CObjectPointerList* CTempList::Get() const
{
  return m_node ? &m_node->list : nullptr;
}

void BorrowTempList(CTempList& handle)
{
  // Returned before the search, so the handle may get the same node again.
  ReturnTempList(handle);
  STempListNode& sentinel = Ring().sentinel;
  STempListNode* node = sentinel.next;
  while (node != &sentinel && !node->free) {
    node = node->next;
  }
  if (node == &sentinel) {
    node = NewNodeAtEnd();
  }
  node->free = false;
  node->list.Reset();
  handle.m_node = node;
}

void ReturnTempList(CTempList& handle)
{
  if (handle.m_node) {
    handle.m_node->free = true;
    // Clearing the pointer makes a second return, such as the destructor's, do nothing.
    handle.m_node = nullptr;
  }
}
