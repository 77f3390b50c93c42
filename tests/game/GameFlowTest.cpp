// The game flow: each flow code's step with the screens, movies, fades and
// music it asks for recorded; the start of play choosing the team; the
// missions' "Game Info" bits; the end of a game session.

#include "game/Orvane.h"

#include "core/SettingsFile.h"
#include "kernel/PlayerViewTable.h"
#include "kit/core/FileTestSupport.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/missions/KitLiveStateGame.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneNetSaveData.h"
#include "missions/OrvaneSaveData.h"
#include "net/EnetNetSession.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using SLines = std::vector<std::string>;

// What the flow showed, one line a request.
class CRecordingFlowScreens : public IGameFlowScreens
{
public:
  // The list is held by reference, so it must outlive the flow that owns this recorder.
  explicit CRecordingFlowScreens(SLines& lines) : m_lines(lines) {}

  void ShowBriefing(CJWindow*) override { m_lines.push_back("briefing"); }
  void ShowTeamSelection(CJWindow*) override { m_lines.push_back("team selection"); }
  void ShowMainMenu(CJWindow*, bool showCredits) override
  {
    m_lines.push_back(showCredits ? "main menu with credits" : "main menu");
  }
  void ShowNetLobby(CJWindow*) override { m_lines.push_back("lobby"); }
  void ShowDebriefing(CJWindow*) override { m_lines.push_back("debriefing"); }
  void CloseWindow(CJWindow* window) override
  {
    // Only a real window leaves a line. The fixture's steps pass null, so no expected list there
    // contains "close".
    if (window != nullptr) {
      m_lines.push_back("close");
    }
  }
  void PlayMovie(const char* name) override { m_lines.push_back(std::string("movie ") + name); }
  void FadeScreen(bool in, float seconds) override
  {
    // The cast drops any fraction, so a fade of 1.5 seconds would also read "fade in 1". Only
    // whole seconds are told apart here.
    m_lines.push_back((in ? "fade in " : "fade out ") + std::to_string(static_cast<int>(seconds)));
  }
  void FadeMusic(float seconds, int track) override
  {
    // Music fades are recorded in tenths of a second and with the track first, the reverse of the
    // parameters: 0.2 seconds to track 4 gives "music 4 over 2".
    m_lines.push_back("music " + std::to_string(track) + " over " + std::to_string(static_cast<int>(seconds * 10)));
  }

private:
  SLines& m_lines;
};

// A mission on the map "Field" with the keys given (screens, end flag).
std::string MissionText(const char* name, const std::string& keys)
{
  // The closing brace follows the keys directly, so each key passed in must end with its own line
  // break.
  return std::string("CMissionDescription\r\n{\r\nMission Name=") + name + "\r\nMap Name=Field\r\n" + keys + "}\r\n";
}

// Runs one game whose flow writes its requests into m_lines instead of opening anything. A test
// writes the missions first, since that sets the mission progress the steps start from, then takes
// a step and compares the lines in order.
class GameFlowTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // The settings file name is shared by the whole process, so the former one is kept and put
    // back for the tests that run afterwards.
    m_previousSettings = GetSettingsFileName();
    // Set before the game is made, so the game never works with the previous name.
    SetSettingsFileName("Tavrel.ini");
    m_game = std::make_unique<COrvane>();
    // A flow belongs to its game, so any other game a test makes needs a recorder of its own
    // before its requests show up in m_lines.
    m_game->GetRoles().GetGameFlow().SetScreens(std::make_unique<CRecordingFlowScreens>(m_lines));
  }
  void TearDown() override
  {
    // The game goes while the test's settings name and files are still in place; only then is the
    // name given back.
    m_game.reset();
    SetSettingsFileName(m_previousSettings.c_str());
    CFileTest::TearDown();
  }

  // Two missions; the game stands at the first, the second next.
  void WriteMissions(const std::string& firstKeys, const std::string& secondKeys = "")
  {
    WriteFile("Levels/Mission 02/Mission 02.MDS", MissionText("Two", firstKeys));
    WriteFile("Levels/Mission 03/Mission 03.MDS", MissionText("Three", secondKeys));
    // A fatal check inside a helper leaves only the helper, not the test that called it. The count
    // must be 2 on repeated calls as well, because some tests write the missions once per case.
    ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
    // The music choices, set by index: no music is installed to name them.
    const std::pair<const char*, std::int32_t> music[] = {
        {"Briefing Music", 2}, {"Debriefing Music", 3}, {"Primary Song", 4}};
    for (int mission = 0; mission < 2; ++mission) {
      for (const auto& [property, track] : music) {
        // The field is reached through its property name and written in place, so the type here
        // must match the property's. Both missions get the same tracks, which keeps the expected
        // music numbers independent of the mission the flow stands at.
        CMissionDescription::GetStaticClassInfo()->FindProperty(property)->FieldAs<std::int32_t>(
            PropertyTarget(GetMissionDescriptionTable().GetMission(mission))) = track;
      }
    }
    // Calling the helper again also undoes a move to another mission, so a test's next case starts
    // at the first one.
    State().GetMissionProgress().SetCurrentMission(0);
    State().GetMissionProgress().SetNextMission(1);
  }
  void FillRoster(int count)
  {
    // On an empty roster the members get the indices 0 to count - 1, which are the numbers the
    // team lists use.
    for (int i = 0; i < count; ++i) {
      AppendKitRosterMember(State());
    }
  }
  COrvaneSaveData& State() { return m_game->GetOrvaneSaveData(); }
  SLines Advance(int code)
  {
    // Cleared first, so the result holds this step alone and nothing from a step before it.
    m_lines.clear();
    m_game->AdvanceGameFlow(nullptr, code);
    return m_lines;
  }

  // Declared before the game, so it is destroyed after it: the recorder inside the game refers to
  // this list.
  SLines m_lines;
  std::string m_previousSettings;
  std::unique_ptr<COrvane> m_game;
};

TEST_F(GameFlowTest, EachCodeShowsItsScreenWithItsMusic)
{
  struct SCase {
    int code;
    SLines expected;
  };
  // The numbers follow from the tracks set by the fixture: 2 for the briefing, 3 for the
  // debriefing and 4 for the primary song. Codes 1, 12 and -1 must ask for nothing at all, so an
  // unknown code is harmless to the screens.
  const SCase cases[] = {
      {2, {"team selection"}},
      {10, {"music 2 over 1", "briefing"}},
      {9, {"music 2 over 1", "briefing"}},
      {3, {"music 4 over 2"}},
      {4, {"music 3 over 1", "debriefing"}},
      {7, {"lobby"}},
      {1, {}},
      {12, {}},
      {-1, {}},
  };
  for (const SCase& c : cases) {
    // All cases share one game, so the missions and the progress are put back before each step.
    WriteMissions("");
    EXPECT_EQ(Advance(c.code), c.expected) << c.code;
  }
}

TEST_F(GameFlowTest, ScreensSwitchedOffFallThroughToPlay)
{
  WriteMissions("Show Briefing=0\r\nShow Team Selection=0\r\n");
  FillRoster(2);
  // The briefing music is still asked for although its screen is off. Team selection is then
  // passed over too, and the primary song shows that play has started, all within one step.
  EXPECT_EQ(Advance(10), (SLines{"music 2 over 1", "music 4 over 2"}));
  // With no team named, the two roster members become the pending team.
  EXPECT_EQ(m_game->GetRoles().GetSquad().GetPendingTeam(), (std::vector<int>{0, 1}));
}

TEST_F(GameFlowTest, WithoutDebriefingTheMissionOverGoesOnToTheNextMission)
{
  WriteMissions("Show Debriefing=0\r\n");
  // The debriefing music fades even without its screen, and the same step goes on to the briefing
  // of the next mission. Current moves from 0 to 1, and next becomes 0.
  EXPECT_EQ(Advance(4), (SLines{"music 3 over 1", "music 2 over 1", "briefing"}));
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), 1);
  EXPECT_EQ(State().GetMissionProgress().GetNextMission(), 0);
  // The start save of the new mission.
  const std::string description = ReadFile("Save Game/SaveGame00.DSC");
  EXPECT_NE(description.find("Start -- Mission 03: Three"), std::string::npos) << description;
}

TEST_F(GameFlowTest, TheLastMissionEndsAtTheEndMovieAndTheMainMenu)
{
  WriteMissions("End Game After Mission=1\r\n");
  // The end flag wins over the next mission that is set: the movie plays between the two fades,
  // and the menu comes up with the credits.
  EXPECT_EQ(Advance(5), (SLines{"fade in 1", "movie EndGame", "fade out 1", "main menu with credits"}));
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), 0) << "no next mission";
}

TEST_F(GameFlowTest, StartingAMissionSetsItsGameInfoBitAsConfigparserReadsIt)
{
  WriteMissions("");
  Advance(0);
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), 1);
  // The expected value is 2 | 8 = 10. The script exits with an error if the assertion fails, and
  // also if the file or the key is absent, since reading a missing file yields no sections and the
  // lookup then raises. It needs python3 on the machine.
  ASSERT_TRUE(Run("python3 -c \"import configparser\n"
                  "c = configparser.ConfigParser()\n"
                  "c.read('Tavrel.ini')\n"
                  "assert int(c['Net Game']['Game Info']) == 2 | (1 << 3)\""));
}

TEST_F(GameFlowTest, AStartTeamIsChosenFromTheRosterWhenNothingNamesOne)
{
  struct SCase {
    int roster;
    std::vector<int> whoShouldStart;
    std::vector<int> current;
    std::vector<int> expected;
  };
  // The order of choice is the current team, then the mission's own list, then the roster from its
  // start, up to four members. With a roster of 6, the current {5, 2} beats the listed {4, 1};
  // with a roster of 3, {7, 1} leaves only 1.
  const SCase cases[] = {
      {6, {}, {}, {0, 1, 2, 3}},
      {2, {}, {}, {0, 1}},
      {6, {4, 1}, {5, 2}, {5, 2}},
      {6, {4, 1}, {}, {4, 1}},
      // Indices the roster does not hold are skipped.
      {3, {}, {7, 1}, {1}},
  };
  // The cast is unchecked, so the property must stay an array, and its elements are written below
  // as 32-bit integers. It comes from the class, not from a game, so it stays valid when the game
  // is remade.
  auto& startTeam =
      *static_cast<CArrayProperty*>(CMissionDescription::GetStaticClassInfo()->FindProperty("Who Should Start"));
  for (const SCase& c : cases) {
    // Roster members only add up, so each case needs a fresh game. The new one is built before the
    // old one is destroyed.
    m_game = std::make_unique<COrvane>();
    m_game->GetRoles().GetGameFlow().SetScreens(std::make_unique<CRecordingFlowScreens>(m_lines));
    // Must come before the starters are added, because it builds the descriptions and sets which
    // mission is current.
    WriteMissions("");
    for (int member : c.whoShouldStart) {
      *static_cast<std::int32_t*>(startTeam.AppendElement(
          PropertyTarget(State().GetMissionProgress().GetCurrentMissionDescription()))) = member;
    }
    FillRoster(c.roster);
    for (int member : c.current) {
      State().GetTeam().AddCurrentTeamMember(member);
    }
    m_game->GetRoles().GetGameFlow().StartMissionPlay();
    EXPECT_EQ(m_game->GetRoles().GetSquad().GetPendingTeam(), c.expected) << c.roster;
    EXPECT_EQ(State().GetTeam().GetInitialTeam(), c.expected);
    // The chosen team waits as the pending and the initial team, while the current list is
    // emptied.
    EXPECT_TRUE(State().GetTeam().GetCurrentTeamMembers().empty());
  }
}

TEST_F(GameFlowTest, ARestartOfTheMapRebuildsTheTeamFromTheInitialTeam)
{
  WriteMissions("");
  // The roster is empty here, so the initial team is taken over as it stands, in its own order,
  // and member 0 is dropped.
  State().GetTeam().SetInitialTeam({3, 1});
  State().GetTeam().AddCurrentTeamMember(0);
  Advance(11);
  EXPECT_EQ(State().GetTeam().GetCurrentTeamMembers(), (std::vector<int>{3, 1}));
}

TEST_F(GameFlowTest, ARequestIsConsumedByTheNextStepEvenWhenItDoesNothing)
{
  WriteMissions("");
  m_game->GetRoles().GetRequests().RequestGameFlow(nullptr, 2);
  m_game->GetRoles().GetRequests().RequestGameFlow(nullptr, 12);
  m_lines.clear();
  // False means that a request was taken, true that none was waiting. Code 12 shows nothing, yet
  // it is used up; had code 2 survived, "team selection" would have been recorded.
  EXPECT_FALSE(m_game->GetRoles().GetRequests().ServePendingRequest());
  EXPECT_TRUE(m_lines.empty()) << "the later request replaced the earlier";
  EXPECT_TRUE(m_game->GetRoles().GetRequests().ServePendingRequest()) << "nothing left";
}

TEST_F(GameFlowTest, AClientsStartOfPlayOnlyEmptiesItsTeamList)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  Kit::MakeLoopbackGames(host, client);
  WriteMissions("");
  COrvaneSaveData& clientState = client->GetOrvaneSaveData();
  // With a member on the roster and in the team, a start that chose a team would leave {0} behind.
  // The empty pending and initial teams show that a client makes no choice.
  AppendKitRosterMember(clientState);
  clientState.GetTeam().AddCurrentTeamMember(0);
  client->GetRoles().GetGameFlow().StartMissionPlay();
  EXPECT_TRUE(clientState.GetTeam().GetCurrentTeamMembers().empty());
  EXPECT_TRUE(client->GetRoles().GetSquad().GetPendingTeam().empty());
  EXPECT_EQ(clientState.GetTeam().GetInitialTeamCount(), 0u);
}

TEST_F(GameFlowTest, TheEndOfASessionLeavesRecordZeroAlone)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  Kit::MakeLoopbackGames(host, client);
  ASSERT_EQ(host->GetPlayerViewTable()->GetCount(), 2);
  // Gives the squad a pending team, so that its clearing by the end of the session can be seen.
  host->GetRoles().GetSquad().ResetTeam({1, 2});
  host->GetRoles().GetGameFlow().EndGameSession(true);
  EXPECT_EQ(host->GetNetSession(), nullptr);
  EXPECT_TRUE(host->GetRoles().GetSquad().GetPendingTeam().empty());
  ASSERT_EQ(host->GetPlayerViewTable()->GetCount(), 1);
  EXPECT_EQ(host->GetPlayerViewTable()->GetAt(0)->networkId, 0);
}

// Hosting and joining need a network back end: the game's session is made
// one that listens on this machine only, on free ports.
std::unique_ptr<CEnetNetSession> LocalNetworkSession()
{
  auto session = std::make_unique<CEnetNetSession>(nullptr);
  session->SetListenAddress("127.0.0.1");
  session->SetGamePort(0);
  session->SetDiscoveryPort(0);
  return session;
}

TEST_F(GameFlowTest, HostingANetGameOpensTheLobbyAtOnce)
{
  WriteMissions("");
  m_game->SetNetSession(LocalNetworkSession());
  // A null session means hosting; a discovered one, as in the next test, means joining it.
  EXPECT_TRUE(m_game->GetRoles().GetGameFlow().HostOrJoinNetGame(nullptr, nullptr, "Ada", "Ada's Game"));
  EXPECT_EQ(std::count(m_lines.begin(), m_lines.end(), "lobby"), 1);
  EXPECT_TRUE(m_game->GetNetSession()->IsHost());
  EXPECT_TRUE(m_game->GetRoles().GetRequests().ServePendingRequest()) << "no step was left pending";
}

TEST_F(GameFlowTest, AFailedJoinOrNoNetworkLeavesTheFlowWhereItWas)
{
  WriteMissions("");
  SDiscoveredSession gone;
  gone.advert.instanceId = 12345;
  m_game->SetNetSession(LocalNetworkSession());
  EXPECT_FALSE(m_game->GetRoles().GetGameFlow().HostOrJoinNetGame(nullptr, &gone, "Ada", nullptr))
      << "no game of that id was listed";
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  Kit::MakeLoopbackGames(host, client);
  // This host has its own flow, so it gets a recorder on the same list. The one check at the end
  // then covers both failed attempts.
  host->GetRoles().GetGameFlow().SetScreens(std::make_unique<CRecordingFlowScreens>(m_lines));
  EXPECT_FALSE(host->GetRoles().GetGameFlow().HostOrJoinNetGame(nullptr, nullptr, "Ada", "Ada's Game"))
      << "the loopback lists no games";
  EXPECT_TRUE(m_lines.empty());
}
} // namespace

// A network game never passes the new-game screen: its mission start is what
// lets the players' keys (chat, pause, scrolling) act in play, and gives
// each player of the table its selection at its own index (the host's own
// player never joined in the lobby, where the other one came in).
TEST_F(GameFlowTest, TheNetworkMissionStartLetsThePlayersKeysActAndGivesEachPlayerItsSelection)
{
  WriteMissions("");
  CPlayerViewTable* table = m_game->GetPlayerViewTable();
  table->AddPlayer(0);
  table->AddPlayer(1);
  // Only player 1 has a selection beforehand, so it stands at index 0. The mission start must add
  // player 0 and leave each selection at the index of its player.
  State().AddNetPlayer(1);
  ASSERT_FALSE(m_game->IsPlaying());
  Advance(COrvaneGameFlow::FlowNetMissionStart);
  EXPECT_TRUE(m_game->IsPlaying());
  ASSERT_EQ(State().GetNetPlayerCount(), 2);
  EXPECT_EQ(State().GetNetPlayer(0)->GetPlayerId(), 0);
  EXPECT_EQ(State().GetNetPlayer(1)->GetPlayerId(), 1);
}
