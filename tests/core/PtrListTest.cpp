/*
 * Pins down how a list of untyped pointers grows, removes, reserves and moves its storage. The
 * entries are mostly addresses inside a static array, so these lists have nothing to delete and a
 * test can check order by comparing addresses. Capacity is checked along with the count, since the
 * growth steps are part of the expected behaviour.
 */
#include "core/PtrList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/NoOp.h"

namespace
{

int g_items[16];

// The index wraps at 16, so entries 0 and 16 are the same address; checks by identity tell entries
// apart only within the first 16.
void* Item(int i)
{
  return &g_items[i % 16];
}

// Picks each entry by the current count, so a list that started empty holds Item(i) at index i. A
// list that already has count entries is left alone.
void FillTo(CPtrList& list, uint32_t count)
{
  while (list.GetCount() < count) {
    list.Append(Item(static_cast<int>(list.GetCount())));
  }
}

TEST(PtrList, TheFirstAppendAllocatesExactlyOneEntry)
{
  CPtrList list;
  EXPECT_EQ(list.GetCapacity(), 0u);
  list.Append(Item(0));
  EXPECT_EQ(list.GetCapacity(), 1u);
  EXPECT_EQ(list.GetCount(), 1u);
}

// The new capacity is the old one plus a fifth, rounded down, but at least one more: 3 gives 3 + 1
// = 4, and 101 gives 101 + 20 = 121.
TEST(PtrList, GrowsByAFifthOrAtLeastOne)
{
  struct SCase {
    uint32_t capacity;
    uint32_t grown;
  };
  for (const SCase& c : {SCase{1, 2}, SCase{3, 4}, SCase{5, 6}, SCase{10, 12}, SCase{100, 120}, SCase{101, 121}}) {
    CPtrList list;
    list.Reserve(c.capacity);
    // The list is filled to exactly its reserved capacity, so that the next append has to grow it.
    FillTo(list, c.capacity);
    EXPECT_EQ(list.GetCapacity(), c.capacity);
    list.Append(Item(0));
    EXPECT_EQ(list.GetCapacity(), c.grown) << "from " << c.capacity;
  }
}

TEST(PtrList, GrowingKeepsTheEntries)
{
  CPtrList list;
  // Sixteen appends to an empty list pass through many capacities (1, 2, 3 up to 10, then 12, 14,
  // 16), and each step must carry the entries over.
  FillTo(list, 16);
  for (uint32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(list.GetAt(i), Item(static_cast<int>(i)));
  }
}

TEST(PtrList, RemoveAtKeepsTheOrder)
{
  CPtrList list;
  FillTo(list, 3); // a, b, c
  // An index equal to the count is out of range and is ignored.
  list.RemoveAt(3);
  EXPECT_EQ(list.GetCount(), 3u);
  list.RemoveAt(0);
  ASSERT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list[0], Item(1));
  EXPECT_EQ(list[1], Item(2));
  list.RemoveAt(1);
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list[0], Item(1));
}

TEST(PtrList, RemoveAllKeepsTheStorageFreeStorageDoesNot)
{
  CPtrList list;
  FillTo(list, 5);
  const uint32_t capacity = list.GetCapacity();
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetCapacity(), capacity);
  list.FreeStorage();
  EXPECT_EQ(list.GetCapacity(), 0u);
  list.Append(Item(3));
  EXPECT_EQ(list.GetCapacity(), 1u);
}

TEST(PtrList, ReserveNeverShrinks)
{
  CPtrList list;
  FillTo(list, 4);
  list.Reserve(10);
  EXPECT_EQ(list.GetCapacity(), 10u);
  list.Reserve(2);
  EXPECT_EQ(list.GetCapacity(), 10u);
  EXPECT_EQ(list.GetAt(3), Item(3));
}

TEST(PtrList, MovesItsStorage)
{
  CPtrList a;
  FillTo(a, 3);
  CPtrList b(std::move(a));
  EXPECT_EQ(b.GetCount(), 3u);
  EXPECT_EQ(a.GetCount(), 0u); // NOLINT(bugprone-use-after-move)
  // The source gives up its storage as well as its entries, so it can't share a buffer with the
  // new list.
  EXPECT_EQ(a.GetCapacity(), 0u);
}

TEST(PtrList, RangeForVisitsTheEntriesInOrder)
{
  CTypedPtrList<int> list;
  for (int i = 0; i < 4; ++i) {
    list.Add(&g_items[i]);
  }
  std::vector<int*> seen;
  for (int* item : list) {
    seen.push_back(item);
  }
  EXPECT_EQ(seen, (std::vector<int*>{&g_items[0], &g_items[1], &g_items[2], &g_items[3]}));
  // Removing through the base array type changes the same entries that the typed list returns.
  CPtrArray& array = list;
  array.RemoveAt(0);
  EXPECT_EQ(list.GetAt(0), &g_items[1]);
}

// A derived list that owns its entries, as a pool variant does.
class COwningList : public CPtrList
{
public:
  // The destructor has to empty the list itself: once the base destructor runs, a virtual call no
  // longer reaches this class and the entries would leak.
  ~COwningList() override { RemoveAll(); }
  void RemoveAll() override
  {
    for (void* item : *this) {
      delete static_cast<int*>(item);
    }
    // The base version drops the entries just deleted. Without it a RemoveAll followed by the
    // destructor would delete them twice.
    CPtrList::RemoveAll();
  }
};

TEST(PtrList, RemoveAllIsVirtual)
{
  COwningList owning;
  owning.Append(new int(1));
  owning.Append(new int(2));
  CPtrList& list = owning;
  list.RemoveAll(); // the derived version deletes the entries (no leak under ASan)
  EXPECT_EQ(list.GetCount(), 0u);
}

TEST(PtrList, NoOpOneArgumentDoesNothing)
{
  int value = 3;
  NoOpOneArgument(value);
  EXPECT_EQ(value, 3);
}

} // namespace
