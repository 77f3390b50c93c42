// The inventory actions: the check that the instigator carries enough of a
// definition, the use that also takes the items, their older succeed and
// fail actions, and the give action's receiver and copy.

#include "scripting/actions/items/CheckForInventoryItemAction.h"
#include "scripting/actions/items/GiveInventoryItemAction.h"
#include "scripting/actions/items/UseInventoryItemAction.h"

#include "entities/EntityCharacter.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/items/KitInventoryTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A layer part that is no character.
class CBarePart : public CLayerPart
{
};

// Fixture whose single character acts as the instigator. SetUp writes five definition files and
// loads them into the shared definition table. The tests then fill the character's inventory with
// Hold, run an action on the character and compare the text from Held and the runs recorded by
// CRecordingTestAction. Definitions are handled by table index, so nothing may be held or built
// before they are loaded.
class InventoryActions : public CFileTest
{
protected:
  // "Mk2" may be held once and replaces "Suit".
  void SetUp() override
  {
    CFileTest::SetUp();
    FillKitInventoryTypes();
    WriteDefinition("!None", "");
    WriteDefinition("Ammo", "");
    WriteDefinition("Key", "");
    WriteDefinition("Mk2", "\tCan Only Have One=1\n\tRequired Item=Suit\n");
    WriteDefinition("Suit", "");
    // Five files were written, so five definitions must load. A fatal failure here also keeps the
    // test body from running, where Definition would look up missing names.
    ASSERT_EQ(LoadInventoryDefinitions(), 5);
    m_character.ResetProperties();
    m_character.SetName("Ann");
    CRecordingTestAction::ClearRuns();
  }
  void TearDown() override
  {
    // The character is a member and outlives TearDown, so its items go first, while the
    // definitions they point to by index still exist.
    m_character.GetInventoryObject().Clear();
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  // Each property line must bring its own tab and newline. An empty string gives a definition with
  // an empty body.
  static void WriteDefinition(const std::string& name, const std::string& lines)
  {
    WriteFile("Inventory/Item Definitions/" + name + ".txt", "CInventoryItemDefinition\n{\n" + lines + "}\n");
  }

  static int Definition(const char* name) { return GetInventoryDefinitionTable().Find(name); }

  // Negative rounds make a plain item without a count. Zero or more make a counted item, so 0 is a
  // counted item with nothing in it, not an uncounted one.
  CInventoryItem* Hold(const char* definition, int rounds = -1)
  {
    CInventoryItem* item = rounds < 0 ? new CInventoryItem() : new CCountInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition(definition));
    if (rounds >= 0) {
      item->SetQuantity(rounds);
    }
    m_character.GetInventoryObject().AddItem(item);
    return item;
  }

  // The definitions held, with the rounds of counted items.
  std::string Held()
  {
    std::string text;
    CInventory& inventory = m_character.GetInventoryObject();
    for (std::uint32_t i = 0; i < inventory.GetItemCount(); ++i) {
      const CInventoryItem* item = inventory.GetItem(static_cast<int>(i));
      text += std::string(text.empty() ? "" : " ") + GetInventoryDefinitionTable().GetName(item->GetDefinitionIndex());
      // A negative quantity marks an item without a count, so two plain keys read "Key Key" while
      // a counted item with 5 rounds reads "Ammo:5".
      if (item->GetQuantity() >= 0) {
        text += ":" + std::to_string(item->GetQuantity());
      }
    }
    return text;
  }

  // Works for the check action and for the use action derived from it. The two labelled recording
  // actions let a test tell from the recorded runs which branch was taken.
  template <class T> static std::unique_ptr<T> NewCheck(const char* definition, std::uint32_t count)
  {
    std::unique_ptr<T> action(new T());
    action->ResetProperties();
    action->SetDefinition(Definition(definition));
    action->SetCount(count);
    action->SetSucceedAction(new CRecordingTestAction("succeeded"));
    action->SetFailAction(new CRecordingTestAction("failed"));
    return action;
  }

  CEntityCharacter m_character;
};

// One row: an item is held for each entry of rounds, then count units of the definition are asked
// for. heldAfter is in the format of Held.
struct SCheckCase {
  const char* name;
  bool use;
  std::vector<int> rounds; // -1: an item without a count
  const char* definition;
  std::uint32_t count;
  bool expected;
  const char* heldAfter;
};

// Enough is judged on the total over the held items before anything is taken. With 3 + 3 rounds a
// request for 5 passes, as 6 are there, while a request for 4 against 3 fails and leaves the 3
// untouched.
TEST_F(InventoryActions, CheckAndUseCountWhatIsHeldAndUseTakesIt)
{
  const SCheckCase cases[] = {
      {"check 3 of 5 rounds takes nothing", false, {5}, "Ammo", 3, true, "Ammo:5"},
      {"use 3 of 5 rounds leaves 2", true, {5}, "Ammo", 3, true, "Ammo:2"},
      {"use 2 uncounted removes both", true, {-1, -1}, "Key", 2, true, ""},
      {"use 5 of 3 + 3 empties the first only", true, {3, 3}, "Ammo", 5, true, "Ammo:3"},
      {"use 4 of 3 takes nothing", true, {3}, "Ammo", 4, false, "Ammo:3"},
      {"check without any held", false, {}, "Key", 1, false, ""},
  };
  for (const SCheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one character and one list of runs, so both are emptied before the next row.
    m_character.GetInventoryObject().Clear();
    CRecordingTestAction::ClearRuns();
    for (int rounds : c.rounds) {
      Hold(c.definition, rounds);
    }
    // Both kinds are held through the base type, so the expectations below also show that a use
    // action behaves as one when called as a check.
    std::unique_ptr<CCheckForInventoryItemAction> action =
        c.use ? std::unique_ptr<CCheckForInventoryItemAction>(NewCheck<CUseInventoryItemAction>(c.definition, c.count))
              : NewCheck<CCheckForInventoryItemAction>(c.definition, c.count);
    EXPECT_EQ(action->ConsumesItems(), c.use);
    EXPECT_EQ(action->Execute(nullptr, nullptr, nullptr, &m_character), c.expected);
    // Items taken stay in the disposed list until the next update.
    m_character.GetInventoryObject().Update(&m_character, 0.0f);
    EXPECT_EQ(Held(), c.heldAfter);
    EXPECT_EQ(m_character.GetInventoryObject().GetDisposedCount(), 0u);
    // Exactly one of the two actions may run. The assertion is fatal because the next line reads
    // the first run.
    ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
    const CRecordingTestAction::SRun& run = CRecordingTestAction::Runs()[0];
    EXPECT_EQ(run.label, c.expected ? "succeeded" : "failed");
    EXPECT_EQ(run.instigator, &m_character);
  }
}

// Differs from a character without the item, for whom the fail action does run: here neither
// action is run and only the return value tells of the failure.
TEST_F(InventoryActions, AnInstigatorThatIsNoCharacterFailsWithoutRunningEitherAction)
{
  CBarePart part;
  // The casts give both list entries one type, which the braced list needs to be deduced.
  for (CLayerPart* instigator : {static_cast<CLayerPart*>(nullptr), static_cast<CLayerPart*>(&part)}) {
    std::unique_ptr<CUseInventoryItemAction> action = NewCheck<CUseInventoryItemAction>("Key", 1);
    EXPECT_FALSE(action->Execute(nullptr, nullptr, nullptr, instigator));
  }
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
}

TEST_F(InventoryActions, TheUseActionKeepsItsOldActionsOutOfItsFilesButReadsThem)
{
  std::unique_ptr<CCheckForInventoryItemAction> check = NewCheck<CCheckForInventoryItemAction>("Key", 1);
  // The check action writes its succeed and fail actions under the legacy keys, so its text serves
  // below as the raw material for an older use file.
  const std::string checkText = ObjectToText(check.get());
  EXPECT_NE(checkText.find("Legacy Succeed Action Do NOT use=CRecordingTestAction"), std::string::npos) << checkText;
  EXPECT_NE(checkText.find("Legacy Fail Action Do NOT use=CRecordingTestAction"), std::string::npos);
  std::unique_ptr<CUseInventoryItemAction> use = NewCheck<CUseInventoryItemAction>("Key", 1);
  const std::string useText = ObjectToText(use.get());
  EXPECT_EQ(useText.find("Legacy"), std::string::npos) << useText;
  EXPECT_NE(useText.find("Inventory Item Definition=Key"), std::string::npos) << useText;

  // An older file of a use action names them "Succeed Action" and "Fail Action".
  std::string text = checkText;
  for (const char* legacy : {"Legacy Succeed Action Do NOT use", "Legacy Fail Action Do NOT use"}) {
    const std::string key(legacy);
    // Cuts out the words between "Legacy " (7 characters) and " Do NOT". For the succeed key " Do
    // NOT" starts at 21, so 21 - 7 = 14 characters remain: "Succeed Action".
    text.replace(text.find(key), key.size(), key.substr(7, key.find(" Do NOT") - 7));
  }
  // The text starts with the class name, so replacing it at position 0 turns the check's text into
  // that of a use action.
  text.replace(0, std::string("CCheckForInventoryItemAction").size(), "CUseInventoryItemAction");
  std::unique_ptr<CUseInventoryItemAction> read(new CUseInventoryItemAction());
  read->ResetProperties();
  ObjectFromText(read.get(), text);
  ASSERT_NE(read->GetSucceedAction(), nullptr) << text;
  ASSERT_NE(read->GetFailAction(), nullptr);
  // No key is held yet, so this run takes the fail branch. Once a key is held the same action
  // succeeds, which gives the two labels in that order.
  EXPECT_FALSE(read->Execute(nullptr, nullptr, nullptr, &m_character));
  Hold("Key");
  EXPECT_TRUE(read->Execute(nullptr, nullptr, nullptr, &m_character));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"failed", "succeeded"}));
}

TEST_F(InventoryActions, TheGiveActionAddsACopyToTheReceiver)
{
  CGiveInventoryItemAction action;
  action.ResetProperties();
  auto* key = new CInventoryItem();
  key->ResetProperties();
  key->SetDefinitionIndex(Definition("Key"));
  action.SetItem(key);
  // The default receiver is the instigator.
  EXPECT_TRUE(action.Execute(nullptr, nullptr, nullptr, &m_character));
  EXPECT_TRUE(action.Execute(nullptr, nullptr, nullptr, &m_character));
  EXPECT_EQ(Held(), "Key Key");
  EXPECT_NE(m_character.GetInventoryObject().GetItem(0), key) << "a copy each time";
  // No receiver, or one that is no character.
  CBarePart part;
  EXPECT_FALSE(action.Execute(nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(action.Execute(nullptr, nullptr, nullptr, &part));
  // With no item set the action fails even though the receiver is a valid character.
  CGiveInventoryItemAction empty;
  empty.ResetProperties();
  EXPECT_FALSE(empty.Execute(nullptr, nullptr, nullptr, &m_character));
}

// The second "Mk2" is not added, since only one may be held, yet the action still returns true and
// the "Suit" it replaces is gone afterwards.
TEST_F(InventoryActions, GivingASecondCanOnlyHaveOneItemStillRemovesWhatItReplaces)
{
  Hold("Suit");
  Hold("Mk2");
  CGiveInventoryItemAction action;
  action.ResetProperties();
  auto* mk2 = new CInventoryItem();
  mk2->ResetProperties();
  mk2->SetDefinitionIndex(Definition("Mk2"));
  action.SetItem(mk2);
  EXPECT_TRUE(action.Execute(nullptr, nullptr, nullptr, &m_character));
  m_character.GetInventoryObject().Update(&m_character, 0.0f);
  EXPECT_EQ(Held(), "Mk2");
}

TEST_F(InventoryActions, TheGiveActionReadsItsOlderReceiverKey)
{
  CGiveInventoryItemAction action;
  action.ResetProperties();
  EXPECT_NE(ObjectToText(&action).find("Who to give it to=$Instigator"), std::string::npos) << ObjectToText(&action);
  // Reads the value under the older key "Who to go it to". Writing the action again puts it under
  // the current key, so old files change over when they are saved.
  ObjectFromText(&action, "CGiveInventoryItemAction\r\n{\r\n\tWho to go it to=Nobody\r\n}\r\n");
  EXPECT_NE(ObjectToText(&action).find("Who to give it to=Nobody"), std::string::npos) << ObjectToText(&action);
}

} // namespace
