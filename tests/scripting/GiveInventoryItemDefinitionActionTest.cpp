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
    m_character.ResetProperties();
    m_action.ResetProperties();
  }
  void TearDown() override
  {
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  CEntityCharacter m_character;
  CGiveInventoryItemDefinitionAction m_action;
};

TEST_F(GiveInventoryItemDefinitionActionTest, EveryRunGivesTheCountOnceMore)
{
  EXPECT_EQ(m_action.GetCount(), 1);
  m_action.SetPropertyFromText("Inventory Item Definition", "Gun", nullptr);
  m_action.SetPropertyFromText("Count", "12", nullptr);
  ASSERT_TRUE(m_action.Execute(nullptr, nullptr, nullptr, &m_character));
  ASSERT_TRUE(m_action.Execute(nullptr, nullptr, nullptr, &m_character));
  CInventory* inventory = m_character.GetInventory();
  ASSERT_EQ(inventory->GetItemCount(), 2u);
  for (int i = 0; i < 2; ++i) {
    CInventoryItem* item = inventory->GetItem(i);
    EXPECT_NE(dynamic_cast<COrvaneInventoryItem*>(item), nullptr);
    EXPECT_EQ(item->GetDefinitionIndex(), 1);
    // The game's item has no count: the count reaches counted items with
    // the clone of the definition's default item.
    EXPECT_EQ(item->GetQuantity(), -1);
  }
}

TEST_F(GiveInventoryItemDefinitionActionTest, NoCharacterOrNoGameDefinitionGivesNothing)
{
  CEntityCharacter* none = nullptr;
  m_action.SetInventoryItemDefinition(1);
  EXPECT_FALSE(m_action.Execute(nullptr, nullptr, nullptr, none));
  m_action.SetInventoryItemDefinition(2);
  EXPECT_FALSE(m_action.Execute(nullptr, nullptr, nullptr, &m_character));
  EXPECT_EQ(m_character.GetInventory()->GetItemCount(), 0u);
  // An index past the table counts as entry 0.
  m_action.SetInventoryItemDefinition(7);
  EXPECT_TRUE(m_action.Execute(nullptr, nullptr, nullptr, &m_character));
  EXPECT_EQ(m_character.GetInventory()->GetItem(0)->GetDefinitionIndex(), 7);
}
} // namespace
