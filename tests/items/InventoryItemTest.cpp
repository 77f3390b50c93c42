// Inventory items: the reuse delay, the counted item's bound, consuming and
// stacking, the required-item chains that keep an owner from taking an item
// an upgrade replaces, and the default detail text.

#include "items/InventoryItem.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/StatsInventoryItem.h"
#include "kernel/LayerPart.h"
#include "kit/core/FileTestSupport.h"
#include "kit/items/KitInventoryTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A part that holds an inventory, as characters do.
class CHolderPart : public CLayerPart
{
public:
  // Returns the address of a member, so the pointer is never null and stays good for as long as
  // the part lives.
  CInventory* GetInventory() override { return &inventory; }
  CInventory inventory;
};

// Each test gets freshly written definition files and a holder with an empty inventory. Items are
// tried against the holder part, and the outcome is read from its inventory.
class InventoryItemTest : public CFileTest
{
protected:
  // Definitions: "!None"; "A"; "B" replaces "A"; "C" replaces "B"; "Loop1"
  // and "Loop2" replace each other; "Ammo".
  void SetUp() override
  {
    CFileTest::SetUp();
    FillKitInventoryTypes();
    WriteDefinition("!None", "");
    WriteDefinition("A", "");
    WriteDefinition("B", "\tRequired Item=A\n");
    WriteDefinition("C", "\tRequired Item=B\n");
    WriteDefinition("Loop1", "\tRequired Item=Loop2\n");
    WriteDefinition("Loop2", "\tRequired Item=Loop1\n");
    WriteDefinition("Ammo", "");
    // Has to follow the writes above, since it reads what they left on disk. A test that writes
    // another definition calls it again.
    LoadInventoryDefinitions();
    m_holder.inventory.ResetProperties();
  }

  static void WriteDefinition(const std::string& name, const std::string& lines)
  {
    // The lines go between the braces as they are, so each needs its own tab and line end. A slash
    // in the name puts the file in a subfolder.
    WriteFile("Inventory/Item Definitions/" + name + ".txt", "CInventoryItemDefinition\n{\n" + lines + "}\n");
  }

  static int Definition(const char* name) { return GetInventoryDefinitionTable().Find(name); }

  // The caller owns the result: either an inventory takes it through AddItem, or a unique_ptr
  // holds it.
  static CInventoryItem* NewItem(const char* definition)
  {
    auto* item = new CInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition(definition));
    return item;
  }

  static CCountInventoryItem* NewCounted(int rounds, int maximum, const char* definition = "Ammo")
  {
    auto* item = new CCountInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition(definition));
    // The bound goes in before the rounds, so the quantity is set with this item's own maximum in
    // place. The tests pass -1 for no bound.
    item->SetMaxQuantity(maximum);
    item->SetQuantity(rounds);
    return item;
  }

  // Joins the names in list order with single spaces, so a comparison checks the order as well as
  // the contents.
  std::string HeldNames() const
  {
    std::string names;
    for (std::uint32_t i = 0; i < m_holder.inventory.GetItemCount(); ++i) {
      names +=
          std::string(names.empty() ? "" : " ") +
          GetInventoryDefinitionTable().GetName(m_holder.inventory.GetItem(static_cast<int>(i))->GetDefinitionIndex());
    }
    return names;
  }

  CHolderPart m_holder;
};

TEST_F(InventoryItemTest, TheReuseDelayEndsAtExactlyZero)
{
  std::unique_ptr<CInventoryItem> item(NewItem("A"));
  item->SetCurrentDelay(0.01f);
  EXPECT_FALSE(item->IsReady(nullptr));
  // The step is longer than the delay: 0.01 - 0.0333 would be below zero, yet the delay must read
  // as exactly 0.
  item->Update(nullptr, nullptr, 0.0333f);
  EXPECT_EQ(item->GetReuseDelay(), 0.0f);
  EXPECT_TRUE(item->IsReady(nullptr));
  item->StartReuseDelay(nullptr);
  EXPECT_FLOAT_EQ(item->GetReuseDelay(), 0.3f) << "the definition's default";
  EXPECT_EQ(item->GetQuantity(), -1) << "an item without a count";
}

TEST_F(InventoryItemTest, ACountWithoutBoundKeepsAnyQuantityAndIsNeverFull)
{
  std::unique_ptr<CCountInventoryItem> item(NewCounted(40, -1));
  item->SetQuantity(5000);
  EXPECT_EQ(item->GetQuantity(), 5000);
  // The holder already has 5000 of the same definition, also without a bound, so there is still
  // room for more.
  m_holder.inventory.AddItem(NewCounted(5000, -1));
  EXPECT_TRUE(item->CanBeAddedTo(&m_holder));
}

TEST_F(InventoryItemTest, AStackedCopyAddsUpToTheHeldItemsBound)
{
  CCountInventoryItem* held = NewCounted(8, 10);
  m_holder.inventory.AddItem(held);
  std::unique_ptr<CCountInventoryItem> copy(NewCounted(5, -1));
  EXPECT_TRUE(copy->CanBeAddedTo(&m_holder));
  // 8 held and 5 more would make 13, cut to the held item's 10. The copy's own -1 does not lift
  // that bound, and no second entry appears.
  copy->AddTo(nullptr, &m_holder);
  EXPECT_EQ(m_holder.inventory.GetItemCount(), 1u);
  EXPECT_EQ(held->GetQuantity(), 10);
  // Full: refused, unless the copy is picked up whatever.
  EXPECT_FALSE(copy->CanBeAddedTo(&m_holder));
  copy->SetPropertyFromText("Pickup If Full", "1", nullptr);
  EXPECT_TRUE(copy->CanBeAddedTo(&m_holder));
}

struct SConsumeCase {
  int rounds;
  int left;
  int answer;
};

class InventoryItemConsumeTest : public InventoryItemTest, public testing::WithParamInterface<SConsumeCase>
{
};

TEST_P(InventoryItemConsumeTest, ConsumingFiveTakesWhatIsThere)
{
  std::unique_ptr<CCountInventoryItem> item(NewCounted(GetParam().rounds, -1));
  EXPECT_EQ(item->Consume(nullptr, 5), GetParam().answer);
  EXPECT_EQ(item->GetQuantity(), GetParam().left);
}

// The answer is not the number taken. With 3 rounds, fewer than the five asked for, it is the 3
// that were there; with 8 it is the 3 left over; with exactly 5 it is 0.
INSTANTIATE_TEST_SUITE_P(Rounds, InventoryItemConsumeTest,
                         testing::Values(SConsumeCase{3, 0, 3}, SConsumeCase{8, 3, 3}, SConsumeCase{5, 0, 0}));

TEST_F(InventoryItemTest, AnOwnerHoldingAnUpgradeCannotTakeWhatItReplaces)
{
  m_holder.inventory.AddItem(NewItem("C"));
  // B is one step down the chain from C and A is two, so the second link has to be followed as
  // well.
  for (const char* name : {"A", "B"}) {
    std::unique_ptr<CInventoryItem> item(NewItem(name));
    EXPECT_FALSE(item->CanBeAddedTo(&m_holder)) << name;
  }
  std::unique_ptr<CInventoryItem> other(NewItem("Ammo"));
  EXPECT_TRUE(other->CanBeAddedTo(&m_holder));
}

TEST_F(InventoryItemTest, TakingAnUpgradeRemovesTheItemsItReplaces)
{
  m_holder.inventory.AddItem(NewItem("A"));
  m_holder.inventory.AddItem(NewItem("Ammo"));
  m_holder.inventory.AddItem(NewItem("B"));
  std::unique_ptr<CInventoryItem> upgrade(NewItem("C"));
  // The unique_ptr still owns upgrade after this call, unlike the items handed to AddItem above.
  upgrade->AddTo(nullptr, &m_holder);
  EXPECT_EQ(HeldNames(), "Ammo C");
  EXPECT_EQ(m_holder.inventory.GetDisposedCount(), 2u) << "deleted at the next update";
  // A step of 0 is enough to delete the two removed items; no time has to pass.
  m_holder.inventory.Update(&m_holder, 0.0f);
  EXPECT_EQ(m_holder.inventory.GetDisposedCount(), 0u);
}

TEST_F(InventoryItemTest, AChainThatComesBackOnItselfEnds)
{
  m_holder.inventory.AddItem(NewItem("Loop1"));
  std::unique_ptr<CInventoryItem> item(NewItem("Loop2"));
  EXPECT_FALSE(item->CanBeAddedTo(&m_holder)) << "Loop1 replaces Loop2";
  std::unique_ptr<CInventoryItem> ammo(NewItem("Ammo"));
  // Ammo is nowhere in the loop, so the search finds no match to stop at. Without an end of its
  // own it would hang here instead of failing.
  EXPECT_TRUE(ammo->CanBeAddedTo(&m_holder));
  // AddTo goes through although CanBeAddedTo has just refused: Loop2 replaces Loop1 in turn, so
  // only Loop2 remains.
  item->AddTo(nullptr, &m_holder);
  EXPECT_EQ(HeldNames(), "Loop2");
}

TEST_F(InventoryItemTest, CanOnlyHaveOneRefusesASecondItem)
{
  WriteDefinition("Key", "\tCan Only Have One=1\n");
  LoadInventoryDefinitions();
  m_holder.inventory.AddItem(NewItem("Key"));
  std::unique_ptr<CInventoryItem> second(NewItem("Key"));
  EXPECT_FALSE(second->CanBeAddedTo(&m_holder));
  // Passing the bare pointer is right only because the call is refused. If the inventory took the
  // item, it and the unique_ptr would both delete it.
  EXPECT_FALSE(m_holder.inventory.AddItem(second.get())) << "the item stays the caller's";
  EXPECT_EQ(m_holder.inventory.GetItemCount(), 1u);
}

TEST_F(InventoryItemTest, TheDefaultDetailTextNamesTheEntryAndOneItem)
{
  WriteDefinition("Tools/Wrench", "");
  LoadInventoryDefinitions();
  std::unique_ptr<CInventoryItem> wrench(NewItem("Tools/Wrench"));
  std::unique_ptr<CStatsInventoryItem> record(wrench->GetDetailText(wrench.get(), nullptr));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetCategory(), CStatsInventoryItem::CategoryGeneralItem);
  // Only the part of the name after the slash is shown.
  EXPECT_STREQ(record->GetLabelText(), "Wrench");
  // An item without a count reports a quantity of -1, but the text shows it as one.
  EXPECT_STREQ(record->GetQuantityText(), "Qty 1");
  EXPECT_EQ(record->GetLabelColor(), CStatsInventoryItem::ColorBlue);
  EXPECT_EQ(record->GetQuantityColor(), CStatsInventoryItem::ColorBlue);
  std::unique_ptr<CCountInventoryItem> ammo(NewCounted(7, -1));
  // The caller owns each record, so reset deletes the wrench's before keeping this one. A counted
  // item shows its real quantity.
  record.reset(ammo->GetDetailText(ammo.get(), nullptr));
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->GetQuantityText(), "Qty 7");
}

} // namespace
