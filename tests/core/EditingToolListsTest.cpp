/*
 * Tests three kinds of program-wide state: the linked list of converters, the lists of registered
 * callbacks, and the shared random generators. This state outlives a single test, so the tests
 * record what they find and compare against that instead of fixed numbers or an empty list. The
 * callbacks do nothing, since only their registration is counted.
 */
#include "core/ClassConverter.h"
#include "core/ObjectLocators.h"
#include "core/Random.h"
#include "core/RefString.h"

#include <gtest/gtest.h>

namespace
{
class CNamingConverter : public CClassConverter
{
public:
  explicit CNamingConverter(const char* name) { m_displayName = name; }
  const char* Test(const CPersistentObject*, CClassInfo**) const override { return nullptr; }
  CPersistentObject* Convert(const CPersistentObject*) const override { return nullptr; }
};

TEST(ClassConverterTest, EachNewConverterHeadsTheList)
{
  CClassConverter* before = CClassConverter::GetFirst();
  {
    // Leaving the block destroys second, then first; both must be off the list afterwards, or its
    // head would point at a dead object.
    CNamingConverter first("First");
    CNamingConverter second("Second");
    EXPECT_EQ(CClassConverter::GetFirst(), &second);
    EXPECT_EQ(second.GetNext(), &first);
    EXPECT_EQ(first.GetNext(), before);
    EXPECT_STREQ(first.GetOldPropertyName(), "");
  }
  EXPECT_EQ(CClassConverter::GetFirst(), before);
}

bool LocateNothing(const CPersistentObject*, CRefString&)
{
  return false;
}

unsigned NoFlags(const CPersistentObject*)
{
  return 0;
}

int NoState(const CPersistentObject*)
{
  return 0;
}

TEST(ObjectLocatorsTest, CallbacksAreAppendedToTheirOwnList)
{
  const std::size_t locators = GetSourceFileLocatorCount();
  const std::size_t flagQueries = GetObjectFlagQueryCount();
  const std::size_t stateQueries = GetStateQueryCount();
  RegisterSourceFileLocator(&LocateNothing);
  RegisterObjectFlagQuery(&NoFlags);
  // Adding the same function twice counts twice, as the list does not drop duplicates.
  RegisterObjectFlagQuery(&NoFlags);
  RegisterStateQuery(&NoState);
  EXPECT_EQ(GetSourceFileLocatorCount(), locators + 1);
  EXPECT_EQ(GetObjectFlagQueryCount(), flagQueries + 2);
  EXPECT_EQ(GetStateQueryCount(), stateQueries + 1);
}

TEST(SharedRandomTest, TheFloatGeneratorIsASecondInstance)
{
  EXPECT_NE(&GetSharedFloatRandom(), &GetSharedRandom());
  EXPECT_EQ(&GetSharedFloatRandom(), &GetSharedFloatRandom());
  CRandom copy;
  // Drawing from a copy tells the next number without advancing the shared generator.
  copy.CopyFrom(GetSharedFloatRandom());
  const std::uint32_t expected = copy.Next();
  GetSharedRandom().Next(); // draws from the other generator leave this one alone
  EXPECT_EQ(GetSharedFloatRandom().Next(), expected);
}
} // namespace
