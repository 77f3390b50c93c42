// The live game state's discovery, banter, texts, missions and vision
// cones: chains of replacement items (a cycle ends), the items a briefing
// offers, banter flags that grow on demand within their bound, the info
// text with its macros, the mission chosen by its file, and each player's
// cone shown, attached and hidden.

#include "missions/OrvaneSaveData.h"

#include "kit/core/FileTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitPlayerReports.h"
#include "kit/world/KitGame.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/PlayerViewTable.h"

#include "entities/EntityAnimatedViewArea.h"
#include "items/InventoryDefinitionTables.h"
#include "missions/MissionDescriptionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Item definitions by entry: 0 "!None", 1 "Blaster" (replaced by 2), 2
// "Blaster Mk2" (replaced by 3), 3 "Blaster Mk3", 4 "Loop A" and 5 "Loop B"
// (replacing each other), 6 "Never" (threshold -1), 7 "Plain" (the engine's).
class DiscoveryTest : public CFileTest
{
protected:
  // These numbers must match the entries that loading gives to the files written in SetUp, so
  // check them whenever a definition is added, renamed or removed.
  static constexpr int kBlaster = 1;
  static constexpr int kMk2 = 2;
  static constexpr int kMk3 = 3;
  static constexpr int kLoopA = 4;
  static constexpr int kLoopB = 5;
  static constexpr int kNever = 6;
  static constexpr int kPlain = 7;

  void SetUp() override
  {
    CFileTest::SetUp();
    Definition("!None", nullptr, "CInventoryItemDefinition");
    // There is no "Starts Discovered" key here, and the item starts out discovered; the two later
    // forms turn that off.
    Definition("Blaster", "\tPoints to Discover=100\r\n\tOverridden By=Blaster Mk2\r\n");
    Definition("Blaster Mk2", "\tStarts Discovered=0\r\n\tPoints to Discover=200\r\n\tOverridden By=Blaster Mk3\r\n");
    Definition("Blaster Mk3", "\tStarts Discovered=0\r\n\tPoints to Discover=300\r\n");
    Definition("Loop A", "\tOverridden By=Loop B\r\n");
    Definition("Loop B", "\tOverridden By=Loop A\r\n");
    Definition("Never", "\tStarts Discovered=0\r\n\tPoints to Discover=-1\r\n");
    Definition("Plain", nullptr, "CInventoryItemDefinition");
    // Loading must find all eight files, or the entry numbers above would point at the wrong
    // items.
    ASSERT_EQ(LoadInventoryDefinitions(), 8);
    // The discovery flags follow the size of the table, so they are reset after loading; that
    // gives one flag for each of the 8 definitions.
    m_state.GetDiscovery().ResetDiscoveredItems();
  }

  void TearDown() override
  {
    // The definition table is shared by the program, so it is emptied for the next test.
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  // Writes one definition file. Null lines leave the body empty, and the class is the game's own
  // unless the caller names the engine's.
  static void Definition(const char* name, const char* lines, const char* className = "COrvaneInventoryItemDefinition")
  {
    WriteFile(std::string("Inventory/Item Definitions/") + name + ".txt",
              std::string(className) + "\r\n{\r\n" + (lines != nullptr ? lines : "") + "}\r\n");
  }

  // Folds the result and the out parameter into one value: the discovered form, or -1 when the
  // item is not discovered.
  int Discovered(int item) const
  {
    int form = -1;
    return m_state.GetDiscoveredItem(item, form) ? form : -1;
  }

  COrvaneSaveData m_state;
};

TEST_F(DiscoveryTest, TheDiscoveredFormFollowsTheChainAsFarAsItIsDiscovered)
{
  EXPECT_EQ(Discovered(kBlaster), kBlaster);
  EXPECT_EQ(Discovered(kMk2), -1) << "an undiscovered game item";
  m_state.GetDiscovery().SetItemDiscovered(kMk3, true);
  EXPECT_EQ(Discovered(kBlaster), kBlaster) << "the chain stops at the undiscovered Mk2";
  // With Mk2 discovered the chain is whole: Blaster leads to Mk2 and Mk2 to Mk3, so both now give
  // Mk3.
  m_state.GetDiscovery().SetItemDiscovered(kMk2, true);
  EXPECT_EQ(Discovered(kBlaster), kMk3);
  EXPECT_EQ(Discovered(kMk2), kMk3);
  // Both loop items start discovered, so only the check for a repeat ends the walk. From A it goes
  // to B, meets A again and stays at B; from B it ends at A.
  EXPECT_EQ(Discovered(kLoopA), kLoopB) << "a chain that comes back ends at the last new definition";
  EXPECT_EQ(Discovered(kLoopB), kLoopA);
  // Another kind, or an index past the table, is its own form.
  EXPECT_EQ(Discovered(kPlain), kPlain);
  EXPECT_EQ(Discovered(99), 99);
  // Flags past the table are not written.
  m_state.GetDiscovery().SetItemDiscovered(99, true);
  EXPECT_EQ(m_state.GetDiscovery().GetDiscoveredFlagCount(), 8u);
}

TEST_F(DiscoveryTest, ABriefingOffersTheMostAdvancedFormTheScoreReaches)
{
  // Blaster starts discovered, so it is taken back to make it a candidate for the offer at a score
  // of 250.
  m_state.GetDiscovery().SetItemDiscovered(kBlaster, false);
  m_state.GetMissionProgress().AddScore(250);
  EXPECT_EQ(m_state.GetDiscovery().AddNextMissionItem(kLoopA), 0);
  // The second call returns the same index 0 instead of adding another entry.
  EXPECT_EQ(m_state.GetDiscovery().AddNextMissionItem(kLoopA), 0) << "listed once";
  std::vector<std::uint32_t> offered;
  m_state.GetDiscovery().CollectItemsToDiscover(offered);
  // Blaster (100) gives way to Mk2 (200); Mk3 (300) and "Never" (-1) are not
  // reached; the two loop items name each other and neither stays alone.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), kMk2), 1);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), kBlaster), 0);
  // A form that is passed over is not offered but still marked as discovered, so the chain from
  // Blaster to its successor is not broken at its start.
  EXPECT_TRUE(m_state.GetDiscovery().IsItemDiscovered(kBlaster)) << "discovered silently";
  EXPECT_EQ(std::count(offered.begin(), offered.end(), kMk3), 0);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), kNever), 0);
  // The score is now 1000250, far above the 300 of Mk3. A threshold of -1 must not be compared as
  // a low number, or "Never" would be offered at any score.
  m_state.GetMissionProgress().AddScore(1000000);
  // The list is emptied first so that the counts below speak of this call alone.
  offered.clear();
  m_state.GetDiscovery().CollectItemsToDiscover(offered);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), kNever), 0) << "-1 is never reached";
  EXPECT_EQ(std::count(offered.begin(), offered.end(), kMk3), 1);
  m_state.GetDiscovery().ClearNextMissionItems();
  EXPECT_EQ(m_state.GetDiscovery().GetNextMissionItemCount(), 0u);
}

TEST_F(DiscoveryTest, BanterFlagsGrowOnDemandWithinTheirBound)
{
  struct SCase {
    int index;
    std::uint32_t count;
  } const cases[] = {{5, 6}, {-1, 6}, {-7, 6}, {COrvaneMissionProgress::kMaxBanterFlags, 6}, {2, 6}, {9, 10}};
  // The cases share one state and depend on their order. Merely asking for index 5 grows the flags
  // to 6; negative indexes and the bound itself change nothing; 2 already fits; 9 grows them to
  // 10.
  for (const SCase& c : cases) {
    EXPECT_FALSE(m_state.IsBanterUsed(c.index)) << c.index;
    EXPECT_EQ(m_state.GetMissionProgress().GetBanterFlagCount(), c.count) << c.index;
  }
  // Setting a flag outside the range is ignored in the same way as asking for one, so the count
  // stays at 10.
  m_state.SetBanterUsed(COrvaneMissionProgress::kMaxBanterFlags);
  m_state.SetBanterUsed(-3);
  EXPECT_EQ(m_state.GetMissionProgress().GetBanterFlagCount(), 10u);
  // The bound is exclusive: one below it is the last index that can be stored.
  m_state.SetBanterUsed(COrvaneMissionProgress::kMaxBanterFlags - 1);
  EXPECT_TRUE(m_state.IsBanterUsed(COrvaneMissionProgress::kMaxBanterFlags - 1));
}

TEST_F(DiscoveryTest, TheInfoTextExpandsItsMacrosAndRevealsFromTheStart)
{
  // "$Trigger" expands to nothing here and leaves the empty brackets, while "$5" loses only its
  // dollar sign.
  m_state.GetTexts().SetInfoText("[$Trigger] costs $5", 3);
  EXPECT_EQ(m_state.GetTexts().GetInfoIcon(), 3u);
  EXPECT_FALSE(m_state.GetTexts().IsInfoTextComplete());
  // The text is revealed bit by bit, so it is finished by hand before the whole of it can be read.
  m_state.GetTexts().GetInfoString().Finish();
  CRefString shown;
  m_state.GetTexts().GetInfoText(shown);
  EXPECT_STREQ(shown.GetText(), "[] costs 5");
  // A null text clears what was shown before, and reading it back gives an empty string.
  m_state.GetTexts().SetInfoTextRef(nullptr, 0);
  m_state.GetTexts().GetInfoText(shown);
  EXPECT_STREQ(shown.GetText(), "");
}

TEST_F(DiscoveryTest, TheCurrentMissionIsChosenByItsFile)
{
  const char* missions[] = {"!None", "Mission 01/Landing", "Mission 02/Caves"};
  GetMissionDescriptionTable().SetEntries(missions, 3);
  // The cases run in order on one state. The first chooses mission 2, and the next four match no
  // entry and must leave it there. The last differs from its entry in case and extension and still
  // switches to 1, so a call that did nothing at all would be noticed.
  struct SCase {
    const char* path;
    int mission;
  } const cases[] = {
      {"Mission 02/Caves.MDS", 2},   {"Mission 09/Moon.MDS", 2}, {"abc", 2}, {".MDS", 2}, {nullptr, 2},
      {"mission 01/landing.mds", 1},
  };
  for (const SCase& c : cases) {
    m_state.GetMissionProgress().SetCurrentMissionByFile(c.path);
    EXPECT_EQ(m_state.GetMissionProgress().GetCurrentMission(), c.mission) << (c.path != nullptr ? c.path : "null");
  }
  // The table outlives the test, while the names are held in a local array, so the entries are
  // taken out again.
  GetMissionDescriptionTable().SetEntries(nullptr, 0);
}

TEST_F(DiscoveryTest, AConeIsMadeOnceShownAttachedAndHidden)
{
  CKitPlayerReports reports;
  m_state.SetPlayerReports(&reports);
  m_state.AddNetPlayer(4);
  EXPECT_EQ(m_state.GetAlertsAndVision().EnsureVisionCone(3), nullptr) << "no such player";
  CKitLayer layer;
  CLayerPart* watched = layer.AddPart("Guard", 100.0f, 100.0f);
  // The state is set before a cone exists, and the cone made next starts out active.
  m_state.GetAlertsAndVision().SetVisionState(1, 0);
  CEntityAnimatedViewArea* cone = m_state.GetAlertsAndVision().EnsureVisionCone(0);
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(m_state.GetAlertsAndVision().EnsureVisionCone(0), cone);
  EXPECT_EQ(cone->GetPlayerIndex(), 0u);
  EXPECT_NE(cone->GetFlags() & LayerPartActive, 0u);
  // Attaching does three things: it sets the state to 2, gives the cone its part to watch and
  // moves the cone to that part's layer.
  m_state.GetAlertsAndVision().AttachVisionCone(watched, 0);
  EXPECT_EQ(m_state.GetAlertsAndVision().GetVisionState(0), 2u);
  EXPECT_EQ(cone->GetWatchedPart(), watched);
  EXPECT_EQ(cone->GetLayer(), &layer);
  // Hiding goes by the watched part, not by the player. The cone stays with the player but is no
  // longer active.
  m_state.HideVisionConeOf(watched);
  EXPECT_EQ(m_state.GetAlertsAndVision().GetVisionState(0), 0u);
  EXPECT_EQ(cone->GetFlags() & LayerPartActive, 0u);
  // m_state outlives the local layer, so the cone has to leave it before the layer is destroyed;
  // the player is then left without a cone.
  m_state.GetAlertsAndVision().RemoveVisionConesOfLayer(&layer);
  EXPECT_EQ(m_state.GetNetPlayer(0)->GetVisionCone(), nullptr);
  m_state.GetAlertsAndVision().SetVisionState(2, 3);
  // Every state set is told to its player; a player without a record hears nothing.
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"Vision(1) to 0", "Vision(2) to 0", "Vision(0) to 0"}));
  // The reports object is local too, and m_state must not keep a pointer to it past this test.
  m_state.SetPlayerReports(nullptr);
}

TEST_F(DiscoveryTest, TheConeCyclesTheStateMachinesInViewBothWays)
{
  CKitGame game;
  game.GetPlayerViewTable()->AddPlayer(0);
  auto* layer = new CKitLayer(2000, 2000);
  // The view is as large as the layer's frame: the screen's 640 x 480.
  layer->SetClipRect(CRect(0, 0, 640, 480));
  game.AddLayer(layer);
  game.SetPlayerLayer(layer, -1);
  m_state.AddNetPlayer(0);
  // The toggle is given a direction and a player but no game or layer, so it has to run with this
  // game as the current one.
  game.RunAsCurrentGame([&] {
    m_state.GetAlertsAndVision().ToggleMemberVisionCone(false, 0);
    EXPECT_EQ(m_state.GetAlertsAndVision().GetVisionState(0), 0u) << "nothing to watch";
    std::vector<CLayerPart*> watchable;
    for (float x : {100.0f, 300.0f, 500.0f}) {
      CLayerPart* part = layer->AddPart("Guard", x, 100.0f);
      part->AddAI(new CSkeletonAI);
      watchable.push_back(part);
    }
    // Two parts must be left out of the round: the crate is in view but has no state machine, and
    // the far guard has one but stands outside the 640 x 480 view.
    layer->AddPart("Crate", 200.0f, 100.0f);
    CLayerPart* outOfView = layer->AddPart("Far Guard", 1900.0f, 1900.0f);
    outOfView->AddAI(new CSkeletonAI);
    std::vector<CLayerPart*> forwards;
    // Three guards can be watched, so the fourth step has to come back to the first.
    for (int i = 0; i < 4; ++i) {
      m_state.GetAlertsAndVision().ToggleMemberVisionCone(false, 0);
      forwards.push_back(m_state.GetAlertsAndVision().EnsureVisionCone(0)->GetWatchedPart());
    }
    EXPECT_EQ(m_state.GetAlertsAndVision().GetVisionState(0), 2u);
    ASSERT_EQ(forwards[3], forwards[0]) << "round after three";
    EXPECT_NE(forwards[0], forwards[1]);
    EXPECT_NE(forwards[1], forwards[2]);
    EXPECT_NE(forwards[0], forwards[2]);
    // The order in which the guards come is left open; they only have to be the three in view.
    for (CLayerPart* part : forwards) {
      EXPECT_NE(std::find(watchable.begin(), watchable.end(), part), watchable.end());
    }
    // The cone stands on the first guard again after four steps, so one step back wraps round to
    // the third and the next goes to the second.
    m_state.GetAlertsAndVision().ToggleMemberVisionCone(true, 0);
    EXPECT_EQ(m_state.GetAlertsAndVision().EnsureVisionCone(0)->GetWatchedPart(), forwards[2]) << "backwards";
    m_state.GetAlertsAndVision().ToggleMemberVisionCone(true, 0);
    EXPECT_EQ(m_state.GetAlertsAndVision().EnsureVisionCone(0)->GetWatchedPart(), forwards[1]);
    // The cone is taken off the layer while the layer and its game still exist, since m_state
    // lives longer than both.
    m_state.GetAlertsAndVision().RemoveVisionConesOfLayer(layer);
  });
}
} // namespace
