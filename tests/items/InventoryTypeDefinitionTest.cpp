// Inventory item types: read from "Inventory/Item Types" on first use, the
// defaults of a file that sets little, and the display order by priority in
// which a type not yet loaded keeps its place.

#include "items/InventoryTypeDefinition.h"
#include "kit/TestPaths.h"

#include "items/InventoryDefinitionTables.h"
#include "kit/core/FileTestSupport.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// The lines go between the braces as they stand, so each property line must bring its own newline,
// or the closing brace would end up on the last property's line.
std::string TypeFile(const std::string& lines)
{
  return "CInventoryTypeDefinition\n{\n" + lines + "}\n";
}

// The type table is shared by the whole program, so a test writes its files first and then calls
// LoadInventoryTypeList, which makes the table list them; LoadType relies on that order.
class InventoryTypeDefinitionTest : public CFileTest
{
protected:
  // Finds the type's index by name and asks the table for the entry, which is what reads the file.
  // The cast turns an empty entry, or one of another class, into null, so callers check the
  // pointer before they use it.
  CInventoryTypeDefinition* LoadType(const char* name)
  {
    const int index = GetInventoryTypeTable().Find(name);
    EXPECT_GE(index, 0) << name;
    return dynamic_cast<CInventoryTypeDefinition*>(GetInventoryTypeTable().GetEntry(index));
  }
};

TEST_F(InventoryTypeDefinitionTest, AFileSettingOnlyThePriorityGetsTheDefaults)
{
  WriteFile("Inventory/Item Types/Primary.txt", TypeFile("\tSort Priority=7\n"));
  // The list call returns how many types it found: one file written, one type.
  ASSERT_EQ(LoadInventoryTypeList(), 1);
  const CInventoryTypeDefinition* type = LoadType("Primary");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->GetSortPriority(), 7u);
  EXPECT_EQ(type->GetXHudPosition(), 0u);
  EXPECT_EQ(type->GetYHudPosition(), 0u);
  // The justify values are compared through the names in their lists, so the test holds whatever
  // numbers the lists give to "Left" and "Top".
  EXPECT_STREQ(GetHorizontalJustifyList()->GetName(type->GetXHudJustify()), "Left");
  EXPECT_STREQ(GetVerticalJustifyList()->GetName(type->GetYHudJustify()), "Top");
  EXPECT_EQ(type->GetHudFlags(), 0u);
  EXPECT_EQ(type->GetDefaultHudRenderer(), nullptr);
  EXPECT_EQ(type->GetDefaultSelectSound(), 0);
}

TEST_F(InventoryTypeDefinitionTest, TheFileIsWrittenBackWithEveryPropertyInOrder)
{
  // Just one property is set here, so the other four keys can be found below only because loading
  // the type rewrote its file in full.
  WriteFile("Inventory/Item Types/None.txt", TypeFile("\tSort Priority=3\n"));
  LoadInventoryTypeList();
  ASSERT_NE(LoadType("None"), nullptr);
  const std::string text = ReadFile("Inventory/Item Types/None.txt");
  const char* keys[] = {"X HUD Position=", "X HUD Screen Justify=Left", "Y HUD Position=", "Y HUD Screen Justify=Top",
                        "Sort Priority=3"};
  std::size_t previous = 0;
  // Each key must lie at or after the position of the one before it, which checks the order as
  // well as the presence.
  for (const char* key : keys) {
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key << " in\n" << text;
    EXPECT_GE(at, previous) << key;
    previous = at;
  }
}

TEST_F(InventoryTypeDefinitionTest, AFileOfAnotherClassLeavesTheEntryEmptyAndIsTriedAgain)
{
  // A class that is not an inventory type gives a null entry, and that failure is not remembered.
  WriteFile("Inventory/Item Types/Secondary.txt", "CDamageTypeDefinition\n{\n}\n");
  LoadInventoryTypeList();
  EXPECT_EQ(LoadType("Secondary"), nullptr);
  // The list is not loaded again: the entry keeps its index, and the next request for it reads the
  // corrected file.
  WriteFile("Inventory/Item Types/Secondary.txt", TypeFile("\tSort Priority=1\n"));
  const CInventoryTypeDefinition* type = LoadType("Secondary");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->GetSortPriority(), 1u);
}

TEST_F(InventoryTypeDefinitionTest, TheDisplayOrderSkipsTypesNotYetLoaded)
{
  WriteFile("Inventory/Item Types/A.txt", TypeFile("\tSort Priority=0\n"));
  WriteFile("Inventory/Item Types/B.txt", TypeFile("\tSort Priority=5\n"));
  WriteFile("Inventory/Item Types/C.txt", TypeFile("\tSort Priority=10\n"));
  LoadInventoryTypeList();
  EXPECT_EQ(GetInventoryTypeDisplayOrder(), (std::vector<int>{0, 1, 2})) << "nothing loaded: list order";
  for (const char* name : {"A", "B", "C"}) {
    // Getting the entry is what makes its priority known to the display order. With 0, 5 and 10
    // known, the order turns from 0, 1, 2 into 2, 1, 0.
    ASSERT_NE(LoadType(name), nullptr);
  }
  EXPECT_EQ(GetInventoryTypeDisplayOrder(), (std::vector<int>{2, 1, 0}));
}

TEST_F(InventoryTypeDefinitionTest, TheProjectTypesLoadAsWrittenAndListTheWeaponsFirst)
{
  const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
  for (const char* folder : {"Sounds", "Inventory"}) {
    // The project's data is copied to the relative paths the loader reads, so a load that writes a
    // file back changes the copy and not the project's own folder.
    std::filesystem::copy(data / folder, folder, std::filesystem::copy_options::recursive);
  }
  LoadGameSoundBank();
  ASSERT_EQ(LoadInventoryTypeList(), 3);
  for (const char* name : {"None", "Primary", "Secondary"}) {
    const std::string path = std::string("Inventory/Item Types/") + name + ".txt";
    // The text is taken before the load, because loading can rewrite the file; equal text
    // afterwards shows that the project's file already had the form the writer gives.
    const std::string before = ReadFile(path);
    ASSERT_NE(LoadType(name), nullptr) << name;
    EXPECT_EQ(ReadFile(path), before) << name << " is in the written form";
  }
  std::vector<std::string> shown;
  for (int index : GetInventoryTypeDisplayOrder()) {
    shown.push_back(GetInventoryTypeTable().GetName(index));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Primary", "Secondary", "None"}));
}

// Priorities of the types in list order; -1 stands for a type not loaded.
struct SDisplayOrderCase {
  std::vector<int> priorities;
  // Holds indices into priorities, not priorities: {0, 10, 5} gives {1, 2, 0}, as index 1 has the
  // 10.
  std::vector<int> order;
};

class InventoryTypeDisplayOrderTest : public ::testing::TestWithParam<SDisplayOrderCase>
{
};

TEST_P(InventoryTypeDisplayOrderTest, HighestPriorityFirstAndEqualOnesInListOrder)
{
  // Sized once and not grown afterwards, so the pointers into it that are collected below stay
  // valid.
  std::vector<CInventoryTypeDefinition> loaded(GetParam().priorities.size());
  std::vector<const CInventoryTypeDefinition*> types;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    const int priority = GetParam().priorities[i];
    // The check comes before the cast, since -1 as an unsigned 32-bit number would be 4294967295
    // and beat every other priority.
    if (priority >= 0) {
      loaded[i].SetSortPriority(static_cast<std::uint32_t>(priority));
    }
    types.push_back(priority >= 0 ? &loaded[i] : nullptr);
  }
  EXPECT_EQ(OrderInventoryTypesForDisplay(types), GetParam().order);
}

// In {3, 7, 3, 7} both sevens move ahead and each pair keeps its list order, giving {1, 3, 0, 2}.
// In {-1, 1, 9} the 9 passes the 1 but stops at the type not loaded, giving {0, 2, 1}.
INSTANTIATE_TEST_SUITE_P(Cases, InventoryTypeDisplayOrderTest,
                         ::testing::Values(SDisplayOrderCase{{}, {}}, SDisplayOrderCase{{10, 5, 0}, {0, 1, 2}},
                                           SDisplayOrderCase{{0, 10, 5}, {1, 2, 0}},
                                           SDisplayOrderCase{{3, 7, 3, 7}, {1, 3, 0, 2}},
                                           // A type not loaded compares equal to every type: nothing passes it.
                                           SDisplayOrderCase{{5, -1, 10}, {0, 1, 2}},
                                           SDisplayOrderCase{{-1, 1, 9}, {0, 2, 1}}));
} // namespace
