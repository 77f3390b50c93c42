// Item definitions read from "Inventory/Item Definitions": the written form
// of a definition that sets nothing (kept in tests/fixtures/items), the old
// class and key names stored files still use, the button bits and the
// entries the defaults require.

#include "items/InventoryItemDefinition.h"
#include "kit/TestPaths.h"

#include "core/PropertyBuilder.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/Action.h"
#include "kernel/DefinitionLists.h"
#include "kit/core/FileTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Something to hold in an action slot.
class CItemDefinitionShotAction : public CAction
{
  // The class needs a registered name because a definition file refers to it by text, as the "Use
  // Action" line further down does.
  DECLARE_PERSISTENT(CItemDefinitionShotAction)
public:
  bool Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*) override { return true; }
};
} // namespace

// Makes the class known by name with CAction as its base, so reading "CItemDefinitionShotAction"
// in a file can create the object. It declares no properties, which is why its block in the file
// is an empty pair of braces.
IMPLEMENT_PERSISTENT(CItemDefinitionShotAction, 1.0f, CAction)
void CItemDefinitionShotAction::DeclareProperties(CPropertyBuilder<CItemDefinitionShotAction>&) {}

namespace
{
// Lines end in a bare "\n" here, while the game writes "\r\n". A test that finds "\r\n" in the
// file afterwards therefore knows the load has written it back. The caller supplies the tab and
// newline of each key: "\tAmmunition=Cells\n" ends up alone between the braces.
std::string DefinitionFile(const std::string& lines, const char* className = "CInventoryItemDefinition")
{
  return std::string(className) + "\n{\n" + lines + "}\n";
}

class InventoryItemDefinitionTest : public CFileTest
{
protected:
  // The lists whose entries the defaults name: the sound bank's "!None.wav",
  // the damage type "Physical" and the model "!Unknown Model".
  void SetUp() override
  {
    CFileTest::SetUp();
    // The lists are copied from the source tree to relative paths, so the loads below work on the
    // copies in the current folder.
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Sounds", "Damage Types"}) {
      std::filesystem::copy(data / folder, folder, std::filesystem::copy_options::recursive);
    }
    // The lists have to be filled before a definition is loaded: names are looked up in them while
    // reading, and a name that is not found fails the load.
    LoadGameSoundBank();
    LoadDamageTypeList();
    const char* models[] = {"!Unknown Model", "Crate"};
    GetModelTable().SetEntries(models, 2);
    FillKitInventoryTypes();
    // This definition takes entry 0 of the table, the index that an unset ammunition, ingredient
    // or required item holds.
    WriteFile("Inventory/Item Definitions/!None.txt", DefinitionFile(""));
  }

  // Null means that the entry could not be loaded. An unknown name is reported by the check on the
  // index, not by a null result: GetEntry answers an index outside the table with the first
  // definition.
  static CInventoryItemDefinition* Load(const char* name)
  {
    const int index = GetInventoryDefinitionTable().Find(name);
    EXPECT_GE(index, 0) << name;
    return dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(index));
  }

  // The file name without ".txt" is the name under which the table lists the definition.
  static std::string DefinitionPath(const char* name)
  {
    return std::string("Inventory/Item Definitions/") + name + ".txt";
  }
};

TEST_F(InventoryItemDefinitionTest, ADefinitionSettingNothingIsWrittenAsTheGoldenFile)
{
  WriteFile(DefinitionPath("Plain"), DefinitionFile(""));
  LoadInventoryDefinitions();
  ASSERT_NE(Load("Plain"), nullptr);
  // Loading has replaced the short input with the full written form, so this reads the game's
  // output and not the text written above.
  const std::string written = ReadFile(DefinitionPath("Plain"));
  const std::string golden = std::string(TAVREL_FIXTURES_DIR) + "/items/default_item_definition.txt";
  const char* update = std::getenv("TAVREL_UPDATE_GOLDEN");
  // Only the exact value "1" replaces the golden file. That run is skipped, since comparing the
  // output with itself would show nothing; run again without the variable to get a real
  // comparison.
  if (update != nullptr && std::string(update) == "1") {
    WriteFile(golden, written);
    GTEST_SKIP() << "rewrote " << golden;
  }
  EXPECT_EQ(written, ReadFile(golden)) << "TAVREL_UPDATE_GOLDEN=1 rewrites " << golden;
}

TEST_F(InventoryItemDefinitionTest, TheOldClassNameStillLoadsAndIsWrittenWithTheCurrentOne)
{
  // The class name lacks its last "i" on purpose: it is the old spelling found in stored files,
  // and correcting it would leave the test checking nothing.
  WriteFile(DefinitionPath("Old"), DefinitionFile("\tPrintable Item Name=an old thing\n", "CInventoryItemDefiniton"));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* definition = Load("Old");
  ASSERT_NE(definition, nullptr);
  EXPECT_STREQ(definition->GetClassInfo()->GetClassName(), "CInventoryItemDefinition");
  EXPECT_STREQ(definition->GetPrintableItemName(), "an old thing");
  // rfind with position 0 matches only at the very start of the text, so the current class name
  // must be the first line. The "\r\n" shows that the file was rewritten.
  EXPECT_EQ(ReadFile(DefinitionPath("Old")).rfind("CInventoryItemDefinition\r\n", 0), 0u);
}

TEST_F(InventoryItemDefinitionTest, AFileThatSetsNothingGetsTheRegisteredDefaults)
{
  WriteFile(DefinitionPath("Plain"), DefinitionFile(""));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* definition = Load("Plain");
  ASSERT_NE(definition, nullptr);
  EXPECT_STREQ(definition->GetInfoText(), "What a great item.");
  EXPECT_EQ(definition->GetFlags(), CInventoryItemDefinition::kDropButton) << "only the Drop button";
  EXPECT_EQ(definition->GetInventoryType(), 0) << "the type list's first entry";
  EXPECT_STREQ(GetModelTableList()->GetName(definition->GetPowerUpModel()), "!Unknown Model");
  EXPECT_STREQ(GetDamageTypeList()->GetName(definition->GetStrikeDamageType()), "Physical");
  EXPECT_STREQ(GetSoundList()->GetName(definition->GetShotSound()), "!None.wav");
  EXPECT_FLOAT_EQ(definition->GetReuseDelay(), 0.3f);
  // Equal to 10 degrees in radians: 10 x pi / 180.
  EXPECT_FLOAT_EQ(definition->GetMaxShootAngle(), 0.17453292f);
  EXPECT_EQ(definition->GetRoundsNeeded(), 1);
  EXPECT_TRUE(definition->IsDisplayedInInventory());
  EXPECT_EQ(definition->GetRequiredItem(), 0) << "!None";
  EXPECT_EQ(definition->GetAmmunition(), 0) << "!None";
  // Entry 0 counts as no ammunition, so this follows from the index checked just above.
  EXPECT_FALSE(definition->UsesAmmunition());
}

// The type of a definition made in code is "None" wherever the loaded type
// list puts it; a definition read from a file without the key takes the
// list's first entry.
struct STypeListCase {
  // The whole type list for the case, in index order; it may be empty.
  std::vector<const char*> types;
  // Index expected from a default-constructed definition: the position of "None", or -1 if the
  // list lacks it.
  int freshType;
  // Index expected after loading a file without the type key: 0 in all the cases, even with an
  // empty list.
  int readType;
};

class InventoryItemDefinitionTypeTest : public InventoryItemDefinitionTest,
                                        public testing::WithParamInterface<STypeListCase>
{
};

TEST_P(InventoryItemDefinitionTypeTest, TheTypeComesFromTheLoadedTypeList)
{
  // Replaces the types that SetUp filled in, and must come before both the construction and the
  // load, which take their index from the current list.
  GetInventoryTypeTable().SetEntries(GetParam().types.data(), static_cast<int>(GetParam().types.size()));
  EXPECT_EQ(CInventoryItemDefinition().GetInventoryType(), GetParam().freshType);
  WriteFile(DefinitionPath("Plain"), DefinitionFile(""));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* definition = Load("Plain");
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetInventoryType(), GetParam().readType);
}

// The second case tells the two defaults apart: with "Grenades" first and "None" second, a fresh
// definition has type 1 but a loaded one has type 0. In the first case both are 0 and could be
// confused.
INSTANTIATE_TEST_SUITE_P(Lists, InventoryItemDefinitionTypeTest,
                         testing::Values(STypeListCase{{"None", "Primary", "Secondary"}, 0, 0},
                                         STypeListCase{{"Grenades", "None", "Primary"}, 1, 0},
                                         STypeListCase{{}, -1, 0}));

TEST_F(InventoryItemDefinitionTest, TypeNamesAreWrittenAndReadThroughTheTypeList)
{
  const char* types[] = {"Gadgets", "None", "Primary"};
  GetInventoryTypeTable().SetEntries(types, 3);
  // The lower-case spelling is deliberate: the name is matched without regard to case, and the
  // file is written back with the list's own "Gadgets".
  WriteFile(DefinitionPath("Thing"), DefinitionFile("\tInventory Type=gadgets\n"));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* definition = Load("Thing");
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetInventoryType(), 0);
  EXPECT_NE(ReadFile(DefinitionPath("Thing")).find("\tInventory Type=Gadgets\r\n"), std::string::npos);
  // A type the list does not hold fails that one load.
  WriteFile(DefinitionPath("Stray"), DefinitionFile("\tInventory Type=Tertiary\n"));
  // The folder is read again so that the new file gets a table entry. Without this, Load would
  // fail on the missing name instead of showing that the unknown type was refused.
  LoadInventoryDefinitions();
  EXPECT_EQ(Load("Stray"), nullptr);
}

TEST_F(InventoryItemDefinitionTest, TheAmmunitionNamesADefinitionOfTheTable)
{
  WriteFile(DefinitionPath("Cells"), DefinitionFile(""));
  WriteFile(DefinitionPath("Gun"), DefinitionFile("\tAmmunition=Cells\n"));
  WriteFile(DefinitionPath("Stray"), DefinitionFile("\tAmmunition=Nowhere\n"));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* gun = Load("Gun");
  ASSERT_NE(gun, nullptr);
  // Compared with a looked-up index because the position of "Cells" depends on which files are in
  // the folder.
  EXPECT_EQ(gun->GetAmmunition(), GetInventoryDefinitionTable().Find("Cells"));
  EXPECT_TRUE(gun->UsesAmmunition());
  EXPECT_NE(ReadFile(DefinitionPath("Gun")).find("\tAmmunition=Cells\r\n"), std::string::npos);
  EXPECT_EQ(Load("Stray"), nullptr) << "a name the table lacks fails the load";
}

struct SFlagCase {
  // A "key=value" pair without the tab and newline, which the test adds.
  const char* line;
  // The complete flag word expected, including the Drop bit that is set by default.
  std::uint32_t flags;
};

class InventoryItemDefinitionFlagTest : public InventoryItemDefinitionTest,
                                        public testing::WithParamInterface<SFlagCase>
{
};

// Comparing the whole word also shows that the other bits stay as they were. The default is 2, the
// Drop button: "Place Button=1" adds bit 1 and gives 3, while "Drop Button=0" clears the default
// and leaves 0.
TEST_P(InventoryItemDefinitionFlagTest, AButtonKeySetsItsBitOfTheFlagWord)
{
  WriteFile(DefinitionPath("Flagged"), DefinitionFile(std::string("\t") + GetParam().line + "\n"));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* definition = Load("Flagged");
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetFlags(), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Keys, InventoryItemDefinitionFlagTest,
                         testing::Values(SFlagCase{"Place Button=1", 1 | 2}, SFlagCase{"Drop Button=0", 0},
                                         SFlagCase{"Deep Storage Button=1", 2 | 16},
                                         SFlagCase{"Can Only Have One=1", 2 | 32}, SFlagCase{"Undefined=1", 2 | 64}));

TEST_F(InventoryItemDefinitionTest, OldKeyNamesLoadAndAreRewrittenWithTheCurrentOnes)
{
  // One file holds all the old keys, so a single load covers reading them and renaming them on
  // writing.
  WriteFile(DefinitionPath("Old"), DefinitionFile("\tCrystal One Cost=4\n\tCrystal Two Cost=5\n\tHUD Type=Primary\n"
                                                  "\tReuse Delay Seconds=2\n"
                                                  "\tUse Action=CItemDefinitionShotAction\n\t{\n\t}\n"));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* definition = Load("Old");
  ASSERT_NE(definition, nullptr);
  // The keys count ingredients from 1 and the getter from 0: "Crystal One Cost" becomes
  // "Ingredient 1 Quantity" and is read with index 0.
  EXPECT_EQ(definition->GetIngredientQuantity(0), 4u);
  EXPECT_EQ(definition->GetIngredientQuantity(1), 5u);
  EXPECT_EQ(definition->GetInventoryType(), KitPrimaryType());
  EXPECT_FLOAT_EQ(definition->GetReuseDelay(), 2.0f);
  EXPECT_NE(dynamic_cast<CItemDefinitionShotAction*>(definition->GetNewShotAction()), nullptr);
  const std::string text = ReadFile(DefinitionPath("Old"));
  // The leading tab and the closing "\r\n" make each text match a full line, so a value such as 25
  // could not pass for the expected 2.
  for (const char* current :
       {"\tIngredient 1 Quantity=4\r\n", "\tIngredient 2 Quantity=5\r\n", "\tInventory Type=Primary\r\n",
        "\tReuse Delay=2\r\n", "\tNew Shot Action=CItemDefinitionShotAction\r\n"}) {
    EXPECT_NE(text.find(current), std::string::npos) << current << " in\n" << text;
  }
  for (const char* old : {"Crystal", "HUD Type", "Seconds=", "Use Action"}) {
    EXPECT_EQ(text.find(old), std::string::npos) << old << " in\n" << text;
  }
}

TEST_F(InventoryItemDefinitionTest, AnIndexOutsideTheTableGivesTheFirstDefinition)
{
  WriteFile(DefinitionPath("Thing"), DefinitionFile(""));
  LoadInventoryDefinitions();
  CPersistentObject* none = GetInventoryDefinitionTable().GetEntry(0);
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(GetInventoryDefinitionTable().GetName(0), "!None");
  // One below the range, the first index past its end, and one far outside. Since the result is
  // the first definition and not null, callers can't use GetEntry to test whether an index is
  // valid.
  for (int index : {-1, GetInventoryDefinitionTable().GetEntryCount(), 1000}) {
    EXPECT_EQ(GetInventoryDefinitionTable().GetEntry(index), none) << index;
  }
}

TEST_F(InventoryItemDefinitionTest, IngredientsAndTheRequiredItemNameDefinitionsOfTheTable)
{
  WriteFile(DefinitionPath("Ore"), DefinitionFile(""));
  WriteFile(DefinitionPath("Tool"), DefinitionFile("\tIngredient 3 Type=Ore\n\tRequired Item=Ore\n"));
  LoadInventoryDefinitions();
  const CInventoryItemDefinition* tool = Load("Tool");
  ASSERT_NE(tool, nullptr);
  const int ore = GetInventoryDefinitionTable().Find("Ore");
  // Index 2 is the slot of the key "Ingredient 3 Type". Slot 0, which the file leaves out, stays
  // at entry 0 below.
  EXPECT_EQ(tool->GetIngredientType(2), ore);
  EXPECT_EQ(tool->GetRequiredItem(), ore);
  EXPECT_EQ(tool->GetIngredientType(0), 0);
}

TEST_F(InventoryItemDefinitionTest, ANameNoListHoldsFailsTheLoadAndTheEntryStaysEmpty)
{
  WriteFile(DefinitionPath("Odd"), DefinitionFile("\tRequired Item=Nowhere\n"));
  LoadInventoryDefinitions();
  EXPECT_EQ(Load("Odd"), nullptr);
  // The definitions are not listed again here: the name already has its entry, still empty after
  // the failure, and asking for it reads the corrected file.
  WriteFile(DefinitionPath("Odd"), DefinitionFile("\tRequired Item=!None\n"));
  EXPECT_NE(Load("Odd"), nullptr) << "tried again";
}

TEST_F(InventoryItemDefinitionTest, TheProjectDefinitionsLoadAsWrittenWithTheirIcons)
{
  // SetUp has already written a "!None.txt" here, and a copy without an overwrite option fails on
  // a file that exists.
  std::filesystem::remove_all("Inventory");
  std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data/Inventory", "Inventory",
                        std::filesystem::copy_options::recursive);
  // The project's own types must replace the kit's before definitions load, because type names are
  // resolved through this list.
  ASSERT_EQ(LoadInventoryTypeList(), 3);
  ASSERT_GE(LoadInventoryDefinitions(), 4);
  EXPECT_STREQ(GetInventoryDefinitionTable().GetName(0), "!None");
  for (int index = 0; index < GetInventoryDefinitionTable().GetEntryCount(); ++index) {
    const std::string name = GetInventoryDefinitionTable().GetName(index);
    // Read before Load, which may write the file back; taken afterwards, the text would match
    // itself whatever the project's file held.
    const std::string before = ReadFile(DefinitionPath(name.c_str()));
    // The game's kinds name classes of the folders above (their uses and
    // info panels): the game's tests load those.
    if (before.rfind("CInventoryItemDefinition", 0) != 0) {
      continue;
    }
    const CInventoryItemDefinition* definition = Load(name.c_str());
    ASSERT_NE(definition, nullptr) << name;
    EXPECT_EQ(ReadFile(DefinitionPath(name.c_str())), before) << name << " is in the written form";
    // A project definition is expected to use the icon that bears its own name, and the next check
    // requires that image to load as well.
    EXPECT_STREQ(GetInventoryIconTable().GetName(definition->GetIconImage()), name.c_str());
    EXPECT_NE(GetInventoryIconTable().GetFrame(definition->GetIconImage()), nullptr) << name;
  }
}

} // namespace
