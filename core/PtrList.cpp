/*
 * Keeps the pointers in one contiguous block, the first m_count of m_capacity slots being in use.
 * An append that finds the two equal goes through Grow, which picks a size and leaves the
 * allocation and copy to Reserve. Moving hands the block over and leaves the source empty.
 */
#include "core/PtrList.h"

#include <cstring>
#include <new>

CPtrList::CPtrList(CPtrList&& other) noexcept
    : m_items(other.m_items), m_count(other.m_count), m_capacity(other.m_capacity)
{
  other.m_items = nullptr;
  other.m_count = 0;
  other.m_capacity = 0;
}

CPtrList& CPtrList::operator=(CPtrList&& other) noexcept
{
  if (this != &other) {
    FreeStorage();
    m_items = other.m_items;
    m_count = other.m_count;
    m_capacity = other.m_capacity;
    other.m_items = nullptr;
    other.m_count = 0;
    other.m_capacity = 0;
  }
  return *this;
}

CPtrList::~CPtrList()
{
  FreeStorage();
}

void CPtrList::RemoveAll()
{
  m_count = 0;
}

void CPtrList::Append(void* const& item)
{
  AppendItem(item);
}

void CPtrList::Grow()
{
  // capacity * 1.2 truncated, in integers so that no rounding can differ.
  const uint64_t grown = uint64_t(m_capacity) * 6 / 5;
  // Decides below capacity 5, where a fifth truncates to nothing: 4 gives 24 / 5 = 4, so 5 is
  // reserved.
  const uint32_t needed = m_count + 1;
  Reserve(grown > needed ? static_cast<uint32_t>(grown) : needed);
}

void CPtrList::Reserve(uint32_t n)
{
  if (n <= m_capacity) {
    return;
  }
  // Allocated before the old block is freed, so a throwing new leaves the list intact.
  void** items = static_cast<void**>(::operator new(sizeof(void*) * size_t(n)));
  if (m_count) {
    memcpy(items, m_items, sizeof(void*) * size_t(m_count));
  }
  ::operator delete(m_items);
  m_items = items;
  m_capacity = n;
}

void CPtrList::RemoveAt(uint32_t index)
{
  if (index >= m_count) {
    return;
  }
  memmove(m_items + index, m_items + index + 1, sizeof(void*) * size_t(m_count - index - 1));
  --m_count;
}

void CPtrList::FreeStorage()
{
  ::operator delete(m_items);
  m_items = nullptr;
  m_count = 0;
  m_capacity = 0;
}
