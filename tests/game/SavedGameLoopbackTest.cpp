// A game saved in play and loaded on the host of a loopback network game:
// the client hears of the loaded team, its selection and the members'
// health.

#include "kit/game/KitLoopbackGames.h"
#include "kit/game/KitOrvaneMapGame.h"
#include "kit/game/KitRecordingHandlers.h"

#include "core/SettingsFile.h"
#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Runs a host and a client game in one process, each with the same two roster members, and judges
// a load on the host by the handler calls its packet causes on the client. The setup writes the
// map and pairs the games; the test then starts play on the host, saves and loads there. The
// packet is carried once before the load and once after it, so the second list of calls is the one
// the load is judged by.
class SavedGameLoopbackTest : public CKitOrvaneMapGame
{
protected:
  void SetUp() override
  {
    CKitOrvaneMapGame::SetUp();
    SetSettingsFileName("./Tavrel.CFG");
    WriteMap("Field", {Marker("Start", 10, 10)});
    Kit::MakeLoopbackGames(m_host, m_client);
    for (COrvane* game : {m_host.get(), m_client.get()}) {
      for (const char* name : {"Ada", "Bo"}) {
        AppendKitRosterMember(game->GetOrvaneSaveData())->SetPropertyFromText("First Name", name, nullptr);
      }
    }
  }
  void TearDown() override
  {
    // Both games go before the base fixture's TearDown, so neither outlives what the base set up.
    m_client.reset();
    m_host.reset();
    CKitOrvaneMapGame::TearDown();
  }

  // What the client's handlers hear of the host's packet to it.
  std::vector<std::string> CarriedCalls()
  {
    // The recorder is not passed to CarryToClient, so it must exist before that call; being local,
    // it starts empty each time.
    Kit::CRecordingHandlers handlers;
    Kit::CarryToClient(*m_host, *m_client);
    return handlers.calls;
  }

  static bool Heard(const std::vector<std::string>& calls, const std::string& start)
  {
    // rfind from position 0 can match only at the very start, which makes this a prefix test; an
    // empty list gives false.
    return std::any_of(calls.begin(), calls.end(),
                       [&start](const std::string& call) { return call.rfind(start, 0) == 0; });
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

TEST_F(SavedGameLoopbackTest, AfterALoadTheClientReceivesTheTeamItsSelectionAndHealth)
{
  ASSERT_TRUE(m_host->StartNewGame(0, "Field", "$0,0", nullptr));
  CLayer* map = m_host->GetPlayerLayer(0);
  ASSERT_NE(map, nullptr);
  COrvaneSaveData& state = m_host->GetOrvaneSaveData();
  state.AddNetPlayer(0);
  state.AddNetPlayer(1);
  for (int index = 0; index < 2; ++index) {
    CEntityOrvaneTeamMember* member = AddMember(*map, index == 0 ? "Ada" : "Bo", 100.0f + 60.0f * index, 200);
    member->SetTeamMemberIndex(index);
    state.GetTeam().AddToCurrentTeam(member);
  }
  // Index 1 is Bo, whom the loop above added second.
  state.GetSelections().SelectMember(state.GetCurrentTeam()[1], true, false, 1);
  ASSERT_TRUE(m_host->GetRoles().GetSaveGames().SaveGameFile("Shared", "label", false, nullptr));
  CarriedCalls(); // what the host said before the load

  ASSERT_TRUE(m_host->GetRoles().GetSaveGames().LoadGameFile("Shared"));
  const std::vector<std::string> calls = CarriedCalls();
  // The closing bracket is part of the match, so a third index would fail it; the checks below
  // stop at a comma and leave the later arguments open.
  EXPECT_TRUE(Heard(calls, "PreloadTeam(0 1)")) << testing::PrintToString(calls);
  EXPECT_TRUE(Heard(calls, "SetTeamBarFlags(2,")) << "the client's selection: the second member";
  EXPECT_TRUE(Heard(calls, "ShowMemberDamage(0,")) << "every member's health";
  EXPECT_TRUE(Heard(calls, "ShowMemberDamage(1,"));
}

} // namespace
