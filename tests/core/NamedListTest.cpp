/*
 * Checks name lookup in several kinds of CNamedList: fixed-stride tables, dynamic lists, record
 * tables and lists whose entries hold objects. Find ignores case and answers an index or -1;
 * besides whole names it accepts file name parts and, where the list allows it, legacy names.
 * FindOrFatal ends the process on a miss, so its checks run inside EXPECT_EXIT.
 */
#include "ObjectTestClasses.h"

#include "core/NamedList.h"
#include "core/PersistentObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// A packed table of fixed-stride names ending with an empty name.
template <int Count> struct STable {
  // Zero filling makes the extra last row the empty end name. It also keeps byte 15 of each row
  // zero, since at most 15 characters are copied.
  char names[Count + 1][16] = {};
  explicit STable(const char* const* list)
  {
    for (int i = 0; i < Count; ++i)
      std::strncpy(names[i], list[i], 15);
  }
};

const char* const kThree[] = {"One", "Two", "Three"};

TEST(NamedListTest, FindWithHintScanAndFileNamePart)
{
  STable<3> table(kThree);
  // The stride 16 and the count 3 must agree with the rows of STable.
  CStringTableList list(false, 16, 3, table.names[0]);
  EXPECT_EQ(list.Find("tWO", 1), 1);
  EXPECT_EQ(list.Find("three"), 2);
  EXPECT_EQ(list.Find("Four"), -1);
  EXPECT_EQ(list.Find("folder/Two"), 1);
  EXPECT_EQ(list.Find("a\\b\\one"), 0);
  EXPECT_EQ(list.GetName(3), nullptr);
}

TEST(NamedListTest, PlainNameFindsAnEntryThatIsAPath)
{
  CDynamicNameList list;
  list.AddName("Sounds/Door");
  list.Add("Sounds/Step", &list);
  // Here the path is in the entry and the plain name in the query, the reverse of "folder/Two"
  // above.
  EXPECT_EQ(list.Find("step"), 1);
  EXPECT_EQ(list.FindData(&list), 1);
  EXPECT_EQ(list.GetData(1), &list);
  // After the swap, Sounds/Door is at 1; removing entry 0 leaves it alone at 0, so the next name
  // added gets index 1.
  list.Swap(0, 1);
  EXPECT_STREQ(list.GetName(0), "Sounds/Step");
  list.RemoveAt(0);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.AddName("x"), 1);
}

TEST(NamedListTest, SortedTableUsesBinarySearch)
{
  // The order ignores case, as the search does. By character codes "Beta" and "Epsilon" would come
  // before "alpha".
  const char* const sorted[] = {"alpha", "Beta", "delta", "Epsilon", "gamma"};
  STable<5> table(sorted);
  CStringTableList list(true, 16, 5, table.names[0]);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list.Find(sorted[i]), i);
  EXPECT_EQ(list.BinarySearch("BETA", -1), 1);
  EXPECT_EQ(list.BinarySearch("zeta", 2), -1);
  CStringTableList empty(false, 16, 0, nullptr);
  EXPECT_EQ(empty.Find("alpha"), -1);
}

TEST(NamedListTest, RecordTablesFindAlternateNames)
{
  CNamedList* list = TestGreekList();
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->Find("b"), 1);
  EXPECT_EQ(list->Find("GAMMA"), 2);
}

// A list whose entries hold objects with legacy names.
class CLegacyList : public CDynamicNameList
{
public:
  bool AllowsLegacySearch() const override { return true; }
  // List data is untyped, so entries added to this list must hold persistent objects.
  CPersistentObject* GetItemObject(int index) override { return static_cast<CPersistentObject*>(GetData(index)); }
};

TEST(NamedListTest, LegacyNamesOfTheEntriesObjects)
{
  CTestRenamed renamed;
  CLegacyList list;
  list.Add("Items/New", &renamed);
  // The entry is named Items/New, so only the legacy name of its object can match, with or without
  // a folder in front.
  EXPECT_EQ(list.Find("COldRenamed"), 0);
  EXPECT_EQ(list.Find("Folder/COldRenamed"), 0);
  EXPECT_EQ(list.Find("Other"), -1);
}

TEST(NamedListTest, FindOrFatalListsTheFirstTenEntries)
{
  CDynamicNameList list;
  // Twelve entries are more than the message shows: it must stop after Entry9 and end with dots.
  for (int i = 0; i < 12; ++i)
    list.AddName(("Entry" + std::to_string(i)).c_str());
  EXPECT_EXIT(
      {
        CSourceNameScope source("Data/file.txt");
        list.FindOrFatal("Missing");
      },
      testing::ExitedWithCode(255),
      "Can not find \"Missing\". Problem may be in \"Data/file.txt\"\r\n\r\nList contents are:\r\n 0\\) "
      "Entry0.*\r\n 9\\) Entry9\r\n \\.\\.\\.");
  CDynamicNameList empty;
  EXPECT_EXIT(empty.FindOrFatal("Missing"), testing::ExitedWithCode(255), "\\*\\*\\*List Contains no items\\*\\*\\*");
}
} // namespace
