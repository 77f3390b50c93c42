// The game's inventory actions on a character: giving one item or a count of
// a definition (in its discovered form), removing, testing, deselecting,
// enhancing, and the discovery records of the live state.

#include "game/actions/UnselectInventoryItemAction.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitLiveStateGame.h"
#include "missions/actions/DiscoverInventoryNextBriefingAction.h"
#include "missions/actions/IsDiscoveredAction.h"
#include "scripting/actions/items/CheckForItemAction.h"
#include "scripting/actions/items/GiveOneInventoryItemAction.h"
#include "scripting/actions/items/RemoveInventoryItemAction.h"
#include "scripting/actions/items/UndiscoverInventoryNextBriefingAction.h"

#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "scripting/orvane/EnhanceInventoryAction.h"
#include "scripting/orvane/GiveInventoryItemDefinitionAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Definitions by entry: 0 "Ammo", 1 "Gun", 2 "Gun Mk2" (the gun's successor)
// and 3 "Medkit" of the game, 4 "Plain" of the engine.
constexpr int kGiftGun = 1;
constexpr int kGiftGunMk2 = 2;
constexpr int kGiftMedkit = 3;
// The last entry; the fixture's loop over all definitions ends here.
constexpr int kGiftPlain = 4;

// Runs single actions on one character, against definitions loaded from files written for each
// test. The layer leads an action to the live state, where the discovery records are kept.
class GameInventoryActionsTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // The log of runs is shared by all tests, so entries of an earlier one would show up in the
    // labels compared here.
    CRecordingTestAction::ClearRuns();
    for (const char* name : {"Ammo", "Gun", "Gun Mk2", "Medkit"}) {
      WriteFile(std::string("Inventory/Item Definitions/") + name + ".txt",
                "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    }
    WriteFile("Inventory/Item Definitions/Plain.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    // The constants above are indices into this table, so they hold only if all five files load. A
    // fatal failure here keeps the test body from running.
    ASSERT_EQ(LoadInventoryDefinitions(), 5);
    Definition(kGiftGun)->SetOverriddenBy(kGiftGunMk2);
    // The medkit comes as a stack of at most 8.
    auto* stack = new COrvaneCountInventoryItem;
    // Reset first, so that the maximum set next is the value that stays.
    stack->ResetProperties();
    stack->SetMaxQuantity(8);
    Definition(kGiftMedkit)->SetDefaultInventoryItem(stack);
    // Game definitions start discovered; these tests discover by hand.
    m_game.state.GetDiscovery().ResetDiscoveredItems();
    for (int i = 0; i <= kGiftPlain; ++i) {
      m_game.state.GetDiscovery().SetItemDiscovered(i, false);
    }
    m_layer.SetGameContext(&m_game);
    m_character.ResetProperties();
  }
  void TearDown() override
  {
    // The table outlives the fixture; emptying it lets the next test load exactly five definitions
    // again.
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  static COrvaneInventoryItemDefinition* Definition(int index)
  {
    // Callers use the result unchecked, so pass only the index of a game definition, not the
    // engine's "Plain".
    return CGiveInventoryItemDefinitionAction::FindGameDefinition(index);
  }
  bool Run(CAction& action)
  {
    // The character is the only object handed over; the tests' actions give to it, search it or
    // take from it.
    return CAction::RunForObject(&action, &m_layer, nullptr, nullptr, &m_character, nullptr);
  }
  CInventory& Inventory() { return *m_character.GetInventory(); }
  // Lists one index per item in inventory order. A stack counts once, whatever its quantity.
  std::vector<int> HeldDefinitions()
  {
    std::vector<int> held;
    for (std::uint32_t i = 0; i < Inventory().GetItemCount(); ++i) {
      held.push_back(Inventory().GetItem(static_cast<int>(i))->GetDefinitionIndex());
    }
    return held;
  }
  void Hold(CInventoryItem* item, int definition)
  {
    // The reset comes before the definition is set, so it cannot undo it. The inventory keeps the
    // item itself, and callers may go on reading it through their pointer.
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    ASSERT_TRUE(Inventory().AddItem(item));
  }

  // Declared before the layer, which points at it, so it is destroyed after the layer.
  CKitLiveStateGame m_game;
  CKitLayer m_layer;
  CEntityCharacter m_character;
};

TEST_F(GameInventoryActionsTest, GiveOneGivesOnlyWhatIsNotHeld)
{
  CGiveOneInventoryItemAction give;
  give.SetDefinition(kGiftGun);
  give.SetActions(new CRecordingTestAction("succeed"), new CRecordingTestAction("fail"));
  EXPECT_TRUE(Run(give));
  EXPECT_EQ(HeldDefinitions(), std::vector<int>{kGiftGun});
  // The gun is already held, so the second run gives nothing, returns false and runs the "fail"
  // action instead.
  EXPECT_FALSE(Run(give));
  EXPECT_EQ(HeldDefinitions(), std::vector<int>{kGiftGun});
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"succeed", "fail"}));

  // An engine definition is no game item: nothing is given, nothing follows.
  CRecordingTestAction::ClearRuns();
  give.SetDefinition(kGiftPlain);
  EXPECT_FALSE(Run(give));
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
}

// The give actions hand out the discovered successor, while the holding test
// still asks for the definition as named.
TEST_F(GameInventoryActionsTest, ADiscoveredSuccessorIsGivenInstead)
{
  m_game.state.GetDiscovery().SetItemDiscovered(kGiftGun, true);
  m_game.state.GetDiscovery().SetItemDiscovered(kGiftGunMk2, true);
  CGiveOneInventoryItemAction one;
  one.SetDefinition(kGiftGun);
  EXPECT_TRUE(Run(one));
  // The character now holds the successor, definition 2, but the test for holding asks for
  // definition 1. It finds none, so a second successor is given.
  EXPECT_TRUE(Run(one));
  CGiveInventoryItemDefinitionAction counted;
  counted.SetInventoryItemDefinition(kGiftGun);
  // Without a "Count" set, this adds one more item, the third in the list below.
  EXPECT_TRUE(Run(counted));
  EXPECT_EQ(HeldDefinitions(), (std::vector<int>{kGiftGunMk2, kGiftGunMk2, kGiftGunMk2}));
}

// A counted gift is a stack of "Count", clamped to the stack's maximum; a
// second gift joins the stack already held.
TEST_F(GameInventoryActionsTest, ACountedGiftIsClampedToItsStack)
{
  CGiveInventoryItemDefinitionAction give;
  give.SetInventoryItemDefinition(kGiftMedkit);
  give.SetPropertyFromText("Count", "5", nullptr);
  EXPECT_TRUE(Run(give));
  ASSERT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_NE(dynamic_cast<COrvaneCountInventoryItem*>(Inventory().GetItem(0)), nullptr);
  EXPECT_EQ(Inventory().GetItem(0)->GetQuantity(), 5);
  EXPECT_TRUE(Run(give));
  ASSERT_EQ(Inventory().GetItemCount(), 1u);
  // 5 held and 5 given would make 10; the stack stops at its maximum of 8, and no second stack is
  // opened for the rest.
  EXPECT_EQ(Inventory().GetItem(0)->GetQuantity(), 8);
}

TEST_F(GameInventoryActionsTest, RemovingAndTestingByDefinition)
{
  for (int i = 0; i < 3; ++i) {
    Hold(new COrvaneInventoryItem, kGiftGun);
  }
  Hold(new COrvaneInventoryItem, kGiftMedkit);
  CCheckForItemAction check;
  check.ResetProperties();
  // The definition is given by name here and must match one of the loaded files.
  check.SetPropertyFromText("Inventory Definition", "Gun", nullptr);
  EXPECT_TRUE(Run(check));
  CRemoveInventoryItemAction remove;
  remove.ResetProperties();
  remove.SetPropertyFromText("Inventory Definition", "Gun", nullptr);
  // One run removes all three guns and leaves the medkit.
  EXPECT_TRUE(Run(remove));
  EXPECT_EQ(HeldDefinitions(), std::vector<int>{kGiftMedkit});
  EXPECT_FALSE(Run(check));
  // Nothing left to remove is still a success.
  EXPECT_TRUE(Run(remove));
}

TEST_F(GameInventoryActionsTest, DeselectingNeedsTheCurrentItemOfTheDefinition)
{
  Hold(new COrvaneInventoryItem, kGiftGun);
  Hold(new COrvaneInventoryItem, kGiftMedkit);
  // Read rather than assumed, though the first refusal below relies on the medkit being current: a
  // gun in its place would be deselected.
  const int current = Inventory().GetCurrentIndex();
  ASSERT_NE(current, -1);
  CUnselectInventoryItemAction unselect;
  unselect.SetItemToDeselect(kGiftGun);
  EXPECT_FALSE(Run(unselect));
  EXPECT_EQ(Inventory().GetCurrentIndex(), current);
  unselect.SetItemToDeselect(Inventory().GetItem(current)->GetDefinitionIndex());
  EXPECT_TRUE(Run(unselect));
  EXPECT_EQ(Inventory().GetCurrentIndex(), -1);
}

TEST_F(GameInventoryActionsTest, OnlyGameItemsAreEnhanced)
{
  auto* plain = new CInventoryItem;
  Hold(plain, kGiftPlain);
  CEnhanceInventoryAction enhance;
  enhance.SetTarget("$Instigator");
  // The character holds only an engine item so far, so there is nothing to enhance and the action
  // fails.
  EXPECT_FALSE(Run(enhance));
  auto* gun = new COrvaneInventoryItem;
  Hold(gun, kGiftGun);
  EXPECT_TRUE(Run(enhance));
  // The action was given no time, so 60 is its default. The plain item held beside the gun does
  // not stop it.
  EXPECT_FLOAT_EQ(gun->GetEnhanceTime(), 60.0f);
}

TEST_F(GameInventoryActionsTest, DiscoveryRecords)
{
  CDiscoverInventoryNextBriefingAction discover;
  discover.SetItemToDiscover(kGiftMedkit);
  EXPECT_TRUE(Run(discover));
  // Recording the same item twice succeeds both times but leaves a single entry.
  EXPECT_TRUE(Run(discover));
  ASSERT_EQ(m_game.state.GetDiscovery().GetNextMissionItemCount(), 1u);
  EXPECT_EQ(m_game.state.GetDiscovery().GetNextMissionItem(0), static_cast<std::uint32_t>(kGiftMedkit));
  discover.SetItemToDiscover(0);
  // Entry 0 is refused although the table holds "Ammo" there.
  EXPECT_FALSE(Run(discover));
  CUndiscoverInventoryNextBriefingAction undiscover;
  // No item was set on this action, so it has nothing to take back and fails.
  EXPECT_FALSE(Run(undiscover));

  struct SCase {
    int item;
    bool discovered;
  };
  m_game.state.GetDiscovery().SetItemDiscovered(kGiftGun, true);
  // The medkit was recorded above for the next briefing only, so it does not count as discovered
  // yet. Index 40 lies beyond the five definitions and is answered with false.
  for (const SCase& c : {SCase{kGiftGun, true}, SCase{kGiftMedkit, false}, SCase{40, false}}) {
    SCOPED_TRACE(c.item);
    CIsDiscoveredAction question;
    question.SetItemToCheck(c.item);
    EXPECT_EQ(Run(question), c.discovered);
  }
}
} // namespace
