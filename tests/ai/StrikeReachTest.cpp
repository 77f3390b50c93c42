// The reach of a strike: the definitions' strike radius, the game item's
// strike reach (a quarter more while enhanced), the inventory's current item
// that the striking AIs use, the strike action's reach test and the item-drop
// AI's place among the go-to AIs.

#include "kit/core/FileTestSupport.h"

#include "ai/actions/DropItemAtTargetAction.h"
#include "ai/movement/DropItemAI.h"
#include "ai/movement/GotoPointAndDoActionAI.h"
#include "entities/EntityDestructable.h"
#include "entities/EntityWalking.h"
#include "entities/actions/StrikeTargetAction.h"
#include "entities/actions/orvane/OrvanePositionedAction.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "kernel/DefinitionLists.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Item definitions: 0 "Knife" (a game weapon of reach 60), 1 "Pebble" (a
// plain definition without a radius of its own).
constexpr int kKnife = 0;
// Both indices rest on the order in which the two files written by SetUp end up in the loaded
// list, so a further definition file could shift them.
constexpr int kPebble = 1;

// A target that only notes the damage it is dealt. The override does not call the base class, so a
// strike leaves the part otherwise as it was and the same target can be struck again under equal
// conditions.
class CStruckPart : public CEntityDestructable
{
public:
  void TakeDamage(float amount, int, CLayerPart*) override { hits.push_back(amount); }
  std::vector<float> hits;
};

// Gives each test a freshly loaded list of two definitions, one with a radius in its file and one
// without. Tests that need other content rewrite a file and load again.
class StrikeReach : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteFile("Inventory/Item Definitions/Knife.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tStrike Damage Radius=60\r\n\tWeapon Damage=30\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Pebble.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    // A fatal failure in SetUp keeps the test body from running, so no test looks up an index in a
    // list that did not load.
    ASSERT_EQ(LoadInventoryDefinitions(), 2);
  }

  // The caller owns the result and either deletes it or hands it to an inventory. T is chosen
  // apart from the definition's class, which lets a test pair a game item with a plain definition.
  // The index is set after ResetProperties so that the reset cannot undo it.
  template <class T> static T* NewItem(int definition)
  {
    auto* item = new T();
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    return item;
  }
};

TEST_F(StrikeReach, DefinitionsReadTheRadiusAndDefaultToTen)
{
  const CInventoryItem* knife = NewItem<CInventoryItem>(kKnife);
  const CInventoryItem* pebble = NewItem<CInventoryItem>(kPebble);
  ASSERT_NE(knife->GetDefinition(), nullptr);
  EXPECT_FLOAT_EQ(knife->GetDefinition()->GetStrikeDamageRadius(), 60.0f);
  EXPECT_FLOAT_EQ(pebble->GetDefinition()->GetStrikeDamageRadius(), 10.0f);
  delete knife;
  delete pebble;
}

// A hit is physical unless the definition says otherwise; damage types are
// content, and without a "Physical" one it is of none.
TEST_F(StrikeReach, TheStrikeDamageTypeDefaultsToPhysicalWhenTheListHasIt)
{
  CInventoryItemDefinition plain;
  plain.ResetProperties();
  EXPECT_EQ(plain.GetStrikeDamageType(), 0) << "no \"Physical\" damage type here";

  // Index 0 stands for no damage type, so the new name must get a higher one; otherwise the check
  // below could not tell the two cases apart.
  const int physical = GetDamageTypeList()->AddName("Physical");
  ASSERT_GT(physical, 0);
  // The default is looked up by name during the reset, so the same object has to be reset again to
  // pick up the type just added.
  plain.ResetProperties();
  EXPECT_EQ(plain.GetStrikeDamageType(), physical);
  // The definitions loaded by SetUp were built before the type existed, so they are loaded anew.
  // The count is 2 again, as the second load does not add to the first.
  WriteFile("Inventory/Item Definitions/Pebble.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
  ASSERT_EQ(LoadInventoryDefinitions(), 2);
  const CInventoryItem* pebble = NewItem<CInventoryItem>(kPebble);
  ASSERT_NE(pebble->GetDefinition(), nullptr);
  EXPECT_EQ(pebble->GetDefinition()->GetStrikeDamageType(), physical) << "a file without the key";
  delete pebble;
}

TEST_F(StrikeReach, TheGameItemReachesAQuarterFurtherWhileEnhancedAndNotAtAllWithoutAGameDefinition)
{
  std::unique_ptr<COrvaneInventoryItem> knife(NewItem<COrvaneInventoryItem>(kKnife));
  EXPECT_FLOAT_EQ(knife->GetStrikeRadius(), 60.0f);
  knife->SetEnhanceTime(nullptr, 5.0f);
  // A quarter more than the definition's 60: 60 * 1.25 = 75.
  EXPECT_FLOAT_EQ(knife->GetStrikeRadius(), 75.0f);
  std::unique_ptr<COrvaneInventoryItem> pebble(NewItem<COrvaneInventoryItem>(kPebble));
  // The plain definition has a radius of 10, yet the game item does not fall back on it: without a
  // game definition its reach is 0.
  EXPECT_FLOAT_EQ(pebble->GetStrikeRadius(), 0.0f);
}

TEST_F(StrikeReach, TheCurrentItemIsTheOneAddedLastAndFollowsRemovals)
{
  CInventory inventory;
  inventory.ResetProperties();
  EXPECT_EQ(inventory.GetCurrentIndex(), -1);
  // The inventory takes over the items, which is why nothing here deletes them.
  inventory.AddItem(NewItem<CInventoryItem>(kPebble));
  inventory.AddItem(NewItem<CInventoryItem>(kKnife));
  inventory.AddItem(NewItem<CInventoryItem>(kPebble));
  EXPECT_EQ(inventory.GetCurrentIndex(), 2);
  EXPECT_EQ(inventory.FindIndexByDefinition(kKnife), 1);
  // Pebble is held at 0 and at 2; the search gives the lowest index.
  EXPECT_EQ(inventory.FindIndexByDefinition(kPebble), 0);
  EXPECT_EQ(inventory.FindIndexByDefinition(7), -1);
  inventory.RemoveAt(0);
  // The current item is still the Pebble added last; it moved from 2 to 1 when the slot before it
  // closed up.
  EXPECT_EQ(inventory.GetCurrentIndex(), 1) << "an item before it went";
  inventory.RemoveAt(1);
  EXPECT_EQ(inventory.GetCurrentIndex(), 0) << "the current item itself went";
  inventory.RemoveAt(0);
  EXPECT_EQ(inventory.GetCurrentIndex(), -1) << "empty";
}

TEST_F(StrikeReach, TheStrikeActionHitsTheTargetOnlyWithinReach)
{
  std::unique_ptr<CEntityWalking> user(new CEntityWalking());
  user->ResetProperties();
  user->SetName("user");
  user->SetPosition(100.0f, 100.0f);
  user->GetInventoryObject().AddItem(NewItem<COrvaneHandWeaponInventoryItem>(kKnife));
  std::unique_ptr<CStruckPart> target(new CStruckPart());
  target->ResetProperties();
  target->SetName("target");
  user->SetCurrentTarget(target.get());
  CStrikeTargetAction strike;
  SFloatPair from;
  user->GetCenter(from);

  // A first, provisional place, used to measure how far the target's centre lies from its
  // position.
  target->SetPosition(from.x + 50.0f, from.y);
  SFloatPair at;
  target->GetCenter(at);
  const float offset = at.x - (from.x + 50.0f);
  // Takes the measured difference off both axes, so that the centre, not the position, lies
  // exactly 50 to the right of the user's centre and level with it.
  target->SetPosition(from.x + 50.0f - offset, from.y - (at.y - from.y));
  EXPECT_TRUE(strike.Execute(nullptr, nullptr, nullptr, user.get()));
  // The amount is the Knife's Weapon Damage, and 50 is within its reach of 60.
  EXPECT_EQ(target->hits, std::vector<float>{30.0f});

  // Same height, but 70 between the centres, which is past the reach of 60.
  target->SetPosition(from.x + 70.0f - offset, from.y - (at.y - from.y));
  EXPECT_FALSE(strike.Execute(nullptr, nullptr, nullptr, user.get()));
  EXPECT_EQ(target->hits.size(), 1u);

  // Without a weapon as the current item there is nothing to strike with.
  user->GetInventoryObject().AddItem(NewItem<CInventoryItem>(kPebble));
  // Back at the distance that was hit before, so only the change of current item can explain the
  // refusal.
  target->SetPosition(from.x + 50.0f - offset, from.y - (at.y - from.y));
  EXPECT_FALSE(strike.Execute(nullptr, nullptr, nullptr, user.get()));
  // The target is declared after the user and so destroyed first; the user must not keep pointing
  // at it.
  user->SetCurrentTarget(nullptr);
}

TEST_F(StrikeReach, TheDropAIIsAGoToPointAndActionAI)
{
  const CClassInfo* info = CDropItemAI::GetStaticClassInfo();
  // GetBase gives the immediate base, so a class put between the two would fail this check.
  EXPECT_EQ(info->GetBase(), CGotoPointAndDoActionAI::GetStaticClassInfo());
  EXPECT_FALSE(info->IsAbstract());
  std::unique_ptr<CDropItemAI> ai(new CDropItemAI());
  ai->ResetProperties();
  // A new drop AI drops at its target.
  EXPECT_NE(dynamic_cast<CDropItemAtTargetAction*>(ai->GetDestinationAction()), nullptr);
  EXPECT_EQ(CStrikeTargetAction::GetStaticClassInfo()->GetBase(), COrvanePositionedAction::GetStaticClassInfo());
  EXPECT_EQ(COrvanePositionedAction::GetStaticClassInfo()->GetBase(), CPositionedAction::GetStaticClassInfo());
}

} // namespace
