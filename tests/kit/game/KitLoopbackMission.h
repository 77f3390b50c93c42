#pragma once
// A host and a client over the loopback session playing one mission of our
// own: "Mission 01" on the map "Field" (spawn points "Tavrel Spawn Point 1"
// to "4" on a row), every screen of the flow switched off, the squad's body
// model "Member" (a 16 x 24 figure) and a roster of three. Network drawing
// is on, as the network screens leave it: the client draws what the host's
// view messages carry. The host's start of play sends the start-mission
// message that starts the same map on both machines.

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/SortList2DTestPart.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitLiveStateGame.h"

#include "core/SettingsFile.h"
#include "game/Orvane.h"
#include "game/flow/GameFlowScreens.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "kernel/Layer.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Screens the mission run never shows: every step falls through to play.
class CKitQuietFlowScreens : public IGameFlowScreens
{
public:
  void ShowBriefing(CJWindow*) override {}
  void ShowTeamSelection(CJWindow*) override {}
  void ShowMainMenu(CJWindow*, bool) override {}
  void ShowNetLobby(CJWindow*) override {}
  void ShowDebriefing(CJWindow*) override {}
  void CloseWindow(CJWindow*) override {}
  void PlayMovie(const char*) override {}
  void FadeScreen(bool, float) override {}
  void FadeMusic(float, int) override {}
};

class CKitLoopbackMission : public ModelTest::ModelFiles
{
protected:
  static constexpr int kKitMissionSpawnPoints = 4;
  static constexpr int kKitMissionRoster = 3;

  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    m_previousSettings = GetSettingsFileName() != nullptr ? GetSettingsFileName() : "";
    SetSettingsFileName("Tavrel.ini");
    ASSERT_TRUE(ModelTest::WriteModelFile("Member", [](CModel& model) {
      auto* idle = new CRotationSequence();
      idle->ResetProperties();
      idle->SetPropertyFromText("Num Rotations", "1", nullptr);
      auto* frame = new CFrame();
      GraphicsTest::MakePackedSprite16(*frame, 16, 24, 7);
      frame->SetOffsets(-8, -22);
      idle->AddFrame(frame);
      idle->SetFramesPerSecond(10.0f);
      idle->ApplyOffsets();
      model.AddSequence("Idle", idle);
      model.SetPropertyFromText("Hit Points", "50", nullptr);
      model.SetPropertyFromText("Bounds Poly", "-8, -22, 8, -22, 8, 2, -8, 2, -8, -22", nullptr);
    }));
    // The roster records name no body model: theirs is entry 0.
    const char* models[] = {"Member"};
    GetModelTable().SetEntries(models, 1);
    WriteFile("Levels/Mission 01/Mission 01.MDS",
              "CMissionDescription\r\n{\r\nMission Name=Mission 01\r\nMap Name=Field\r\nShow Briefing=0\r\n"
              "Show Team Selection=0\r\nShow Debriefing=0\r\n}\r\n");
    WriteKitMissionMap("Levels/Mission 01/Field.qop");
    ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
    CLayer::SetNetworkDrawMode(true);
    Kit::ListInterfaceMarkers();
  }

  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
    CLayer::SetNetworkDrawMode(false);
    GetMissionDescriptionTable().DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    SetSettingsFileName(m_previousSettings.c_str());
    ModelTest::ModelFiles::TearDown();
  }

  // The spawn points 40 pixels apart on a row, in the corner of a map twice
  // the view's size: a view is never clamped beyond the map's edges.
  static void WriteKitMissionMap(const std::string& path)
  {
    CLayer map;
    map.GetRecord().SetSize(1280, 960);
    for (int i = 1; i <= kKitMissionSpawnPoints; ++i) {
      auto* point = new CGridTestPart(("Tavrel Spawn Point " + std::to_string(i)).c_str(), 40.0f * i, 100.0f, 2, 2);
      point->SetFlagWord(LayerPartVisible);
      map.AddPart(point);
    }
    ASSERT_TRUE(map.WriteTextFile(path.c_str()));
  }

  // Both games made and joined, the roster given to both, and the host's
  // start of play carried to the client: both play "Mission 01/Field". The
  // game made last is the program-wide one (see Kit::MakeLoopbackGames).
  void StartKitLoopbackMission(bool hostMadeLast = false)
  {
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(m_host, m_client, hostMadeLast));
    m_host->GetRoles().GetGameFlow().SetupNewGame();
    for (COrvane* game : {m_host.get(), m_client.get()}) {
      game->GetRoles().GetGameFlow().SetScreens(std::make_unique<CKitQuietFlowScreens>());
      for (int i = 0; i < kKitMissionRoster; ++i) {
        AppendKitRosterMember(game->GetOrvaneSaveData())
            ->SetPropertyFromText("First Name", ("M" + std::to_string(i)).c_str(), nullptr);
      }
    }
    m_host->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    m_host->GetRoles().GetGameFlow().StartMissionPlay();
    KitMissionFrames(6);
  }

  // Frames of both machines, the client first so that it draws the view
  // the host wrote in the frame before. Each runs as the program's game, as
  // it would in a process of its own: what it receives reaches its own maps.
  void KitMissionFrames(int count)
  {
    for (int i = 0; i < count; ++i) {
      for (COrvane* game : {m_client.get(), m_host.get()}) {
        game->RunAsCurrentGame([game] {
          game->Update(kFrameStep);
          game->Render();
        });
      }
    }
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
  std::string m_previousSettings;
};
