// The mind-control item: the take-over of the holder's target and when it is
// refused, the frozen holder, the controller item the enemy carries, and the
// end of the control by energy, by switching off and by the holder's death,
// each sending its voice-over to the holder's player.

#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/missions/KitPsycheDisplacementItem.h"

#include "ai/control/PlayerAI.h"
#include "ai/control/PsycheControlAI.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "missions/orvane/OrvanePsycheControllerInventoryItem.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"
#include "sound/SoundBank.h"
#include "world/LayerGameMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The enemy is created with neither bit, so finding the selectable bit on it later shows that the
// take-over set it.
constexpr std::uint32_t kPsycheImmune = 0x0100;
constexpr std::uint32_t kPsycheSelectable = 0x0200;
// A second is 16 steps; the item's 100 units last 5 s at 20 a second.
constexpr float kPsycheStep = 0.0625f;

// Model entries: "None" 0, "Trooper" 1 (100 hit points).
constexpr int kTrooperModel = 1;
// Level sound entries: "Break.wav" 0 (a first entry is a voice-over too),
// "Refused.wav" 1.
constexpr int kBreakSound = 0;
constexpr int kRefusedSound = 1;

// Gives the item its category masks and a packet for each of two players, so that a test can read
// back which player was sent which voice-over.
class CMindGame : public CKitLiveStateGame
{
public:
  CMindGame()
  {
    // A packet has to know the message type before one can be written to it or recognised when
    // read.
    for (CNetPacket& packet : packets) {
      packet.RegisterMessage(&GetVoiceOverMessage());
    }
  }
  std::uint32_t GetImmuneToPsycheDisplacementCategoryMask() const override { return kPsycheImmune; }
  std::uint32_t GetSelectableCategoryMask() const override { return kPsycheSelectable; }
  // Players other than 0 and 1 have no packet, and null tells the sender so.
  CNetPacket* GetPacketToPlayer(int player) override { return player == 0 || player == 1 ? &packets[player] : nullptr; }

  // The voice-overs written to the player since the last call.
  std::vector<int> TakeVoiceOvers(int player)
  {
    std::vector<int> sounds;
    CNetPacket& packet = packets[player];
    // Reading stops at the end or at the first message of another type. HasUnread is asked first,
    // so no type is read from an empty packet.
    while (packet.HasUnread() && packet.ReadMessageType() == &GetVoiceOverMessage()) {
      std::uint32_t value = 0;
      packet.ReadInt(value);
      sounds.push_back(static_cast<int>(value));
    }
    // Empties the packet, so the next call sees only what is sent from now on. The loop over the
    // refused targets relies on it.
    packet.Reset();
    return sounds;
  }

  CNetPacket packets[2];
};

// The scene is a holder run by a CPlayerAI, with the item in the inventory and the enemy as
// current target. A test starts the take-over with StartReuseDelay, then ends it in its own way.
class PsycheDisplacementItemTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // Characters with hit points: only a living part can be selected.
    CModel trooper;
    ModelTest::BuildModel(trooper);
    trooper.SetPropertyFromText("Hit Points", "100", nullptr);
    ASSERT_TRUE(WriteCacheFile(&trooper, "Cache/Models/Trooper.mdl16"));
    ModelTest::SetModelTable({"Trooper"});
    for (const char* sound : {"!None.wav", "Error.wav"}) {
      // The sound files are empty, since the tests use their indices and do not play them. The
      // counts asserted below make sure that both banks were filled.
      WriteFile(std::string("Sounds/") + sound, "");
    }
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", nullptr), 2);
    for (const char* sound : {"Break.wav", "Refused.wav"}) {
      WriteFile(std::string("Levels/") + sound, "");
    }
    ASSERT_EQ(GetLevelSoundBank().LoadFolder("Levels", ".wav", nullptr), 2);
    WriteFile("Inventory/Item Definitions/Mind.txt", "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Psyche Displacement Controller.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    // The definition files name a class of the kit's inventory types, so those are filled in
    // before the definitions are loaded.
    FillKitInventoryTypes();
    ASSERT_EQ(LoadInventoryDefinitions(), 2);
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    m_game.state.AddNetPlayer(1);
    m_game.state.AddNetPlayer(2);

    m_holder = AddCharacter("Holder", 100.0f, 0);
    // Whether the holder is frozen is read from this AI through AcceptsOrders. The enemy gets no
    // AI, as a character with a CPlayerAI would be refused as a target.
    m_player = new CPlayerAI;
    m_player->ResetProperties();
    m_holder->AddAI(m_player);
    m_enemy = AddCharacter("Enemy", 200.0f, 0);
    m_holder->SetCurrentTarget(m_enemy);

    m_item = Kit::MakePsycheDisplacementItem();
    ASSERT_TRUE(m_holder->GetInventory()->AddItem(m_item));
  }

  void TearDown() override
  {
    // The characters go with the layer while the definitions, sounds and models they use are still
    // there. The tables are shared beyond this fixture and have to be left empty.
    m_layer.reset();
    GetInventoryDefinitionTable().Clear();
    GetSoundBank().Clear();
    GetLevelSoundBank().Clear();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // The name CLayer in the AddPart call picks the base class's version, which takes a finished
  // part, over the kit layer's own.
  CEntityCharacter* AddCharacter(const char* name, float x, std::uint32_t categories)
  {
    auto* character = new CEntityCharacter;
    character->ResetProperties();
    character->SetName(name);
    character->SetModel(kTrooperModel);
    character->SetPosition(x, 100.0f);
    character->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints | categories);
    EXPECT_TRUE(m_layer->CLayer::AddPart(character));
    return character;
  }

  // The item's steps of the holder's inventory.
  void Steps(int count)
  {
    // The item is updated directly and not through the layer, so exactly count steps of 0.0625 s
    // are used up and nothing else moves on.
    for (int i = 0; i < count; ++i) {
      m_item->Update(m_holder, m_holder->GetInventory(), kPsycheStep);
    }
  }

  // Finds the controller item by its class, whatever its slot, and returns null if the part
  // carries none. The part must have an inventory.
  COrvanePsycheControllerInventoryItem* ControllerOf(CLayerPart* part)
  {
    CInventory* inventory = part->GetInventory();
    for (std::uint32_t i = 0; i < inventory->GetItemCount(); ++i) {
      if (auto* controller =
              dynamic_cast<COrvanePsycheControllerInventoryItem*>(inventory->GetItem(static_cast<int>(i)))) {
        return controller;
      }
    }
    return nullptr;
  }

  CMindGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  CEntityCharacter* m_holder = nullptr;
  CEntityCharacter* m_enemy = nullptr;
  CPlayerAI* m_player = nullptr;
  COrvanePsycheDisplacementInventoryItem* m_item = nullptr;
};

// StartReuseDelay is the call that carries out the take-over on the holder's current target.
// Player 1 has the holder selected, so a voice-over about the holder would go to that player; a
// success sends none.
TEST_F(PsycheDisplacementItemTest, ATakeOverFreezesTheHolderAndGivesTheEnemyTheController)
{
  m_game.state.GetSelections().SelectMember(m_holder, true, false, 1);
  ASSERT_EQ(m_game.state.GetSelections().FindSelectingPlayer(m_holder), 1);
  ASSERT_TRUE(m_item->IsReady(m_holder));
  m_item->StartReuseDelay(m_holder);

  EXPECT_TRUE(m_item->IsActive());
  EXPECT_EQ(m_item->GetControlledCharacter(), m_enemy);
  EXPECT_EQ(m_item->GetUs(), m_holder);
  EXPECT_FALSE(m_player->AcceptsOrders());
  EXPECT_NE(m_enemy->GetFlags() & kPsycheSelectable, 0u);
  EXPECT_FALSE(m_item->IsReady(m_holder)) << "not while controlling";
  COrvanePsycheControllerInventoryItem* controller = ControllerOf(m_enemy);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetItem(), m_item);
  EXPECT_EQ(controller->GetDefinitionIndex(), GetInventoryDefinitionList()->Find("Psyche Displacement Controller"));

  // The controller shows the item's energy and on state.
  Steps(8);
  // Eight steps are 8 * 0.0625 = 0.5 s, which at 20 a second cost 10 of the 100 units. The
  // controller shows 90 only after its own update has read the item.
  controller->Update(m_enemy, m_enemy->GetInventory(), kPsycheStep);
  EXPECT_FLOAT_EQ(controller->GetCharge(), 90.0f);
  EXPECT_TRUE(controller->IsActive());
  EXPECT_TRUE(m_game.TakeVoiceOvers(1).empty());
}

// Each case adds a fresh target with a single reason for refusal, so one cannot cover for another.
// The same item is used throughout, which also shows that a refusal leaves it ready for the next
// attempt.
TEST_F(PsycheDisplacementItemTest, ATakeOverOfAMemberOrAPlayersCharacterIsRefusedWithTheFailVoiceOver)
{
  struct SCase {
    const char* name;
    std::uint32_t targetCategories;
    bool targetHasPlayerAI;
  };
  const SCase cases[] = {
      {"a team member", kPsycheSelectable, false},
      {"an immune character", kPsycheImmune, false},
      {"a player-controlled character", 0, true},
  };
  m_game.state.GetSelections().SelectMember(m_holder, true, false, 1);
  for (const SCase& c : cases) {
    CEntityCharacter* target = AddCharacter(c.name, 300.0f, c.targetCategories);
    if (c.targetHasPlayerAI) {
      auto* player = new CPlayerAI;
      player->ResetProperties();
      target->AddAI(player);
    }
    m_holder->SetCurrentTarget(target);
    m_item->StartReuseDelay(m_holder);
    EXPECT_FALSE(m_item->IsActive()) << c.name;
    EXPECT_EQ(m_item->GetControlledCharacter(), nullptr) << c.name;
    EXPECT_EQ(m_item->GetCharge(), 100.0f) << c.name << ": no energy spent";
    // A refusal starts no waiting time, although the method called is the one that would begin it.
    EXPECT_EQ(m_item->GetReuseDelay(), 0.0f) << c.name;
    EXPECT_TRUE(m_player->AcceptsOrders()) << c.name;
    // Taking the messages also clears them, so each case is judged by its own voice-over.
    EXPECT_EQ(m_game.TakeVoiceOvers(1), std::vector<int>{kRefusedSound}) << c.name << ": to the holder's player";
    EXPECT_TRUE(m_game.TakeVoiceOvers(0).empty()) << c.name;
  }
}

// Having no target is refused in the same way as a forbidden one. With no player selecting the
// holder there is no single receiver, so both packets get the sound.
TEST_F(PsycheDisplacementItemTest, AHolderInNobodysSelectionIsHeardByEveryPlayer)
{
  m_holder->SetCurrentTarget(nullptr);
  m_item->StartReuseDelay(m_holder);
  EXPECT_EQ(m_game.TakeVoiceOvers(0), std::vector<int>{kRefusedSound});
  EXPECT_EQ(m_game.TakeVoiceOvers(1), std::vector<int>{kRefusedSound});
}

TEST_F(PsycheDisplacementItemTest, TheControlEndsWhenTheEnergyRunsOut)
{
  m_game.state.GetSelections().SelectMember(m_holder, true, false, 1);
  m_item->StartReuseDelay(m_holder);
  // Kept because the item forgets its control when it ends. The object itself is then only marked
  // for deletion and can still be asked.
  CPsycheControlAI* control = m_item->GetControlAI();
  ASSERT_NE(control, nullptr);
  // Each step costs 0.0625 * 20 = 1.25 units. After 79 steps 98.75 are spent and 1.25 remain, so
  // the control still holds; the 80th brings the energy to 0 and ends it.
  Steps(79);
  EXPECT_TRUE(m_item->IsActive());
  Steps(1);
  EXPECT_FALSE(m_item->IsActive());
  EXPECT_EQ(m_item->GetControlledCharacter(), nullptr);
  EXPECT_EQ(m_item->GetControlAI(), nullptr);
  EXPECT_EQ(m_item->GetUs(), nullptr);
  EXPECT_TRUE(control->IsMarkedForDeletion()) << "released";
  EXPECT_EQ(m_enemy->GetFlags() & kPsycheSelectable, 0u);
  EXPECT_TRUE(m_player->AcceptsOrders());
  EXPECT_EQ(m_game.TakeVoiceOvers(1), std::vector<int>{kBreakSound});
}

// The receiver depends on the part the switch is used with. Here that is the enemy, which nobody
// has selected, so player 0 hears the break too, although player 1 alone has the holder selected.
TEST_F(PsycheDisplacementItemTest, TheControllersSwitchEndsTheControlAndTheBreakGoesToTheEnemysPlayers)
{
  m_game.state.GetSelections().SelectMember(m_holder, true, false, 1);
  m_item->StartReuseDelay(m_holder);
  COrvanePsycheControllerInventoryItem* controller = ControllerOf(m_enemy);
  ASSERT_NE(controller, nullptr);
  controller->Deactivate(m_enemy);
  EXPECT_FALSE(m_item->IsActive());
  EXPECT_EQ(m_item->GetControlledCharacter(), nullptr);
  EXPECT_TRUE(m_player->AcceptsOrders());
  // The enemy belongs to no selection: every player hears it.
  EXPECT_EQ(m_game.TakeVoiceOvers(0), std::vector<int>{kBreakSound});
  EXPECT_EQ(m_game.TakeVoiceOvers(1), std::vector<int>{kBreakSound});
}

TEST_F(PsycheDisplacementItemTest, TheHoldersDeathEndsTheControl)
{
  m_game.state.GetSelections().SelectMember(m_holder, true, false, 1);
  m_item->StartReuseDelay(m_holder);
  // The control is an AI of the enemy and not of the holder, so it outlives the holder's AIs and
  // can be checked after the death.
  CPsycheControlAI* control = m_item->GetControlAI();
  ASSERT_NE(control, nullptr);
  // A death without a death behaviour deletes the holder: its AIs go with it.
  m_holder->Die();
  EXPECT_FALSE(m_item->IsActive());
  EXPECT_EQ(m_item->GetControlledCharacter(), nullptr);
  EXPECT_EQ(m_item->GetUs(), nullptr);
  EXPECT_TRUE(control->IsMarkedForDeletion()) << "released";
  EXPECT_EQ(m_enemy->GetFlags() & kPsycheSelectable, 0u);
  // Player 1 is still found through the selection of the holder, even though the holder is dying.
  EXPECT_EQ(m_game.TakeVoiceOvers(1), std::vector<int>{kBreakSound});
}

// A controller must cope with having no displacement item, whether it was never given one or lost
// it. The first half uses a controller that never had one, the second takes the item away during a
// control.
TEST_F(PsycheDisplacementItemTest, AControllerWithoutItsItemReadsOnWithNoEnergyAndIgnoresItsSwitch)
{
  COrvanePsycheControllerInventoryItem orphan;
  orphan.ResetProperties();
  orphan.Update(m_enemy, nullptr, kPsycheStep);
  EXPECT_EQ(orphan.GetMirroredActive(), COrvanePsycheControllerInventoryItem::kOrphanActiveValue);
  EXPECT_TRUE(orphan.IsActive());
  EXPECT_EQ(orphan.GetCharge(), 0.0f);
  // Neither call has an item to pass the switch on to, so both must return without doing anything.
  orphan.Deactivate(m_enemy);
  orphan.Activate(m_enemy);
  EXPECT_FALSE(orphan.IsReady(m_enemy));

  // A displacement item that goes while its controller lives leaves it
  // orphaned, and its control ends first.
  m_item->StartReuseDelay(m_holder);
  COrvanePsycheControllerInventoryItem* controller = ControllerOf(m_enemy);
  ASSERT_NE(controller, nullptr);
  // The inventory is updated after the removal before the item is taken to be gone. The pointer is
  // cleared next, so that nothing uses the old item by mistake.
  m_holder->GetInventory()->RemoveItem(m_item);
  m_holder->GetInventory()->Update(m_holder, kPsycheStep);
  m_item = nullptr;
  EXPECT_EQ(controller->GetItem(), nullptr);
  // The holder accepting orders again shows that the control was ended properly and not just cut
  // off from its item.
  EXPECT_TRUE(m_player->AcceptsOrders());
}
} // namespace
