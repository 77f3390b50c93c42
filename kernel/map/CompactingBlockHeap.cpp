/*
 * Hands out blocks of one malloc'ed arena and keeps three views of them in step: the tiling by
 * size and lower neighbour, the size tree of the free blocks, and the recency list of the used
 * ones. An allocation takes a node from the tree, splits the block if enough is left over, and
 * enters it in the list. Freeing reverses this and merges with free neighbours. Compaction slides
 * the used blocks down and rebuilds the free space as one block. A null owner is what makes a
 * block free, so the owner, the handle's address and the counters must change together.
 */
#include "kernel/map/CompactingBlockHeap.h"

#include "kernel/map/ArenaWord.h"
#include "kernel/map/BlockHandle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// Six 32-bit fields take bytes 0 to 23, so the owner's address starts at 24.
constexpr std::uint32_t kOwnerField = 24;
constexpr std::uint32_t kSmallestBlock = CCompactingBlockHeap::kHeaderSize + CCompactingBlockHeap::kMinimumDataSize;

} // namespace

static_assert(kOwnerField + sizeof(CBlockHandle*) == CCompactingBlockHeap::kHeaderSize,
              "the header keeps its 32 bytes on every host");

// A function-local list: it is made before the first heap, so it outlives
// every heap, static ones included.
std::vector<CCompactingBlockHeap*>& CCompactingBlockHeap::LivingHeaps()
{
  static std::vector<CCompactingBlockHeap*> heaps;
  return heaps;
}

CCompactingBlockHeap::CCompactingBlockHeap(std::uint32_t size)
{
  if (size < kSmallestBlock) {
    return;
  }
  m_memory = static_cast<std::uint8_t*>(std::malloc(size));
  if (m_memory == nullptr) {
    // The total size is still 0 here, so every later allocation fails the free-byte test and the
    // block walks end at once.
    return;
  }
  m_totalSize = size;
  m_freeTree.SetArena(m_memory);
  LivingHeaps().push_back(this);
  StartEmpty();
}

CCompactingBlockHeap::~CCompactingBlockHeap()
{
  Release();
}

CCompactingBlockHeap* CCompactingBlockHeap::HeapOf(const std::uint8_t* block)
{
  for (CCompactingBlockHeap* heap : LivingHeaps()) {
    if (block >= heap->m_memory && block < heap->m_memory + heap->m_totalSize) {
      return heap;
    }
  }
  return nullptr;
}

std::uint32_t CCompactingBlockHeap::Get(std::uint32_t block, EHeaderField field) const
{
  // Letting the head answer like a block spares the list code any special case for an empty list
  // or for either end.
  if (block == kListHead) {
    return m_listHead[field];
  }
  return LoadArenaWord(m_memory + block + 4 * field);
}

void CCompactingBlockHeap::Set(std::uint32_t block, EHeaderField field, std::uint32_t value)
{
  if (block == kListHead) {
    m_listHead[field] = value;
    return;
  }
  StoreArenaWord(m_memory + block + 4 * field, value);
}

CBlockHandle* CCompactingBlockHeap::GetOwner(std::uint32_t block) const
{
  CBlockHandle* owner;
  // Block sizes are not rounded, so a header can start at any offset; copying the bytes avoids a
  // misaligned pointer access.
  std::memcpy(&owner, m_memory + block + kOwnerField, sizeof owner);
  return owner;
}

void CCompactingBlockHeap::SetOwner(std::uint32_t block, CBlockHandle* owner)
{
  std::memcpy(m_memory + block + kOwnerField, &owner, sizeof owner);
}

void CCompactingBlockHeap::StartEmpty()
{
  m_listHead[Next] = m_listHead[Previous] = kListHead;
  m_bytesInUse = 0;
  m_usedBlockCount = 0;
  m_freeTree.Clear();
  if (m_totalSize != 0) {
    MakeFreeBlock(0, m_totalSize, kNone);
  }
}

// The block above is not told about its new lower neighbour; a caller that leaves one there must
// follow with SetBelowOfNext.
void CCompactingBlockHeap::MakeFreeBlock(std::uint32_t block, std::uint32_t size, std::uint32_t below)
{
  Set(block, Next, kNone);
  Set(block, Previous, kNone);
  Set(block, LockCount, 0);
  Set(block, Flags, 0);
  Set(block, Size, size);
  Set(block, Below, below);
  SetOwner(block, nullptr);
  m_freeTree.Insert(block + kHeaderSize, size);
}

void CCompactingBlockHeap::SetBelowOfNext(std::uint32_t block)
{
  // The topmost block ends exactly at the total size and has no neighbour to update.
  const std::uint32_t above = block + Get(block, Size);
  if (above < m_totalSize) {
    Set(above, Below, block);
  }
}

void CCompactingBlockHeap::ListPushFront(std::uint32_t block)
{
  const std::uint32_t first = Get(kListHead, Next);
  Set(block, Next, first);
  Set(block, Previous, kListHead);
  // In an empty list the first entry is the head itself, so this sets the head's Previous and the
  // new block becomes the tail as well.
  Set(first, Previous, block);
  Set(kListHead, Next, block);
}

void CCompactingBlockHeap::ListUnlink(std::uint32_t block)
{
  const std::uint32_t next = Get(block, Next);
  const std::uint32_t previous = Get(block, Previous);
  Set(previous, Next, next);
  Set(next, Previous, previous);
  Set(block, Next, kNone);
  Set(block, Previous, kNone);
}

bool CCompactingBlockHeap::TryAllocate(std::uint32_t size, CBlockHandle* handle, std::uint32_t flags)
{
  // The owner marks a block as used: a block without one would count as free.
  if (handle == nullptr) {
    return false;
  }
  // 64 bits: a request near 4 GB must not wrap round to a small one.
  const std::uint64_t need = std::uint64_t(std::max(size, kMinimumDataSize)) + kHeaderSize;
  if (m_totalSize - m_bytesInUse < need) {
    return false;
  }
  // The cast loses nothing, since the need was just found to be no larger than the free bytes. The
  // search can still fail when those bytes are scattered over several blocks.
  const std::uint32_t node = m_freeTree.Find(static_cast<std::uint32_t>(need));
  if (node == CBlockSizeTree::kNone) {
    return false;
  }
  const std::uint32_t block = node - kHeaderSize;
  m_freeTree.Unlink(node);
  SplitBlock(block, static_cast<std::uint32_t>(need));

  Set(block, LockCount, 0);
  Set(block, Flags, flags);
  SetOwner(block, handle);
  handle->m_block = m_memory + block;
  ListPushFront(block);
  // The size is read back after the split because the block may have kept a remainder. A request
  // for 100 bytes needs 132; taken from a free block of 170 it leaves 38, too little to split off,
  // so 170 bytes are counted.
  m_bytesInUse += Get(block, Size);
  ++m_usedBlockCount;
  return true;
}

void CCompactingBlockHeap::SplitBlock(std::uint32_t block, std::uint32_t keep)
{
  const std::uint32_t size = Get(block, Size);
  // A remainder of 47 is one byte short of the smallest block, 32 header bytes plus 16 for the
  // tree node. From 48 on it becomes a free block of its own.
  if (size - keep <= kLargestKeptRemainder) {
    return;
  }
  Set(block, Size, keep);
  const std::uint32_t rest = block + keep;
  MakeFreeBlock(rest, size - keep, block);
  // The block above still names the undivided block as its lower neighbour and must now name the
  // remainder.
  SetBelowOfNext(rest);
}

// The block must be in use: its owner is dereferenced and its list links are followed.
void CCompactingBlockHeap::FreeBlock(std::uint8_t* blockAddress)
{
  const std::uint32_t block = OffsetOf(blockAddress);
  ListUnlink(block);
  GetOwner(block)->m_block = nullptr;
  SetOwner(block, nullptr);
  // This must come before the merges, which enlarge the size field beyond what the allocation had
  // counted.
  m_bytesInUse -= Get(block, Size);
  --m_usedBlockCount;

  // Merging upward first lets the lower neighbour absorb everything in one step. With 64 free
  // bytes below, 100 being freed and 200 free above, the block grows to 300 and the lower one to
  // 364.
  MergeWithBlockAbove(block);
  const std::uint32_t below = Get(block, Below);
  if (below != kNone && IsFree(below)) {
    const std::uint32_t merged = Get(below, Size) + Get(block, Size);
    Set(below, Size, merged);
    SetBelowOfNext(below);
    // The lower block already has a node in the tree, so its key changes and no second node is
    // inserted.
    m_freeTree.Rekey(below + kHeaderSize, merged);
    return;
  }
  Set(block, LockCount, 0);
  Set(block, Flags, 0);
  m_freeTree.Insert(block + kHeaderSize, Get(block, Size));
}

void CCompactingBlockHeap::MergeWithBlockAbove(std::uint32_t block)
{
  const std::uint32_t above = block + Get(block, Size);
  if (above >= m_totalSize || !IsFree(above)) {
    return;
  }
  // The absorbed block's node must leave the tree, or a later search could hand out space inside
  // the merged block.
  m_freeTree.Unlink(above + kHeaderSize);
  Set(block, Size, Get(block, Size) + Get(above, Size));
  SetBelowOfNext(block);
}

void CCompactingBlockHeap::UnlockData(std::uint8_t* data)
{
  if (data != nullptr) {
    UnlockBlock(data - kHeaderSize);
  }
}

std::uint8_t* CCompactingBlockHeap::LockBlock(std::uint8_t* blockAddress)
{
  const std::uint32_t block = OffsetOf(blockAddress);
  Set(block, LockCount, Get(block, LockCount) + 1);
  // Locking is what counts as use: the block goes to the front, furthest from the end where
  // eviction starts.
  ListUnlink(block);
  ListPushFront(block);
  return blockAddress + kHeaderSize;
}

void CCompactingBlockHeap::UnlockBlock(std::uint8_t* blockAddress)
{
  const std::uint32_t block = OffsetOf(blockAddress);
  const std::uint32_t count = Get(block, LockCount);
  // An unlock without a lock is ignored; the unsigned count would otherwise wrap and keep the
  // block from eviction.
  if (count > 0) {
    Set(block, LockCount, count - 1);
  }
}

bool CCompactingBlockHeap::EvictLeastRecentlyUsed()
{
  for (std::uint32_t block = Get(kListHead, Previous); block != kListHead; block = Get(block, Previous)) {
    if (Get(block, LockCount) == 0 && (Get(block, Flags) & kPurgeableFlag) != 0) {
      FreeBlock(m_memory + block);
      // The walk cannot go on after a free, because the block's links have been cleared.
      return true;
    }
  }
  return false;
}

void CCompactingBlockHeap::Compact()
{
  ++m_compactionCount;
  if (m_memory == nullptr) {
    return;
  }
  std::uint32_t bottom = 0;
  std::uint32_t previousUsed = kNone;
  for (std::uint32_t block = 0; block < m_totalSize;) {
    // The size is read before the move, which may overwrite this header when the block slides down
    // by less than its own length.
    const std::uint32_t size = Get(block, Size);
    if (!IsFree(block)) {
      // The target never lies above the block, so headers still to be visited stay intact. With
      // 100 bytes used, 60 free and 80 used, the last block moves from 160 to 100 and the bottom
      // becomes 180.
      MoveBlockDown(block, bottom, previousUsed);
      previousUsed = bottom;
      bottom += size;
    }
    block += size;
  }
  // Moved blocks may have overwritten old tree nodes, so the tree is dropped whole and not
  // unlinked node by node.
  m_freeTree.Clear();
  // Nothing is left above the used blocks when they fill the arena.
  if (bottom < m_totalSize) {
    MakeFreeBlock(bottom, m_totalSize - bottom, previousUsed);
  }
}

void CCompactingBlockHeap::MoveBlockDown(std::uint32_t from, std::uint32_t to, std::uint32_t below)
{
  if (from != to) {
    std::memmove(m_memory + to, m_memory + from, Get(from, Size));
    GetOwner(to)->m_block = m_memory + to;
    // The copied header still names the right list neighbours, but they point to the old offset.
    // Either one may be the list head, which Set handles.
    Set(Get(to, Previous), Next, to);
    Set(Get(to, Next), Previous, to);
  }
  Set(to, Below, below);
}

void CCompactingBlockHeap::EmptyEveryHandle()
{
  for (std::uint32_t block = 0; block < m_totalSize; block += Get(block, Size)) {
    if (CBlockHandle* owner = GetOwner(block)) {
      owner->m_block = nullptr;
    }
  }
}

void CCompactingBlockHeap::Reset()
{
  if (m_memory == nullptr) {
    return;
  }
  EmptyEveryHandle();
  StartEmpty();
}

void CCompactingBlockHeap::Release()
{
  if (m_memory == nullptr) {
    return;
  }
  // The handles are found through the block headers, so this has to happen while the arena still
  // exists.
  EmptyEveryHandle();
  std::free(m_memory);
  m_memory = nullptr;
  m_totalSize = 0;
  m_freeTree.SetArena(nullptr);
  // With the total size already 0 this resets the list, tree and counters without writing a free
  // block.
  StartEmpty();
  LivingHeaps().erase(std::remove(LivingHeaps().begin(), LivingHeaps().end(), this), LivingHeaps().end());
}

std::vector<CCompactingBlockHeap::SBlockInfo> CCompactingBlockHeap::DescribeBlocks() const
{
  std::vector<SBlockInfo> blocks;
  for (std::uint32_t block = 0; block < m_totalSize;) {
    SBlockInfo info;
    info.offset = block;
    info.size = Get(block, Size);
    info.below = Get(block, Below);
    info.lockCount = Get(block, LockCount);
    info.flags = Get(block, Flags);
    info.owner = GetOwner(block);
    blocks.push_back(info);
    // A size that does not lead forward (or past the end) ends the walk; the
    // caller sees the blocks do not tile the arena.
    if (info.size < kSmallestBlock || info.size > m_totalSize - block) {
      break;
    }
    block += info.size;
  }
  return blocks;
}

bool CCompactingBlockHeap::DescribeFreeTree(std::vector<std::uint32_t>& blocks) const
{
  if (!m_freeTree.CollectInOrder(blocks)) {
    return false;
  }
  for (std::uint32_t& node : blocks) {
    // Tree nodes lie in the data area, one header above the offset that names the block.
    node -= kHeaderSize;
  }
  return true;
}

bool CCompactingBlockHeap::DescribeRecencyList(std::vector<std::uint32_t>& blocks) const
{
  blocks.clear();
  std::uint32_t previous = kListHead;
  for (std::uint32_t block = Get(kListHead, Next); block != kListHead; block = Get(block, Next)) {
    // The range test comes first, so no header outside the arena is read; the count bound ends a
    // chain that does not return to the head.
    if (block >= m_totalSize || Get(block, Previous) != previous || blocks.size() > m_usedBlockCount) {
      return false;
    }
    blocks.push_back(block);
    previous = block;
  }
  return Get(kListHead, Previous) == previous;
}
