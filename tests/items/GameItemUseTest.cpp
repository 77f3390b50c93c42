// The game's items on their own, held by a plain part of a plain layer: the
// enhancement that lengthens their reach for a while, a use that runs the
// definition's discharge action and starts the reuse delay, and the counted
// items that spend a unit, play their use sound and leave their holder when
// emptied. (Uses through the entities' actions are tested with the actions.)

#include "kit/core/FileTestSupport.h"
#include "kit/items/KitCountedItems.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/items/KitItemHolder.h"
#include "kit/kernel/KitGameContext.h"
#include "kit/sound/KitSilentWav.h"

#include "core/ApplicationSound.h"
#include "core/PropertyBuilder.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/ItemUse.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/Action.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Uses items on parts of a small layer and checks what each use sets off. The definition's
// discharge action and its info renderer both write to the one log returned here, so the order of
// its entries shows the order of the calls, while the layer keeps its own list of the sounds
// heard. SetUp clears the log, and tests that use an item several times clear it again in between.
// The fixture loads the sounds before the definitions and the definitions before any item, since
// items refer to definitions by entry number.
std::vector<std::string>& ItemUseLog()
{
  static std::vector<std::string> log;
  return log;
}

// Hears of every use of its definition's items.
class CItemUseCountingRenderer : public COrvaneInventoryInfoRenderer
{
public:
  // A missing owner is logged as "nobody", so a wrong call shows up as a differing entry and not
  // as a crash.
  void OnItemUsed(CLayerPart* owner) override
  {
    ItemUseLog().push_back(std::string("used by ") + (owner != nullptr ? owner->GetName() : "nobody"));
  }
};

// Logs on what and for whom it ran; answers as set.
class CItemUseLoggingAction : public CAction
{
  DECLARE_PERSISTENT(CItemUseLoggingAction)
public:
  // The entry is written before the answer is given, so an action set to fail still leaves its
  // line. That lets a test tell an action that failed from one that never ran.
  bool Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator) override
  {
    ItemUseLog().push_back(std::string("on ") + (triggerPart != nullptr ? triggerPart->GetName() : "nothing") + " by " +
                           (instigator != nullptr ? instigator->GetName() : "nobody"));
    return succeeds;
  }
  // Tests switch this while the definition already holds the action, so one fixture covers both
  // outcomes.
  bool succeeds = true;
};

// The action adds no properties to those of CAction, so its DeclareProperties stays empty.
IMPLEMENT_PERSISTENT(CItemUseLoggingAction, 1.0f, CAction)
void CItemUseLoggingAction::DeclareProperties(CPropertyBuilder<CItemUseLoggingAction>&) {}

// Counts the ends of its enhancement.
template <class TItem> class TEndCountingItem : public TItem
{
public:
  // Replaces the item's own ending and does not call it, so the count shows only how often the
  // countdown reported an end.
  void EndEnhancement(CLayerPart*) override { ++ends; }
  int ends = 0;
};

// Definitions by entry: 0 "!None", 1 "Medkit" (a game definition: range 100,
// strike radius 40, reuse 0.5 s, use sound "Use.wav"), 2 "Plain" (an engine
// definition), 3 "Scanner" (a game definition with the default range, -1).
constexpr int kMedkitEntry = 1;
// The entry numbers must stay in step with the definitions SetUp writes. It checks that four were
// loaded, but a renamed or added one may also need new numbers here.
constexpr int kPlainEntry = 2;
constexpr int kScannerEntry = 3;

// The raw pointers are views of objects handed to the layer or kept by the definition table. The
// fixture deletes none of them itself, and they must not be used after TearDown.
class GameItemUseTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    ItemUseLog().clear();
    // The back end is chosen before the device is started, and the device is started before any
    // sound is loaded.
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    for (const char* name : {"Sounds/!None.wav", "Sounds/Use.wav"}) {
      WriteFile(name, Kit::SilentWav());
    }
    // Stops at once if a sound is missing, as the tests of the use sound would otherwise fail far
    // from the cause.
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 2);
    FillKitInventoryTypes();
    WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
    WriteKitItemDefinition("Medkit", "COrvaneInventoryItemDefinition",
                           "\tInventory Type=Primary\r\n\tItem Range=100\r\n\tStrike Damage Radius=40\r\n"
                           "\tReuse Delay=0.5\r\n\tUse Sound=Use.wav\r\n");
    WriteKitItemDefinition("Plain", "CInventoryItemDefinition", "\tInventory Type=Primary\r\n");
    WriteKitItemDefinition("Scanner", "COrvaneInventoryItemDefinition", "\tInventory Type=Primary\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
    m_layer = std::make_unique<CKitItemHearingLayer>();
    m_layer->SetGameContext(&m_game);
    m_holder = new CKitItemHolderPart("holder", 100.0f, 100.0f);
    ASSERT_TRUE(m_layer->AddPart(m_holder));
    m_target = new CKitItemHolderPart("target", 150.0f, 100.0f);
    ASSERT_TRUE(m_layer->AddPart(m_target));
    // A temporary item serves only to reach the medkit's definition. The item is gone at the end
    // of the statement, while the definition stays in its table.
    m_medkit = GetOrvaneItemDefinition(NewKitCountedItem(kMedkitEntry, 1).get());
    ASSERT_NE(m_medkit, nullptr);
    m_action = new CItemUseLoggingAction();
    // Action and renderer are set on the definition, not on an item, so every medkit a test makes
    // afterwards reports to the log.
    m_medkit->SetDischargeAction(m_action);
    m_medkit->SetInfoRenderer(new CItemUseCountingRenderer());
  }

  // Takes things down in the reverse order of SetUp: the layer with its parts and their items
  // first, then the definitions those items refer to, then the sounds and the device.
  void TearDown() override
  {
    m_layer.reset();
    GetInventoryDefinitionTable().Clear();
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    CFileTest::TearDown();
  }

  // A counted item of the medkit held by the holder.
  COrvaneCountInventoryItem* GiveCounted(int rounds, bool consumeWhenEmpty)
  {
    // The item belongs to the holder's inventory; the returned pointer is only for looking at it
    // and using it.
    return GiveKitCountedItem(Inventory(), kMedkitEntry, rounds, consumeWhenEmpty);
  }

  CInventory& Inventory() { return m_holder->inventory; }

  // Declared before the layer, which is given its address, so that it is also destroyed after the
  // layer.
  CKitGameContext m_game;
  std::unique_ptr<CKitItemHearingLayer> m_layer;
  CKitItemHolderPart* m_holder = nullptr;
  CKitItemHolderPart* m_target = nullptr;
  COrvaneInventoryItemDefinition* m_medkit = nullptr;
  CItemUseLoggingAction* m_action = nullptr;
};

// Starting from 0.5 s, the first step of 0.3 leaves 0.2 and the item is still enhanced. The second
// would pass zero, so the time stops at exactly 0 and the range falls from 125 back to 100. The
// third finds nothing to count down, so the end is reported once and not on every later update.
template <class TItem> void ExpectTheEnhancementRunsOutOnce()
{
  TEndCountingItem<TItem> item;
  item.ResetProperties();
  item.SetDefinitionIndex(kMedkitEntry);
  item.SetEnhanceTime(nullptr, 0.5f);
  item.Update(nullptr, nullptr, 0.3f);
  EXPECT_NEAR(item.GetEnhanceTime(), 0.2f, 1e-6f);
  EXPECT_TRUE(IsItemEnhanced(&item));
  EXPECT_FLOAT_EQ(GetEnhancedItemRange(&item), 125.0f);
  item.Update(nullptr, nullptr, 0.3f);
  EXPECT_EQ(item.GetEnhanceTime(), 0.0f);
  EXPECT_FALSE(IsItemEnhanced(&item));
  EXPECT_FLOAT_EQ(GetEnhancedItemRange(&item), 100.0f);
  item.Update(nullptr, nullptr, 0.3f);
  EXPECT_EQ(item.ends, 1);
}

TEST_F(GameItemUseTest, AnEnhancementRunsOutAndEndsOnce)
{
  // The plain and the counted item go through the same steps, so neither can drift from the other
  // unnoticed.
  ExpectTheEnhancementRunsOutOnce<COrvaneInventoryItem>();
  ExpectTheEnhancementRunsOutOnce<COrvaneCountInventoryItem>();
}

// The factor is 1.25 for both values: a range of 100 becomes 125 and a radius of 40 becomes 50.
// Any time other than zero counts as enhanced. An engine definition has neither value, so both are
// 0 there whatever the time.
TEST_F(GameItemUseTest, AnEnhancedItemReachesAQuarterFurther)
{
  struct SCase {
    const char* name;
    int definition;
    float enhanceTime;
    float range;
    float strikeRadius;
  };
  const SCase cases[] = {
      {"plain", kMedkitEntry, 0.0f, 100.0f, 40.0f},
      {"enhanced", kMedkitEntry, 3.0f, 125.0f, 50.0f},
      // A negative time, which the countdown never makes, enhances too.
      {"negative time", kMedkitEntry, -1.0f, 125.0f, 50.0f},
      // No limit stays no limit.
      {"unlimited", kScannerEntry, 3.0f, -1.25f, 12.5f},
      {"engine definition", kPlainEntry, 3.0f, 0.0f, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    COrvaneInventoryItem item;
    item.ResetProperties();
    item.SetDefinitionIndex(c.definition);
    item.SetEnhanceTime(nullptr, c.enhanceTime);
    EXPECT_FLOAT_EQ(item.GetItemRange(), c.range);
    // The item's own getter already includes the enhancement, so the free function must not apply
    // it again: 125, not 156.25.
    EXPECT_FLOAT_EQ(GetEnhancedItemRange(&item), c.range);
    EXPECT_FLOAT_EQ(item.GetStrikeRadius(), c.strikeRadius);
    std::unique_ptr<COrvaneCountInventoryItem> counted = NewKitCountedItem(c.definition, 1);
    counted->SetEnhanceTime(nullptr, c.enhanceTime);
    EXPECT_FLOAT_EQ(GetEnhancedItemRange(counted.get()), c.range);
    EXPECT_FLOAT_EQ(counted->GetStrikeRadius(), c.strikeRadius);
  }
  // A game definition alone is not enough. An engine item that uses the medkit's entry has no
  // enhancement and gives 0, as a null item does.
  CInventoryItem engineItem;
  engineItem.SetDefinitionIndex(kMedkitEntry);
  EXPECT_EQ(GetEnhancedItemRange(&engineItem), 0.0f);
  EXPECT_FALSE(IsItemEnhanced(&engineItem));
  EXPECT_EQ(GetEnhancedItemRange(nullptr), 0.0f);
  EXPECT_FALSE(IsItemEnhanced(nullptr));
}

// Follows one item through a use that works, one whose action fails, and one without a game
// definition. The action runs first; only its success starts the delay and tells the renderer.
TEST_F(GameItemUseTest, AUseRunsTheActionAndStartsTheDelay)
{
  auto* item = new COrvaneInventoryItem();
  item->ResetProperties();
  item->SetDefinitionIndex(kMedkitEntry);
  Inventory().AddItem(item);
  EXPECT_TRUE(item->UseOn(m_holder, m_target, 12.0f, -3.0f, 20.0f));
  EXPECT_EQ(ItemUseLog(), (std::vector<std::string>{"on target by holder", "used by holder"}));
  EXPECT_FLOAT_EQ(item->GetReuseDelay(), 0.5f);
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{}) << "an item without a count makes no use sound";

  // A failed action starts nothing and tells nobody.
  ItemUseLog().clear();
  // The delay left by the first use is cleared, so that a value of 0 after the failed use proves
  // that it started none.
  item->SetCurrentDelay(0.0f);
  m_action->succeeds = false;
  EXPECT_FALSE(item->UseOn(m_holder, nullptr, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(ItemUseLog(), std::vector<std::string>{"on nothing by holder"});
  EXPECT_EQ(item->GetReuseDelay(), 0.0f);

  // Without a game definition there is nothing to run.
  ItemUseLog().clear();
  item->SetDefinitionIndex(kPlainEntry);
  EXPECT_FALSE(item->UseOn(m_holder, m_target, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(ItemUseLog().empty());
}

// Both cases spend their only unit and sound alike. They differ in whether the emptied item stays
// with the holder.
TEST_F(GameItemUseTest, TheLastUnitSoundsAndLeavesOnlyWhenConsumedWhenEmpty)
{
  const struct {
    const char* name;
    bool consumeWhenEmpty;
    bool leaves;
  } cases[] = {{"consumed when empty", true, true}, {"kept when empty", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemUseLog().clear();
    m_layer->heard.clear();
    // Clearing must also forget the items disposed of, or the second case would still count the
    // one from the first.
    Inventory().Clear();
    COrvaneCountInventoryItem* item = GiveCounted(1, c.consumeWhenEmpty);
    EXPECT_TRUE(item->UseOn(m_holder, m_target, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_layer->heard, std::vector<std::string>{"holder Use.wav"});
    // The info renderer hears of the use even after the item has gone.
    EXPECT_EQ(ItemUseLog(), (std::vector<std::string>{"on target by holder", "used by holder"}));
    EXPECT_EQ(Inventory().GetItemCount(), c.leaves ? 0u : 1u);
    // An item that leaves is counted among the disposed ones, so the two counts together show that
    // it was moved there and not just lost.
    EXPECT_EQ(Inventory().GetDisposedCount(), c.leaves ? 1u : 0u);
    if (!c.leaves) {
      EXPECT_EQ(item->GetQuantity(), 0);
      // With the delay out of the way, only the missing units can keep the item from being ready.
      item->SetCurrentDelay(0.0f);
      EXPECT_FALSE(item->IsReady(m_holder));
    }
  }
}

// The action runs even with no units left, and its success is what UseOn returns. Since nothing
// was spent, there is no delay, no sound and no word to the renderer.
TEST_F(GameItemUseTest, AnEmptyItemWhoseActionSucceedsChangesNothing)
{
  COrvaneCountInventoryItem* item = GiveCounted(0, false);
  EXPECT_TRUE(item->UseOn(m_holder, m_target, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(ItemUseLog(), std::vector<std::string>{"on target by holder"});
  EXPECT_EQ(item->GetReuseDelay(), 0.0f);
  EXPECT_EQ(item->GetQuantity(), 0);
  EXPECT_TRUE(m_layer->heard.empty());
}

// Being ready takes both units and a delay that has run out. A failed use touches neither: the
// quantity stays at 3 and the item can be used again at once.
TEST_F(GameItemUseTest, ACountedItemIsReadyWithUnitsAndNoDelay)
{
  COrvaneCountInventoryItem* item = GiveCounted(3, true);
  EXPECT_TRUE(item->IsReady(m_holder));
  m_action->succeeds = false;
  EXPECT_FALSE(item->UseOn(m_holder, m_target, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(item->GetQuantity(), 3);
  EXPECT_TRUE(item->IsReady(m_holder));
  m_action->succeeds = true;
  EXPECT_TRUE(item->UseOn(m_holder, m_target, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(item->GetQuantity(), 2);
  EXPECT_FALSE(item->IsReady(m_holder));
  // The inventory passes the time on to its items. Half a second is exactly the medkit's reuse
  // delay, so the item is ready again.
  Inventory().Update(m_holder, 0.5f);
  EXPECT_TRUE(item->IsReady(m_holder));
  // Removal is refused while units are left.
  item->RemoveFromOwner(m_holder);
  EXPECT_EQ(Inventory().GetItemCount(), 1u);
  // Consuming more than is left takes what is left, and still sounds.
  m_layer->heard.clear();
  // Consume returns the number really taken, 2 of the 5 asked for, and the quantity stops at 0
  // instead of going below it.
  EXPECT_EQ(item->Consume(m_holder, 5), 2);
  EXPECT_EQ(item->GetQuantity(), 0);
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"holder Use.wav"});
}

// The refresher is a plain function pointer, so the lambda cannot capture anything and reaches the
// local list through a static pointer.
TEST_F(GameItemUseTest, TheGameRefreshesTheHoldersInventoryBarOnEveryChange)
{
  static std::vector<std::string>* s_refreshed = nullptr;
  std::vector<std::string> refreshed;
  s_refreshed = &refreshed;
  // The refresher is shared by the whole program. The old one is kept and put back at the end,
  // because the test's own writes to a list that is gone once the test returns.
  const HolderInventoryFocusRefresher before = GetHolderInventoryFocusRefresher();
  SetHolderInventoryFocusRefresher([](CLayerPart* holder) { s_refreshed->push_back(holder->GetName()); });
  std::unique_ptr<COrvaneCountInventoryItem> pickup = NewKitCountedItem(kMedkitEntry, 1);
  pickup->AddTo(nullptr, m_holder);
  ASSERT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_EQ(refreshed.size(), 1u);
  // A use: the unit consumed, the item removed, the use counted.
  auto* held = static_cast<COrvaneCountInventoryItem*>(Inventory().GetItem(0));
  EXPECT_TRUE(held->UseOn(m_holder, nullptr, 0.0f, 0.0f, 0.0f));
  // One refresh from the pickup and three from the use make four.
  EXPECT_EQ(refreshed.size(), 4u);
  SetHolderInventoryFocusRefresher(before);
}

} // namespace
