/*
 * Exercises a list that holds bare pointers to parts and uses visit stamps to keep duplicates out.
 * A part is accepted by AddIfBelowLimit when its stamp is below the list's limit, and its stamp is
 * then raised to that limit, so a second offer is refused. Several tests declare the list before
 * its parts, which are therefore destroyed first, so the list must not touch them in its
 * destructor.
 */
#include "core/ObjectPointerList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class CTestPart : public CStampedPart
{
public:
  CTestPart(int x, int y, int sortingY = 0, uint32_t stamp = 0) : m_x(x), m_y(y), m_sortingY(sortingY)
  {
    SetVisitStamp(stamp);
  }
  int GetXInt() const override { return m_x; }
  int GetYInt() const override { return m_y; }
  int GetSortingY() const override { return m_sortingY; }

private:
  int m_x;
  int m_y;
  int m_sortingY;
};

TEST(ObjectPointerList, ANewListHasNoLimit)
{
  CObjectPointerList list;
  EXPECT_EQ(list.GetLimit(), CObjectPointerList::kNoLimit);
  CTestPart part(0, 0, 0, 12345);
  EXPECT_EQ(list.AddIfBelowLimit(&part), 1u);
}

TEST(ObjectPointerList, AddIfBelowLimitAddsEachPartOncePerStamp)
{
  CObjectPointerList list;
  CTestPart stamped(0, 0, 0, 5), older(0, 0, 0, 4);
  // Stamp 5 is not below limit 5, so the count stays 0; stamp 4 is, and becomes 5, so offering
  // that part again leaves the count at 1.
  list.SetLimit(5);
  EXPECT_EQ(list.AddIfBelowLimit(&stamped), 0u);
  EXPECT_EQ(stamped.GetVisitStamp(), 5u);
  EXPECT_EQ(list.AddIfBelowLimit(&older), 1u);
  EXPECT_EQ(older.GetVisitStamp(), 5u);
  EXPECT_EQ(list.AddIfBelowLimit(&older), 1u);
  EXPECT_EQ(list.GetPart(0), &older);
}

TEST(ObjectPointerList, TheLimitComparesUnsigned)
{
  CObjectPointerList list;
  CTestPart high(0, 0, 0, 0x80000000u);
  list.SetLimit(0x80000001u);
  EXPECT_EQ(list.AddIfBelowLimit(&high), 1u);
}

TEST(ObjectPointerList, SetLimitStampsThePartsAlreadyListed)
{
  CObjectPointerList list;
  CTestPart a(0, 0), b(0, 0);
  list.Add(&a);
  list.Add(&b);
  list.SetLimit(9);
  EXPECT_EQ(list.GetLimit(), 9u);
  EXPECT_EQ(a.GetVisitStamp(), 9u);
  EXPECT_EQ(b.GetVisitStamp(), 9u);
  EXPECT_EQ(list.AddIfBelowLimit(&a), 2u); // already listed: not added again
}

TEST(ObjectPointerList, ResetEmptiesAndClearsTheLimit)
{
  CObjectPointerList list;
  CTestPart a(0, 0);
  list.Add(&a);
  list.SetLimit(3);
  const uint32_t capacity = list.GetCapacity();
  list.Reset();
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetCapacity(), capacity);
  EXPECT_EQ(list.GetLimit(), 0xFFFFFFFFu);
}

std::vector<const CStampedPart*> Order(const CObjectPointerList& list)
{
  std::vector<const CStampedPart*> parts;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    parts.push_back(list.GetPart(i));
  }
  return parts;
}

TEST(ObjectPointerList, SortByDepthOrdersByYPlusSortingYThenByX)
{
  // Lifted lies at y 30, above high's 50, but its sorting Y of 25 moves it to 55 and so to the
  // end.
  CTestPart low(5, 10), high(5, 50), lifted(0, 30, 25), left(1, 20), right(9, 20);
  CObjectPointerList list;
  for (CTestPart* part : {&high, &lifted, &right, &low, &left}) {
    list.Add(part);
  }
  list.SortByDepth();
  // depths: low 10, left 20 (x 1), right 20 (x 9), high 50, lifted 55
  EXPECT_EQ(Order(list), (std::vector<const CStampedPart*>{&low, &left, &right, &high, &lifted}));
}

TEST(ObjectPointerList, SortByDepthKeepsTheOrderOfFullyEqualParts)
{
  // The vector gets its full size here because the list keeps element addresses, which a later
  // growth would invalidate.
  std::vector<CTestPart> parts(40, CTestPart(7, 7));
  CObjectPointerList list;
  for (CTestPart& part : parts) {
    list.Add(&part);
  }
  CTestPart front(0, 0);
  list.Add(&front);
  list.SortByDepth();
  ASSERT_EQ(list.GetCount(), 41u);
  EXPECT_EQ(list.GetPart(0), &front);
  for (uint32_t i = 1; i < list.GetCount(); ++i) {
    EXPECT_EQ(list.GetPart(i), &parts[i - 1]);
  }
}

TEST(ObjectPointerList, SortByDepthDoesNotOverflowOnExtremePositions)
{
  // The depth is 4294967294; a wrapping 32-bit sum would give -2 and put this part before the one
  // at 0.
  CTestPart far(0, 0x7FFFFFFF, 0x7FFFFFFF), near(0, 0);
  CObjectPointerList list;
  list.Add(&far);
  list.Add(&near);
  list.SortByDepth();
  EXPECT_EQ(list.GetPart(0), &near);
}

TEST(ObjectPointerList, GetPartAsGivesTheDerivedClass)
{
  CTestPart a(3, 4);
  CObjectPointerList list;
  list.Add(&a);
  EXPECT_EQ(list.GetPartAs<CTestPart>(0)->GetXInt(), 3);
}

} // namespace
