// The project's own item definitions in data/: every one loads (the game's
// kinds name their items, uses and info panels, classes of the folders above
// the items) and shows its own icon, and each weapon or device hands its
// holder an item of its kind.

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "ai/actions/DropItemAction.h"
#include "core/FileList.h"
#include "entities/EntityDestructable.h"
#include "game/interface/GameCursorTable.h"
#include "graphics/FrameTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "items/ProcessTypeListHolder.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/DefinitionLists.h"
#include "kernel/EntityBase.h"
#include "rules/DialogScript.h"
#include "scripting/orvane/ExecuteActionWeaponAction.h"
#include "sound/SoundBank.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

class ProjectItemDefinitionsTest : public CFileTest
{
protected:
  // What the definitions name: sounds, damage types, the models their
  // projectiles are, the item types, the process types and the default dialog
  // script.
  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Sounds", "Damage Types", "Inventory", "Process Types"}) {
      std::filesystem::copy(data / folder, folder, std::filesystem::copy_options::recursive);
    }
    std::filesystem::create_directories("Levels");
    std::filesystem::copy(data / "Levels" / "Dialog Script.VQX", "Levels/Dialog Script.VQX");
    LoadGameSoundBank();
    LoadDamageTypeList();
    ASSERT_GT(LoadProcessTypes(), 0);
    const char* models[] = {"!Unknown Model", "Crate", "Marker", "Remote Mine"};
    GetModelTable().SetEntries(models, 4);
    ASSERT_GT(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 0);
    // The cursors a game definition names by default.
    const char* cursorNames[] = {"!None"};
    GetGameCursorTable().SetEntries(cursorNames, 1);
    GetNamedListRegistry().Add("Mouse Cursors", &GetGameCursorTable(), 0);
    // The pictures a charged item's panel names for its switch.
    const char* frames[] = {"!None", "Info Bar/Charged/Off", "Info Bar/Charged/On"};
    GetInterfaceFrameTable().SetEntries(frames, 3);
  }

  void TearDown() override
  {
    GetInventoryDefinitionTable().Clear();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }
};

TEST_F(ProjectItemDefinitionsTest, EveryDefinitionLoadsWithItsIconAndItsItem)
{
  ASSERT_EQ(LoadInventoryTypeList(), 3);
  ASSERT_GE(LoadInventoryDefinitions(), 4);
  CObjectFileTable& table = GetInventoryDefinitionTable();
  EXPECT_STREQ(table.GetName(0), "!None");
  for (int index = 0; index < table.GetEntryCount(); ++index) {
    const std::string name = table.GetName(index);
    const auto* definition = dynamic_cast<CInventoryItemDefinition*>(table.GetEntry(index));
    ASSERT_NE(definition, nullptr) << name;
    EXPECT_STREQ(GetInventoryIconTable().GetName(definition->GetIconImage()), name.c_str());
    EXPECT_NE(GetInventoryIconTable().GetFrame(definition->GetIconImage()), nullptr) << name;
  }
  const struct {
    const char* definition;
    const char* itemClass;
  } kinds[] = {{"Blaster", "COrvaneEnergyWeaponInventoryItem"},
               {"Wrench", "COrvaneHandWeaponInventoryItem"},
               {"Grenade", "COrvaneProjectileWeaponInventoryItem"},
               {"Medkit", "COrvaneCountInventoryItem"},
               {"Shield", "COrvaneChargeInventoryItem"},
               {"Psyche Displacer", "COrvanePsycheDisplacementInventoryItem"},
               {"Remote Mine", "COrvaneRemoteMineInventoryItem"},
               {"Psyche Displacement Controller", "COrvanePsycheControllerInventoryItem"},
               {"Guard Rifle", "COrvaneEnergyWeaponInventoryItem"}};
  for (const auto& kind : kinds) {
    const auto* definition = dynamic_cast<COrvaneInventoryItemDefinition*>(table.GetEntry(table.Find(kind.definition)));
    ASSERT_NE(definition, nullptr) << kind.definition;
    ASSERT_NE(definition->GetDefaultInventoryItem(), nullptr) << kind.definition;
    EXPECT_STREQ(definition->GetDefaultInventoryItem()->GetClassInfo()->GetClassName(), kind.itemClass);
  }
}

// The remote mine's discharge places a part of its model, and the Detonate
// button sets off only parts that can be destroyed: the placed mine must be
// one, with hit points to lose.
TEST_F(ProjectItemDefinitionsTest, TheRemoteMineItPlacesCanBeSetOff)
{
  CScreenDepthScope screen{16};
  const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
  std::filesystem::create_directories("Models");
  // The mine's model and the explosion it names.
  for (const char* model : {"Remote Mine", "Blast"}) {
    std::filesystem::copy(data / "Models" / model, std::filesystem::path("Models") / model,
                          std::filesystem::copy_options::recursive);
  }
  const char* models[] = {"!Unknown Model", "Blast", "Crate", "Marker", "Remote Mine"};
  GetModelTable().SetEntries(models, 5);
  ASSERT_EQ(LoadInventoryTypeList(), 3);
  ASSERT_GE(LoadInventoryDefinitions(), 4);
  CObjectFileTable& table = GetInventoryDefinitionTable();
  const auto* definition = dynamic_cast<COrvaneInventoryItemDefinition*>(table.GetEntry(table.Find("Remote Mine")));
  ASSERT_NE(definition, nullptr);
  const auto* discharge = dynamic_cast<CExecuteActionWeaponAction*>(definition->GetDischargeAction());
  ASSERT_NE(discharge, nullptr);
  const auto* drop = dynamic_cast<CDropItemAction*>(discharge->GetAction());
  ASSERT_NE(drop, nullptr);
  EXPECT_STREQ(drop->GetNewName(), "Remote Mine");

  // What the drop makes of the model (a plain part when the model names no
  // entity of its own).
  CLayerPart* placed = CreateEntityFromModel(drop->GetModel(), CEntityBase::GetStaticClassInfo(), nullptr);
  ASSERT_NE(placed, nullptr);
  const auto* mine = dynamic_cast<CEntityDestructable*>(placed);
  EXPECT_NE(mine, nullptr);
  if (mine != nullptr) {
    EXPECT_GT(mine->GetMaxHitPoints(), 0.0f);
  }
  delete placed;
}

} // namespace
