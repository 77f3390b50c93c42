// Items lying on the map: taking one (deleted, or hidden until it comes
// back), the three respawn modes on the game clock, the "Can Only Have One"
// rule and who may take an item.

#include "ai/devices/PickupAI.h"

#include "kit/graphics/ModelTestSupport.h"

#include "kit/entities/KitModels.h"
#include "kit/world/KitGame.h"
#include "kit/world/KitLayer.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityCharacter.h"
#include "graphics/Polygon2D.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/CategoryList.h"
#include "kernel/PlayerViewTable.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
constexpr std::uint32_t kPresent = LayerPartVisible | LayerPartCollideable;

class PickupAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    kPlayer = CategoryBit("Player");
    kEnemy = CategoryBit("Enemy");
    ASSERT_TRUE(Kit::WriteModelOne("Guard", {{"Idle", 1}}, "-3, -3, 3, -3, 3, 3, -3, 3"));
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Medkit.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Visor.txt",
              "CInventoryItemDefinition\r\n{\r\n\tCan Only Have One=1\r\n}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
    medkit = GetInventoryDefinitionList()->Find("Medkit");
    visor = GetInventoryDefinitionList()->Find("Visor");
    for (int definition : {medkit, visor}) {
      Definition(definition)->SetDefaultInventoryItem(MakeItem(definition));
    }
    game.GetPlayerViewTable()->AddPlayer(0);
    layer = new CKitLayer();
    game.AddLayer(layer);
    game.SetPlayerLayer(layer, -1);
    ASSERT_EQ(GetLayerGame(), &game);
  }

  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    GetInventoryDefinitionTable().DeleteObjects();
    ModelTest::ModelFiles::TearDown();
  }

  static std::uint32_t CategoryBit(const char* name)
  {
    int index = GetCategoryList().Find(name);
    if (index < 0) {
      index = GetCategoryList().Add(name, nullptr);
    }
    return 1u << index;
  }

  static CInventoryItemDefinition* Definition(int index)
  {
    return dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(index));
  }

  static CInventoryItem* MakeItem(int definition)
  {
    auto* item = new CInventoryItem;
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    return item;
  }

  CEntityCharacter* AddCharacter(const char* name, std::uint32_t categories)
  {
    auto* character = new CEntityCharacter();
    character->ResetProperties();
    character->SetName(name);
    character->SetModel(1);
    character->SetPosition(300.0f, 100.0f);
    character->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | categories);
    EXPECT_TRUE(layer->CLayer::AddPart(character));
    return character;
  }

  // A pickup of the definition's default item at (100, 100); with a respawn
  // override when the mode is given.
  CLayerPart* AddPickup(int definition, int mode = -1, float delay = 15.0f)
  {
    CLayerPart* part = layer->AddPart("Pickup", 100.0f, 100.0f);
    if (mode >= 0) {
      override = new COverridePickupAI;
      override->ResetProperties();
      override->SetRespawnMode(mode);
      override->SetRespawnDelay(delay);
      part->AddAI(override);
    }
    pickup = new CPickupAI;
    pickup->ResetProperties();
    pickup->SetNormalItem(definition);
    pickup->SetWhoCanPickUp(kPlayer);
    part->AddAI(pickup);
    return part;
  }

  void WalkThrough(CLayerPart* part, CLayerPart* character)
  {
    if (pickup->AllowCollision(part, character, nullptr)) {
      pickup->OnCollide(part, character, SFloatPair{100.0f, 100.0f}, SFloatPair{0.0f, 1.0f}, 1.0f);
    }
  }

  void UpdateAt(CLayerPart* part, double time)
  {
    game.SetGameTime(time);
    pickup->Update(part, 0.5f);
  }

  int CountPickups()
  {
    CObjectPointerList found;
    layer->QueryParts(found, nullptr, ShapeKindShape, 0, 0, 0);
    int count = 0;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      auto* part = found.GetPartAs<CLayerPart>(i);
      count += part->FindAI(CPickupAI::GetStaticClassInfo(), false) != nullptr ? 1 : 0;
    }
    return count;
  }

  CKitGame game;
  CKitLayer* layer = nullptr;
  CPickupAI* pickup = nullptr;
  COverridePickupAI* override = nullptr;
  std::uint32_t kPlayer = 0;
  std::uint32_t kEnemy = 0;
  int medkit = -1;
  int visor = -1;
};

TEST_F(PickupAITest, ByDefaultPlayersTakeNoneOfTheDefinitionsItems)
{
  CPickupAI fresh;
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetWhoCanPickUp(), kPlayer);
  EXPECT_EQ(fresh.GetNormalItem(), GetInventoryDefinitionList()->Find("!None"));

  // "!None" need not be the first entry, nor there at all; nor "Player".
  WriteFile("Inventory/Item Definitions/!Aardvark.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
  ASSERT_EQ(LoadInventoryDefinitions(), 4);
  ASSERT_EQ(GetInventoryDefinitionList()->Find("!None"), 1);
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetNormalItem(), 1);
  GetInventoryDefinitionTable().DeleteObjects();
  GetCategoryList().Clear();
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetNormalItem(), 0);
  EXPECT_EQ(fresh.GetWhoCanPickUp(), 0u);
}

TEST_F(PickupAITest, APlayerTakesACopyOfTheDefaultItemAndThePickupGoes)
{
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  CLayerPart* part = AddPickup(medkit);
  EXPECT_NE(part->GetFlags() & LayerPartTriesToCollide, 0u);
  EXPECT_TRUE(pickup->LetPassThrough(part, player, nullptr));
  EXPECT_EQ(pickup->GetItemToGive(part), Definition(medkit)->GetDefaultInventoryItem());

  WalkThrough(part, player);
  EXPECT_NE(part->GetFlags() & LayerPartMarkedForDeletion, 0u);
  ASSERT_EQ(player->GetInventory()->GetItemCount(), 1u);
  EXPECT_EQ(player->GetInventory()->GetItem(0)->GetDefinitionIndex(), medkit);
  EXPECT_NE(player->GetInventory()->GetItem(0), Definition(medkit)->GetDefaultInventoryItem());
}

TEST_F(PickupAITest, TheItemComesFromTheOverrideThenTheNormalItemThenTheSpecialItem)
{
  CLayerPart* part = AddPickup(0, PickupRespawnDelayAfterPickup);
  EXPECT_EQ(pickup->GetItemToGive(part), nullptr) << "\"!None\" and no special item";
  pickup->SetSpecialItem(MakeItem(visor));
  EXPECT_EQ(pickup->GetItemToGive(part), pickup->GetSpecialItem());
  pickup->SetNormalItem(medkit);
  EXPECT_EQ(pickup->GetItemToGive(part), Definition(medkit)->GetDefaultInventoryItem());
  override->SetItem(MakeItem(visor));
  EXPECT_EQ(pickup->GetItemToGive(part), override->GetItem());
}

TEST_F(PickupAITest, WithoutAnItemContactsAreIgnored)
{
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  CLayerPart* part = AddPickup(0);
  EXPECT_TRUE(pickup->AllowCollision(part, player, nullptr));
  EXPECT_FALSE(pickup->AllowCollision(part, nullptr, nullptr));
  WalkThrough(part, player);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), kPresent);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 0u);
}

TEST_F(PickupAITest, OnlyContactsPassingThroughCount)
{
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  CLayerPart* part = AddPickup(medkit);
  pickup->OnCollide(part, player, SFloatPair{100.0f, 100.0f}, SFloatPair{0.0f, 1.0f}, 0.0f);
  EXPECT_EQ(part->GetFlags() & LayerPartMarkedForDeletion, 0u);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 0u);
}

TEST_F(PickupAITest, AnEnemyPassesThroughWithoutEffect)
{
  CEntityCharacter* enemy = AddCharacter("Enemy", kEnemy);
  CLayerPart* part = AddPickup(medkit);
  EXPECT_TRUE(pickup->AllowCollision(part, enemy, nullptr));
  WalkThrough(part, enemy);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), kPresent);
  EXPECT_EQ(enemy->GetInventory()->GetItemCount(), 0u);
}

TEST_F(PickupAITest, ASecondCanOnlyHaveOneItemIsLeftLying)
{
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  player->GetInventory()->AddItem(MakeItem(visor));
  CLayerPart* part = AddPickup(visor);
  EXPECT_FALSE(pickup->AllowCollision(part, player, nullptr));
  WalkThrough(part, player);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), kPresent);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 1u);

  // The item's own rule says the same; a plain item may be had twice.
  const CInventoryItem* visorItem = Definition(visor)->GetDefaultInventoryItem();
  EXPECT_FALSE(visorItem->CanBeAddedTo(player));
  visorItem->AddTo(nullptr, player);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 1u);
  player->GetInventory()->AddItem(MakeItem(medkit));
  EXPECT_TRUE(Definition(medkit)->GetDefaultInventoryItem()->CanBeAddedTo(player));
  EXPECT_EQ(player->GetInventory()->IndexOfSameDefinition(visorItem), 0);
  EXPECT_EQ(player->GetInventory()->IndexOfSameDefinition(nullptr), -1);
  EXPECT_FALSE(visorItem->CanBeAddedTo(layer->AddPart("Crate", 0.0f, 0.0f))) << "no inventory";
}

TEST_F(PickupAITest, RespawnDelayAfterPickupBringsItBackAfterTenSeconds)
{
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  CLayerPart* part = AddPickup(medkit, PickupRespawnDelayAfterPickup, 10.0f);
  game.SetGameTime(0.0);
  pickup->Begin(part);
  for (double t = 0.5; t <= 1.0; t += 0.5) {
    UpdateAt(part, t);
    EXPECT_FLOAT_EQ(override->GetTimeUntilNextRespawn(), 10.0f) << "present at " << t;
  }
  WalkThrough(part, player);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), 0u) << "gone, not deleted";
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 1u);
  for (double t = 1.5; t <= 11.0; t += 0.5) {
    UpdateAt(part, t);
    EXPECT_EQ(part->GetFlags() & kPresent, 0u) << "still gone at " << t;
  }
  UpdateAt(part, 11.5);
  EXPECT_EQ(part->GetFlags() & kPresent, kPresent);
  EXPECT_FLOAT_EQ(override->GetTimeUntilNextRespawn(), 10.0f);
}

TEST_F(PickupAITest, RespawnRegularlyIfGoneComesBackAtTheNextGridPoint)
{
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  CLayerPart* part = AddPickup(medkit, PickupRespawnRegularlyIfGone, 60.0f);
  game.SetGameTime(0.0);
  pickup->Begin(part);
  EXPECT_GE(override->GetTimeOffset(), 0.0f);
  EXPECT_LT(override->GetTimeOffset(), 60.0f);
  override->SetTimeOffset(15.0f);
  for (int t = 1; t <= 70; ++t) {
    UpdateAt(part, t);
  }
  EXPECT_FLOAT_EQ(override->GetTimeUntilNextRespawn(), 5.0f) << "to the grid point 75";
  WalkThrough(part, player);
  for (int t = 71; t <= 75; ++t) {
    UpdateAt(part, t);
    EXPECT_EQ(part->GetFlags() & kPresent, 0u) << "still gone at " << t;
  }
  UpdateAt(part, 76.0);
  EXPECT_EQ(part->GetFlags() & kPresent, kPresent);
  EXPECT_FLOAT_EQ(override->GetTimeUntilNextRespawn(), 59.0f) << "to the grid point 135";
}

TEST_F(PickupAITest, AccumulatingDropsACopyAtEveryGridPointPassed)
{
  CLayerPart* part = AddPickup(medkit, PickupRespawnRegularlyAccumulate, 30.0f);
  game.SetGameTime(0.0);
  pickup->Begin(part);
  override->SetTimeOffset(0.0f);
  UpdateAt(part, 95.0);
  EXPECT_FLOAT_EQ(override->GetTimeUntilNextRespawn(), 25.0f);
  EXPECT_DOUBLE_EQ(override->GetLastSimulationTime(), 95.0);

  CObjectPointerList found;
  layer->QueryParts(found, nullptr, ShapeKindShape, 0, 0, 0);
  SFloatPair centre{};
  part->GetCenter(centre);
  const float limit = 1.5f * part->GetShape()->GetMeanRadius();
  int copies = 0;
  for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
    auto* copy = found.GetPartAs<CLayerPart>(i);
    if (copy == part || copy->FindAI(CPickupAI::GetStaticClassInfo(), false) == nullptr) {
      continue;
    }
    ++copies;
    SFloatPair at{};
    copy->GetCenter(at);
    EXPECT_LT(std::hypot(at.x - centre.x, at.y - centre.y), limit);
    EXPECT_EQ(CPickupAI::FindOverride(copy), nullptr) << "an override without an item is dropped";
    EXPECT_EQ(copy->GetFlags() & kPresent, kPresent);
  }
  EXPECT_EQ(copies, 3);

  // Once the original is taken, the next grid point brings it back instead.
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  WalkThrough(part, player);
  UpdateAt(part, 110.0);
  EXPECT_EQ(part->GetFlags() & kPresent, 0u);
  UpdateAt(part, 121.0);
  EXPECT_EQ(part->GetFlags() & kPresent, kPresent);
  EXPECT_EQ(CountPickups(), 4);
}

TEST_F(PickupAITest, CopiesKeepAnOverrideItemButNeverRespawn)
{
  CLayerPart* part = AddPickup(medkit, PickupRespawnRegularlyAccumulate, 30.0f);
  override->SetItem(MakeItem(visor));
  pickup->Begin(part);
  override->SetTimeOffset(0.0f);
  UpdateAt(part, 31.0);
  ASSERT_EQ(CountPickups(), 2);
  CObjectPointerList found;
  layer->QueryParts(found, nullptr, ShapeKindShape, 0, 0, 0);
  for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
    auto* copy = found.GetPartAs<CLayerPart>(i);
    if (copy != part && copy->FindAI(CPickupAI::GetStaticClassInfo(), false) != nullptr) {
      COverridePickupAI* kept = CPickupAI::FindOverride(copy);
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->GetRespawnMode(), PickupDontRespawn);
      EXPECT_EQ(kept->GetItem()->GetDefinitionIndex(), visor);
    }
  }
}

TEST_F(PickupAITest, ALongPauseDropsABoundedNumberOfCopies)
{
  CLayerPart* part = AddPickup(medkit, PickupRespawnRegularlyAccumulate, 1.0f);
  pickup->Begin(part);
  override->SetTimeOffset(0.0f);
  UpdateAt(part, 1000.5);
  EXPECT_EQ(CountPickups(), 1 + CPickupAI::kMaxCopiesPerUpdate);
}

TEST_F(PickupAITest, ARespawnDelayBelowTheRangeCountsAsTheLeast)
{
  AddPickup(medkit, PickupRespawnDelayAfterPickup);
  override->SetPropertyFromText("Respawn Delay", "0", nullptr);
  override->SetTimeOffset(0.0f);
  EXPECT_FLOAT_EQ(override->GetRespawnDelay(), 0.01f);
  EXPECT_EQ(override->GridIndex(1.005), 100);
}

TEST_F(PickupAITest, DontRespawnLeavesTheClockAloneAndDeletesOnPickup)
{
  CEntityCharacter* player = AddCharacter("Player", kPlayer);
  CLayerPart* part = AddPickup(medkit, PickupDontRespawn);
  game.SetGameTime(3.0);
  pickup->Begin(part);
  UpdateAt(part, 9.0);
  EXPECT_DOUBLE_EQ(override->GetLastSimulationTime(), 3.0);
  WalkThrough(part, player);
  EXPECT_NE(part->GetFlags() & LayerPartMarkedForDeletion, 0u);
}
TEST_F(PickupAITest, ALegacyItemKeyNamesTheItemsDefinition)
{
  CPickupAI written;
  written.ResetProperties();
  written.SetSpecialItem(MakeItem(medkit));
  std::string text = ObjectToText(&written);
  const std::size_t key = text.find("Special Item");
  ASSERT_NE(key, std::string::npos) << text;
  text.replace(key, 12, "Inventory Item");

  CPickupAI read;
  read.ResetProperties();
  ObjectFromText(&read, text);
  EXPECT_EQ(read.GetNormalItem(), medkit);
  EXPECT_EQ(read.GetSpecialItem(), nullptr);
}
} // namespace
