#include "core/LoadedObjectIndex.h"

#include <gtest/gtest.h>

#include <cstdint>

class CPersistentObject;

namespace
{

// Stand-ins: the index only stores and compares addresses.
CPersistentObject* At(char* storage, int offset)
{
  return reinterpret_cast<CPersistentObject*>(storage + offset);
}

// IDs below the limit (the writer's numbering) and above it (another writer's,
// or damage) are found alike; the first object met under an ID keeps it.
TEST(LoadedObjectIndex, FindsDenseAndSparseIdsAndKeepsTheFirst)
{
  char storage[64];
  CLoadedObjectIndex index;
  index.Clear(100);
  const uint32_t ids[] = {0, 1, 7, 99, 100, 0x00C4A2F0, UINT32_MAX};
  for (int i = 0; i < 7; ++i)
    index.Add(ids[i], At(storage, i));
  for (int i = 0; i < 7; ++i) {
    index.Add(ids[i], At(storage, 40 + i));
    EXPECT_EQ(index.Find(ids[i]), At(storage, i)) << ids[i];
  }
  EXPECT_EQ(index.Find(2), nullptr);
  EXPECT_EQ(index.Find(98), nullptr);
  EXPECT_EQ(index.Find(101), nullptr);
  index.Clear(100);
  EXPECT_EQ(index.Find(7), nullptr);
  EXPECT_EQ(index.Find(0x00C4A2F0), nullptr);
}

TEST(LoadedObjectIndex, MovedObjectsAreFollowedAndFreedOnesForgotten)
{
  char storage[64];
  CLoadedObjectIndex index;
  index.Clear(10);
  index.Add(1, At(storage, 0));     // moves
  index.Add(2, At(storage, 8));     // outside the moved block
  index.Add(5000, At(storage, 4));  // moves
  index.Add(6000, At(storage, 20)); // outside
  index.Relocate(storage, storage + 8, storage + 32);
  EXPECT_EQ(index.Find(1), At(storage, 32));
  EXPECT_EQ(index.Find(5000), At(storage, 36));
  EXPECT_EQ(index.Find(2), At(storage, 8));
  EXPECT_EQ(index.Find(6000), At(storage, 20));
  index.Forget(storage + 8, storage + 40);
  EXPECT_EQ(index.Find(1), nullptr);
  EXPECT_EQ(index.Find(5000), nullptr);
  EXPECT_EQ(index.Find(2), nullptr);
  EXPECT_EQ(index.Find(6000), nullptr);
  index.Add(2, At(storage, 1)); // a forgotten ID can be met again
  EXPECT_EQ(index.Find(2), At(storage, 1));
}

} // namespace
