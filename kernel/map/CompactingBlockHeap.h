#pragma once
// CCompactingBlockHeap: a fixed arena for cached images whose owners may lose
// them at any time. Every used block belongs to one CBlockHandle. Unlocked
// blocks flagged purgeable are evicted least recently used first when an
// allocation does not fit; when the free bytes would suffice but lie
// scattered, the used blocks are compacted toward the bottom instead.
// Compaction moves locked blocks too: a client re-reads a block's address from
// its handle (CBlockHandle::Lock) after any allocation in the heap.
//
// Each block is a 32-byte header followed by its data; blocks tile the arena
// in address order. Header, 32-bit fields: next and previous in the recency
// list, lock count, flags, size (header included), the block just below;
// then the owner handle's address (none for a free block). The links are
// arena offsets, which keeps the header at 32 bytes on a 64-bit host; the heap
// of a block is found from the block's address. A free block keeps its node of
// the size tree (16 bytes) in its data, so every block has 16 data bytes or more.

#include "kernel/map/BlockSizeTree.h"

#include <cstdint>
#include <vector>

class CBlockHandle;

class CCompactingBlockHeap
{
public:
  static constexpr std::uint32_t kHeaderSize = 32;
  static constexpr std::uint32_t kMinimumDataSize = 16;
  // A free remainder up to this size stays inside the block that is given out.
  static constexpr std::uint32_t kLargestKeptRemainder = 47;
  static constexpr std::uint32_t kPurgeableFlag = 1;

  // What the consistency checks see of one block.
  struct SBlockInfo {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t below = 0;
    std::uint32_t lockCount = 0;
    std::uint32_t flags = 0;
    const CBlockHandle* owner = nullptr;
  };

  // An arena too small for one block (below 48 bytes) makes an empty heap.
  explicit CCompactingBlockHeap(std::uint32_t size);
  ~CCompactingBlockHeap();
  CCompactingBlockHeap(const CCompactingBlockHeap&) = delete;
  CCompactingBlockHeap& operator=(const CCompactingBlockHeap&) = delete;

  // Best fit, without eviction or compaction; false when nothing fits.
  bool TryAllocate(std::uint32_t size, CBlockHandle* handle, std::uint32_t flags);
  void FreeBlock(std::uint8_t* block);
  // Unlocks the block whose data begins at the address (nothing for null).
  void UnlockData(std::uint8_t* data);
  void Compact();
  // Every handle emptied, the whole arena one free block.
  void Reset();
  // Every handle emptied and the arena freed; the heap then holds nothing.
  void Release();

  // Frees the least recently used unlocked purgeable block; false when there is none.
  bool EvictLeastRecentlyUsed();
  std::uint8_t* LockBlock(std::uint8_t* block);
  void UnlockBlock(std::uint8_t* block);
  // The living heap whose arena holds the block, or null.
  static CCompactingBlockHeap* HeapOf(const std::uint8_t* block);

  std::uint32_t GetBytesInUse() const { return m_bytesInUse; }
  std::uint32_t GetTotalSize() const { return m_totalSize; }
  std::uint32_t GetFreeBytes() const { return m_totalSize - m_bytesInUse; }
  std::uint32_t GetUsedBlockCount() const { return m_usedBlockCount; }
  std::uint32_t GetCompactionCount() const { return m_compactionCount; }
  const std::uint8_t* GetArena() const { return m_memory; }

  // For consistency checks: the blocks in address order, the free blocks in
  // the size tree's order and the used blocks from the most recent (offsets).
  // The tree and list answers are false when their links do not hold.
  std::vector<SBlockInfo> DescribeBlocks() const;
  bool DescribeFreeTree(std::vector<std::uint32_t>& blocks) const;
  bool DescribeRecencyList(std::vector<std::uint32_t>& blocks) const;

private:
  enum EHeaderField { Next, Previous, LockCount, Flags, Size, Below, HeaderFieldCount };
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  // The recency list's head is the heap's own: it has no arena offset.
  static constexpr std::uint32_t kListHead = 0xFFFFFFFEu;

  std::uint32_t Get(std::uint32_t block, EHeaderField field) const;
  void Set(std::uint32_t block, EHeaderField field, std::uint32_t value);
  CBlockHandle* GetOwner(std::uint32_t block) const;
  void SetOwner(std::uint32_t block, CBlockHandle* owner);
  bool IsFree(std::uint32_t block) const { return GetOwner(block) == nullptr; }
  std::uint32_t OffsetOf(const std::uint8_t* block) const { return static_cast<std::uint32_t>(block - m_memory); }

  void MakeFreeBlock(std::uint32_t block, std::uint32_t size, std::uint32_t below);
  void SetBelowOfNext(std::uint32_t block);
  void SplitBlock(std::uint32_t block, std::uint32_t keep);
  void MergeWithBlockAbove(std::uint32_t block);
  void MoveBlockDown(std::uint32_t from, std::uint32_t to, std::uint32_t below);
  void EmptyEveryHandle();
  void StartEmpty();

  void ListPushFront(std::uint32_t block);
  void ListUnlink(std::uint32_t block);

  std::uint32_t m_bytesInUse = 0;
  std::uint32_t m_totalSize = 0;
  std::uint8_t* m_memory = nullptr;
  CBlockSizeTree m_freeTree;
  // A header of the heap's own heads the recency list; only its two links are used.
  std::uint32_t m_listHead[HeaderFieldCount] = {kListHead, kListHead};
  std::uint32_t m_usedBlockCount = 0;
  std::uint32_t m_compactionCount = 0;

  static std::vector<CCompactingBlockHeap*>& LivingHeaps();
};
