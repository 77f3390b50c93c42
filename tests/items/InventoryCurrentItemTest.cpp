// The inventory's current item: the one added last, kept on its item while
// others are removed, and none once the list is empty; stored with the
// inventory.

#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

CInventoryItem* NewItem(int definition)
{
  auto* item = new CInventoryItem();
  item->ResetProperties();
  item->SetDefinitionIndex(definition);
  return item;
}

TEST(InventoryCurrentItem, TheLastAddedItemIsCurrentAndFollowsRemovals)
{
  CInventory inventory;
  inventory.ResetProperties();
  EXPECT_EQ(inventory.GetCurrentIndex(), -1);
  for (int definition : {10, 11, 12}) {
    inventory.AddItem(NewItem(definition));
  }
  EXPECT_EQ(inventory.GetCurrentIndex(), 2);
  // An item before the current one: the index follows its item.
  inventory.RemoveAt(0);
  EXPECT_EQ(inventory.GetCurrentIndex(), 1);
  EXPECT_EQ(inventory.GetItem(inventory.GetCurrentIndex())->GetDefinitionIndex(), 12);
  // The current item itself: the first one becomes current.
  inventory.RemoveAt(1);
  EXPECT_EQ(inventory.GetCurrentIndex(), 0);
  // An item after it changes nothing; an empty list has none.
  inventory.AddItem(NewItem(13));
  inventory.SetCurrentIndex(0);
  inventory.RemoveAt(1);
  EXPECT_EQ(inventory.GetCurrentIndex(), 0);
  inventory.RemoveAt(0);
  EXPECT_EQ(inventory.GetCurrentIndex(), -1);
}

TEST(InventoryCurrentItem, TheCurrentIndexIsStoredAndNoneReadsBack)
{
  CInventory inventory;
  inventory.ResetProperties();
  inventory.AddItem(NewItem(1));
  inventory.AddItem(NewItem(2));
  inventory.SetCurrentIndex(0);
  CInventory copy;
  copy.ResetProperties();
  ObjectFromText(&copy, ObjectToText(&inventory));
  EXPECT_EQ(copy.GetCurrentIndex(), 0);

  CInventory none;
  none.ResetProperties();
  none.AddItem(NewItem(1));
  none.SetCurrentIndex(-1);
  const std::string text = ObjectToText(&none);
  EXPECT_NE(text.find("4294967295"), std::string::npos) << text;
  CInventory back;
  back.ResetProperties();
  back.AddItem(NewItem(1));
  ObjectFromText(&back, text);
  EXPECT_EQ(back.GetCurrentIndex(), -1);
}

} // namespace
