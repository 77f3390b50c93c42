/*
 * Passes a handle's requests to the heap that HeapOf finds from the block's address, and retries
 * an allocation until it fits or nothing is left to give up.
 */
#include "kernel/map/BlockHandle.h"

#include "kernel/map/CompactingBlockHeap.h"

#include <algorithm>

void CBlockHandle::Allocate(std::uint32_t size, CCompactingBlockHeap& heap, std::uint32_t flags)
{
  Free();
  const std::uint64_t need =
      std::uint64_t(std::max(size, CCompactingBlockHeap::kMinimumDataSize)) + CCompactingBlockHeap::kHeaderSize;
  // Refused before other blocks are evicted for a request that could never fit.
  if (heap.GetTotalSize() < need) {
    return;
  }
  // Each failed try changes the heap before the next. With a need of 120, 200 scattered free bytes
  // are compacted, while 80 free bytes cost one evicted block.
  while (!heap.TryAllocate(size, this, flags)) {
    if (heap.GetUsedBlockCount() == 0) {
      return;
    }
    // Enough free bytes, only scattered: compaction makes them one block.
    if (heap.GetFreeBytes() >= need) {
      heap.Compact();
    } else if (!heap.EvictLeastRecentlyUsed()) {
      return;
    }
  }
}

std::uint8_t* CBlockHandle::GetData() const
{
  return m_block != nullptr ? m_block + CCompactingBlockHeap::kHeaderSize : nullptr;
}

void CBlockHandle::Free()
{
  if (m_block == nullptr) {
    return;
  }
  if (CCompactingBlockHeap* heap = CCompactingBlockHeap::HeapOf(m_block)) {
    heap->FreeBlock(m_block);
  }
  m_block = nullptr;
}

std::uint8_t* CBlockHandle::Lock()
{
  if (m_block == nullptr) {
    return nullptr;
  }
  CCompactingBlockHeap* heap = CCompactingBlockHeap::HeapOf(m_block);
  return heap != nullptr ? heap->LockBlock(m_block) : nullptr;
}

void CBlockHandle::Unlock()
{
  if (m_block == nullptr) {
    return;
  }
  if (CCompactingBlockHeap* heap = CCompactingBlockHeap::HeapOf(m_block)) {
    heap->UnlockBlock(m_block);
  }
}
