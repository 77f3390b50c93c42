// A walk down the lane of the project's own map "Armory"
// (tools/make_armory.py), headless: the walker "Trooper" picks up the
// project's items, cycles its "Primary" weapons, gives its key card up at
// the lock and sets a beacon down in front of itself at the depot.

#include "core/ObjectPointerList.h"
#include "entities/EntityCharacter.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "kernel/DefinitionLists.h"
#include "kernel/Layer.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/kernel/ProjectMapScene.h"
#include "kit/world/KitGame.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kStep = 0.1f;
constexpr float kLaneY = 240.0f;

class ArmoryMapWalk : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // The items' definitions name their sounds, damage types and types.
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Sounds", "Damage Types"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    // The project's weapons are of the game's kind, whose info panels live
    // above this folder: here the blaster and the wrench are the engine's
    // items of the same names and types.
    std::filesystem::copy(data / "Inventory", "Inventory", std::filesystem::copy_options::recursive);
    for (const char* weapon : {"Blaster", "Wrench"}) {
      WriteFile(std::string("Inventory/Item Definitions/") + weapon + ".txt",
                std::string("CInventoryItemDefinition\r\n{\r\n\tInventory Type=Primary\r\n\tIcon Image=") + weapon +
                    "\r\n}\r\n");
    }
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    ASSERT_GT(LoadDamageTypeList(), 0);
    ASSERT_GT(LoadInventoryTypeList(), 0);
    ASSERT_GT(LoadInventoryDefinitions(), 0);
    m_map.SetGameContext(&m_game);
    m_map.Load("Armory.qop", {"Trooper"});
  }

  void TearDown() override
  {
    m_map.Unload();
    GetSoundBank().Clear();
    CFileTest::TearDown();
  }

  static int Definition(const char* name) { return GetInventoryDefinitionTable().Find(name); }

  // An item of the definition as a pickup holds it; counted with a quantity.
  static std::unique_ptr<CInventoryItem> LyingItem(const char* definition, int quantity)
  {
    std::unique_ptr<CInventoryItem> item(quantity < 0 ? new CInventoryItem() : new CCountInventoryItem());
    item->ResetProperties();
    item->SetDefinitionIndex(Definition(definition));
    if (quantity >= 0) {
      item->SetQuantity(quantity);
    }
    return item;
  }

  // One step of the game: the clock, then every part's update.
  void Step(const std::vector<CLayerPart*>& parts)
  {
    m_game.AdvanceGameTime(kStep);
    for (CLayerPart* part : parts) {
      part->Update(kStep);
    }
  }

  TProjectMapScene<> m_map;
  CKitGame m_game;
};

TEST_F(ArmoryMapWalk, PicksUpCyclesItsWeaponsUsesItsKeyCardAndDropsABeacon)
{
  auto* trooper = dynamic_cast<CEntityCharacter*>(m_map.FindNamed("Trooper"));
  CLayerPart* lock = m_map.FindNamed("Lock");
  CLayerPart* depot = m_map.FindNamed("Depot");
  ASSERT_NE(trooper, nullptr);
  ASSERT_NE(lock, nullptr);
  ASSERT_NE(depot, nullptr);
  const std::vector<CLayerPart*> parts{trooper, lock, depot};
  CInventory& inventory = trooper->GetInventoryObject();

  struct SPickup {
    const char* definition;
    int quantity;
  };
  const SPickup pickups[] = {{"Blaster", -1}, {"Wrench", -1}, {"Key Card", -1}, {"Beacon", 2}};
  for (const SPickup& pickup : pickups) {
    SCOPED_TRACE(pickup.definition);
    const std::unique_ptr<CInventoryItem> lying = LyingItem(pickup.definition, pickup.quantity);
    ASSERT_TRUE(lying->CanBeAddedTo(trooper));
    lying->AddTo(nullptr, trooper);
    EXPECT_NE(inventory.FindIndexByDefinition(Definition(pickup.definition)), -1);
  }
  ASSERT_EQ(inventory.GetItemCount(), 4u);

  // Two weapons of the "Primary" type: each cycle moves the focus to the
  // other once the inventory's next update has run.
  const int primary = FindInventoryType("Primary");
  ASSERT_EQ(inventory.CountOfType(primary), 2);
  const int blaster = inventory.FindIndexByDefinition(Definition("Blaster"));
  const int wrench = inventory.FindIndexByDefinition(Definition("Wrench"));
  const int first = inventory.GetFocusIndex(primary);
  ASSERT_TRUE(first == blaster || first == wrench);
  for (const int expected : {first == blaster ? wrench : blaster, first}) {
    ASSERT_TRUE(inventory.CycleFocus(primary, 0.0f));
    Step(parts);
    EXPECT_EQ(inventory.GetFocusIndex(primary), expected);
  }

  // East along the lane through the lock and the depot.
  for (float x = 64.0f; x <= 560.0f; x += 4.0f) {
    trooper->MoveCenterTo(x, kLaneY);
    Step(parts);
  }
  EXPECT_EQ(inventory.FindIndexByDefinition(Definition("Key Card")), -1) << "the lock took it";
  EXPECT_EQ(inventory.CountQuantity(Definition("Beacon")), 1) << "one of two set down";
  EXPECT_EQ(inventory.CountOfType(primary), 2) << "the weapons stay";
  CLayerPart* beacon = m_map.FindNamed("Beacon 1");
  ASSERT_NE(beacon, nullptr);
  SFloatPair at;
  beacon->GetCenter(at);
  EXPECT_NEAR(at.y, kLaneY, 1.0f);
  // Set down 24 pixels east of where the walker entered the depot.
  EXPECT_GE(at.x, 416.0f - 6.0f + 24.0f - 1.0f);
  EXPECT_LE(at.x, 480.0f + 24.0f);
}

} // namespace
