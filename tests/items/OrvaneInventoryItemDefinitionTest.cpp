// The game's item definition: its own properties and the hidden engine ones
// (two golden files: the descriptor list and the written form of a
// definition that sets nothing), the drop button that never shows, the
// range, the stun duration by difficulty, the line that follows its script,
// and the legacy cursor key that is read and never written.

#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kit/TestPaths.h"

#include "core/ClassInfo.h"
#include "items/InventoryDefinitionTables.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitGameContext.h"
#include "rules/DialogScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Each test works on the shared definition table, filled from files that it writes itself; the
// table is emptied again after the test.
class OrvaneInventoryItemDefinitionTest : public CFileTest
{
protected:
  void SetUp() override
  {
    // The base is set up first and torn down last, so the file written below and the emptying of
    // the table both fall within its lifetime.
    CFileTest::SetUp();
    FillKitInventoryTypes();
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
  }

  void TearDown() override
  {
    // The table outlives the fixture, so its objects are deleted here and the next test loads from
    // its own files. Pointers from LoadDefinition are dead after this.
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  // Writes the file, lists the definitions again so that the new name is found, and then gets the
  // entry, which loads it. The result belongs to the table and must not be deleted by the test; it
  // is null if the entry is not of the game's class.
  static COrvaneInventoryItemDefinition* LoadDefinition(const char* name, const std::string& lines)
  {
    const std::string path = std::string("Inventory/Item Definitions/") + name + ".txt";
    WriteFile(path, "COrvaneInventoryItemDefinition\r\n{\r\n" + lines + "}\r\n");
    LoadInventoryDefinitions();
    return dynamic_cast<COrvaneInventoryItemDefinition*>(
        GetInventoryDefinitionTable().GetEntry(GetInventoryDefinitionTable().Find(name)));
  }

  // Compares the text with the golden file; TAVREL_UPDATE_GOLDEN=1 rewrites it.
  static void ExpectGolden(const std::string& text, const char* name)
  {
    const std::string golden = std::string(TAVREL_FIXTURES_DIR) + "/items/" + name;
    const char* update = std::getenv("TAVREL_UPDATE_GOLDEN");
    // The null check must come first, since a std::string may not be built from a null pointer.
    // Values other than exactly "1" leave the golden file alone.
    if (update != nullptr && std::string(update) == "1") {
      WriteFile(golden, text);
      // The skip returns from this helper only, not from the test that called it, so the tests
      // call the helper last. A run that rewrites is reported as skipped and not as passed.
      GTEST_SKIP() << "rewrote " << golden;
    }
    EXPECT_EQ(text, ReadFile(golden)) << "TAVREL_UPDATE_GOLDEN=1 rewrites " << golden;
  }
};

TEST_F(OrvaneInventoryItemDefinitionTest, OwnPropertiesInOrderAndTheHiddenOnesMatchTheGoldenList)
{
  const CClassInfo* info = COrvaneInventoryItemDefinition::GetStaticClassInfo();
  std::string list;
  int hidden = 0;
  for (std::uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
    const CProperty* property = info->GetProperty(i);
    // Inherited properties take the indices below GetInheritedCount, so the class's own ones start
    // there.
    const bool own = i >= info->GetInheritedCount();
    // Flags of 0 mark an inherited property as hidden; those with other flags are left out of the
    // list. Own properties are listed whatever their flags.
    if (!own && property->GetFlags() != 0) {
      continue;
    }
    hidden += own ? 0 : 1;
    list += std::string(own ? "own    " : "hidden ") + property->GetName() + "\n";
  }
  // The counts are checked apart from the golden file, so rewriting that file cannot hide a
  // property added or lost.
  EXPECT_EQ(info->GetPropertyCount() - info->GetInheritedCount(), 43u);
  EXPECT_EQ(hidden, 27);
  ExpectGolden(list, "orvane_item_definition_properties.txt");
}

TEST_F(OrvaneInventoryItemDefinitionTest, ADefinitionSettingNothingIsWrittenAsTheGoldenFile)
{
  COrvaneInventoryItemDefinition* definition = LoadDefinition("Plain", "");
  ASSERT_NE(definition, nullptr);
  // The hidden values are still written: "Drop Button" among them, cleared.
  ExpectGolden(ReadFile("Inventory/Item Definitions/Plain.txt"), "orvane_item_definition.txt");
}

TEST_F(OrvaneInventoryItemDefinitionTest, TheDropButtonIsClearedOnConstructionAndAfterEveryRead)
{
  COrvaneInventoryItemDefinition made;
  EXPECT_EQ(made.GetFlags() & CInventoryItemDefinition::kDropButton, 0u);
  // A reset gives the properties their defaults again, which could bring the bit back, so it is
  // checked separately from construction.
  made.ResetProperties();
  EXPECT_EQ(made.GetFlags() & CInventoryItemDefinition::kDropButton, 0u) << "nor after a reset";
  // The text sets both buttons. Only the drop bit may be cleared after the read, which the use bit
  // shows by staying set.
  ObjectFromText(&made, "COrvaneInventoryItemDefinition\r\n{\r\n\tDrop Button=1\r\n\tUse Button=1\r\n}\r\n");
  EXPECT_EQ(made.GetFlags() & CInventoryItemDefinition::kDropButton, 0u);
  EXPECT_NE(made.GetFlags() & CInventoryItemDefinition::kUseButton, 0u) << "the other buttons stay";
  // The same rule again, this time by way of a file and the definition table.
  const COrvaneInventoryItemDefinition* loaded = LoadDefinition("Droppable", "\tDrop Button=1\r\n");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetFlags() & CInventoryItemDefinition::kDropButton, 0u);
}

TEST_F(OrvaneInventoryItemDefinitionTest, ANegativeRangeIsNoLimit)
{
  // A null range leaves the property at its default. The limit itself is included: with 100, a
  // distance of 100 is within and 100.5 is not. Zero is a real limit, unlike a negative number.
  struct SCase {
    const char* range;
    float distance;
    bool within;
  } const cases[] = {
      {nullptr, 1.0e9f, true}, {"-5", 1.0e9f, true}, {"100", 100.0f, true}, {"100", 100.5f, false}, {"0", 0.0f, true},
  };
  for (const SCase& c : cases) {
    // A new definition for each case, so none starts with the range of the case before.
    COrvaneInventoryItemDefinition definition;
    if (c.range != nullptr) {
      definition.SetPropertyFromText("Item Range", c.range, nullptr);
    }
    EXPECT_EQ(definition.IsWithinItemRange(c.distance), c.within) << (c.range ? c.range : "default");
  }
}

TEST_F(OrvaneInventoryItemDefinitionTest, TheStunDurationFollowsTheDifficulty)
{
  // Difficulty 2 gives the plain 30 seconds; the others scale it by 1.66, 0.75, 0.5 and 0.25, for
  // example 30 * 0.75 = 22.5 at 3. A difficulty of 9 gives the same as 5.
  struct SCase {
    int difficulty;
    float seconds;
  } const cases[] = {{1, 49.8f}, {2, 30.0f}, {3, 22.5f}, {4, 15.0f}, {5, 7.5f}, {9, 7.5f}};
  COrvaneInventoryItemDefinition definition;
  CKitGameContext game;
  for (const SCase& c : cases) {
    game.difficulty = c.difficulty;
    EXPECT_NEAR(definition.GetStunDuration(&game), c.seconds, 1e-4f) << c.difficulty;
  }
  EXPECT_FLOAT_EQ(definition.GetStunDuration(nullptr), 30.0f) << "no game plays at the normal difficulty";
}

TEST_F(OrvaneInventoryItemDefinitionTest, ChangingAScriptResetsItsLine)
{
  COrvaneInventoryItemDefinition definition;
  // Both lines start away from 0, so the zeros below can come only from setting the scripts.
  definition.m_briefingLine = 5;
  definition.m_discoveryLine = 4;
  definition.SetPropertyFromText("Briefing Script", "Model Descriptions", nullptr);
  definition.SetPropertyFromText("Script", "Model Descriptions", nullptr);
  EXPECT_EQ(definition.GetBriefingScript(), GetDialogScriptTable().Find("Model Descriptions"));
  EXPECT_EQ(definition.GetBriefingLine(), 0);
  EXPECT_EQ(definition.GetDiscoveryLine(), 0);
}

TEST_F(OrvaneInventoryItemDefinitionTest, TheOutOfRangeCursorIsReadAndNeverWritten)
{
  COrvaneInventoryItemDefinition* definition = LoadDefinition("Scope", "\tOut Of Range Cursor=7\r\n");
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetOutOfRangeCursor(), 7);
  // Loading rewrote the file, so the key that was in it a moment ago is gone.
  EXPECT_EQ(ReadFile("Inventory/Item Definitions/Scope.txt").find("Out Of Range"), std::string::npos);
  // The object still holds 7 in memory, yet writing it as text leaves the key out too.
  EXPECT_EQ(ObjectToText(definition).find("Out Of Range"), std::string::npos);
  COrvaneInventoryItemDefinition notANumber;
  // A value that is not a number leaves the cursor at 0.
  ObjectFromText(&notANumber, "COrvaneInventoryItemDefinition\r\n{\r\n\tout of range cursor=seven\r\n}\r\n");
  EXPECT_EQ(notANumber.GetOutOfRangeCursor(), 0);
}
} // namespace
