// Missions over a loopback session of a host and a client: a player's
// objectives list as the host sends it on request, and the end-of-mission
// screens that reach every player's root window once.

#include "core/ClassRegistry.h"
#include "core/SettingsFile.h"
#include "game/Orvane.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitEmptyMap.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/MissionTestSupport.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "net/MenuTextMessage.h"
#include "net/NetPacket.h"
#include "net/ObjectiveLineMessage.h"
#include "net/ReadyQueryMessage.h"
#include "rules/DialogScript.h"
#include "world/LayerGameResources.h"

#include "kit/game/KitLoopbackGames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using MissionTest::Manager;
using MissionTest::Objective;

// Mission data is written as text files, loaded into the process-wide tables and used by a host
// and a client joined in one process. Some tests run frames so that requests, answers and screens
// cross the session; others build packets by hand and dispatch them as the client, to see what its
// handlers take or refuse. Scripts have to be loaded before the games start, and the mission
// descriptions may go only after both games, since the host's progress points into their table.
class MissionNetworkTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::ListInterfaceMarkers();
    WriteFile("Levels/Dialog Script.VQX", ":Plain\r\nPlain text.\r\n\r\n");
    // A line starting with a colon names a section and the text below it is what an objective or
    // an action picks by that name. The %s in the last one is there to show that texts are not
    // used as formats.
    WriteFile("Levels/Goals.VQX", ":Gate\r\nOpen the gate.\r\n\r\n:Side\r\nFind the map.\r\n\r\n"
                                  ":Hidden\r\nNobody sees this.\r\n\r\n:Won\r\nWell done, %s.\r\n\r\n");
    // Two script files were written, so two must load; a lower count would leave later lookups
    // without their texts.
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 2);
    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Test", 256, 256));
    // The switch is set before the games are started, so that they start as a network game.
    CLayerSaveData::SetNetworkGame(true);
    ASSERT_NO_FATAL_FAILURE(Kit::StartLoopbackGames(m_host, m_client, "Test"));
    CRecordingTestAction::ClearRuns();
  }

  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
    // The table outlives the test in the process, so a mission built by one test would still be
    // listed in the next.
    GetMissionDescriptionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  void Frames(int count)
  {
    for (int i = 0; i < count; ++i) {
      m_client->Update(kFrameStep);
      m_host->Update(kFrameStep);
      m_host->Render();
      // The client's second step takes up what the host sent in this round, before the client
      // draws.
      m_client->Update(kFrameStep);
      m_client->Render();
    }
  }

  static std::vector<std::string> Texts(const CObjectivesList& list)
  {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
      // The required mark is made part of the string, so one comparison of lists checks text,
      // order and kind together.
      texts.push_back(std::string(list.GetLine(i).GetText()) + (list.GetLine(i).IsPrimary() ? " (required)" : ""));
    }
    return texts;
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

TEST_F(MissionNetworkTest, AClientAskingForItsObjectivesGetsTheVisibleOnesRequiredFirst)
{
  // The order is chosen to be wrong for the screen: the optional objective comes first and the
  // required one last, with a hidden one between them. The host must both leave out the hidden one
  // and move the required one to the front.
  ObjectFromText(
      &m_host->GetOrvaneSaveData().GetMissionProgress().GetObjectives(),
      Manager(
          Objective("CStandardMissionObjective", "Side", false, "Objective Script=Goals\r\nObjective Line=Side\r\n") +
          Objective("CStandardMissionObjective", "Hidden", true,
                    "Display Status=Hidden\r\nObjective Script=Goals\r\nObjective Line=Hidden\r\n") +
          Objective("CStandardMissionObjective", "Gate", true, "Objective Script=Goals\r\nObjective Line=Gate\r\n")));
  // This line must be gone afterwards: an answer replaces the list and does not add to it.
  m_client->GetRoles().GetMission().GetObjectivesList().Add("stale", 1, false);
  m_client->GetRoles().GetMission().RequestObjectives();
  // The request travels to the host and the lines travel back, so several rounds are allowed for.
  Frames(4);
  EXPECT_EQ(Texts(m_client->GetRoles().GetMission().GetObjectivesList()),
            (std::vector<std::string>{"Open the gate. (required)", "Find the map."}));
  // Only the player who asked is answered.
  EXPECT_EQ(m_host->GetRoles().GetMission().GetObjectivesList().GetCount(), 0);
  // The host's own request is answered the same way.
  m_host->GetRoles().GetMission().RequestObjectives();
  Frames(2);
  EXPECT_EQ(Texts(m_host->GetRoles().GetMission().GetObjectivesList()),
            Texts(m_client->GetRoles().GetMission().GetObjectivesList()));
}

TEST_F(MissionNetworkTest, BothScreenActionsOpenEveryPlayersEndGameWindowOnce)
{
  struct SCase {
    const char* className;
    bool mode;
  } cases[] = {{"CDisplayMissionFailedScreenAction", false}, {"CDisplayMissionCompletedScreenAction", true}};
  for (const SCase& c : cases) {
    // Windows left open by the previous case are closed first, and the open counts are read as a
    // starting point, because the counters go on across both cases.
    m_host->GetRoles().GetMission().GetEndGameMenuRecord().Close();
    m_client->GetRoles().GetMission().GetEndGameMenuRecord().Close();
    const int hostOpened = m_host->GetRoles().GetMission().GetEndGameMenuRecord().GetOpenCount();
    const int clientOpened = m_client->GetRoles().GetMission().GetEndGameMenuRecord().GetOpenCount();
    // The action is made by its class name, as when it is read from text; an unknown name or a
    // class that is no action ends the test at the next line.
    std::unique_ptr<CAction> action(dynamic_cast<CAction*>(CClassRegistry::Get().CreateObject(c.className)));
    ASSERT_NE(action, nullptr);
    // Script picks the file and Mission Over Text the section in it, so the text shown must be
    // that of the section Won.
    ObjectFromText(action.get(), std::string(c.className) + "\r\n{\r\nScript=Goals\r\nMission Over Text=Won\r\n}\r\n");
    // Run twice: the window opens once all the same.
    for (int run = 0; run < 2; ++run) {
      EXPECT_TRUE(CAction::RunNamed(action.get(), m_host->GetActiveLayer(), nullptr, nullptr, nullptr, "test"));
    }
    Frames(4);
    for (COrvane* game : {m_host.get(), m_client.get()}) {
      const CEndGameMenuRecord& menu = game->GetRoles().GetMission().GetEndGameMenuRecord();
      EXPECT_TRUE(menu.IsOpen()) << c.className;
      EXPECT_EQ(menu.GetMode(), c.mode) << c.className;
      // Received texts are shown, never used as formats.
      EXPECT_EQ(menu.GetText(), "Well done, %s.") << c.className;
    }
    // The action ran twice, so a count of two more would mean the second run opened the window
    // again.
    EXPECT_EQ(m_host->GetRoles().GetMission().GetEndGameMenuRecord().GetOpenCount(), hostOpened + 1) << c.className;
    EXPECT_EQ(m_client->GetRoles().GetMission().GetEndGameMenuRecord().GetOpenCount(), clientOpened + 1) << c.className;
  }
}

TEST_F(MissionNetworkTest, AClientDropsLinesOfUnknownStatesAndLinesNotFromTheHost)
{
  CNetPacket packet;
  packet.RegisterMessage(&CObjectiveLineMessage::GetInstance());
  // The low four bits are the state: 4 in 0x84 is not a known one, while 2 in 0x92 is read back
  // below. 0x21 has the valid state 1 and is dropped for its display bits.
  CObjectiveLineMessage::GetInstance().Write(packet, "Bad state", 0x84);
  CObjectiveLineMessage::GetInstance().Write(packet, "Bad display", 0x21);
  CObjectiveLineMessage::GetInstance().Write(packet, "Good %n", 0x92);
  // Message handlers work on the current game, so the client has to be made current for its own
  // list to receive the lines.
  m_client->RunAsCurrentGame([&] {
    while (packet.HasUnread()) {
      // A line with unknown bits still counts as read, so the dispatch succeeds and the next
      // message is reached. On a failure the assertion leaves the lambda, which also ends the
      // loop.
      ASSERT_TRUE(packet.ReadAndDispatch(CNetSession::kHostId));
    }
  });
  ASSERT_EQ(m_client->GetRoles().GetMission().GetObjectivesList().GetCount(), 1);
  const CObjectiveLine& line = m_client->GetRoles().GetMission().GetObjectivesList().GetLine(0);
  EXPECT_STREQ(line.GetText(), "Good %n");
  EXPECT_EQ(line.GetState(), 2);
  EXPECT_FALSE(line.IsPrimary());
  // From another player nothing is taken.
  packet.Reset();
  CObjectiveLineMessage::GetInstance().Write(packet, "Forged", 0x81);
  CMenuTextMessage::GetInstance().Write(packet, "Forged", true);
  // The sender is player 1 and not the host, and here the dispatch itself fails, unlike for the
  // dropped lines above.
  m_client->RunAsCurrentGame([&] { EXPECT_FALSE(packet.ReadAndDispatch(1)); });
  EXPECT_EQ(m_client->GetRoles().GetMission().GetObjectivesList().GetCount(), 1);
}

TEST_F(MissionNetworkTest, ObjectiveAndMenuMessagesCutShortAreRefused)
{
  CNetPacket whole;
  whole.RegisterMessage(&CObjectiveLineMessage::GetInstance());
  whole.RegisterMessage(&CMenuTextMessage::GetInstance());
  CObjectiveLineMessage::GetInstance().Write(whole, "Line", 0x01);
  const std::vector<std::uint8_t> line = whole.GetBytes();
  // The lengths run from one byte to one short of the whole message, so the complete line is left
  // out on purpose. A new packet for each length keeps a failed read from affecting the next.
  for (std::size_t cut = 1; cut < line.size(); ++cut) {
    CNetPacket packet;
    packet.RegisterMessage(&CObjectiveLineMessage::GetInstance());
    packet.SetBytes(line.data(), cut);
    m_client->RunAsCurrentGame([&] { EXPECT_FALSE(packet.ReadAndDispatch(CNetSession::kHostId)) << cut; });
  }
  // A refused message must leave nothing behind, not even a line with part of its text.
  EXPECT_EQ(m_client->GetRoles().GetMission().GetObjectivesList().GetCount(), 0);
}

TEST_F(MissionNetworkTest, AClientAskedWhetherItIsReadyMarksItsSlotReadyOnTheHost)
{
  CNetSession* session = m_host->GetNetSession();
  ASSERT_NE(session, nullptr);
  // The session goes by network id, which need not equal the player's index 1 in the view table.
  const int clientSlot = m_host->GetPlayerViewTable()->GetAt(1)->networkId;
  EXPECT_FALSE(session->IsSlotReady(clientSlot));
  // The query is put straight into the host's packet to the client; the frames carry it over and
  // bring the answer back.
  CReadyQueryMessage::GetInstance().Write(*m_host->GetPlayerViewTable()->GetPacketToPlayer(1));
  Frames(4);
  EXPECT_TRUE(session->IsSlotReady(clientSlot));
  // Only the slot that answered is marked; the query to the client says nothing about slot 0.
  EXPECT_FALSE(session->IsSlotReady(0));
}

TEST_F(MissionNetworkTest, StartingAMissionCopiesItsObjectivesAndRecordsItsNumber)
{
  // The mission will stand at index 0 of the table while its number is 4, so the two cannot be
  // mixed up unnoticed.
  WriteFile("Levels/Mission 04/Mission 04.MDS",
            "CMissionDescription\r\n{\r\nMission Name=Four\r\nObjective=CMissionObjectiveManager\r\n{\r\n"
            "Base Score for Mission=300\r\nObjectives=Array\r\n{\r\nObjective=CStandardMissionObjective\r\n{\r\n"
            "Objective Name=Gate\r\n}\r\n}\r\n}\r\n}\r\n");
  ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  // The settings file of the run is left as it was for the tests that follow.
  const std::string previousSettings = GetSettingsFileName();
  // The name is changed before the mission starts, because starting it writes to the settings
  // file, which is read back at the end.
  SetSettingsFileName("Tavrel.ini");
  ASSERT_TRUE(m_host->GetRoles().GetMission().StartMission(0));
  // Index 5 is outside the table of one mission. The checks below also show that the refused call
  // left the first mission current.
  EXPECT_FALSE(m_host->GetRoles().GetMission().StartMission(5));
  COrvaneSaveData& state = m_host->GetOrvaneSaveData();
  EXPECT_EQ(state.GetMissionProgress().GetCurrentMissionDescription(), GetMissionDescriptionTable().GetMission(0));
  EXPECT_EQ(
      m_host->GetRoles().GetGameFlow().GetMissionNumber(state.GetMissionProgress().GetCurrentMissionDescription()), 4);
  ASSERT_EQ(state.GetMissionProgress().GetObjectives().GetCount(), 1);
  // The pointers must differ: the game works on copies, so progress made in play does not change
  // the mission's description.
  EXPECT_NE(state.GetMissionProgress().GetObjectives().GetAt(0),
            GetMissionDescriptionTable().GetMission(0)->GetObjectives().GetAt(0));
  EXPECT_EQ(state.GetMissionProgress().GetObjectives().GetBaseScore(), 300);
  // The expected number is 2 + 16 = 18; the fallback is 0, so a value that was never written fails
  // the check.
  EXPECT_EQ(ReadSettingInt("Tavrel.ini", "Net Game", "Game Info", 0), 2 | (1 << 4));
  SetSettingsFileName(previousSettings.c_str());
}

} // namespace
