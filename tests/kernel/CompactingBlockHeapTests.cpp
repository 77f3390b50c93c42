// The tile cache heap: block sizes and the kept remainder, eviction of the
// least recently used unlocked purgeable block, compaction of scattered free
// bytes (locked blocks move too, their handles rewritten), failures that
// touch nothing, and a randomised run that checks the heap's structure after
// every step.

#include "kernel/map/BlockHandle.h"
#include "kernel/map/CompactingBlockHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace
{

// The header comes to 32 bytes: in the size table below, a request for 17 takes 49.
constexpr std::uint32_t kHeader = CCompactingBlockHeap::kHeaderSize;
constexpr std::uint32_t kPurgeable = CCompactingBlockHeap::kPurgeableFlag;

// Finds the whole size of a block, header included. The handle gives just an address, so its
// offset in the arena is looked up in the heap's block description; 0 means that no block starts
// there. The handle must not be empty.
std::uint32_t BlockSizeOf(const CBlockHandle& handle)
{
  CCompactingBlockHeap* heap = CCompactingBlockHeap::HeapOf(handle.GetBlock());
  const std::uint32_t offset = static_cast<std::uint32_t>(handle.GetBlock() - heap->GetArena());
  for (const auto& block : heap->DescribeBlocks()) {
    if (block.offset == offset) {
      return block.size;
    }
  }
  return 0;
}

// Writes a pattern that depends on the seed and the position, so that shifted or foreign data is
// noticed. The lock taken here also makes the block the most recently used one, which the eviction
// tests count on.
void FillData(CBlockHandle& handle, std::uint32_t size, std::uint8_t seed)
{
  std::uint8_t* data = handle.Lock();
  for (std::uint32_t i = 0; i < size; ++i) {
    data[i] = static_cast<std::uint8_t>(seed + i * 7);
  }
  handle.Unlock();
}

// Reads through the block address and does not lock, so a check changes neither the lock count nor
// the order of eviction.
bool DataIntact(const CBlockHandle& handle, std::uint32_t size, std::uint8_t seed)
{
  const std::uint8_t* data = handle.GetBlock() + kHeader;
  for (std::uint32_t i = 0; i < size; ++i) {
    if (data[i] != static_cast<std::uint8_t>(seed + i * 7)) {
      return false;
    }
  }
  return true;
}

// Here blockSize includes the header, and freeAfter is what remains of the arena once the request
// has been served.
struct SBlockSizeCase {
  std::uint32_t arena;
  std::uint32_t request;
  std::uint32_t blockSize;
  std::uint32_t freeAfter;
};

class BlockSizes : public testing::TestWithParam<SBlockSizeCase>
{
};

TEST_P(BlockSizes, RequestTakesHeaderAndAtLeastSixteenBytesAndKeepsSmallRemainders)
{
  const SBlockSizeCase& c = GetParam();
  CCompactingBlockHeap heap(c.arena);
  CBlockHandle handle;
  handle.Allocate(c.request, heap, kPurgeable);
  ASSERT_FALSE(handle.IsEmpty());
  EXPECT_EQ(BlockSizeOf(handle), c.blockSize);
  EXPECT_EQ(heap.GetBytesInUse(), c.blockSize);
  EXPECT_EQ(heap.GetFreeBytes(), c.freeAfter);
  // With nothing left over, the used block is the sole one; otherwise one free block follows it.
  EXPECT_EQ(heap.DescribeBlocks().size(), c.freeAfter == 0 ? 1u : 2u);
}

// A remainder is split off if it can hold a smallest block of 32 + 16 = 48 bytes. A request for
// 120 takes 152: an arena of 200 leaves 48, which becomes a free block, while one of 199 leaves
// 47, which stays inside the block and makes it 199.
INSTANTIATE_TEST_SUITE_P(TileCacheHeap, BlockSizes,
                         testing::Values(SBlockSizeCase{1000, 1, 48, 952},            // one byte takes 48
                                         SBlockSizeCase{1000, 16, 48, 952},           // the smallest data
                                         SBlockSizeCase{1000, 17, 49, 951},           // no rounding
                                         SBlockSizeCase{200, 120, 152, 48},           // 48 left: split
                                         SBlockSizeCase{199, 120, 199, 0},            // 47 left: kept inside
                                         SBlockSizeCase{152, 120, 152, 0},            // exact fit
                                         SBlockSizeCase{100000, 8450, 8482, 91518})); // a 16-bit tile

class TileCacheHeap : public testing::Test
{
protected:
  // Room for exactly four blocks of 100 data bytes.
  static constexpr std::uint32_t kData = 100;
  // Four times 132 makes 528 bytes. The heap is declared before the handles and so outlives them;
  // a handle frees its block when it is destroyed.
  CCompactingBlockHeap m_heap{4 * (kData + kHeader)};
  // The fifth handle is for the request that meets a full heap.
  CBlockHandle m_handles[5];

  // Fills the heap from the bottom up with the seeds 0, 40, 80 and 120. Since FillData locks each
  // block in turn, block 0 is the least recently used afterwards.
  void FillHeap(std::uint32_t flags)
  {
    for (int i = 0; i < 4; ++i) {
      m_handles[i].Allocate(kData, m_heap, flags);
      ASSERT_FALSE(m_handles[i].IsEmpty());
      FillData(m_handles[i], kData, static_cast<std::uint8_t>(i * 40));
    }
    ASSERT_EQ(m_heap.GetFreeBytes(), 0u);
  }
};

TEST_F(TileCacheHeap, FullHeapEvictsTheLeastRecentlyLockedUnlockedPurgeableBlock)
{
  FillHeap(kPurgeable);
  // Locking makes block 0 the most recent, so block 1 is now the oldest.
  m_handles[0].Lock();
  m_handles[0].Unlock();
  m_handles[4].Allocate(kData, m_heap, kPurgeable);
  ASSERT_FALSE(m_handles[4].IsEmpty());
  // Eviction empties the handle of the block that was dropped, which is how its owner learns of
  // the loss.
  EXPECT_TRUE(m_handles[1].IsEmpty());
  for (int i : {0, 2, 3}) {
    EXPECT_TRUE(DataIntact(m_handles[i], kData, static_cast<std::uint8_t>(i * 40))) << i;
  }
  EXPECT_EQ(m_heap.GetUsedBlockCount(), 4u);
  // The evicted block left exactly the 132 bytes needed, so nothing had to be moved.
  EXPECT_EQ(m_heap.GetCompactionCount(), 0u);
}

TEST_F(TileCacheHeap, LockedAndNotPurgeableBlocksAreNeverEvicted)
{
  FillHeap(kPurgeable);
  m_handles[1].Allocate(kData, m_heap, 0); // the same place, not purgeable now
  for (int i : {0, 2, 3}) {
    m_handles[i].Lock();
  }
  // Blocks 0, 2 and 3 are locked and block 1 is not purgeable, so there is nothing to evict. The
  // request fails with an empty handle and the other blocks stay.
  m_handles[4].Allocate(kData, m_heap, kPurgeable);
  EXPECT_TRUE(m_handles[4].IsEmpty());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(m_handles[i].IsEmpty()) << i;
  }

  // Once block 2 is unlocked it is the one that goes.
  m_handles[2].Unlock();
  m_handles[4].Allocate(kData, m_heap, kPurgeable);
  EXPECT_FALSE(m_handles[4].IsEmpty());
  EXPECT_TRUE(m_handles[2].IsEmpty());
}

TEST_F(TileCacheHeap, ScatteredFreeBytesAreCompactedAndHandlesFollowTheirBlocks)
{
  // Without the purgeable flag nothing can be evicted, so the space has to come from compaction.
  FillHeap(0);
  m_handles[0].Free();
  m_handles[2].Free();
  // Block 3 stays locked while it moves: compaction moves locked blocks too.
  std::uint8_t* lockedBefore = m_handles[3].Lock();

  CBlockHandle big;
  // This needs 232 + 32 = 264 bytes. Two separate gaps of 132 are free, enough in sum but too
  // small one by one.
  big.Allocate(2 * kData + kHeader, m_heap, kPurgeable);
  ASSERT_FALSE(big.IsEmpty());
  EXPECT_EQ(m_heap.GetCompactionCount(), 1u);
  // The used blocks slide down in their old order: block 1 to offset 0, block 3 to 132, and the
  // new one starts at 264.
  EXPECT_EQ(m_handles[1].GetBlock(), m_heap.GetArena());
  EXPECT_EQ(m_handles[3].GetBlock(), m_heap.GetArena() + kData + kHeader);
  // A data address got from Lock does not survive a compaction, not even while the lock is held.
  // It has to be fetched again through the handle.
  EXPECT_NE(m_handles[3].GetBlock() + kHeader, lockedBefore);
  EXPECT_TRUE(DataIntact(m_handles[1], kData, 40));
  EXPECT_TRUE(DataIntact(m_handles[3], kData, 120));
  EXPECT_EQ(big.GetBlock(), m_heap.GetArena() + 2 * (kData + kHeader));
  // The moved block is still locked: it cannot be evicted.
  const auto blocks = m_heap.DescribeBlocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1].lockCount, 1u);
  // The field holds the offset of the block directly beneath, and it must be rewritten when blocks
  // move.
  EXPECT_EQ(blocks[1].below, 0u);
  EXPECT_EQ(blocks[2].below, blocks[1].offset);
}

TEST_F(TileCacheHeap, RequestLargerThanTheArenaTouchesNothing)
{
  FillHeap(kPurgeable);
  const auto before = m_heap.DescribeBlocks();
  // The first request exceeds the arena by its header alone: 528 + 32 = 560. For the second,
  // adding the header in 32 bits wraps round to 16, which would look like a tiny request.
  for (std::uint32_t request : {4u * (kData + kHeader), 0xFFFFFFF0u}) {
    m_handles[4].Allocate(request, m_heap, kPurgeable);
    EXPECT_TRUE(m_handles[4].IsEmpty()) << request;
  }
  const auto after = m_heap.DescribeBlocks();
  ASSERT_EQ(after.size(), before.size());
  // All four blocks are purgeable, so the refusal has to come before any eviction; otherwise
  // blocks would be lost for a request that cannot succeed.
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].offset, before[i].offset);
    EXPECT_EQ(after[i].owner, before[i].owner);
  }
  EXPECT_EQ(m_heap.GetCompactionCount(), 0u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(DataIntact(m_handles[i], kData, static_cast<std::uint8_t>(i * 40)));
  }
}

TEST_F(TileCacheHeap, ReallocatingAHandleFreesItsOldBlockFirst)
{
  FillHeap(0);
  // The heap is full and nothing is purgeable, so this can succeed only if the handle gives up its
  // own block before the search for space.
  m_handles[0].Allocate(kData, m_heap, 0);
  EXPECT_FALSE(m_handles[0].IsEmpty());
  EXPECT_EQ(m_heap.GetUsedBlockCount(), 4u);
}

TEST_F(TileCacheHeap, ResetAndReleaseEmptyEveryHandle)
{
  FillHeap(kPurgeable);
  // A lock does not protect a block from Reset, which empties its handle too.
  m_handles[1].Lock();
  m_heap.Reset();
  for (const CBlockHandle& handle : m_handles) {
    EXPECT_TRUE(handle.IsEmpty());
  }
  ASSERT_EQ(m_heap.DescribeBlocks().size(), 1u);
  EXPECT_EQ(m_heap.GetFreeBytes(), m_heap.GetTotalSize());

  // The heap is usable again after Reset. After Release it is not: even a request for one byte
  // fails.
  FillHeap(kPurgeable);
  m_heap.Release();
  for (const CBlockHandle& handle : m_handles) {
    EXPECT_TRUE(handle.IsEmpty());
  }
  m_handles[0].Allocate(1, m_heap, kPurgeable);
  EXPECT_TRUE(m_handles[0].IsEmpty());
}

TEST(TileCacheHeapUnlock, UnlockThroughTheDataAddressStopsAtZero)
{
  CCompactingBlockHeap heap(1000);
  CBlockHandle handle;
  handle.Allocate(10, heap, kPurgeable);
  std::uint8_t* data = handle.Lock();
  heap.UnlockData(data);
  // The count is already 0 here and must not wrap below it, or the block would look locked for
  // good. A null address is ignored.
  heap.UnlockData(data);
  heap.UnlockData(nullptr);
  EXPECT_EQ(heap.DescribeBlocks()[0].lockCount, 0u);
}

TEST(TileCacheHeapHandles, DestroyedHandleFreesItsBlockAndAnOwnerIsRequired)
{
  CCompactingBlockHeap heap(1000);
  {
    CBlockHandle handle;
    handle.Allocate(100, heap, kPurgeable);
    EXPECT_EQ(heap.GetUsedBlockCount(), 1u);
  }
  EXPECT_EQ(heap.GetUsedBlockCount(), 0u);
  EXPECT_EQ(heap.GetFreeBytes(), 1000u);
  // A block without an owner would look free: none is given out.
  EXPECT_FALSE(heap.TryAllocate(10, nullptr, kPurgeable));
}

TEST(TileCacheHeapSizes, ArenaTooSmallForOneBlockHoldsNothing)
{
  // One byte short of the smallest block of 48, so the heap reports a total size of 0.
  CCompactingBlockHeap heap(47);
  EXPECT_EQ(heap.GetTotalSize(), 0u);
  CBlockHandle handle;
  handle.Allocate(1, heap, kPurgeable);
  EXPECT_TRUE(handle.IsEmpty());
}

// One client handle of the randomised run, with what its block must hold.
struct SClient {
  CBlockHandle handle;
  std::uint32_t size = 0;
  std::uint8_t seed = 0;
  int locks = 0;
};

// Compares the heap's separate views of itself: the row of blocks, the counters, the tree of free
// blocks and the recency list of used ones. After that it checks the data of every client that
// still has a block.
void ExpectConsistent(const CCompactingBlockHeap& heap, const std::vector<std::unique_ptr<SClient>>& clients)
{
  const auto blocks = heap.DescribeBlocks();
  // The lowest block has nothing beneath it and reports 0xFFFFFFFF, so the walk starts from that
  // value.
  std::uint32_t next = 0, previous = 0xFFFFFFFFu, inUse = 0;
  std::set<std::uint32_t> freeBlocks, usedBlocks;
  for (const auto& block : blocks) {
    ASSERT_EQ(block.offset, next) << "blocks leave a gap or overlap";
    ASSERT_GE(block.size, kHeader + CCompactingBlockHeap::kMinimumDataSize);
    ASSERT_EQ(block.below, previous);
    // Owner and handle must point at each other; a block moved without updating its handle fails
    // here.
    ASSERT_TRUE(block.owner == nullptr || block.owner->GetBlock() == heap.GetArena() + block.offset);
    (block.owner == nullptr ? freeBlocks : usedBlocks).insert(block.offset);
    inUse += block.owner != nullptr ? block.size : 0;
    previous = block.offset;
    next = block.offset + block.size;
  }
  ASSERT_EQ(next, heap.GetTotalSize()) << "blocks do not tile the arena";
  EXPECT_EQ(inUse, heap.GetBytesInUse());
  EXPECT_EQ(usedBlocks.size(), heap.GetUsedBlockCount());

  std::vector<std::uint32_t> tree, list;
  ASSERT_TRUE(heap.DescribeFreeTree(tree));
  EXPECT_EQ(std::set<std::uint32_t>(tree.begin(), tree.end()), freeBlocks);
  // The sets hide repeated entries, so the sizes are compared as well, here and for the recency
  // list.
  EXPECT_EQ(tree.size(), freeBlocks.size());
  ASSERT_TRUE(heap.DescribeRecencyList(list));
  EXPECT_EQ(std::set<std::uint32_t>(list.begin(), list.end()), usedBlocks);
  EXPECT_EQ(list.size(), usedBlocks.size());

  for (const auto& client : clients) {
    if (!client->handle.IsEmpty()) {
      EXPECT_TRUE(DataIntact(client->handle, client->size, client->seed));
    }
  }
}

TEST(TileCacheHeapRandomised, EveryStepKeepsTilingTreeAndListInStep)
{
  // The fixed seed repeats the same run each time, so a reported step number can be reached again.
  std::mt19937 random(1234);
  // A block can take up to 700 + 32 = 732 bytes, so 24 clients may ask for 17568, far more than
  // the arena has. Evictions and failed requests are therefore part of the run.
  CCompactingBlockHeap heap(6000);
  std::vector<std::unique_ptr<SClient>> clients;
  for (int i = 0; i < 24; ++i) {
    clients.push_back(std::make_unique<SClient>());
  }
  std::uint8_t nextSeed = 1;
  for (int step = 0; step < 4000; ++step) {
    SClient& client = *clients[random() % clients.size()];
    // Two of the six values allocate; freeing, locking, unlocking and compacting have one each.
    switch (random() % 6) {
    case 0:
    case 1:
      if (client.locks > 0) {
        break; // a client does not drop a block it is using
      }
      client.size = 1 + random() % 700;
      // The seed wraps after 255, which is harmless because each client remembers its own.
      client.seed = nextSeed++;
      // About a quarter of the blocks are not purgeable and stay until their client frees or
      // replaces them.
      client.handle.Allocate(client.size, heap, random() % 4 != 0 ? kPurgeable : 0);
      if (!client.handle.IsEmpty()) {
        FillData(client.handle, client.size, client.seed);
      }
      break;
    case 2:
      if (client.locks == 0) {
        client.handle.Free();
      }
      break;
    case 3:
      // An empty handle gives null and takes no lock, so it must not be counted.
      if (client.handle.Lock() != nullptr) {
        ++client.locks;
      }
      break;
    case 4:
      if (client.locks > 0) {
        client.handle.Unlock();
        --client.locks;
      }
      break;
    default:
      heap.Compact();
      break;
    }
    for (auto& other : clients) {
      if (other->handle.IsEmpty()) {
        other->locks = 0; // only an unlocked block can go
      }
    }
    ExpectConsistent(heap, clients);
    // A failed ASSERT in ExpectConsistent leaves that function alone, so the loop has to look for
    // failures itself and stop at the first bad step.
    if (HasFatalFailure() || HasFailure()) {
      FAIL() << "after step " << step;
    }
  }
  EXPECT_GT(heap.GetCompactionCount(), 0u);
}

} // namespace
