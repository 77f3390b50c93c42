// A headless run of the game flow on missions of our own with every screen
// switched off: a new game, the team of four on its spawn points, play, the
// mission over and the next mission started; and a host and a client over
// the loopback starting the same map from the start-mission message.

#include "game/Orvane.h"

#include "core/SettingsFile.h"
#include "game/actions/OrvaneRelocateAction.h"
#include "kernel/ActionQueue.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kit/entities/KitModels.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/kernel/SortList2DTestPart.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitLiveStateGame.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSpawnPoints = 4;
constexpr const char* kQuietMission = "Show Briefing=0\r\nShow Team Selection=0\r\nShow Debriefing=0\r\n";

// The flow's screens are all switched off; the run only notes what is asked.
class CQuietFlowScreens : public IGameFlowScreens
{
public:
  void ShowBriefing(CJWindow*) override { ++shown; }
  void ShowTeamSelection(CJWindow*) override { ++shown; }
  void ShowMainMenu(CJWindow*, bool) override { ++shown; }
  void ShowNetLobby(CJWindow*) override { ++shown; }
  void ShowDebriefing(CJWindow*) override { ++shown; }
  void CloseWindow(CJWindow*) override {}
  void PlayMovie(const char*) override {}
  void FadeScreen(bool, float) override {}
  void FadeMusic(float, int) override {}
  int shown = 0;
};

class CampaignRunTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    m_previousSettings = GetSettingsFileName();
    SetSettingsFileName("Tavrel.ini");
    ASSERT_TRUE(Kit::WriteModelOne("Member", {{"Idle", 1}}, Kit::kCentredBox, "50"));
    const char* models[] = {"Member"};
    GetModelTable().SetEntries(models, 1);
    for (const char* mission : {"Mission 01", "Mission 02"}) {
      const std::string folder = std::string("Levels/") + mission;
      WriteFile(folder + "/" + mission + ".MDS", std::string("CMissionDescription\r\n{\r\nMission Name=") + mission +
                                                     "\r\nMap Name=Field\r\n" + kQuietMission + "}\r\n");
      WriteFieldMap(folder + "/Field.qop");
    }
    ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
    Kit::ListInterfaceMarkers();
  }
  void TearDown() override
  {
    GetMissionDescriptionTable().DeleteObjects();
    SetSettingsFileName(m_previousSettings.c_str());
    ModelTest::ModelFiles::TearDown();
  }

  // Spawn points 1 to 4, 40 pixels apart on a row.
  static void WriteFieldMap(const std::string& path)
  {
    CLayer map;
    map.GetRecord().SetSize(640, 480);
    for (int i = 1; i <= kSpawnPoints; ++i) {
      auto* point = new CGridTestPart(("Tavrel Spawn Point " + std::to_string(i)).c_str(), 40.0f * i, 100.0f, 2, 2);
      point->SetFlagWord(LayerPartVisible);
      map.AddPart(point);
    }
    ASSERT_TRUE(map.WriteTextFile(path.c_str()));
  }
  static void FillRoster(COrvane& game, int count)
  {
    for (int i = 0; i < count; ++i) {
      AppendKitRosterMember(game.GetOrvaneSaveData())
          ->SetPropertyFromText("First Name", ("M" + std::to_string(i)).c_str(), nullptr);
    }
  }
  static void Frames(std::initializer_list<COrvane*> games, int count)
  {
    for (int i = 0; i < count; ++i) {
      for (COrvane* game : games) {
        game->Update(kFrameStep);
        game->Render();
      }
    }
  }
  // A new game of three members over the loopback, the first mission
  // started by the host and loaded by both.
  static void PlayFirstMissionOnLoopback(std::unique_ptr<COrvane>& host, std::unique_ptr<COrvane>& client,
                                         bool hostMadeLast)
  {
    Kit::MakeLoopbackGames(host, client, hostMadeLast);
    host->GetRoles().GetGameFlow().SetupNewGame();
    for (COrvane* game : {host.get(), client.get()}) {
      game->GetRoles().GetGameFlow().SetScreens(std::make_unique<CQuietFlowScreens>());
      FillRoster(*game, 3);
    }
    host->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    host->GetRoles().GetGameFlow().StartMissionPlay();
    Frames({host.get(), client.get()}, 6);
  }
  static std::vector<float> TeamColumns(COrvane& game)
  {
    std::vector<float> columns;
    for (CLayerPart* member : game.GetOrvaneSaveData().GetCurrentTeam()) {
      SFloatPair centre{0, 0};
      member->GetCenter(centre);
      columns.push_back(centre.x);
    }
    return columns;
  }

  std::string m_previousSettings;
};

TEST_F(CampaignRunTest, ANewGamePlaysTheFirstMissionAndGoesOnToTheNext)
{
  COrvane game;
  auto screens = std::make_unique<CQuietFlowScreens>();
  CQuietFlowScreens& shown = *screens;
  game.GetRoles().GetGameFlow().SetScreens(std::move(screens));
  // The local player is record 0 of the unopened session's table.
  game.GetPlayerViewTable()->AddPlayer(0);
  game.GetRoles().GetGameFlow().SetupNewGame();
  FillRoster(game, 6);
  const auto started = std::chrono::steady_clock::now();
  game.AdvanceGameFlow(nullptr, COrvaneGameFlow::FlowNewGame);
  Frames({&game}, 3);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("mission start: %.3f s\n", seconds);
  ASSERT_TRUE(game.IsPlayingInGame());
  EXPECT_STREQ(game.GetActiveLayer()->GetPartialFileName(), "Mission 01/Field");
  EXPECT_EQ(TeamColumns(game), (std::vector<float>{40.0f, 80.0f, 120.0f, 160.0f}));
  EXPECT_EQ(game.GetOrvaneSaveData().GetTeam().GetCurrentTeamMembers(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(game.GetOrvaneSaveData().GetTeam().GetInitialTeam(), (std::vector<int>{0, 1, 2, 3}));

  // The end screen asks for the mission's end; the next mission is set.
  game.GetOrvaneSaveData().GetMissionProgress().SetNextMission(1);
  game.GetRoles().GetRequests().RequestGameFlow(nullptr, COrvaneGameFlow::FlowMissionOver);
  Frames({&game}, 4);
  ASSERT_TRUE(game.IsPlayingInGame());
  EXPECT_EQ(game.GetOrvaneSaveData().GetMissionProgress().GetCurrentMission(), 1);
  EXPECT_STREQ(game.GetActiveLayer()->GetPartialFileName(), "Mission 02/Field");
  EXPECT_EQ(TeamColumns(game), (std::vector<float>{40.0f, 80.0f, 120.0f, 160.0f}));
  EXPECT_EQ(shown.shown, 0);
}

TEST_F(CampaignRunTest, HostAndClientStartTheSameMapFromTheStartMessage)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  Kit::MakeLoopbackGames(host, client);
  for (COrvane* game : {host.get(), client.get()}) {
    game->GetRoles().GetGameFlow().SetScreens(std::make_unique<CQuietFlowScreens>());
    FillRoster(*game, 3);
  }
  host->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
  host->GetRoles().GetGameFlow().StartMissionPlay();
  Frames({host.get(), client.get()}, 6);
  ASSERT_NE(host->GetActiveLayer(), nullptr);
  ASSERT_NE(client->GetActiveLayer(), nullptr);
  EXPECT_STREQ(host->GetActiveLayer()->GetPartialFileName(), "Mission 01/Field");
  EXPECT_STREQ(client->GetActiveLayer()->GetPartialFileName(), "Mission 01/Field");
  EXPECT_EQ(host->GetOrvaneSaveData().GetCurrentTeam().size(), 3u);
  EXPECT_TRUE(client->GetOrvaneSaveData().GetCurrentTeam().empty()) << "the host owns the members";
  EXPECT_EQ(client->GetOrvaneSaveData().GetTeam().GetCurrentTeamMembers(), (std::vector<int>{0, 1, 2}));
}

// A member the client's player has selected moves to a map the client has
// not loaded: the client is told to load it and switch to it.
TEST_F(CampaignRunTest, ARemoteSelectorFollowsItsMemberToAnotherMap)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  PlayFirstMissionOnLoopback(host, client, false);
  ASSERT_EQ(host->GetOrvaneSaveData().GetCurrentTeam().size(), 3u);
  CLayerPart* member = host->GetOrvaneSaveData().GetCurrentTeam()[0];
  host->GetOrvaneSaveData().GetSelections().SelectMember(member, true, false, 1);
  host->GetRoles().GetRelocations().Queue("Mission 02/Field", "Tavrel Spawn Point", SIntPair{0, 0}, member, true);
  host->ApplyRelocations();
  EXPECT_EQ(host->GetPlayerViewTable()->GetAt(1)->ready, 0) << "the client must load the map first";
  CLayer* annex = host->FindLayerByFileName("Mission 02/Field");
  ASSERT_NE(annex, nullptr);
  EXPECT_EQ(member->GetLayer(), annex);
  Frames({host.get(), client.get()}, 6);
  ASSERT_NE(client->GetActiveLayer(), nullptr);
  EXPECT_STREQ(client->GetActiveLayer()->GetPartialFileName(), "Mission 02/Field");
}

// The same scripted move is due on both machines' copies of the map: only
// the host runs it, and the client learns of its effect from the host's
// load-map and switch-map messages alone.
TEST_F(CampaignRunTest, AClientRunsNoActionAndFollowsTheHostsMessages)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  PlayFirstMissionOnLoopback(host, client, true);
  ASSERT_EQ(host->GetOrvaneSaveData().GetCurrentTeam().size(), 3u);
  ASSERT_NE(client->GetActiveLayer(), nullptr);
  CLayerPart* member = host->GetOrvaneSaveData().GetCurrentTeam()[0];
  host->GetOrvaneSaveData().GetSelections().SelectMember(member, true, false, 1);
  COrvaneRelocateAction move;
  move.ResetProperties();
  move.SetPropertyFromText("New Map Name", "Mission 02/Field", nullptr);
  move.SetPropertyFromText("New Location", "Tavrel Spawn Point", nullptr);
  CLayer* clientMap = client->GetActiveLayer();
  auto* clientMarker = new CGridTestPart("Marker", 300.0f, 300.0f, 2, 2);
  clientMarker->SetFlagWord(LayerPartVisible);
  ASSERT_TRUE(clientMap->AddPart(clientMarker));
  CActionQueue* clientQueue = CActionQueue::OfLayer(clientMap);
  ASSERT_NE(clientQueue, nullptr);
  const std::uint32_t clientItems = clientQueue->GetItemCount();
  CActionQueue::AddCloneToLayer(member->GetLayer(), 0.0f, member, member, nullptr, move);
  CActionQueue::AddCloneToLayer(clientMap, 0.0f, clientMarker, clientMarker, nullptr, move);
  Frames({host.get(), client.get()}, 1);
  ASSERT_EQ(host->GetRoles().GetRelocations().GetQueue().size(), 1u) << "the host ran the move";
  EXPECT_EQ(clientQueue->GetItemCount(), clientItems + 1) << "the client's copy is still waiting";
  EXPECT_TRUE(client->GetRoles().GetRelocations().GetQueue().empty());
  EXPECT_EQ(clientMarker->GetLayer(), clientMap);
  // The client may let its old map go once it switched: its parts are not
  // looked at again.
  Frames({host.get(), client.get()}, 6);
  ASSERT_NE(member->GetLayer(), nullptr);
  EXPECT_STREQ(member->GetLayer()->GetPartialFileName(), "Mission 02/Field");
  ASSERT_NE(client->GetActiveLayer(), nullptr);
  EXPECT_STREQ(client->GetActiveLayer()->GetPartialFileName(), "Mission 02/Field") << "told by the host";
}
} // namespace
