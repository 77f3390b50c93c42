/*
 * Checks the process-wide class registry: lookup by current and legacy name, sorting, the choice
 * between two registrations of one name, and creating objects by name. The tests share that one
 * registry, and a new registration leaves it unsorted, so the fixture sorts it before a test runs.
 * Failed creation ends the process, which is why those cases run as death tests.
 */
#include "ObjectTestClasses.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"

#include <gtest/gtest.h>

namespace
{
class ClassRegistryTest : public testing::Test
{
protected:
  void SetUp() override { CClassRegistry::Get().Sort(); }
};

// A name that is not found as given is tried again with a C in front: "testbase" fails, then
// "Ctestbase" matches CTestBase because case is ignored.
TEST_F(ClassRegistryTest, FindsWithoutCaseAndWithTheCRetry)
{
  CClassRegistry& registry = CClassRegistry::Get();
  int index = -2;
  EXPECT_EQ(registry.FindClass("ctestbase", &index), CTestBase::GetStaticClassInfo());
  EXPECT_GE(index, 0);
  EXPECT_EQ(registry.FindClass("testbase"), CTestBase::GetStaticClassInfo());
  EXPECT_EQ(registry.FindClass("TestDerived"), CTestDerived::GetStaticClassInfo());
  EXPECT_EQ(registry.FindClass("CNoSuchClass", &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(registry.FindClass(nullptr), nullptr);
  // A name too long for the retry buffer is simply not found.
  EXPECT_EQ(registry.FindClass(std::string(300, 'x').c_str()), nullptr);
}

TEST_F(ClassRegistryTest, FindsByLegacyNameWithAndWithoutItsC)
{
  CClassRegistry& registry = CClassRegistry::Get();
  EXPECT_EQ(registry.FindClass("COldRenamed"), CTestRenamed::GetStaticClassInfo());
  EXPECT_EQ(registry.FindClass("oldrenamed"), CTestRenamed::GetStaticClassInfo());
}

// The strict comparison of neighbours also proves that no two registered names are equal without
// case, so looking up a name must lead back to its own index.
TEST_F(ClassRegistryTest, SortedAndUnsortedLookupsAgree)
{
  CClassRegistry& registry = CClassRegistry::Get();
  ASSERT_TRUE(registry.IsSorted());
  for (int i = 1; i < registry.GetCount(); ++i)
    EXPECT_LT(CompareNamesNoCase(registry.GetName(i - 1), registry.GetName(i)), 0);
  for (int i = 0; i < registry.GetCount(); ++i)
    EXPECT_EQ(registry.FindClass(registry.GetName(i)), registry.GetClassInfo(i));
}

// An equal signature is refused and a greater one takes the place of the first. The names differ
// in case yet count as one, so three registrations add a single entry.
TEST_F(ClassRegistryTest, TheGreaterSignatureStays)
{
  CClassRegistry& registry = CClassRegistry::Get();
  auto* first = new CClassInfo("CTestTwice", 95.0f, nullptr, 8, true, {});
  auto* same = new CClassInfo("CTestTwice", 95.0f, nullptr, 8, true, {});
  auto* greater = new CClassInfo("ctesttwice", 96.0f, nullptr, 8, true, {});
  const int count = registry.GetCount();
  EXPECT_TRUE(registry.Register(first));
  EXPECT_FALSE(registry.IsSorted());
  EXPECT_FALSE(registry.Register(same));
  EXPECT_EQ(registry.FindClass("CTestTwice"), first);
  EXPECT_TRUE(registry.Register(greater));
  EXPECT_EQ(registry.GetCount(), count + 1);
  EXPECT_EQ(registry.GetClassInfo(registry.GetCount() - 1), greater);
  EXPECT_EQ(registry.FindClass("CTestTwice"), greater);
  // The registry no longer refers to these two, so the test frees them. The greater one stays
  // registered and must stay alive.
  delete first;
  delete same;
  registry.Sort();
}

TEST_F(ClassRegistryTest, CreatesObjectsByName)
{
  TOwned<CPersistentObject> object(CClassRegistry::Get().CreateObject("TestDerived"));
  ASSERT_NE(object.get(), nullptr);
  EXPECT_EQ(object->GetClassInfo(), CTestDerived::GetStaticClassInfo());
}

TEST_F(ClassRegistryTest, UnknownAndAbstractClassesAreFatal)
{
  EXPECT_EXIT(CClassRegistry::Get().CreateObject("CNoSuchClass"), testing::ExitedWithCode(255),
              "Tried to new an unknown ClassType, or \"CNoSuchClass\" is an ABC class.  Problem originates in an "
              "unknown location.");
  // The source name scope sits inside the statement, so it is in force when the message is built,
  // which then names the file instead of an unknown location.
  EXPECT_EXIT(
      {
        CSourceNameScope source("Levels/one.qop");
        CClassRegistry::Get().CreateObject("CTestAbstract");
      },
      testing::ExitedWithCode(255), "\"CTestAbstract\" is an ABC class.  Problem may be in \"Levels/one.qop\"");
}
} // namespace
