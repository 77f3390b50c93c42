// The squad's orders, headless, on the project's own map "Supply"
// (tools/make_supply.py): the squad members "Trooper" and "Scout", selected
// together and ordered to one point, walk there, each with its own ground
// marker; then the member carrying a beacon uses the crate "Supply Crate",
// whose "Use" process walks him up to it and hands him another.

#include "ai/control/PlayerAI.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityOverlayWalking.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/Process.h"
#include "items/ProcessListAI.h"
#include "items/ProcessTypeListHolder.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/DefinitionLists.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "sound/SoundBank.h"

#include "kit/kernel/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace
{
constexpr int kPlayer = 0;
// The crate's pick-up radius, as the map gives it.
constexpr float kPickUpRadius = 40.0f;

// The game whose live state the map's parts report to.
class CSupplyGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

class SupplyMapWalk : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Sounds", "Damage Types"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    // Only the game's kind of item is handed out, and the project's
    // definitions are all of the engine's kind: here the beacon is the game's.
    std::filesystem::copy(data / "Inventory", "Inventory", std::filesystem::copy_options::recursive);
    WriteFile("Inventory/Item Definitions/Beacon.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tPrintable Item Name=a beacon\r\n\tInventory "
              "Type=Secondary\r\n}\r\n");
    // The project's interface markers, under the names the live state looks up.
    const std::filesystem::path models = data / "Models";
    std::filesystem::create_directories("Models");
    for (const char* model : {"!Unknown Model", "Marker", "Squad Member", "Interface"}) {
      std::filesystem::create_directory_symlink(models / model, std::filesystem::path("Models") / model);
    }
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    ASSERT_GT(LoadDamageTypeList(), 0);
    ASSERT_GT(LoadInventoryTypeList(), 0);
    ASSERT_GT(LoadInventoryDefinitions(), 0);
    std::filesystem::create_directory_symlink(data / "Process Types", "Process Types");
    ASSERT_EQ(LoadProcessTypes(), 2);
    m_map.SetGameContext(&m_game);
    m_map.Load("Supply.qop",
               {"Squad Member", "Interface/Bad Position Marker", "Interface/Ground Position", "Interface/Selection",
                "Interface/Selection Weapon", "Interface/Remote Player Selection"},
               {"Textures"});
    m_state.GetDiscovery().ResetDiscoveredItems();
    m_state.GetMarkers().LoadInterfaceSequences();
    m_state.AddNetPlayer(0);
  }

  void TearDown() override
  {
    m_state.ResetMissionState();
    m_state.GetMarkers().GetTemporaryEntityManager().Clear();
    m_map.Unload();
    GetProcessTypeTable().DeleteObjects();
    GetInventoryDefinitionTable().DeleteObjects();
    GetSoundBank().Clear();
    CFileTest::TearDown();
  }

  // A walker of the map as a squad member: it takes orders.
  CEntityOverlayWalking* Member(const char* name)
  {
    auto* walker = m_map.FindNamed<CEntityOverlayWalking>(name);
    EXPECT_NE(walker, nullptr) << name;
    if (walker != nullptr) {
      auto* orders = new CPlayerAI;
      orders->ResetProperties();
      walker->AddAI(orders);
      m_state.GetTeam().AddToCurrentTeam(walker);
    }
    return walker;
  }

  static int Beacon() { return GetInventoryDefinitionTable().Find("Beacon"); }

  static void GiveBeacon(CEntityOverlayWalking* member)
  {
    auto* beacon = new COrvaneInventoryItem;
    beacon->ResetProperties();
    beacon->SetDefinitionIndex(Beacon());
    ASSERT_TRUE(member->GetInventory()->AddItem(beacon));
  }

  // One game step: the clock, the walkers, then the live state's markers.
  void Step(const std::vector<CEntityOverlayWalking*>& walkers)
  {
    m_game.AdvanceGameTime(kFrameStep);
    for (CEntityOverlayWalking* walker : walkers) {
      walker->PreUpdate(kFrameStep);
      walker->Update(kFrameStep);
    }
    m_state.Update(kFrameStep);
  }

  static float DistanceTo(const CLayerPart* part, const SFloatPair& point)
  {
    SFloatPair centre;
    part->GetCenter(centre);
    return std::hypot(centre.x - point.x, centre.y - point.y);
  }

  CSupplyGame m_game;
  COrvaneSaveData& m_state = m_game.saveData;
  TProjectMapScene<> m_map;
};

TEST_F(SupplyMapWalk, TwoSelectedMembersWalkToAPointWithTheirMarkers)
{
  CEntityOverlayWalking* trooper = Member("Trooper");
  CEntityOverlayWalking* scout = Member("Scout");
  ASSERT_NE(trooper, nullptr);
  ASSERT_NE(scout, nullptr);
  m_state.GetSelections().SelectMembers({trooper, scout}, true, false, kPlayer);
  ASSERT_EQ(m_state.GetSelections().GetSelectedCount(kPlayer), 2);

  // The click set the first selected member's targeting point.
  const SFloatPair point{320.0f, 240.0f};
  trooper->SetTargetingPoint(point);
  m_state.GetOrders().MoveSelectionTo(kPlayer);
  const int markers[] = {m_state.GetOrders().GetMoveMarker(trooper), m_state.GetOrders().GetMoveMarker(scout)};
  const CTemporaryEntityManager& pool = m_state.GetMarkers().GetTemporaryEntityManager();
  for (int marker : markers) {
    const CEntityAnimated* shown = pool.GetEntity(marker);
    ASSERT_NE(shown, nullptr) << "an accepted walk shows its marker";
    EXPECT_EQ(shown->GetLayer(), m_map.GetLayer());
    SFloatPair at;
    shown->GetPosition(at);
    EXPECT_FLOAT_EQ(at.x, point.x);
    EXPECT_FLOAT_EQ(at.y, point.y);
  }
  EXPECT_NE(markers[0], markers[1]);

  const float start = DistanceTo(trooper, point);
  int steps = 0;
  while (DistanceTo(trooper, point) > 20.0f || DistanceTo(scout, point) > 20.0f) {
    Step({trooper, scout});
    ASSERT_LT(++steps, 30 * 30) << "both arrive within half a minute";
    if (steps == 15) {
      EXPECT_LT(DistanceTo(trooper, point), start) << "on the way";
      EXPECT_EQ(m_state.GetOrders().GetMoveMarker(trooper), markers[0]) << "the marker stays while the member walks";
      EXPECT_EQ(m_state.GetOrders().GetMoveMarker(scout), markers[1]);
    }
  }
  // Each keeps its own selection marker on the way.
  EXPECT_NE(m_state.GetSelections().GetSelectionMarker(trooper, kPlayer), -1);
  EXPECT_NE(m_state.GetSelections().GetSelectionMarker(scout, kPlayer), -1);
}

TEST_F(SupplyMapWalk, TheMemberWithABeaconUsesTheCrateAndTakesAnother)
{
  CEntityOverlayWalking* trooper = Member("Trooper");
  CEntityOverlayWalking* scout = Member("Scout");
  ASSERT_NE(trooper, nullptr);
  ASSERT_NE(scout, nullptr);
  GiveBeacon(scout);
  auto* crate = m_map.FindNamed<CEntityAnimated>("Supply Crate");
  ASSERT_NE(crate, nullptr);
  const CProcess* use = FindProcessForPartByName(crate, "Use");
  ASSERT_NE(use, nullptr);
  // The pick-up activity asks for the item it gives.
  ASSERT_EQ(use->GetRequiredInventoryItem(&m_state.GetDiscovery()), Beacon());
  m_state.GetSelections().SelectMembers({trooper, scout}, true, false, kPlayer);
  CLayerPart* performer = m_state.GetSelectedItems().FindTeamMemberWithItem(
      use->GetRequiredInventoryItem(&m_state.GetDiscovery()), kPlayer);
  ASSERT_EQ(performer, scout);

  ASSERT_TRUE(m_state.GetOrders().IssueOrder(scout, use, crate, kPlayer, false, false));
  SFloatPair crateCentre;
  crate->GetCenter(crateCentre);
  int steps = 0;
  while ((crate->GetFlags() & LayerPartMarkedForDeletion) == 0) {
    Step({trooper, scout});
    ASSERT_LT(++steps, 30 * 30) << "the crate is reached within half a minute";
  }
  EXPECT_LE(DistanceTo(scout, crateCentre), kPickUpRadius + 20.0f);
  EXPECT_EQ(scout->GetInventory()->CountQuantity(Beacon()), 2);
  EXPECT_EQ(trooper->GetInventory()->FindIndexByDefinition(Beacon()), -1) << "the trooper stayed out of it";
}
} // namespace
