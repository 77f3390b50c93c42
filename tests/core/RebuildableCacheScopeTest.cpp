/*
 * Checks a scope that decides what an unknown name in a binary record does: inside an active scope
 * reading the record fails, outside it the process exits. The tests write one good record, swap a
 * name in its bytes for another of equal length and read the result into a fresh object.
 */
#include "ObjectTestClasses.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/RebuildableCacheScope.h"

#include <gtest/gtest.h>

namespace
{

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
std::string ReplacedAll(std::string bytes, const std::string& from, const std::string& to)
{
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
    bytes.replace(at, from.size(), to);
  return bytes;
}

// A record whose entry name ("Beta") and child class name ("CTestBase") can
// be damaged without changing any length.
std::string RecordWithChild()
{
  CTestAllKinds object;
  object.ResetProperties();
  // The child puts a class name into the record, which gives the tests a second kind of name to
  // damage.
  object.m_child.Reset(new CTestBase);
  return ObjectToBinary(&object);
}

TEST(RebuildableCacheScope, NestsAndRestores)
{
  EXPECT_FALSE(CRebuildableCacheScope::IsActive());
  {
    CRebuildableCacheScope outer(true);
    EXPECT_TRUE(CRebuildableCacheScope::IsActive());
    {
      CRebuildableCacheScope inner(false);
      // An inner scope can switch the state off, and leaving it brings back the outer value
      // instead of a fixed one.
      EXPECT_FALSE(CRebuildableCacheScope::IsActive());
    }
    EXPECT_TRUE(CRebuildableCacheScope::IsActive());
  }
  EXPECT_FALSE(CRebuildableCacheScope::IsActive());
}

TEST(RebuildableCacheScope, UnknownNamesRejectARebuildableRecord)
{
  const std::string record = RecordWithChild();
  CTestAllKinds intact;
  // The undamaged record has to load first, so that the failures below are due to the changed
  // names.
  ASSERT_TRUE(ObjectFromBinary(&intact, record));

  CRebuildableCacheScope rebuildable(true);
  CTestAllKinds badEntry;
  EXPECT_FALSE(ObjectFromBinary(&badEntry, ReplacedAll(record, "Beta", "Zeta")));
  CTestAllKinds badClass;
  EXPECT_FALSE(ObjectFromBinary(&badClass, ReplacedAll(record, "CTestBase", "CTestBasX")));
}

TEST(RebuildableCacheScopeDeathTest, UnknownNamesStayFatalOutsideACache)
{
  const std::string record = RecordWithChild();
  // The statement runs in a child process, so its exit does not end the test run. The expected
  // message must contain the name that was not found.
  EXPECT_EXIT(
      {
        CTestAllKinds object;
        ObjectFromBinary(&object, ReplacedAll(record, "Beta", "Zeta"));
      },
      testing::ExitedWithCode(255), "Zeta");
  EXPECT_EXIT(
      {
        CTestAllKinds object;
        ObjectFromBinary(&object, ReplacedAll(record, "CTestBase", "CTestBasX"));
      },
      testing::ExitedWithCode(255), "CTestBasX");
}

} // namespace
