// The game's items with the actions above them: a use that places the
// definition's positioned discharge action, the action that uses a held item
// on a target, the run guard against a use that hands itself on, and the
// action that enhances a target's items. (The items' own behaviour is tested
// with the items.)

#include "kit/entities/EntityTestSupport.h"
#include "kit/scripting/HearingLayer.h"

#include "kit/core/FileTestSupport.h"
#include "kit/items/KitCountedItems.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/world/KitGame.h"

#include "core/ApplicationSound.h"
#include "entities/EntityWalking.h"
#include "entities/actions/PositionedAction.h"
#include "entities/actions/UseItemOnTargetAction.h"
#include "entities/actions/UseWeaponAction.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/ItemUse.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "scripting/orvane/EnhanceInventoryAction.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::vector<std::string>& UseLog()
{
  static std::vector<std::string> log;
  return log;
}

// Hears of every use of its definition's items.
class CUseCountingRenderer : public COrvaneInventoryInfoRenderer
{
public:
  void OnItemUsed(CLayerPart* owner) override
  {
    UseLog().push_back(std::string("used by ") + (owner != nullptr ? owner->GetName() : "nobody"));
  }
};

// Logs where it was placed and on what it ran; answers as set.
class COffsetLoggingAction : public CPositionedAction
{
public:
  bool Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator) override
  {
    UseLog().push_back(EntityTest::Format("at %g", GetForwardPosition()) +
                       EntityTest::Format(",%g", GetLateralPosition()) + EntityTest::Format(",%g", GetHeight()) +
                       " on " + (triggerPart != nullptr ? triggerPart->GetName() : "nothing") + " by " +
                       (instigator != nullptr ? instigator->GetName() : "nobody"));
    return succeeds;
  }
  bool succeeds = true;
};

// Definitions by entry: 0 "!None", 1 "Medkit" (a game definition: range 100,
// strike radius 40, reuse 0.5 s, use sound "Use.wav"), 2 "Plain" (an engine
// definition), 3 "Scanner" (a game definition with the default range, -1).
constexpr int kMedkit = 1;
constexpr int kPlain = 2;
constexpr int kScanner = 3;

class GameItems : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    UseLog().clear();
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    for (const char* name : {"Sounds/!None.wav", "Sounds/Use.wav"}) {
      WriteFile(name, EntityTest::SilentWav());
    }
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 2);
    FillKitInventoryTypes();
    WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
    WriteKitItemDefinition("Medkit", "COrvaneInventoryItemDefinition",
                           "\tInventory Type=Primary\r\n\tItem Range=100\r\n\tStrike Damage Radius=40\r\n"
                           "\tReuse Delay=0.5\r\n\tUse Sound=Use.wav\r\n");
    WriteKitItemDefinition("Plain", "CInventoryItemDefinition", "\tInventory Type=Primary\r\n");
    WriteKitItemDefinition("Scanner", "COrvaneInventoryItemDefinition", "\tInventory Type=Primary\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
    m_holder = new CEntityWalking();
    m_holder->ResetProperties();
    m_holder->SetName("holder");
    m_holder->SetPosition(100.0f, 100.0f);
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_holder));
    m_target = new CEntityWalking();
    m_target->ResetProperties();
    m_target->SetName("target");
    m_target->SetPosition(150.0f, 100.0f);
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_target));
    m_medkit = GetOrvaneItemDefinition(NewKitCountedItem(kMedkit, 1).get());
    ASSERT_NE(m_medkit, nullptr);
    m_action = new COffsetLoggingAction();
    m_medkit->SetDischargeAction(m_action);
    m_medkit->SetInfoRenderer(new CUseCountingRenderer());
  }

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
    return GiveKitCountedItem(Inventory(), kMedkit, rounds, consumeWhenEmpty);
  }

  CInventory& Inventory() { return m_holder->GetInventoryObject(); }

  CKitGame m_game;
  std::unique_ptr<CHearingLayer> m_layer;
  CEntityWalking* m_holder = nullptr;
  CEntityWalking* m_target = nullptr;
  COrvaneInventoryItemDefinition* m_medkit = nullptr;
  COffsetLoggingAction* m_action = nullptr;
};

TEST_F(GameItems, AUsePlacesTheActionRunsItAndStartsTheDelay)
{
  auto* item = new COrvaneInventoryItem();
  item->ResetProperties();
  item->SetDefinitionIndex(kMedkit);
  Inventory().AddItem(item);
  EXPECT_TRUE(item->UseOn(m_holder, m_target, 12.0f, -3.0f, 20.0f));
  EXPECT_EQ(UseLog(), (std::vector<std::string>{"at 12,-3,20 on target by holder", "used by holder"}));
  EXPECT_FLOAT_EQ(item->GetReuseDelay(), 0.5f);
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{});

  // A failed action starts nothing and tells nobody.
  UseLog().clear();
  item->SetCurrentDelay(0.0f);
  m_action->succeeds = false;
  EXPECT_FALSE(item->UseOn(m_holder, nullptr, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(UseLog(), std::vector<std::string>{"at 0,0,0 on nothing by holder"});
  EXPECT_EQ(item->GetReuseDelay(), 0.0f);

  // Without a game definition there is nothing to run.
  UseLog().clear();
  item->SetDefinitionIndex(kPlain);
  EXPECT_FALSE(item->UseOn(m_holder, m_target, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(UseLog().empty());
}

TEST_F(GameItems, UsingAnItemOnATargetStartsItsUseOnlyWhenHeld)
{
  CUseItemOnTargetAction use;
  use.ResetProperties();
  use.SetPropertyFromText("Inventory Item Definition", "Medkit", nullptr);
  auto* scanner = new COrvaneInventoryItem();
  scanner->ResetProperties();
  scanner->SetDefinitionIndex(kScanner);
  Inventory().AddItem(scanner);
  // No medkit held: nothing is touched.
  EXPECT_FALSE(CAction::RunForObject(&use, m_layer.get(), m_target, nullptr, m_holder, nullptr));
  EXPECT_TRUE(UseLog().empty());
  EXPECT_EQ(scanner->GetReuseDelay(), 0.0f);
  // Held: the use is counted, without running the discharge action.
  COrvaneCountInventoryItem* medkit = GiveCounted(2, true);
  EXPECT_TRUE(CAction::RunForObject(&use, m_layer.get(), m_target, nullptr, m_holder, nullptr));
  EXPECT_EQ(UseLog(), std::vector<std::string>{"used by holder"});
  EXPECT_EQ(medkit->GetQuantity(), 1);
  EXPECT_FLOAT_EQ(medkit->GetReuseDelay(), 0.5f);
  // Not a character: fails.
  EXPECT_FALSE(CAction::RunForObject(&use, m_layer.get(), m_target, nullptr, nullptr, nullptr));
}

TEST_F(GameItems, AUseThatHandsItselfOnIsStoppedByTheRunGuard)
{
  // A definition whose discharge action hands each use back to the item.
  auto* handOver = new CUseWeaponAction();
  handOver->ResetProperties();
  m_medkit->SetDischargeAction(handOver);
  auto* item = new COrvaneInventoryItem();
  item->ResetProperties();
  item->SetDefinitionIndex(kMedkit);
  Inventory().AddItem(item);
  m_holder->SetLastDischargeDefinitionIndex(kMedkit);
  // The hand-over itself succeeds; the inner run is refused and reported.
  EXPECT_TRUE(CAction::RunForObject(handOver, m_layer.get(), nullptr, nullptr, m_holder, nullptr));
  EXPECT_EQ(item->GetReuseDelay(), 0.0f);
  EXPECT_TRUE(UseLog().empty());
  const std::vector<std::string>& debug = m_game.debugMessages;
  EXPECT_NE(std::find(debug.begin(), debug.end(), "*ERROR* Circular execution detected!"), debug.end());
}

TEST_F(GameItems, TheEnhanceActionEnhancesEveryGameItemOfTheTarget)
{
  auto* scanner = new COrvaneInventoryItem();
  scanner->ResetProperties();
  scanner->SetDefinitionIndex(kScanner);
  Inventory().AddItem(scanner);
  COrvaneCountInventoryItem* medkit = GiveCounted(2, true);
  CEnhanceInventoryAction enhance;
  enhance.ResetProperties();
  enhance.SetPropertyFromText("Time To Enhance", "5", nullptr);
  // Its "Target" names the trigger part unless the map says otherwise.
  EXPECT_TRUE(CAction::RunForObject(&enhance, m_layer.get(), m_holder, nullptr, nullptr, nullptr));
  EXPECT_FLOAT_EQ(scanner->GetEnhanceTime(), 5.0f);
  EXPECT_FLOAT_EQ(medkit->GetEnhanceTime(), 5.0f);
  EXPECT_TRUE(IsItemEnhanced(medkit));
}

} // namespace
