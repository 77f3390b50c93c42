/*
 * Exercises a small-block allocator that sorts requests by size into classes, carves each class's
 * elements out of chunks and leaves larger requests to the heap. Most tests allocate from the
 * fixture's allocator and then read the in-use and chunk counts of the class a size maps to; the
 * last ones go through PoolAllocate and PoolFree and look at the blocks alone. Every free passes
 * the size that was asked for, because the size leads back to the block's class.
 */
#include "core/Pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

// A private allocator, so that counts are not disturbed by other users of the
// process-wide pool.
class PoolTest : public testing::Test
{
protected:
  // GoogleTest builds a new fixture for each test, so all counts start at zero. The 300 is the
  // largest size served by a class; 301 already goes to the heap.
  CSmallBlockAllocator m_allocator{300};

  const CFixedSizePool& ClassOf(size_t size) const { return m_allocator.GetClassForSize(size); }
};

// Classes 1 to 75 cover 4 to 300 bytes in steps of four, and class 0 for size zero makes 76.
TEST_F(PoolTest, HasSeventySixClassesUpToThreeHundredBytes)
{
  EXPECT_EQ(m_allocator.GetLimit(), 300u);
  EXPECT_EQ(m_allocator.GetClassCount(), 76u);
  // Class 0 still has four-byte elements, so it equals class 1 in element size but is counted
  // apart from it.
  EXPECT_EQ(m_allocator.GetClass(0).GetElementSize(), 4u);
  EXPECT_EQ(m_allocator.GetClass(1).GetElementSize(), 4u);
  EXPECT_EQ(m_allocator.GetClass(2).GetElementSize(), 8u);
  EXPECT_EQ(m_allocator.GetClass(75).GetElementSize(), 300u);
}

// The count is 4000 divided by the class's element size, rounded down: 4000 / 300 gives 13. The
// division does not use the stored size, which would give class 1 only 500.
TEST_F(PoolTest, ChunksHoldFourThousandBytesWorthOfElements)
{
  EXPECT_EQ(m_allocator.GetClass(1).GetElementsPerChunk(), 1000u);
  EXPECT_EQ(m_allocator.GetClass(2).GetElementsPerChunk(), 500u);
  EXPECT_EQ(m_allocator.GetClass(75).GetElementsPerChunk(), 13u);
}

// Storage is rounded up to a multiple of eight, so a 12-byte element takes 16 bytes and a 300-byte
// one 304.
TEST_F(PoolTest, ElementsAreStoredInMultiplesOfEight)
{
  EXPECT_EQ(m_allocator.GetClass(1).GetStoredElementSize(), 8u);
  EXPECT_EQ(m_allocator.GetClass(2).GetStoredElementSize(), 8u);
  EXPECT_EQ(m_allocator.GetClass(3).GetStoredElementSize(), 16u);
  EXPECT_EQ(m_allocator.GetClass(75).GetStoredElementSize(), 304u);
}

// The index is (size + 3) / 4 in whole numbers: 4 gives 1, 5 gives 2 and 299 gives 302 / 4 = 75.
TEST_F(PoolTest, SizesMapToTheirFourByteClass)
{
  struct SCase {
    size_t size;
    uint32_t classIndex;
  };
  for (const SCase& c : {SCase{0, 0}, SCase{1, 1}, SCase{3, 1}, SCase{4, 1}, SCase{5, 2}, SCase{8, 2}, SCase{9, 3},
                         SCase{299, 75}, SCase{300, 75}}) {
    EXPECT_EQ(CSmallBlockAllocator::ClassIndex(c.size), c.classIndex) << "size " << c.size;
  }
}

TEST_F(PoolTest, OneThreeAndFourBytesShareTheFourByteClass)
{
  void* a = m_allocator.Allocate(1);
  void* b = m_allocator.Allocate(3);
  void* c = m_allocator.Allocate(4);
  EXPECT_EQ(ClassOf(4).GetInUse(), 3);
  void* d = m_allocator.Allocate(5);
  EXPECT_EQ(ClassOf(8).GetInUse(), 1);
  void* e = m_allocator.Allocate(300);
  EXPECT_EQ(m_allocator.GetClass(75).GetInUse(), 1);
  // The sizes given back are the requested 1, 3 and 4, not the rounded size; all three lead to
  // class 1 and bring its count to zero.
  m_allocator.Free(a, 1);
  m_allocator.Free(b, 3);
  m_allocator.Free(c, 4);
  m_allocator.Free(d, 5);
  m_allocator.Free(e, 300);
  EXPECT_EQ(ClassOf(4).GetInUse(), 0);
}

TEST_F(PoolTest, AboveThreeHundredBytesComesFromTheHeap)
{
  void* block = m_allocator.Allocate(301);
  for (uint32_t i = 0; i < m_allocator.GetClassCount(); ++i) {
    EXPECT_EQ(m_allocator.GetClass(i).GetInUse(), 0) << "class " << i;
    EXPECT_EQ(m_allocator.GetClass(i).GetChunkCount(), 0u) << "class " << i;
  }
  // Filling all 301 bytes lets a memory checker notice a block that is too short.
  memset(block, 0xAB, 301);
  m_allocator.Free(block, 301);
}

TEST_F(PoolTest, TheThousandAndFirstFourByteBlockTakesASecondChunk)
{
  std::vector<void*> blocks;
  blocks.push_back(m_allocator.Allocate(4));
  EXPECT_EQ(ClassOf(4).GetChunkCount(), 1u);
  EXPECT_EQ(ClassOf(4).GetTotalElements(), 1000u);
  while (blocks.size() < 1000) {
    blocks.push_back(m_allocator.Allocate(4));
  }
  // The 1000th block fills the first chunk exactly; the second chunk is taken only when a block is
  // asked for and none is free.
  EXPECT_EQ(ClassOf(4).GetChunkCount(), 1u);
  blocks.push_back(m_allocator.Allocate(4));
  EXPECT_EQ(ClassOf(4).GetChunkCount(), 2u);
  EXPECT_EQ(ClassOf(4).GetTotalElements(), 2000u);
  EXPECT_EQ(ClassOf(4).GetInUse(), 1001);
  for (void* block : blocks) {
    m_allocator.Free(block, 4);
  }
}

TEST_F(PoolTest, ElementsOfANewChunkAreHandedOutInAddressOrder)
{
  auto* first = static_cast<char*>(m_allocator.Allocate(12));
  auto* second = static_cast<char*>(m_allocator.Allocate(12));
  // The distance is the stored size, 16, and not the 12 bytes asked for.
  EXPECT_EQ(second - first, 16);
  m_allocator.Free(second, 12);
  m_allocator.Free(first, 12);
}

TEST_F(PoolTest, AFreedBlockIsTheNextOneHandedOut)
{
  void* a = m_allocator.Allocate(40);
  void* b = m_allocator.Allocate(40);
  m_allocator.Free(a, 40);
  m_allocator.Free(b, 40);
  // 37 and 40 both map to class 10, so the smaller request may take the block freed as 40 bytes.
  EXPECT_EQ(m_allocator.Allocate(37), b); // same class, last in first out
  EXPECT_EQ(m_allocator.Allocate(40), a);
  // Both blocks were handed out again just above, so these frees are not double frees.
  m_allocator.Free(a, 40);
  m_allocator.Free(b, 40);
}

TEST_F(PoolTest, BlocksAreEightByteAlignedAndDoNotOverlap)
{
  struct SHeld {
    unsigned char* block;
    size_t size;
  };
  std::vector<SHeld> held;
  for (size_t size = 1; size <= 300; ++size) {
    for (int copy = 0; copy < 3; ++copy) {
      auto* block = static_cast<unsigned char*>(m_allocator.Allocate(size));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u) << "size " << size;
      // Each block is filled with its own index modulo 256. The check runs after all 900 blocks
      // exist, so a block that reached into another would have changed its pattern.
      memset(block, static_cast<int>(held.size() & 0xFF), size);
      held.push_back({block, size});
    }
  }
  for (size_t i = 0; i < held.size(); ++i) {
    for (size_t j = 0; j < held[i].size; ++j) {
      ASSERT_EQ(held[i].block[j], i & 0xFF);
    }
    m_allocator.Free(held[i].block, held[i].size);
  }
}

TEST_F(PoolTest, FreeingNullDoesNothing)
{
  // A null that was counted as a freed block would move the in-use count away from zero.
  m_allocator.Free(nullptr, 16);
  EXPECT_EQ(ClassOf(16).GetInUse(), 0);
  // One size lies below the limit of the classes and one above it, so both ways of freeing meet a
  // null.
  PoolFree(nullptr, 16);
  PoolFree(nullptr, 1000);
}

TEST_F(PoolTest, TeardownKeepsOnlyTheChunksOfClassesStillInUse)
{
  void* idle = m_allocator.Allocate(4);
  std::vector<void*> busy;
  for (int i = 0; i < 14; ++i) { // two chunks of the 300-byte class
    busy.push_back(m_allocator.Allocate(300));
  }
  m_allocator.Free(idle, 4);
  // Starting at 1 leaves busy[0] as the only live block of its class.
  for (size_t i = 1; i < busy.size(); ++i) {
    m_allocator.Free(busy[i], 300);
  }

  m_allocator.ReleaseIdleChunks();
  EXPECT_EQ(ClassOf(4).GetChunkCount(), 0u);
  // Release is decided per class, not per chunk: 14 blocks needed two chunks of 13, and one live
  // block keeps both.
  EXPECT_EQ(ClassOf(300).GetChunkCount(), 2u);

  m_allocator.Free(busy[0], 300);
  m_allocator.ReleaseIdleChunks();
  EXPECT_EQ(ClassOf(300).GetChunkCount(), 0u);
}

TEST(PoolEntryPoints, ServeAndReuseBlocksOfEverySize)
{
  // The sizes include zero, which must still yield a block, and the pair 300 and 301 on either
  // side of the limit.
  for (size_t size : {size_t(0), size_t(1), size_t(8), size_t(100), size_t(300), size_t(301), size_t(5000)}) {
    void* block = PoolAllocate(size);
    ASSERT_NE(block, nullptr);
    memset(block, 0x5A, size);
    PoolFree(block, size);
  }
  void* a = PoolAllocate(24);
  PoolFree(a, 24);
  // 21 and 24 both map to class 6, so the block freed last comes back.
  void* b = PoolAllocate(21);
  EXPECT_EQ(a, b);
  PoolFree(b, 21);
}

#if defined(__SANITIZE_ADDRESS__)
// Twelve bytes are stored in a 16-byte element, so the write at offset 12 stays inside the chunk.
// The sanitizer can report it only if the pool has marked the bytes after the requested size as
// forbidden.
TEST(PoolSanitizerDeathTest, WritingPastAPooledBlockIsCaught)
{
  EXPECT_DEATH(
      {
        auto* block = static_cast<volatile char*>(PoolAllocate(12));
        block[12] = 1;
      },
      "");
}

// A freed block stays in its chunk for reuse, so the pool has to mark it as forbidden for the
// sanitizer to object.
TEST(PoolSanitizerDeathTest, UsingAFreedPooledBlockIsCaught)
{
  EXPECT_DEATH(
      {
        auto* block = static_cast<volatile char*>(PoolAllocate(40));
        PoolFree(const_cast<char*>(block), 40);
        block[20] = 1;
      },
      "");
}
#endif

} // namespace
