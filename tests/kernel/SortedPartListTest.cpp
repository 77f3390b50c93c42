/*
 * Checks that sorting a CSortedPartList puts its items in ascending depth key and, among equal
 * depth keys, in ascending x. A table of small cases compares the exact key order after one sort.
 * A larger pseudo-random test compares neighbours through DrawsBefore, then changes the depth keys
 * and sorts again. The list is given raw pointers, so the tests own the items and keep them alive
 * for as long as the list uses them.
 */
#include "kernel/SortedPartList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace
{

// An item that is only its keys.
class CKeyItem : public CDrawItem
{
public:
  CKeyItem(std::int32_t depthKey, std::int32_t x)
  {
    SetDepthKey(depthKey);
    SetPosition(x, 0);
  }
  void Draw(CFrameInterface*) override {}
  void DrawOutline(CFrameInterface*, const CColor*) override {}
  void GetRect(CRect& rect) const override { rect = CRect(); }
  bool HitTest(int, int) override { return false; }
};

using SKeys = std::pair<std::int32_t, std::int32_t>; // depth key, x

struct SSortCase {
  const char* name;
  std::vector<SKeys> given;
  std::vector<SKeys> sorted;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name for a
// parameter in its messages.
void PrintTo(const SSortCase& sortCase, std::ostream* out)
{
  *out << sortCase.name;
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class SortedPartListSort : public testing::TestWithParam<SSortCase>
{
};

TEST_P(SortedPartListSort, OrdersByDepthKeyThenX)
{
  const SSortCase& sortCase = GetParam();
  // Each item has its own allocation, so growth of this vector moves the owners and leaves the
  // pointers held by the list valid.
  std::vector<std::unique_ptr<CKeyItem>> items;
  CSortedPartList list;
  for (const SKeys& keys : sortCase.given) {
    items.push_back(std::make_unique<CKeyItem>(keys.first, keys.second));
    list.Add(items.back().get());
  }
  list.Sort();
  std::vector<SKeys> sorted;
  for (CDrawItem* item : list) {
    sorted.emplace_back(item->GetDepthKey(), item->GetX());
  }
  EXPECT_EQ(sorted, sortCase.sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortedPartListSort,
    testing::Values(SSortCase{"Empty", {}, {}}, SSortCase{"OneItem", {{5, 1}}, {{5, 1}}},
                    SSortCase{"DepthAscending", {{30, 0}, {10, 0}, {20, 0}}, {{10, 0}, {20, 0}, {30, 0}}},
                    SSortCase{"EqualDepthByX", {{5, 9}, {5, -3}, {5, 4}}, {{5, -3}, {5, 4}, {5, 9}}},
                    SSortCase{"DepthBeforeX", {{2, -100}, {1, 100}}, {{1, 100}, {2, -100}}},
                    // A subtraction of these keys overflows and would put them backwards.
                    SSortCase{"FarApartDepthKeys",
                              {{kMax, 0}, {kMin, 0}, {0, 0}, {-2000000000, 0}, {2000000000, 0}},
                              {{kMin, 0}, {-2000000000, 0}, {0, 0}, {2000000000, 0}, {kMax, 0}}},
                    SSortCase{"FarApartX", {{7, kMax}, {7, kMin}, {7, 0}}, {{7, kMin}, {7, 0}, {7, kMax}}}),
    [](const testing::TestParamInfo<SSortCase>& info) { return info.param.name; });

// Many items with repeated keys of both signs, sorted again after their keys
// change: the order is the pairwise drawing order every time.
TEST(SortedPartList, ManyItemsFollowTheDrawingOrder)
{
  std::mt19937 random(17);
  std::uniform_int_distribution<std::int32_t> key(-40, 40);
  std::vector<std::unique_ptr<CKeyItem>> items;
  CSortedPartList list;
  for (int i = 0; i < 3000; ++i) {
    // The products reach 2000000000 either way, which fits in 32 bits, while the difference
    // between the two ends, 4000000000, does not.
    items.push_back(std::make_unique<CKeyItem>(key(random) * 50000000, key(random)));
    list.Add(items.back().get());
  }
  for (int round = 0; round < 2; ++round) {
    list.Sort();
    ASSERT_EQ(list.GetCount(), items.size());
    for (std::uint32_t i = 1; i < list.GetCount(); ++i) {
      // Asking that no item draws before its predecessor lets items with equal keys stand in
      // either order.
      ASSERT_FALSE(CSortedPartList::DrawsBefore(list.GetAt(i), list.GetAt(i - 1))) << "at " << i;
    }
    for (auto& item : items) {
      item->SetDepthKey(key(random));
    }
  }
}

TEST(SortedPartList, HoldsItemsWithoutOwningThem)
{
  CKeyItem first(2, 0);
  CKeyItem second(1, 0);
  {
    // The list dies at the end of this scope, before the items, so the last check reads an item
    // that has outlived it.
    CSortedPartList list;
    list.Add(&first);
    list.Add(&second);
    list.Sort();
    EXPECT_EQ(list.GetAt(0), &second);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
  }
  EXPECT_EQ(first.GetDepthKey(), 2);
}

} // namespace
