// Giving a character items of a definition: the count, one more on every
// run, and the instigators and definitions that give nothing.

#include "scripting/orvane/GiveInventoryItemDefinitionAction.h"

#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Definitions by entry: 0 "Ammo" and 1 "Gun" of the game, 2 "Plain" of the engine.
class GiveInventoryItemDefinitionActionTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteFile("Inventory/Item Definitions/Ammo.txt", "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Gun.txt", "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Plain.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
    character.ResetProperties();
    action.ResetProperties();
  }
  void TearDown() override
  {
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  CEntityCharacter character;
  CGiveInventoryItemDefinitionAction action;
};

TEST_F(GiveInventoryItemDefinitionActionTest, EveryRunGivesTheCountOnceMore)
{
  EXPECT_EQ(action.GetCount(), 1);
  action.SetPropertyFromText("Inventory Item Definition", "Gun", nullptr);
  action.SetPropertyFromText("Count", "12", nullptr);
  ASSERT_TRUE(action.Execute(nullptr, nullptr, nullptr, &character));
  ASSERT_TRUE(action.Execute(nullptr, nullptr, nullptr, &character));
  CInventory* inventory = character.GetInventory();
  ASSERT_EQ(inventory->GetItemCount(), 2u);
  for (int i = 0; i < 2; ++i) {
    CInventoryItem* item = inventory->GetItem(i);
    EXPECT_NE(dynamic_cast<COrvaneInventoryItem*>(item), nullptr);
    EXPECT_EQ(item->GetDefinitionIndex(), 1);
    EXPECT_EQ(item->GetQuantity(), 12);
  }
}

TEST_F(GiveInventoryItemDefinitionActionTest, NoCharacterOrNoGameDefinitionGivesNothing)
{
  CEntityCharacter* none = nullptr;
  action.SetInventoryItemDefinition(1);
  EXPECT_FALSE(action.Execute(nullptr, nullptr, nullptr, none));
  action.SetInventoryItemDefinition(2);
  EXPECT_FALSE(action.Execute(nullptr, nullptr, nullptr, &character));
  EXPECT_EQ(character.GetInventory()->GetItemCount(), 0u);
  // An index past the table counts as entry 0.
  action.SetInventoryItemDefinition(7);
  EXPECT_TRUE(action.Execute(nullptr, nullptr, nullptr, &character));
  EXPECT_EQ(character.GetInventory()->GetItem(0)->GetDefinitionIndex(), 7);
}
} // namespace
