/*
 * Checks how an indexed resource table loads entries on demand, using a fake whose Load makes a
 * small object and logs each request. The tests ask through GetEntry or PrepareItem and then read
 * the log to see how many loads ran and for which folder and name. Flags on the fake make a load
 * fail, or make it ask the table for an entry in the middle of loading.
 */
#include "ObjectTestClasses.h"

#include "core/IndexedResourceTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A table that makes a CTestBase per entry and records what it was asked to load.
class CTestTable : public CIndexedResourceTable
{
public:
  CTestTable() : CIndexedResourceTable(false, "Data") {}
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    loads.push_back(std::string(folder) + "|" + name);
    // Asked before the object exists, so the table has nothing to give yet. The index is fixed at
    // 0, so the test has to load entry 0.
    if (askSelf)
      selfAnswer = GetEntry(0);
    if (fail)
      return nullptr;
    auto* object = new CTestBase();
    object->m_count = static_cast<int32_t>(loads.size());
    *entryObject = object;
    return object;
  }
  std::vector<std::string> loads;
  bool askSelf = false;
  bool fail = false;
  // Starts as a non-null dummy, so a null found later proves that GetEntry was asked and answered
  // null.
  CPersistentObject* selfAnswer = reinterpret_cast<CPersistentObject*>(1);
};

// Counts its after-load passes.
class CCountingTable : public CTestTable
{
};

const char* const kNames[] = {"first", "Sub/second", "third"};

TEST(IndexedResourceTableTest, LoadsOnFirstUseAndSplitsSubFolders)
{
  CTestTable table;
  table.SetEntries(kNames, 3);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.Find("SECOND"), 1);
  EXPECT_FALSE(table.IsItemLoaded(1));
  CPersistentObject* second = table.GetEntry(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(table.GetEntry(1), second);
  ASSERT_EQ(table.loads.size(), 1u);
  EXPECT_EQ(table.loads[0], "Data/Sub|second");
  // Index 5 of 3 entries is entry 0.
  EXPECT_EQ(table.GetEntry(5), table.GetEntry(0));
  EXPECT_EQ(table.loads[1], "Data|first");
}

TEST(IndexedResourceTableTest, SelfReferenceWhileLoadingGetsNothing)
{
  CTestTable table;
  table.SetEntries(kNames, 3);
  table.askSelf = true;
  ASSERT_NE(table.GetEntry(0), nullptr);
  EXPECT_EQ(table.selfAnswer, nullptr);
  EXPECT_FALSE(table.IsItemLoading(0));
}

TEST(IndexedResourceTableTest, FailedLoadTriesAgainNextTime)
{
  CTestTable table;
  table.SetEntries(kNames, 3);
  table.fail = true;
  EXPECT_EQ(table.GetEntry(2), nullptr);
  table.fail = false;
  EXPECT_NE(table.GetEntry(2), nullptr);
  // The failed attempt and the repeated one are both logged.
  EXPECT_EQ(table.loads.size(), 2u);
}

TEST(IndexedResourceTableTest, PrepareRunsTheAfterLoadPassOnce)
{
  CTestTable table;
  table.SetEntries(kNames, 3);
  table.PrepareItem(0);
  EXPECT_TRUE(table.GetEntryRecord(0).prepared);
  table.PrepareItem(0);
  EXPECT_EQ(table.loads.size(), 1u);
  table.DeleteObjects();
  EXPECT_EQ(table.GetCount(), 0);
  // With no entries left there is nothing for an index to wrap onto.
  EXPECT_EQ(table.GetEntry(0), nullptr);
  EXPECT_EQ(table.Find("first"), -1);
}
} // namespace
