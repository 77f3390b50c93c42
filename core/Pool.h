#pragma once
// Small-block pool: one free list per 4-byte size class up to 300 bytes, refilled
// by whole chunks taken from the heap and never given back while the process runs.
// Larger requests go straight to the heap. There is no per-block header: the
// caller passes the block's size when freeing it. Main thread only, no locks.
//
// On a 64-bit host a free-list link needs 8 bytes and pooled objects need 8-byte
// alignment, so every element is rounded up to a multiple of 8 (at least 8)
// while the class index stays (size + 3) / 4 and the element count per chunk
// stays 4000 / (class size).

#include <cstddef>
#include <cstdint>
#include <new>

// Under AddressSanitizer free elements are poisoned and a handed-out element is
// open only over the bytes asked for, so that a use after PoolFree or a write
// past a pooled block is caught as it would be for a heap block.
#if defined(__SANITIZE_ADDRESS__)
#define TAVREL_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVREL_POOL_POISON 1
#endif
#endif
#if defined(TAVREL_POOL_POISON)
#include <sanitizer/asan_interface.h>
#define TAVREL_POOL_POISON_REGION(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TAVREL_POOL_UNPOISON_REGION(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TAVREL_POOL_POISON_REGION(address, size) ((void)(address), (void)(size))
#define TAVREL_POOL_UNPOISON_REGION(address, size) ((void)(address), (void)(size))
#endif

// Largest request served by the pool; anything above comes from the heap.
inline constexpr size_t kPoolLimit = 300;

// A block of at least size bytes, not cleared. Never null.
inline void* PoolAllocate(size_t size);
// Gives back a block from PoolAllocate; size must be the size it was asked with
// (any size of the same 4-byte class is equivalent). A null block is ignored.
inline void PoolFree(void* block, size_t size);

// One size class: a free list of equal elements carved from heap chunks.
class CFixedSizePool
{
public:
  CFixedSizePool() = default;
  CFixedSizePool(const CFixedSizePool&) = delete;
  CFixedSizePool& operator=(const CFixedSizePool&) = delete;
  // Chunks holding elements still in use are deliberately left alone (leaked):
  // something may still point into them.
  ~CFixedSizePool() = default;

  // The class's nominal element size (at least 4); storage is rounded up to 8.
  void SetElementSize(uint32_t size);
  // Elements per chunk = bytes / nominal element size.
  void SetChunkSize(uint32_t bytes);

  void* Allocate()
  {
    if (!m_freeList) {
      AddChunk();
    }
    SFreeElement* element = m_freeList;
    TAVREL_POOL_UNPOISON_REGION(element, m_storedSize);
    m_freeList = element->next;
    ++m_inUse;
    return element;
  }
  void Free(void* block)
  {
    TAVREL_POOL_UNPOISON_REGION(block, m_storedSize);
    auto* element = static_cast<SFreeElement*>(block);
    element->next = m_freeList;
    m_freeList = element;
    --m_inUse;
    TAVREL_POOL_POISON_REGION(block, m_storedSize);
  }
  void AddChunk();
  // Gives every chunk back to the heap. Only valid when nothing is in use.
  void FreeAllChunks();

  uint32_t GetElementSize() const { return m_elementSize; }
  uint32_t GetStoredElementSize() const { return m_storedSize; }
  uint32_t GetElementsPerChunk() const { return m_elementsPerChunk; }
  uint32_t GetTotalElements() const { return m_totalElements; }
  int32_t GetInUse() const { return m_inUse; }
  uint32_t GetChunkCount() const;

private:
  struct SFreeElement {
    SFreeElement* next;
  };
  struct SChunk {
    SChunk* next;
    // 8 bytes of link, then the elements (8-byte aligned).
  };

  uint32_t m_elementSize = 0;
  uint32_t m_storedSize = 8;
  SChunk* m_chunks = nullptr;
  SFreeElement* m_freeList = nullptr;
  uint32_t m_elementsPerChunk = 64;
  uint32_t m_totalElements = 0;
  int32_t m_inUse = 0;
};

// The process-wide set of size classes behind PoolAllocate and PoolFree.
class CSmallBlockAllocator
{
public:
  explicit CSmallBlockAllocator(uint32_t limit);
  // Gives back the chunks of every class with nothing in use (see ReleaseIdleChunks).
  ~CSmallBlockAllocator();
  CSmallBlockAllocator(const CSmallBlockAllocator&) = delete;
  CSmallBlockAllocator& operator=(const CSmallBlockAllocator&) = delete;

  // The process instance, made on first use; its teardown runs at exit.
  static CSmallBlockAllocator& Get() { return s_instance ? *s_instance : Create(); }

  static uint32_t ClassIndex(size_t size) { return static_cast<uint32_t>((size + 3) >> 2); }

  void* Allocate(size_t size)
  {
    if (size > m_limit) {
      return ::operator new(size);
    }
    CFixedSizePool& pool = m_classes[ClassIndex(size)];
    void* block = pool.Allocate();
    // Open only the bytes asked for, so that a write past them is caught.
    TAVREL_POOL_POISON_REGION(block, pool.GetStoredElementSize());
    TAVREL_POOL_UNPOISON_REGION(block, size);
    return block;
  }
  void Free(void* block, size_t size)
  {
    if (!block) {
      return;
    }
    if (size > m_limit) {
      ::operator delete(block);
      return;
    }
    m_classes[ClassIndex(size)].Free(block);
  }
  // From the last class to the first: a class with nothing in use gives its
  // chunks back to the heap; a class with anything in use keeps all of them.
  void ReleaseIdleChunks();

  uint32_t GetLimit() const { return m_limit; }
  uint32_t GetClassCount() const { return m_classCount; }
  const CFixedSizePool& GetClass(uint32_t index) const { return m_classes[index]; }
  const CFixedSizePool& GetClassForSize(size_t size) const { return m_classes[ClassIndex(size)]; }

private:
  static CSmallBlockAllocator& Create();
  static void TearDown();

  static inline CSmallBlockAllocator* s_instance = nullptr;

  uint32_t m_limit;
  uint32_t m_classCount;
  CFixedSizePool* m_classes;
};

// The hot paths are inline: one class lookup and one list operation.
inline void* PoolAllocate(size_t size)
{
  if (size > kPoolLimit) {
    return ::operator new(size);
  }
  return CSmallBlockAllocator::Get().Allocate(size);
}

inline void PoolFree(void* block, size_t size)
{
  if (!block) {
    return;
  }
  if (size > kPoolLimit) {
    ::operator delete(block);
    return;
  }
  CSmallBlockAllocator::Get().Free(block, size);
}
