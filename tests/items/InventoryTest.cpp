// The inventory: one focus per type of the loaded type list, the current
// item, focus changes after a delay with their sounds (heard on the capture
// output, from WAVs that sox makes), consuming items, removal deferred to
// the end of the next update, and the stored forms, the older "Inventory
// Holders" block included.

#include "items/Inventory.h"
#include "items/CountInventoryItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/Broadcaster.h"
#include "kernel/LayerPart.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/sound/SoundTestSupport.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
class CHolderPart : public CLayerPart
{
public:
  CInventory* GetInventory() override { return &inventory; }
  CInventory inventory;
};

// Takes itself out of its inventory in its own update, and is told what
// it hears through its listeners.
class CLeavingItem : public CInventoryItem
{
public:
  void Update(CLayerPart* owner, CInventory* inventory, float step) override
  {
    CInventoryItem::Update(owner, inventory, step);
    if (leave) {
      leave = false;
      inventory->RemoveItem(this);
      // Still whole after its removal: it lives until the update ends.
      definitionAfterRemoval = GetDefinitionIndex();
    }
  }
  bool leave = false;
  int definitionAfterRemoval = -1;
};

class CListener : public CPersistentObject
{
public:
  CListener(std::vector<std::string>& heard, const char* name) : m_heard(heard), m_name(name) {}
  CClassInfo* GetClassInfo() const override { return nullptr; }
  void Notify(CPersistentObject*, const char* text) override { m_heard.push_back(m_name + " " + text); }

private:
  std::vector<std::string>& m_heard;
  std::string m_name;
};

class InventoryTest : public CSoundTest
{
protected:
  // Types "None", "Primary" (select sound "Select.wav") and "Secondary"
  // (silent); definitions "!None", "Blaster" and "Rifle" (primaries,
  // "Rifle" with its own switch sound "Click.wav"), "Cells" (counted),
  // "Grenade" (a secondary) and "Key".
  void SetUp() override
  {
    CSoundTest::SetUp();
    for (const char* name : {"!None", "Click", "Error", "No Inventory Cycle", "Select"}) {
      const std::string path = std::string("Sounds/") + name + ".wav";
      if (!Run("sox -n -r 22050 -b 16 -c 1 '" + path + "' synth 0.5 sine 440")) {
        WriteWav(path, 1, 16, 22050, 11025);
      }
    }
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 5);
    WriteType("None", "");
    WriteType("Primary", "\tDefault Inventory Select Sound=Select.wav\n");
    WriteType("Secondary", "\tDefault Inventory Select Sound=!None.wav\n");
    ASSERT_EQ(LoadInventoryTypeList(), 3);
    WriteDefinition("!None", "");
    WriteDefinition("Blaster", "\tInventory Type=Primary\n\tSwitch Inventory Sound=!None.wav\n");
    WriteDefinition("Rifle", "\tInventory Type=Primary\n\tSwitch Inventory Sound=Click.wav\n");
    WriteDefinition("Cells", "");
    WriteDefinition("Grenade", "\tInventory Type=Secondary\n\tSwitch Inventory Sound=!None.wav\n");
    WriteDefinition("Key", "");
    LoadInventoryDefinitions();
    m_primary = FindInventoryType("Primary");
    m_secondary = FindInventoryType("Secondary");
    Inventory().ResetProperties();
  }

  void TearDown() override
  {
    Inventory().Clear();
    GetSoundBank().Clear();
    CSoundTest::TearDown();
  }

  static void WriteType(const std::string& name, const std::string& lines)
  {
    WriteFile("Inventory/Item Types/" + name + ".txt", "CInventoryTypeDefinition\n{\n" + lines + "}\n");
  }

  static void WriteDefinition(const std::string& name, const std::string& lines)
  {
    WriteFile("Inventory/Item Definitions/" + name + ".txt", "CInventoryItemDefinition\n{\n" + lines + "}\n");
  }

  static int Definition(const char* name) { return GetInventoryDefinitionTable().Find(name); }

  static CInventoryItem* NewItem(const char* definition)
  {
    auto* item = new CInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition(definition));
    return item;
  }

  static CCountInventoryItem* NewCells(int rounds)
  {
    auto* item = new CCountInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition("Cells"));
    item->SetQuantity(rounds);
    return item;
  }

  CInventory& Inventory() { return m_holder.inventory; }

  // A "Key" of a class with a step of its own, which makes the inventory run
  // each item's own step instead of the packed countdown.
  static void AddItemWithOwnStep(CInventory& inventory)
  {
    auto* item = new CLeavingItem();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition("Key"));
    inventory.AddItem(item);
  }

  void Give(std::initializer_list<const char*> names)
  {
    for (const char* name : names) {
      ASSERT_TRUE(Inventory().AddItem(NewItem(name))) << name;
    }
  }

  // The bank's sounds playing now, in bank order.
  static std::vector<std::string> Playing()
  {
    std::vector<std::string> playing;
    CSoundBank& bank = GetSoundBank();
    for (int index = 0; index < bank.GetCount(); ++index) {
      CSoundSample* sample = bank.GetSample(index);
      if (sample != nullptr && sample->IsPlaying()) {
        playing.emplace_back(bank.GetName(index));
      }
    }
    return playing;
  }

  static void StopAll()
  {
    CSoundBank& bank = GetSoundBank();
    for (int index = 0; index < bank.GetCount(); ++index) {
      bank.StopSound(bank.GetName(index));
    }
  }

  CHolderPart m_holder;
  int m_primary = -1;
  int m_secondary = -1;
};

TEST_F(InventoryTest, AddingFocusesEachItemInItsType)
{
  Give({"Blaster", "Rifle", "Grenade"});
  EXPECT_EQ(Inventory().GetCurrentIndex(), 2);
  EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 1);
  EXPECT_EQ(Inventory().GetFocusIndex(m_secondary), 2);
  EXPECT_EQ(Inventory().CountOfType(m_primary), 2);
  EXPECT_EQ(Inventory().GetFocusIndex(FindInventoryType("None")), -1);
  // A type outside the records reads as none and takes no focus.
  Inventory().SetFocusIndex(7, 0);
  EXPECT_EQ(Inventory().GetFocusIndex(7), -1);
  EXPECT_EQ(Inventory().GetFocusIndex(-1), -1);
}

// Characters of a map read at start-up get their inventories before the type
// list is filled: no focus records then, and they catch up once it is.
TEST_F(InventoryTest, AnInventoryMadeBeforeTheTypeListCatchesUpOnceItIsFilled)
{
  GetInventoryTypeTable().SetEntries(nullptr, 0);
  CHolderPart early;
  EXPECT_EQ(early.inventory.GetFocusIndex(0), -1) << "no records";
  ASSERT_EQ(LoadInventoryTypeList(), 3);
  EXPECT_EQ(early.inventory.GetFocusIndex(m_primary), -1);
  ASSERT_TRUE(early.inventory.AddItem(NewItem("Blaster")));
  EXPECT_EQ(early.inventory.GetFocusIndex(m_primary), 0);
  early.inventory.Clear();
}

TEST_F(InventoryTest, AFocusNeverComputedIsSetByWhicheverRunsFirst)
{
  Give({"Blaster", "Rifle"});
  const std::string text = ObjectToText(&Inventory());
  CInventory updated;
  ObjectFromText(&updated, text);
  updated.Update(&m_holder, 0.0f);
  EXPECT_EQ(updated.GetFocusIndex(m_primary), 0) << "the update focuses the first";
  CInventory counted;
  ObjectFromText(&counted, text);
  EXPECT_EQ(counted.CountOfType(m_primary), 2);
  EXPECT_EQ(counted.GetFocusIndex(m_primary), 1) << "the count focuses the last";
}

TEST_F(InventoryTest, RemovalsMoveTheFocusAsItsItemMoves)
{
  Give({"Blaster", "Rifle", "Blaster"});
  Inventory().SetFocusIndex(m_primary, 1);
  Inventory().RemoveAt(1);
  EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 0) << "the focused item went: the first of the type";
  Inventory().Clear();
  Give({"Blaster", "Rifle", "Blaster"});
  Inventory().RemoveAt(0);
  EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 1) << "focus 2 follows its item";
}

// A pending index left as it was would, after an earlier item goes, land
// the change on the item behind its own, or past the end of the list.
TEST_F(InventoryTest, APendingChangeFollowsItsItemOnRemoval)
{
  Give({"Blaster", "Rifle", "Blaster"});
  ASSERT_EQ(Inventory().CountOfType(m_primary), 3);
  CInventoryItem* target = Inventory().GetItem(2);
  ASSERT_TRUE(Inventory().SetFocus(2, m_primary, 0.0f));
  Inventory().RemoveAt(0);
  Inventory().Update(&m_holder, 0.1f);
  EXPECT_EQ(Inventory().GetItem(Inventory().GetFocusIndex(m_primary)), target) << "the change lands on its item";
  // The pending item itself goes: the change is dropped, not moved on.
  ASSERT_TRUE(Inventory().SetFocus(0, m_primary, 0.0f));
  Inventory().RemoveAt(0);
  Inventory().Update(&m_holder, 0.1f);
  EXPECT_EQ(Inventory().GetItem(Inventory().GetFocusIndex(m_primary)), target);
}

TEST_F(InventoryTest, RemovingTheCurrentItemMakesTheFirstCurrent)
{
  Give({"Blaster", "Key"});
  Inventory().RemoveAt(1);
  EXPECT_EQ(Inventory().GetCurrentIndex(), 0);
  Inventory().RemoveAt(0);
  EXPECT_EQ(Inventory().GetCurrentIndex(), -1);
  EXPECT_NE(ObjectToText(&Inventory()).find("Cur Focus Index=0\r\n"), std::string::npos) << "stored as 0";
}

TEST_F(InventoryTest, CyclingWrapsToTheFirstItemOfTheType)
{
  Give({"Blaster", "Grenade", "Rifle"});
  ASSERT_EQ(Inventory().GetFocusIndex(m_primary), 2);
  EXPECT_TRUE(Inventory().CycleFocus(m_primary, 0.0f));
  Inventory().Update(&m_holder, 0.1f);
  EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 0);
}

struct SDelayCase {
  int items;
  int updatesToComplete;
};

class InventoryDelayTest : public InventoryTest, public testing::WithParamInterface<SDelayCase>
{
};

TEST_P(InventoryDelayTest, AChangeCompletesWhenTheElapsedTimeReachesTheDelay)
{
  for (int i = 0; i < GetParam().items; ++i) {
    Give({"Blaster"});
  }
  // Counted once first: the first count of a fresh inventory sets the focus.
  ASSERT_EQ(Inventory().CountOfType(m_primary), GetParam().items);
  Inventory().SetFocusIndex(m_primary, 0);
  ASSERT_TRUE(Inventory().SetFocus(1, m_primary, 0.33f));
  // Steps of 0.125 s: the record advances once per item of its type.
  for (int update = 1; update <= GetParam().updatesToComplete; ++update) {
    EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 0) << "before update " << update;
    Inventory().Update(&m_holder, 0.125f);
  }
  EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 1);
}

INSTANTIATE_TEST_SUITE_P(Items, InventoryDelayTest, testing::Values(SDelayCase{2, 2}, SDelayCase{3, 1}));

// Updated before the change is scheduled, so every step after it counts the
// packed delays down: the change still advances once per item of its own
// type, not once per item.
TEST_F(InventoryTest, ASettledInventoryAdvancesAChangeOncePerItemOfItsType)
{
  Give({"Blaster", "Grenade", "Rifle", "Grenade", "Key"});
  Inventory().Update(&m_holder, 0.125f);
  Inventory().SetFocusIndex(m_primary, 0);
  ASSERT_TRUE(Inventory().SetFocus(2, m_primary, 0.5f));
  Inventory().Update(&m_holder, 0.125f);
  EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 0) << "two primaries: 0.25 s of 0.5 s";
  Inventory().Update(&m_holder, 0.125f);
  EXPECT_EQ(Inventory().GetFocusIndex(m_primary), 2);
  EXPECT_EQ(Inventory().GetFocusIndex(m_secondary), 3);
}

// A change advances the same way whether the inventory counts its delays
// down packed or runs each item's own step (an item with a step of its own
// makes it): it completes on the update where adding the step once per item
// of its type, in turn, first reaches the delay.
struct SChangeTimingCase {
  const char* name;
  int primaries;
  float delay;
  float step;
};

class InventoryChangeTimingTest : public InventoryTest, public testing::WithParamInterface<SChangeTimingCase>
{
protected:
  // The update (counted from 1) on which the change completes, at most limit.
  int UpdatesToComplete(CInventory& inventory, int limit)
  {
    for (int update = 1; update <= limit; ++update) {
      inventory.Update(&m_holder, GetParam().step);
      if (inventory.GetFocusIndex(m_primary) == 1) {
        return update;
      }
    }
    return -1;
  }

  static int ModelledUpdates(const SChangeTimingCase& c)
  {
    float elapsed = 0.0f;
    for (int update = 1;; ++update) {
      for (int item = 0; item < c.primaries; ++item) {
        elapsed += c.step;
        if (elapsed >= c.delay) {
          return update;
        }
      }
    }
  }

  void Fill(CInventory& inventory, bool withOwnStep)
  {
    inventory.ResetProperties();
    for (int i = 0; i < GetParam().primaries; ++i) {
      ASSERT_TRUE(inventory.AddItem(NewItem("Blaster")));
    }
    if (withOwnStep) {
      AddItemWithOwnStep(inventory);
    }
    inventory.Update(&m_holder, GetParam().step);
    inventory.SetFocusIndex(m_primary, 0);
    ASSERT_TRUE(inventory.SetFocus(1, m_primary, GetParam().delay));
  }
};

TEST_P(InventoryChangeTimingTest, PackedAndItemStepsCompleteAChangeOnTheModelledUpdate)
{
  const int expected = ModelledUpdates(GetParam());
  CInventory packed;
  Fill(packed, false);
  CInventory eachItem;
  Fill(eachItem, true);
  EXPECT_EQ(UpdatesToComplete(packed, expected + 1), expected);
  EXPECT_EQ(UpdatesToComplete(eachItem, expected + 1), expected);
}

INSTANTIATE_TEST_SUITE_P(Items, InventoryChangeTimingTest,
                         testing::Values(SChangeTimingCase{"ThirdOfASecondTenItems", 10, 0.33f, 1.0f / 30.0f},
                                         SChangeTimingCase{"ThirdOfASecondThreeItems", 3, 0.33f, 1.0f / 30.0f},
                                         SChangeTimingCase{"HundredSecondsFourItems", 4, 100.0f, 1.0f / 30.0f},
                                         SChangeTimingCase{"ThreeSecondsTwoItems", 2, 3.0f, 0.01f},
                                         SChangeTimingCase{"ExactStepsSevenItems", 7, 2.5f, 0.125f}),
                         [](const testing::TestParamInfo<SChangeTimingCase>& info) { return info.param.name; });

TEST_F(InventoryTest, FocusChangesPlayTheItemsOrTheTypesSound)
{
  Give({"Blaster", "Rifle", "Grenade"});
  StopAll();
  EXPECT_TRUE(Inventory().SetFocus(1, m_primary, 0.0f));
  EXPECT_EQ(Playing(), std::vector<std::string>{"Click.wav"}) << "the item's own sound";
  StopAll();
  EXPECT_FALSE(Inventory().SetFocus(0, m_primary, 0.0f)) << "one change pending already";
  EXPECT_EQ(Playing(), std::vector<std::string>{"No Inventory Cycle.wav"});
  Inventory().Update(&m_holder, 0.1f);
  StopAll();
  EXPECT_TRUE(Inventory().SetFocus(0, m_primary, 0.0f));
  EXPECT_EQ(Playing(), std::vector<std::string>{"Select.wav"}) << "\"!None.wav\": the type's sound";
  Inventory().Update(&m_holder, 0.1f);
  StopAll();
  EXPECT_FALSE(Inventory().CycleFocus(m_secondary, 0.0f)) << "a single item";
  EXPECT_EQ(Playing(), std::vector<std::string>{"No Inventory Cycle.wav"});
  Give({"Grenade"});
  StopAll();
  EXPECT_TRUE(Inventory().CycleFocus(m_secondary, 0.0f));
  EXPECT_TRUE(Playing().empty()) << "both \"!None.wav\": silent";
}

TEST_F(InventoryTest, ConsumingUncountedItemsRemovesThemOneByOne)
{
  Give({"Key", "Blaster", "Key"});
  EXPECT_TRUE(ConsumeInventoryItems(&m_holder, Definition("Key"), 3));
  EXPECT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_EQ(Inventory().CountQuantity(Definition("Key")), 0);
  EXPECT_FALSE(ConsumeInventoryItems(&m_holder, Definition("Key"), 1));
  EXPECT_FALSE(ConsumeInventoryItems(nullptr, Definition("Key"), 1));
}

TEST_F(InventoryTest, ConsumingACountedItemStopsAtTheFirstItem)
{
  Inventory().AddItem(NewCells(3));
  Inventory().AddItem(NewCells(4));
  EXPECT_EQ(Inventory().CountQuantity(Definition("Cells")), 7);
  EXPECT_TRUE(ConsumeInventoryItems(&m_holder, Definition("Cells"), 5));
  ASSERT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_EQ(Inventory().GetItem(0)->GetQuantity(), 4);
  EXPECT_TRUE(ConsumeInventoryItems(&m_holder, Definition("Cells"), 1));
  EXPECT_EQ(Inventory().GetItem(0)->GetQuantity(), 3);
}

TEST_F(InventoryTest, AnItemThatRemovesItselfLivesUntilTheUpdateEnds)
{
  std::vector<std::string> heard;
  CListener first(heard, "first");
  CListener second(heard, "second");
  auto* item = new CLeavingItem();
  item->ResetProperties();
  item->SetDefinitionIndex(Definition("Key"));
  item->AddListener(&first);
  item->AddListener(&second);
  Give({"Blaster"});
  Inventory().AddItem(item);
  item->leave = true;
  Inventory().Update(&m_holder, 0.1f);
  // It was whole after its removal, and went when the update ended, telling
  // the last listener first.
  EXPECT_EQ(heard, (std::vector<std::string>{"second Delete", "first Delete"}));
  EXPECT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_EQ(Inventory().GetDisposedCount(), 0u);
}

// The inventory counts its items' delays down in one packed array; items of
// a class with a step of its own count down in that step. Either way a delay
// drops by one step per update, reads and saves as the item's own, and goes
// back to the item when it leaves.
struct SHeldDelayCase {
  const char* name;
  bool withOwnStep;
};

class InventoryHeldDelayTest : public InventoryTest, public testing::WithParamInterface<SHeldDelayCase>
{
};

TEST_P(InventoryHeldDelayTest, DelaysDropOneStepAnUpdateAndReadAsTheItemsOwn)
{
  Give({"Blaster", "Rifle"});
  if (GetParam().withOwnStep) {
    auto* item = new CLeavingItem();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition("Key"));
    Inventory().AddItem(item);
    Inventory().AddItem(NewCells(3));
  }
  const std::uint32_t count = Inventory().GetItemCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    Inventory().GetItem(static_cast<int>(i))->SetCurrentDelay(1.0f);
  }
  for (int update = 0; update < 2; ++update) {
    Inventory().Update(&m_holder, 0.25f);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    CInventoryItem* held = Inventory().GetItem(static_cast<int>(i));
    EXPECT_EQ(held->GetReuseDelay(), 0.5f) << i;
    EXPECT_FALSE(held->IsReady(nullptr)) << i;
  }
  // Stored as a loose item with the same delay is.
  CInventoryItem loose;
  loose.ResetProperties();
  loose.SetDefinitionIndex(Definition("Blaster"));
  loose.SetCurrentDelay(0.5f);
  EXPECT_EQ(ObjectToText(Inventory().GetItem(0)), ObjectToText(&loose));
  // A loaded copy counts on from there, and the original does not move.
  CInventory loaded;
  ObjectFromText(&loaded, ObjectToText(&Inventory()));
  loaded.Update(&m_holder, 0.25f);
  EXPECT_EQ(loaded.GetItem(0)->GetReuseDelay(), 0.25f);
  EXPECT_EQ(Inventory().GetItem(0)->GetReuseDelay(), 0.5f);
  // A removed item keeps its delay until it goes.
  CInventoryItem* removed = Inventory().GetItem(0);
  Inventory().RemoveItem(removed);
  EXPECT_EQ(removed->GetReuseDelay(), 0.5f);
  removed->SetCurrentDelay(0.75f);
  EXPECT_EQ(removed->GetReuseDelay(), 0.75f);
  EXPECT_EQ(Inventory().GetItem(0)->GetReuseDelay(), 0.5f);
  Inventory().Update(&m_holder, 0.5f);
  EXPECT_EQ(Inventory().GetItem(0)->GetReuseDelay(), 0.0f);
  EXPECT_TRUE(Inventory().GetItem(0)->IsReady(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Items, InventoryHeldDelayTest,
                         testing::Values(SHeldDelayCase{"PlainItems", false}, SHeldDelayCase{"MixedClasses", true}),
                         [](const testing::TestParamInfo<SHeldDelayCase>& info) { return info.param.name; });

// Whichever way the step runs, each delay follows the item's own rule: one
// that ends lands on exactly 0, and 0 and negative delays end at 0.
TEST_P(InventoryHeldDelayTest, EndingZeroAndNegativeDelaysCountDownByTheItemsRule)
{
  const float delays[] = {1.0f, 0.1f, 0.25f, 0.0f, -2.0f, 3.0e-8f, 1.0e6f};
  for (const float delay : delays) {
    Give({"Key"});
    Inventory().GetItem(static_cast<int>(Inventory().GetItemCount()) - 1)->SetCurrentDelay(delay);
  }
  if (GetParam().withOwnStep) {
    AddItemWithOwnStep(Inventory());
  }
  Inventory().Update(&m_holder, 0.0f);
  Inventory().Update(&m_holder, 0.25f);
  for (int i = 0; i < static_cast<int>(std::size(delays)); ++i) {
    const float expected = CInventoryItem::CountedDown(CInventoryItem::CountedDown(delays[i], 0.0f), 0.25f);
    EXPECT_EQ(Inventory().GetItem(i)->GetReuseDelay(), expected) << delays[i];
  }
}

// The game's items keep an enhancement time beside their delay, linked into
// the inventory as the delay is: it counts down only while positive, to
// exactly 0, reads, writes and saves as the item's own, and goes back to the
// item when it leaves.
TEST_P(InventoryHeldDelayTest, EnhancementTimesCountDownBesideTheDelays)
{
  auto* game = new COrvaneInventoryItem();
  game->ResetProperties();
  game->SetDefinitionIndex(Definition("Blaster"));
  auto* counted = new COrvaneCountInventoryItem();
  counted->ResetProperties();
  counted->SetDefinitionIndex(Definition("Cells"));
  counted->SetQuantity(2);
  ASSERT_TRUE(Inventory().AddItem(game));
  ASSERT_TRUE(Inventory().AddItem(counted));
  Give({"Rifle"});
  if (GetParam().withOwnStep) {
    AddItemWithOwnStep(Inventory());
  }
  Inventory().Update(&m_holder, 0.0f);
  game->SetEnhanceTime(nullptr, 1.0f);
  game->SetCurrentDelay(1.0f);
  // Written through the property, as a loaded or received state writes it.
  counted->SetPropertyFromText("Enhance Time", "0.75", nullptr);
  for (int update = 0; update < 2; ++update) {
    Inventory().Update(&m_holder, 0.25f);
  }
  EXPECT_EQ(game->GetEnhanceTime(), 0.5f);
  EXPECT_EQ(game->GetReuseDelay(), 0.5f);
  EXPECT_EQ(counted->GetEnhanceTime(), 0.25f);
  // Stored as a loose item with the same times is.
  COrvaneInventoryItem loose;
  loose.ResetProperties();
  loose.SetDefinitionIndex(Definition("Blaster"));
  loose.SetEnhanceTime(nullptr, 0.5f);
  loose.SetCurrentDelay(0.5f);
  EXPECT_EQ(ObjectToText(game), ObjectToText(&loose));
  EXPECT_EQ(ObjectToBinary(game), ObjectToBinary(&loose));
  // A loaded copy counts on from there, and the original does not move.
  CInventory loaded;
  ObjectFromText(&loaded, ObjectToText(&Inventory()));
  loaded.Update(&m_holder, 0.25f);
  EXPECT_EQ(dynamic_cast<COrvaneInventoryItem*>(loaded.GetItem(0))->GetEnhanceTime(), 0.25f);
  EXPECT_EQ(game->GetEnhanceTime(), 0.5f);
  // Past its end it is exactly 0 and no longer enhances; a negative time,
  // which no countdown makes, stays.
  counted->SetEnhanceTime(nullptr, -1.0f);
  Inventory().Update(&m_holder, 0.3f);
  EXPECT_EQ(counted->GetEnhanceTime(), -1.0f);
  EXPECT_TRUE(counted->IsEnhanced());
  Inventory().Update(&m_holder, 0.3f);
  EXPECT_EQ(game->GetEnhanceTime(), 0.0f);
  EXPECT_FALSE(game->IsEnhanced());
  // A removed item keeps its time until it goes.
  game->SetEnhanceTime(nullptr, 2.0f);
  Inventory().RemoveItem(game);
  EXPECT_EQ(game->GetEnhanceTime(), 2.0f);
  game->SetEnhanceTime(nullptr, 3.0f);
  EXPECT_EQ(game->GetEnhanceTime(), 3.0f);
  EXPECT_EQ(counted->GetEnhanceTime(), -1.0f);
  Inventory().Update(&m_holder, 0.0f);
  EXPECT_EQ(Inventory().GetDisposedCount(), 0u);
  EXPECT_EQ(counted->GetEnhanceTime(), -1.0f);
}

TEST_F(InventoryTest, NoCurrentItemIsStoredAs4294967295AndReadBack)
{
  const std::string text = ObjectToText(&Inventory());
  EXPECT_NE(text.find("Cur Focus Index=4294967295\r\n"), std::string::npos) << text;
  CInventory copy;
  ObjectFromText(&copy, text);
  EXPECT_EQ(copy.GetCurrentIndex(), -1);
  Give({"Blaster"});
  ObjectFromText(&copy, ObjectToText(&Inventory()));
  EXPECT_EQ(copy.GetCurrentIndex(), 0);
}

TEST_F(InventoryTest, TextAndBinaryRoundTripsAreByteIdentical)
{
  Give({"Blaster", "Rifle", "Grenade"});
  Inventory().AddItem(NewCells(12));
  const std::string text = ObjectToText(&Inventory());
  CInventory fromText;
  ObjectFromText(&fromText, text);
  EXPECT_EQ(ObjectToText(&fromText), text);
  const std::string binary = ObjectToBinary(&Inventory());
  CInventory fromBinary;
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
  EXPECT_EQ(ObjectToText(&fromBinary), text);
}

TEST_F(InventoryTest, TheOlderHoldersBlockLoadsIntoTheList)
{
  const std::string text = "CInventory\r\n{\r\n\tInventory "
                           "Holders=\r\n\t{\r\n\t\tCInventoryItemHolder\r\n\t\t{\r\n"
                           "\t\t\tThe Item=CInventoryItem\r\n\t\t\t{\r\n\t\t\t\tDefinition "
                           "Index=Rifle\r\n\t\t\t}\r\n"
                           "\t\t}\r\n\t\tCInventoryItemHolder\r\n\t\t{\r\n\t\t\tThe "
                           "Item=CCountInventoryItem\r\n"
                           "\t\t\t{\r\n\t\t\t\tDefinition "
                           "Index=Cells\r\n\t\t\t\tRounds=9\r\n\t\t\t}\r\n\t\t}\r\n"
                           "\t}\r\n\tCur Focus Index=1\r\n}\r\n";
  CInventory loaded;
  ObjectFromText(&loaded, text);
  ASSERT_EQ(loaded.GetItemCount(), 2u);
  EXPECT_EQ(loaded.GetItem(0)->GetDefinitionIndex(), Definition("Rifle"));
  EXPECT_EQ(loaded.GetItem(1)->GetQuantity(), 9);
  EXPECT_EQ(loaded.GetCurrentIndex(), 1);
  // A block cut short ends with the data instead of reading on for ever.
  CInventory cut;
  ObjectFromText(&cut, text.substr(0, text.find("\t\tCInventoryItemHolder\r\n\t\t{\r\n\t\t\tThe Item=CCount")));
  EXPECT_EQ(cut.GetItemCount(), 1u);
}

} // namespace
