/*
 * Checks a pool of pointer lists lent out through CTempList handles. BorrowTempList puts a free
 * list into a handle, and ReturnTempList or the end of the handle gives it back. The tests compare
 * list addresses to see whether a list was reused.
 */
#include "core/TempList.h"

#include <gtest/gtest.h>

namespace
{

class CTestPart : public CStampedPart
{
public:
  int GetXInt() const override { return 0; }
  int GetYInt() const override { return 0; }
};

TEST(TempList, TwoListsBorrowedAtOnceAreDifferent)
{
  CTempList a, b;
  BorrowTempList(a);
  BorrowTempList(b);
  ASSERT_TRUE(a.IsBorrowed());
  ASSERT_TRUE(b.IsBorrowed());
  EXPECT_NE(a.Get(), b.Get());
  ReturnTempList(a);
  ReturnTempList(b);
}

TEST(TempList, AReturnedListIsBorrowedAgainEmptyWithItsCapacity)
{
  CTestPart part;
  CTempList handle;
  BorrowTempList(handle);
  CObjectPointerList* first = handle.Get();
  for (int i = 0; i < 10; ++i) {
    handle->Add(&part);
  }
  // Changes a setting that must not reach the next borrower: the limit is reset on borrowing,
  // while the grown capacity is kept.
  handle->SetLimit(7);
  const uint32_t capacity = handle->GetCapacity();
  ReturnTempList(handle);
  EXPECT_FALSE(handle.IsBorrowed());

  BorrowTempList(handle);
  EXPECT_EQ(handle.Get(), first);
  EXPECT_EQ(handle->GetCount(), 0u);
  EXPECT_EQ(handle->GetCapacity(), capacity);
  EXPECT_EQ(handle->GetLimit(), CObjectPointerList::kNoLimit);
  ReturnTempList(handle);
}

TEST(TempList, TheFirstFreeListIsGivenOut)
{
  CTempList a, b, c;
  BorrowTempList(a);
  BorrowTempList(b);
  CObjectPointerList* first = a.Get();
  ReturnTempList(a);
  BorrowTempList(c);
  // Of the two lists only the one from a is free again, so c must get that one.
  EXPECT_EQ(c.Get(), first);
}

TEST(TempList, AHandleGivesItsListBackWhenItGoes)
{
  CObjectPointerList* list = nullptr;
  {
    CTempList scoped;
    BorrowTempList(scoped);
    list = scoped.Get();
  }
  CTempList again;
  BorrowTempList(again);
  EXPECT_EQ(again.Get(), list);
}

TEST(TempList, BorrowingIntoAHandleThatHoldsAListReturnsItFirst)
{
  CTempList handle;
  BorrowTempList(handle);
  CObjectPointerList* first = handle.Get();
  // The held list goes back before a free one is looked for, so the same list comes out again.
  BorrowTempList(handle);
  EXPECT_EQ(handle.Get(), first);
  ReturnTempList(handle);
  ReturnTempList(handle); // nothing held: nothing happens
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST(TempList, ManyListsAtOnce)
{
  CTempList handles[20];
  for (CTempList& handle : handles) {
    BorrowTempList(handle);
  }
  for (int i = 0; i < 20; ++i) {
    for (int j = i + 1; j < 20; ++j) {
      ASSERT_NE(handles[i].Get(), handles[j].Get());
    }
  }
}

} // namespace
