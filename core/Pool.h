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

// Largest request served by the pool; anything above comes from the heap.
inline constexpr size_t kPoolLimit = 300;

// A block of at least size bytes, not cleared. Never null.
void* PoolAllocate(size_t size);
// Gives back a block from PoolAllocate; size must be the size it was asked with
// (any size of the same 4-byte class is equivalent). A null block is ignored.
void PoolFree(void* block, size_t size);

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

  void* Allocate();
  void Free(void* block);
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
  static CSmallBlockAllocator& Get();

  static uint32_t ClassIndex(size_t size) { return static_cast<uint32_t>((size + 3) >> 2); }

  void* Allocate(size_t size);
  void Free(void* block, size_t size);
  // From the last class to the first: a class with nothing in use gives its
  // chunks back to the heap; a class with anything in use keeps all of them.
  void ReleaseIdleChunks();

  uint32_t GetLimit() const { return m_limit; }
  uint32_t GetClassCount() const { return m_classCount; }
  const CFixedSizePool& GetClass(uint32_t index) const { return m_classes[index]; }
  const CFixedSizePool& GetClassForSize(size_t size) const { return m_classes[ClassIndex(size)]; }

private:
  uint32_t m_limit;
  uint32_t m_classCount;
  CFixedSizePool* m_classes;
};
