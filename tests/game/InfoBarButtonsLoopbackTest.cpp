// The info bar's buttons on a client joined to a host by the loopback
// session: a click on each renderer's button reaches the host as its
// command, changes the item of the member the client has selected, and the
// client's button follows the item state the host sends back, also where
// that answer differs from what the click showed.

#include "game/Orvane.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "game/players/GamePlayerTable.h"

#include "entities/EntityDestructable.h"
#include "frontend/hud/HudStateButton.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/orvane/ChargedItemInfoRenderer.h"
#include "frontend/orvane/DetonateInfoRenderer.h"
#include "frontend/orvane/GrenadeInfoRenderer.h"
#include "frontend/orvane/PsycheControllerInfoRenderer.h"
#include "frontend/orvane/PulvarInfoRenderer.h"
#include "graphics/InterfaceFrameTable.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "kernel/ActionQueue.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"
#include "ui/JMenuButton.h"

#include "kit/frontend/KitInfoBarPictures.h"
#include "kit/game/KitEmptyMap.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitSelectableBit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Each update of the bar in this fixture is given this same step, so what the bar shows doesn't
// depend on the real clock.
constexpr float kBarStep = 1.0f / 30.0f;

// Host and client live in one process: the member and its item belong to the host's game, the bar
// shows what the client was sent. Click carries a command from client to host and runs it there;
// Answer carries the item state back. Click itself brings nothing back, so a check made between
// the two sees the button as the click alone left it.
class InfoBarButtonsLoopbackTest : public ModelTest::ModelFiles
{
protected:
  // The order matters: the definition files are written before they are loaded, the map before the
  // games start on it, and the member is placed and selected before the bar is made.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(ModelTest::WriteSquadMemberModel());
    Kit::ListInterfaceMarkers();
    FillKitInventoryTypes();
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\n{\n}\n");
    WriteGameDefinition("Cloak", "", "CChargedItemInfoRenderer");
    WriteGameDefinition("Grenade", "\tHas Multiple Settings=1\n", "CGrenadeInfoRenderer");
    WriteGameDefinition("Psyche", "", "CPsycheDisplacementInfoRenderer");
    WriteGameDefinition("Pulvar", "\tHas Multiple Settings=1\n\tIs Overloadable=1\n", "CPulvarInfoRenderer");
    WriteGameDefinition("Remote", "", "CDetonateInfoRenderer");
    // Six is the !None definition plus the five game definitions written above; a file that fails
    // to load stops the set-up here.
    ASSERT_EQ(LoadInventoryDefinitions(), 6);

    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Bar", 640, 480));
    ASSERT_NO_FATAL_FAILURE(Kit::StartLoopbackGames(m_host, m_client, "Bar"));
    m_map = m_host->GetPlayerLayer(0);
    ASSERT_NE(m_map, nullptr);
    // Both players get the same layer, so a command run for player 1 acts on the map that holds
    // the member.
    for (int p = 0; p < 2; ++p) {
      m_host->GetOrvaneSaveData().AddNetPlayer(m_host->GetPlayerViewTable()->GetAt(p)->networkId);
      m_host->SetPlayerLayer(m_map, p);
    }
    // The mask and the member's flags below share kSelectableBit, which lets the click further
    // down select the member.
    m_host->GetRoles().GetTuning().SetSelectableCategoryMask(kSelectableBit);
    m_member = new CEntityOrvaneTeamMember();
    m_member->ResetProperties();
    m_member->SetName("A");
    m_member->SetModel(1);
    m_member->SetPosition(100, 100);
    m_member->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints |
                          kSelectableBit);
    ASSERT_TRUE(m_map->AddPart(m_member));
    m_host->GetOrvaneSaveData().GetTeam().SetCurrentTeam({m_member});
    // The selection is made directly on the host, for player 1, the joined client. The check after
    // it needs exactly one selected member, the one whose inventory the tests fill.
    m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 1);
    ASSERT_EQ(m_host->GetOrvaneSaveData().GetSelections().GetSelectedCount(1), 1);
    ASSERT_NO_FATAL_FAILURE(ListInfoBarOpenButton());
    m_bar = std::make_unique<CInfoBarWindow>();
  }

  void TearDown() override
  {
    // The bar goes while both games still exist, and the client goes before the host it is joined
    // to. The shared frame and model tables outlive the games, so they are emptied by hand.
    m_bar.reset();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    m_client.reset();
    m_host.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // The extra lines go between the inventory type and the renderer, so each must bring its own tab
  // and line end. For Grenade that puts "Has Multiple Settings=1" on a line of its own; an empty
  // string adds nothing.
  static void WriteGameDefinition(const std::string& name, const std::string& lines, const std::string& renderer)
  {
    WriteFile("Inventory/Item Definitions/" + name + ".txt",
              "COrvaneInventoryItemDefinition\n{\n\tInventory Type=Primary\n" + lines + "\tInfo Renderer=" + renderer +
                  "\n\t{\n\t}\n}\n");
  }

  // The selected member's item of the class and definition, chosen by the
  // client: the host answers with its state and the client's bar shows it.
  template <class Item> Item* Choose(const char* definition)
  {
    const int index = GetInventoryDefinitionTable().Find(definition);
    auto* item = new Item();
    item->ResetProperties();
    item->SetDefinitionIndex(index);
    EXPECT_TRUE(m_member->GetInventory()->AddItem(item));
    // The choice is run on the host for player 1 without a client command; only its result
    // travels, with the carry that follows.
    m_host->GetRoles().GetItemUse().SelectItemForPlayer(index, 1);
    CarryToClient();
    // Shown only after the carry, so the host's state is already on the client when the bar turns
    // to this item.
    m_bar->ShowItem(index);
    m_bar->Update(kBarStep);
    return item;
  }

  // Null when the bar shows another kind of renderer or none, so the tests check the result before
  // using it.
  template <class Renderer> Renderer* ShownRenderer() { return dynamic_cast<Renderer*>(m_bar->GetRenderer()); }

  // A click on the client's button, carried to the host and run there for player 1.
  void Click(CJPushButton* button)
  {
    // A fatal check in a helper leaves only the helper: the test goes on after Click, with the
    // failure recorded.
    ASSERT_NE(button, nullptr);
    button->OnClick();
    // The client sends first, then the host receives. The command still waits in player 1's packet
    // until DispatchAll runs it, so without that last call the host's item would stay as it was.
    m_client->ExchangeNetworkPackets();
    m_host->ExchangeNetworkPackets();
    m_host->DispatchAll(m_host->GetPlayerViewTable()->GetAt(1)->playerToHost, 1);
  }

  // The host's packet to player 1 delivered to the client and applied there;
  // then a step of the client's bar.
  void CarryToClient()
  {
    Kit::CarryToClient(*m_host, *m_client);
    // The carry only delivers the state; this step lets the shown renderer take it up.
    m_bar->Update(kBarStep);
  }

  // The host's state of the chosen item, as it sends it every step.
  void Answer()
  {
    m_host->GetRoles().GetItemUse().SendChosenItemState(1);
    CarryToClient();
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
  CScreenDepthScope m_screen{16};
  std::unique_ptr<CInfoBarWindow> m_bar;
  CLayer* m_map = nullptr;
  CEntityOrvaneTeamMember* m_member = nullptr;
};

TEST_F(InfoBarButtonsLoopbackTest, TheChargeButtonSwitchesTheHostsItemAndFollowsItsAnswer)
{
  auto* cloak = Choose<COrvaneChargeInventoryItem>("Cloak");
  auto* renderer = ShownRenderer<CChargedItemInfoRenderer>();
  ASSERT_NE(renderer, nullptr);
  CHudStateButton* button = renderer->GetButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetChecked(), 0);

  Click(button);
  // Nothing has come back from the host yet, so this 1 is the button's own new state. The same
  // check after Answer shows that the host agrees.
  EXPECT_EQ(button->GetChecked(), 1) << "the click sent its new state, 1";
  EXPECT_TRUE(cloak->IsActive());
  Answer();
  EXPECT_EQ(button->GetChecked(), 1);

  // The host switches the item off on its own: the button follows without a click.
  cloak->Deactivate(m_member);
  // The button still stands at 1 from the click; only the state carried here can bring it to 0.
  Answer();
  EXPECT_EQ(button->GetChecked(), 0);
}

TEST_F(InfoBarButtonsLoopbackTest, ThePsycheButtonsSwitchOffAndAskForTheJump)
{
  auto* psyche = Choose<COrvaneChargeInventoryItem>("Psyche");
  // Switched on directly at the host, because both buttons are visible only while the item is on.
  psyche->Activate(m_member);
  Answer();
  auto* renderer = ShownRenderer<CPsycheDisplacementInfoRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(renderer->GetActivateButton()->IsVisible()) << "shown while the item is on";
  ASSERT_TRUE(renderer->GetCenterButton()->IsVisible());

  Click(renderer->GetCenterButton());
  EXPECT_TRUE(psyche->IsActive()) << "the jump leaves the item on";

  Click(renderer->GetActivateButton());
  EXPECT_FALSE(psyche->IsActive());
  // The click has switched the host's item off, but the client learns of it only here, and then
  // hides both buttons.
  Answer();
  EXPECT_FALSE(renderer->GetActivateButton()->IsVisible()) << "hidden once the host's item is off";
  EXPECT_FALSE(renderer->GetCenterButton()->IsVisible());
}

TEST_F(InfoBarButtonsLoopbackTest, TheGrenadeAndEnergyWeaponButtonsSetTheHostsWeapons)
{
  auto* grenade = Choose<COrvaneProjectileWeaponInventoryItem>("Grenade");
  grenade->SetWeaponSetting(0);
  // The bar is taken off the grenade while the changed setting travels. Shown again afterwards,
  // its button starts from the delivered 0, so the click below has to ask for 1.
  m_bar->ShowItem(-1);
  Answer();
  m_bar->ShowItem(GetInventoryDefinitionTable().Find("Grenade"));
  auto* grenadeRenderer = ShownRenderer<CGrenadeInfoRenderer>();
  ASSERT_NE(grenadeRenderer, nullptr);
  ASSERT_EQ(grenadeRenderer->GetButton()->GetChecked(), 0) << "STUN, as the host's weapon";
  Click(grenadeRenderer->GetButton());
  EXPECT_EQ(grenade->GetWeaponSetting(), 1) << "KILL";

  auto* pulvar = Choose<COrvaneEnergyWeaponInventoryItem>("Pulvar");
  auto* pulvarRenderer = ShownRenderer<CPulvarInfoRenderer>();
  ASSERT_NE(pulvarRenderer, nullptr);
  ASSERT_NE(pulvarRenderer->GetSettingButton(), nullptr);
  // Read instead of assumed: the test needs only that the click changes the setting, whatever a
  // new weapon starts with.
  const int before = pulvar->GetWeaponSetting();
  Click(pulvarRenderer->GetSettingButton());
  EXPECT_NE(pulvar->GetWeaponSetting(), before);
  Click(pulvarRenderer->GetOverloadButton());
  EXPECT_TRUE(pulvar->IsOnOverload());
  // The host's weapon ends up with the overload time that the client's renderer defines.
  EXPECT_FLOAT_EQ(pulvar->GetMaxOverloadTime(), CPulvarInfoRenderer::kOverloadSeconds);
}

TEST_F(InfoBarButtonsLoopbackTest, TheDetonateButtonSetsOffThePlacedMines)
{
  // The item itself isn't needed afterwards; choosing it brings the detonate renderer into the
  // bar.
  Choose<COrvaneRemoteMineInventoryItem>("Remote");
  auto* mine = new CEntityDestructable();
  mine->ResetProperties();
  // The mine carries the name the detonate code defines for placed mines; the test has no other
  // link between the button and this entity.
  mine->SetName(CDetonateInfoRenderer::kMineName);
  mine->SetPosition(300, 300);
  mine->AssignFlags(LayerPartActive | LayerPartVisible);
  ASSERT_TRUE(m_map->AddPart(mine));
  CActionQueue* queue = CActionQueue::OfLayer(m_map);
  ASSERT_NE(queue, nullptr);
  auto* renderer = ShownRenderer<CDetonateInfoRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The layer's queue may already hold actions, so the test compares the growth and not the total.
  // One click with one mine placed must add exactly one action.
  const std::uint32_t before = queue->GetItemCount();
  Click(renderer->GetButton());
  EXPECT_EQ(queue->GetItemCount() - before, 1u) << "the mine goes off a moment later";
}
} // namespace
