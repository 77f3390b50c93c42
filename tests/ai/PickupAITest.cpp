// Items lying on the map: taking one (deleted, or hidden until it comes
// back), the three respawn modes on the game clock, the "Can Only Have One"
// rule and who may take an item.

#include "ai/devices/PickupAI.h"

#include "kit/graphics/ModelTestSupport.h"

#include "kit/entities/KitModels.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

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
// Tests compare flags with this mask as a pair: an item lying on the map has both bits set, a
// taken one waiting to respawn has neither. Adding LayerPartMarkedForDeletion to the mask also
// tells a hidden part from one that is about to go.
constexpr std::uint32_t kPresent = LayerPartVisible | LayerPartCollideable;

// Sets up a game with one layer and three item definitions, then drives a single pickup by hand.
// Begin, UpdateAt and WalkThrough stand in for the game loop and its collision pass, so a test
// decides exactly when the clock moves and when a contact happens.
class PickupAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    m_playerCategory = CategoryBit("Player");
    m_enemyCategory = CategoryBit("Enemy");
    ASSERT_TRUE(Kit::WriteModelOne("Guard", {{"Idle", 1}}, "-3, -3, 3, -3, 3, 3, -3, 3"));
    // Definitions are indexed in name order and "!" sorts before letters, so "!None" becomes entry
    // 0. Tests rely on this when they pass 0 to AddPickup for a pickup without an item.
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Medkit.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Visor.txt",
              "CInventoryItemDefinition\r\n{\r\n\tCan Only Have One=1\r\n}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
    m_medkit = GetInventoryDefinitionList()->Find("Medkit");
    m_visor = GetInventoryDefinitionList()->Find("Visor");
    // "!None" is left out on purpose: with no default item, a pickup set to entry 0 has nothing to
    // give unless a special item or an override supplies it.
    for (int definition : {m_medkit, m_visor}) {
      Definition(definition)->SetDefaultInventoryItem(MakeItem(definition));
    }
    m_game.GetPlayerViewTable()->AddPlayer(0);
    m_layer = new CKitLayer();
    m_game.AddLayer(m_layer);
    m_game.SetPlayerLayer(m_layer, -1);
    // UpdateAt sets the clock on m_game, so code that looks up the running game globally has to
    // find this same object.
    ASSERT_EQ(GetLayerGame(), &m_game);
  }

  void TearDown() override
  {
    // Both tables are reached through global accessors and outlive the fixture, so they are
    // emptied here to keep this test's models and definitions out of the next one.
    GetModelTable().SetEntries(nullptr, 0);
    GetInventoryDefinitionTable().DeleteObjects();
    ModelTest::ModelFiles::TearDown();
  }

  // Turns a category name into its flag bit, for example index 3 into 8. A missing name is added
  // first, which keeps the fixture working after a test has cleared the global category list;
  // without that, Find's negative result would be used as a shift count.
  static std::uint32_t CategoryBit(const char* name)
  {
    int index = GetCategoryList().Find(name);
    if (index < 0) {
      index = GetCategoryList().AddName(name);
    }
    return 1u << index;
  }

  // Gives null for an entry of another class, and callers dereference the result unchecked, so
  // pass only an index that Find has returned.
  static CInventoryItemDefinition* Definition(int index)
  {
    return dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(index));
  }

  // The new item belongs to nobody yet; each caller hands it straight to a definition, an
  // inventory, a pickup or an override.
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
    // This is 200 units from where AddPickup puts its part, so the two don't touch by position;
    // contacts come only from WalkThrough or a direct OnCollide call.
    character->SetPosition(300.0f, 100.0f);
    character->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | categories);
    // The qualified call selects the overload taking a finished part, not the one AddPickup uses,
    // which builds a part from a name and a position.
    EXPECT_TRUE(m_layer->CLayer::AddPart(character));
    return character;
  }

  // A pickup of the definition's default item at (100, 100); with a respawn
  // override when the mode is given.
  CLayerPart* AddPickup(int definition, int mode = -1, float delay = 15.0f)
  {
    CLayerPart* part = m_layer->AddPart("Pickup", 100.0f, 100.0f);
    // The default mode of -1 adds no override at all, which differs from PickupDontRespawn, where
    // an override is present. In the first case m_override keeps its old value, null in a fresh
    // test.
    if (mode >= 0) {
      m_override = new COverridePickupAI;
      m_override->ResetProperties();
      m_override->SetRespawnMode(mode);
      m_override->SetRespawnDelay(delay);
      part->AddAI(m_override);
    }
    m_pickup = new CPickupAI;
    m_pickup->ResetProperties();
    m_pickup->SetNormalItem(definition);
    m_pickup->SetWhoCanPickUp(m_playerCategory);
    part->AddAI(m_pickup);
    return part;
  }

  // Plays one contact in two stages: AllowCollision may refuse it, and only then is OnCollide
  // reached. The final 1.0f makes it count as passing through; OnlyContactsPassingThroughCount
  // sends 0.0f and nothing is taken.
  void WalkThrough(CLayerPart* part, CLayerPart* character)
  {
    if (m_pickup->AllowCollision(part, character, nullptr)) {
      m_pickup->OnCollide(part, character, SFloatPair{100.0f, 100.0f}, SFloatPair{0.0f, 1.0f}, 1.0f);
    }
  }

  // The step stays 0.5 however far the clock jumps, so respawns have to follow the game time. One
  // call can therefore cover a long pause.
  void UpdateAt(CLayerPart* part, double time)
  {
    m_game.SetGameTime(time);
    m_pickup->Update(part, 0.5f);
  }

  // Counts the original together with its copies, so three dropped copies give 4. Characters and
  // other parts in the query result are skipped because they carry no CPickupAI.
  int CountPickups()
  {
    CObjectPointerList found;
    m_layer->QueryParts(found, nullptr, ShapeKindShape, 0, 0, 0);
    int count = 0;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      auto* part = found.GetPartAs<CLayerPart>(i);
      count += part->FindAI(CPickupAI::GetStaticClassInfo(), false) != nullptr ? 1 : 0;
    }
    return count;
  }

  CKitGame m_game;
  CKitLayer* m_layer = nullptr;
  // This and m_override point at the objects made by the latest AddPickup call, so a second call
  // in the same test redirects UpdateAt and WalkThrough to the new pickup.
  CPickupAI* m_pickup = nullptr;
  COverridePickupAI* m_override = nullptr;
  std::uint32_t m_playerCategory = 0;
  std::uint32_t m_enemyCategory = 0;
  int m_medkit = -1;
  int m_visor = -1;
};

TEST_F(PickupAITest, ByDefaultPlayersTakeNoneOfTheDefinitionsItems)
{
  CPickupAI fresh;
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetWhoCanPickUp(), m_playerCategory);
  EXPECT_EQ(fresh.GetNormalItem(), GetInventoryDefinitionList()->Find("!None"));

  // "!None" need not be the first entry, nor there at all; nor "Player".
  WriteFile("Inventory/Item Definitions/!Aardvark.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
  // "!Aardvark" sorts ahead of "!None" and pushes it from 0 to 1, so a default that simply assumed
  // entry 0 would fail below.
  ASSERT_EQ(LoadInventoryDefinitions(), 4);
  ASSERT_EQ(GetInventoryDefinitionList()->Find("!None"), 1);
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetNormalItem(), 1);
  // With both lists empty the lookups find nothing, and the defaults must fall back to entry 0 and
  // an empty category mask instead of a negative index or a shifted one.
  GetInventoryDefinitionTable().DeleteObjects();
  GetCategoryList().Clear();
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetNormalItem(), 0);
  EXPECT_EQ(fresh.GetWhoCanPickUp(), 0u);
}

TEST_F(PickupAITest, APlayerTakesACopyOfTheDefaultItemAndThePickupGoes)
{
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  CLayerPart* part = AddPickup(m_medkit);
  EXPECT_NE(part->GetFlags() & LayerPartTriesToCollide, 0u);
  EXPECT_TRUE(m_pickup->LetPassThrough(part, player, nullptr));
  EXPECT_EQ(m_pickup->GetItemToGive(part), Definition(m_medkit)->GetDefaultInventoryItem());

  WalkThrough(part, player);
  EXPECT_NE(part->GetFlags() & LayerPartMarkedForDeletion, 0u);
  ASSERT_EQ(player->GetInventory()->GetItemCount(), 1u);
  EXPECT_EQ(player->GetInventory()->GetItem(0)->GetDefinitionIndex(), m_medkit);
  // Different pointers prove that the player got a copy; the definition's default item stays in
  // place for the next pickup.
  EXPECT_NE(player->GetInventory()->GetItem(0), Definition(m_medkit)->GetDefaultInventoryItem());
}

// The sources are filled from the lowest rank upwards and never cleared, so each check shows the
// newly set one winning over those already there.
TEST_F(PickupAITest, TheItemComesFromTheOverrideThenTheNormalItemThenTheSpecialItem)
{
  CLayerPart* part = AddPickup(0, PickupRespawnDelayAfterPickup);
  EXPECT_EQ(m_pickup->GetItemToGive(part), nullptr) << "\"!None\" and no special item";
  m_pickup->SetSpecialItem(MakeItem(m_visor));
  EXPECT_EQ(m_pickup->GetItemToGive(part), m_pickup->GetSpecialItem());
  m_pickup->SetNormalItem(m_medkit);
  EXPECT_EQ(m_pickup->GetItemToGive(part), Definition(m_medkit)->GetDefaultInventoryItem());
  m_override->SetItem(MakeItem(m_visor));
  EXPECT_EQ(m_pickup->GetItemToGive(part), m_override->GetItem());
}

TEST_F(PickupAITest, WithoutAnItemContactsAreIgnored)
{
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  CLayerPart* part = AddPickup(0);
  // Having nothing to give does not make the part solid: the contact is let through and simply has
  // no effect. Only a missing character is refused.
  EXPECT_TRUE(m_pickup->AllowCollision(part, player, nullptr));
  EXPECT_FALSE(m_pickup->AllowCollision(part, nullptr, nullptr));
  WalkThrough(part, player);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), kPresent);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 0u);
}

TEST_F(PickupAITest, OnlyContactsPassingThroughCount)
{
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  CLayerPart* part = AddPickup(m_medkit);
  m_pickup->OnCollide(part, player, SFloatPair{100.0f, 100.0f}, SFloatPair{0.0f, 1.0f}, 0.0f);
  EXPECT_EQ(part->GetFlags() & LayerPartMarkedForDeletion, 0u);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 0u);
}

TEST_F(PickupAITest, AnEnemyPassesThroughWithoutEffect)
{
  CEntityCharacter* enemy = AddCharacter("Enemy", m_enemyCategory);
  CLayerPart* part = AddPickup(m_medkit);
  // The contact is allowed, so WalkThrough does reach OnCollide, and it is there that the category
  // check turns the enemy away. A second Visor, by contrast, is already refused by AllowCollision.
  EXPECT_TRUE(m_pickup->AllowCollision(part, enemy, nullptr));
  WalkThrough(part, enemy);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), kPresent);
  EXPECT_EQ(enemy->GetInventory()->GetItemCount(), 0u);
}

TEST_F(PickupAITest, ASecondCanOnlyHaveOneItemIsLeftLying)
{
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  player->GetInventory()->AddItem(MakeItem(m_visor));
  CLayerPart* part = AddPickup(m_visor);
  EXPECT_FALSE(m_pickup->AllowCollision(part, player, nullptr));
  WalkThrough(part, player);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), kPresent);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 1u);

  // The item's own rule says the same; a plain item may be had twice.
  const CInventoryItem* visorItem = Definition(m_visor)->GetDefaultInventoryItem();
  EXPECT_FALSE(visorItem->CanBeAddedTo(player));
  visorItem->AddTo(nullptr, player);
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 1u);
  player->GetInventory()->AddItem(MakeItem(m_medkit));
  EXPECT_TRUE(Definition(m_medkit)->GetDefaultInventoryItem()->CanBeAddedTo(player));
  // The Visor was added before the Medkit, so it sits at index 0; a null item matches nothing and
  // gives -1.
  EXPECT_EQ(player->GetInventory()->IndexOfSameDefinition(visorItem), 0);
  EXPECT_EQ(player->GetInventory()->IndexOfSameDefinition(nullptr), -1);
  EXPECT_FALSE(visorItem->CanBeAddedTo(m_layer->AddPart("Crate", 0.0f, 0.0f))) << "no inventory";
}

TEST_F(PickupAITest, RespawnDelayAfterPickupBringsItBackAfterTenSeconds)
{
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  CLayerPart* part = AddPickup(m_medkit, PickupRespawnDelayAfterPickup, 10.0f);
  // The clock is set before Begin because Begin records it as the last simulation time, from which
  // later updates measure.
  m_game.SetGameTime(0.0);
  m_pickup->Begin(part);
  // Steps of 0.5 are exact in binary, so this loop and the next really reach 1.0 and 11.0. While
  // the item is present the countdown stays at its full 10 seconds.
  for (double t = 0.5; t <= 1.0; t += 0.5) {
    UpdateAt(part, t);
    EXPECT_FLOAT_EQ(m_override->GetTimeUntilNextRespawn(), 10.0f) << "present at " << t;
  }
  WalkThrough(part, player);
  EXPECT_EQ(part->GetFlags() & (kPresent | LayerPartMarkedForDeletion), 0u) << "gone, not deleted";
  EXPECT_EQ(player->GetInventory()->GetItemCount(), 1u);
  // The item was taken at 1.0, so at 11.0 the ten seconds have just run out and it is still
  // hidden; the next update, at 11.5, brings it back.
  for (double t = 1.5; t <= 11.0; t += 0.5) {
    UpdateAt(part, t);
    EXPECT_EQ(part->GetFlags() & kPresent, 0u) << "still gone at " << t;
  }
  UpdateAt(part, 11.5);
  EXPECT_EQ(part->GetFlags() & kPresent, kPresent);
  EXPECT_FLOAT_EQ(m_override->GetTimeUntilNextRespawn(), 10.0f);
}

TEST_F(PickupAITest, RespawnRegularlyIfGoneComesBackAtTheNextGridPoint)
{
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  CLayerPart* part = AddPickup(m_medkit, PickupRespawnRegularlyIfGone, 60.0f);
  m_game.SetGameTime(0.0);
  m_pickup->Begin(part);
  EXPECT_GE(m_override->GetTimeOffset(), 0.0f);
  EXPECT_LT(m_override->GetTimeOffset(), 60.0f);
  // Begin picks an offset somewhere within the delay, so the test pins it afterwards. With 15 and
  // a delay of 60 the grid points are 15, 75 and 135, whatever the time of pickup.
  m_override->SetTimeOffset(15.0f);
  for (int t = 1; t <= 70; ++t) {
    UpdateAt(part, t);
  }
  EXPECT_FLOAT_EQ(m_override->GetTimeUntilNextRespawn(), 5.0f) << "to the grid point 75";
  WalkThrough(part, player);
  // An update exactly on grid point 75 does not bring the item back yet; the point has to be
  // passed, which happens at 76, leaving 135 - 76 = 59 seconds.
  for (int t = 71; t <= 75; ++t) {
    UpdateAt(part, t);
    EXPECT_EQ(part->GetFlags() & kPresent, 0u) << "still gone at " << t;
  }
  UpdateAt(part, 76.0);
  EXPECT_EQ(part->GetFlags() & kPresent, kPresent);
  EXPECT_FLOAT_EQ(m_override->GetTimeUntilNextRespawn(), 59.0f) << "to the grid point 135";
}

TEST_F(PickupAITest, AccumulatingDropsACopyAtEveryGridPointPassed)
{
  CLayerPart* part = AddPickup(m_medkit, PickupRespawnRegularlyAccumulate, 30.0f);
  m_game.SetGameTime(0.0);
  m_pickup->Begin(part);
  m_override->SetTimeOffset(0.0f);
  // One jump from 0 to 95 passes the grid points 30, 60 and 90, hence three copies, and leaves 120
  // - 95 = 25 seconds to the next.
  UpdateAt(part, 95.0);
  EXPECT_FLOAT_EQ(m_override->GetTimeUntilNextRespawn(), 25.0f);
  EXPECT_DOUBLE_EQ(m_override->GetLastSimulationTime(), 95.0);

  CObjectPointerList found;
  m_layer->QueryParts(found, nullptr, ShapeKindShape, 0, 0, 0);
  SFloatPair centre{};
  part->GetCenter(centre);
  // Copies are scattered round the original, and the allowed distance grows with the size of its
  // shape.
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
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  WalkThrough(part, player);
  UpdateAt(part, 110.0);
  EXPECT_EQ(part->GetFlags() & kPresent, 0u);
  UpdateAt(part, 121.0);
  EXPECT_EQ(part->GetFlags() & kPresent, kPresent);
  // Passing 120 restored the original and dropped no fourth copy, so the total is the original
  // plus the three from before.
  EXPECT_EQ(CountPickups(), 4);
}

TEST_F(PickupAITest, CopiesKeepAnOverrideItemButNeverRespawn)
{
  CLayerPart* part = AddPickup(m_medkit, PickupRespawnRegularlyAccumulate, 30.0f);
  m_override->SetItem(MakeItem(m_visor));
  m_pickup->Begin(part);
  m_override->SetTimeOffset(0.0f);
  // Only grid point 30 is passed, so exactly one copy joins the original.
  UpdateAt(part, 31.0);
  ASSERT_EQ(CountPickups(), 2);
  CObjectPointerList found;
  m_layer->QueryParts(found, nullptr, ShapeKindShape, 0, 0, 0);
  for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
    auto* copy = found.GetPartAs<CLayerPart>(i);
    if (copy != part && copy->FindAI(CPickupAI::GetStaticClassInfo(), false) != nullptr) {
      COverridePickupAI* kept = CPickupAI::FindOverride(copy);
      ASSERT_NE(kept, nullptr);
      // The copy needs its override to carry the Visor, but with the respawn mode switched off;
      // otherwise each copy would drop further copies.
      EXPECT_EQ(kept->GetRespawnMode(), PickupDontRespawn);
      EXPECT_EQ(kept->GetItem()->GetDefinitionIndex(), m_visor);
    }
  }
}

TEST_F(PickupAITest, ALongPauseDropsABoundedNumberOfCopies)
{
  CLayerPart* part = AddPickup(m_medkit, PickupRespawnRegularlyAccumulate, 1.0f);
  m_pickup->Begin(part);
  m_override->SetTimeOffset(0.0f);
  // A delay of 1 makes this jump pass about a thousand grid points, but a single update stops at
  // kMaxCopiesPerUpdate; the extra 1 is the original.
  UpdateAt(part, 1000.5);
  EXPECT_EQ(CountPickups(), 1 + CPickupAI::kMaxCopiesPerUpdate);
}

TEST_F(PickupAITest, ARespawnDelayBelowTheRangeCountsAsTheLeast)
{
  AddPickup(m_medkit, PickupRespawnDelayAfterPickup);
  m_override->SetPropertyFromText("Respawn Delay", "0", nullptr);
  m_override->SetTimeOffset(0.0f);
  EXPECT_FLOAT_EQ(m_override->GetRespawnDelay(), 0.01f);
  // With the delay raised to 0.01, 1.005 / 0.01 is 100.5, which lies in interval 100. The half
  // keeps rounding errors away from an interval's edge.
  EXPECT_EQ(m_override->GridIndex(1.005), 100);
}

TEST_F(PickupAITest, DontRespawnLeavesTheClockAloneAndDeletesOnPickup)
{
  CEntityCharacter* player = AddCharacter("Player", m_playerCategory);
  CLayerPart* part = AddPickup(m_medkit, PickupDontRespawn);
  m_game.SetGameTime(3.0);
  m_pickup->Begin(part);
  UpdateAt(part, 9.0);
  // In this mode Update leaves the recorded time at the 3.0 that Begin stored, although the clock
  // has moved on to 9.0.
  EXPECT_DOUBLE_EQ(m_override->GetLastSimulationTime(), 3.0);
  WalkThrough(part, player);
  EXPECT_NE(part->GetFlags() & LayerPartMarkedForDeletion, 0u);
}
TEST_F(PickupAITest, ALegacyItemKeyNamesTheItemsDefinition)
{
  CPickupAI written;
  written.ResetProperties();
  written.SetSpecialItem(MakeItem(m_medkit));
  std::string text = ObjectToText(&written);
  const std::size_t key = text.find("Special Item");
  ASSERT_NE(key, std::string::npos) << text;
  // 12 is the length of "Special Item"; the longer old key takes its place and the saved item
  // under it is left as it was.
  text.replace(key, 12, "Inventory Item");

  CPickupAI read;
  read.ResetProperties();
  ObjectFromText(&read, text);
  // Under the old key only the saved item's definition is used: it becomes the normal item, and no
  // special item is created.
  EXPECT_EQ(read.GetNormalItem(), m_medkit);
  EXPECT_EQ(read.GetSpecialItem(), nullptr);
}
} // namespace
