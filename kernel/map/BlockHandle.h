#pragma once
// CBlockHandle: a client's hold on one block of a CCompactingBlockHeap: empty,
// or the address of the block's header. The heap writes the handle when it
// gives out the block, rewrites it when compaction moves the block and empties
// it when the block is freed or evicted, so the handle must stay at a fixed
// address while it holds a block (it is neither copied nor moved). A handle
// that is destroyed frees its block first, so the heap never writes into a
// handle that no longer exists.

#include <cstdint>

class CCompactingBlockHeap;

class CBlockHandle
{
public:
  CBlockHandle() = default;
  CBlockHandle(const CBlockHandle&) = delete;
  CBlockHandle& operator=(const CBlockHandle&) = delete;
  ~CBlockHandle() { Free(); }

  // A new block of at least size data bytes in the heap, evicting or
  // compacting as needed; on failure the handle is left empty.
  void Allocate(std::uint32_t size, CCompactingBlockHeap& heap, std::uint32_t flags);
  void Free();
  // The data address (locked once more), or null for an empty handle.
  std::uint8_t* Lock();
  void Unlock();

  bool IsEmpty() const { return m_block == nullptr; }
  // The block's header, or null.
  std::uint8_t* GetBlock() const { return m_block; }
  // Where the block's data lies now (compaction moves it), or null.
  std::uint8_t* GetData() const;

private:
  friend class CCompactingBlockHeap;
  std::uint8_t* m_block = nullptr;
};
