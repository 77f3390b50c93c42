#pragma once
// CPtrList: the growable pointer array behind the engine's object lists. It
// holds raw pointers it does not own; the destructor frees only the storage.
// Growth is by a fifth: an append that finds it full grows the capacity to the
// larger of count + 1 and capacity * 1.2 (truncated).

#include <cstdint>

class CPtrList
{
public:
  CPtrList() = default;
  CPtrList(const CPtrList&) = delete;
  CPtrList& operator=(const CPtrList&) = delete;
  CPtrList(CPtrList&& other) noexcept;
  CPtrList& operator=(CPtrList&& other) noexcept;
  virtual ~CPtrList();

  // Count 0; the storage stays allocated.
  virtual void RemoveAll();
  // Appends with the growth rule.
  virtual void Append(void* const& item);

  // Nothing when the index is not below the count; otherwise the entries after it
  // move one place down (order kept).
  void RemoveAt(uint32_t index);
  // Grows the capacity to at least n (exactly n when it grows), keeping the entries.
  void Reserve(uint32_t n);
  // Frees the storage; count and capacity become 0.
  void FreeStorage();

  uint32_t GetCount() const { return m_count; }
  uint32_t GetCapacity() const { return m_capacity; }
  bool IsEmpty() const { return m_count == 0; }
  // No bounds check (as with a plain array).
  void* GetAt(uint32_t index) const { return m_items[index]; }
  void*& operator[](uint32_t index) { return m_items[index]; }
  void* const& operator[](uint32_t index) const { return m_items[index]; }
  void** begin() { return m_items; }
  void** end() { return m_items + m_count; }
  void* const* begin() const { return m_items; }
  void* const* end() const { return m_items + m_count; }

protected:
  void AppendItem(void* item)
  {
    if (m_count == m_capacity) {
      Grow();
    }
    m_items[m_count++] = item;
  }

private:
  void Grow();

  void** m_items = nullptr;
  uint32_t m_count = 0;
  uint32_t m_capacity = 0;
};

// The same list under its array name.
using CPtrArray = CPtrList;

// A pointer list whose entries are all of one type.
template <class T> class CTypedPtrList : public CPtrList
{
public:
  void Add(T* item) { AppendItem(item); }
  T* GetAt(uint32_t index) const { return static_cast<T*>(CPtrList::GetAt(index)); }

  class CIterator
  {
  public:
    CIterator(const CTypedPtrList* list, uint32_t index) : m_list(list), m_index(index) {}
    T* operator*() const { return m_list->GetAt(m_index); }
    CIterator& operator++()
    {
      ++m_index;
      return *this;
    }
    bool operator!=(const CIterator& other) const { return m_index != other.m_index; }

  private:
    const CTypedPtrList* m_list;
    uint32_t m_index;
  };
  CIterator begin() const { return CIterator(this, 0); }
  CIterator end() const { return CIterator(this, GetCount()); }
};
