// The team selection screen over a mission written by the test and a roster
// of five: the start team, the list focus moving between the roster and the
// team, adds and removes that take effect only when their message arrives,
// Continue in single play and two loopback players who see the same team.

#include "kit/game/KitTeamSelection.h"
#include "kit/missions/KitLiveStateGame.h"

#include "kit/items/KitItemDefinitions.h"

#include "frontend/panels/CharacterDisplayWindow.h"
#include "frontend/panels/SelectionMessageWindow.h"
#include "frontend/panels/TeamDisplayWindow.h"
#include "frontend/panels/TeamSelectionRosterWindow.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/PlayerViewTable.h"
#include "missions/MissionDescription.h"
#include "missions/TeamMemberInfo.h"
#include "net/ReadyQueryMessage.h"
#include "rules/CharacterLists.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Engineering (field 0): Ann (0), Cy (2), Di (3); Medical (field 1): Bo (1), Ed (4).
class TeamSelectionScreenTest : public CTeamSelectionSceneTest
{
protected:
  // Roster indices follow the order of appending, so the member numbers in the tests are positions
  // in this table. Two joined games must be filled alike, or one index would name different people
  // on each side.
  static void FillRoster(COrvane& game)
  {
    COrvaneSaveData& state = game.GetOrvaneSaveData();
    const char* const names[][2] = {{"Ann", "Kell"}, {"Bo", "Lund"}, {"Cy", "Moor"}, {"Di", "Nash"}, {"Ed", "Ott"}};
    const int fields[] = {0, 1, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
      AppendNamedRosterMember(state, names[i][0], names[i][1], fields[i]);
    }
  }

  // The mission "Landing" with its start team and member limit.
  static void WriteTeamMission(int maxMembers, std::initializer_list<int> startTeam, const std::string& keys = "")
  {
    WriteMission("Max Members To Start=" + std::to_string(maxMembers) + "\r\nShow Briefing=1\r\n" + keys);
    // Entry 0 is taken to be the mission just written, and the game is set to mission 0 as well.
    // Tests that write a mission per case therefore empty the table at the end of each case.
    CMissionDescription* mission = static_cast<CMissionDescription*>(GetMissionDescriptionTable().GetEntry(0));
    ASSERT_NE(mission, nullptr);
    auto* who =
        static_cast<CArrayProperty*>(CMissionDescription::GetStaticClassInfo()->FindProperty("Who Should Start"));
    // The order of the list is kept: it decides who is left when the member limit cuts the start
    // team.
    for (int index : startTeam) {
      *static_cast<std::int32_t*>(who->AppendElement(PropertyTarget(mission))) = index;
    }
  }

  // The game's type is a parameter so that a test can use a game that records its flow steps.
  template <class TGame = COrvane> static std::unique_ptr<TGame> MakeTeamGame()
  {
    auto game = std::make_unique<TGame>();
    game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    // The host is a player too: messages to itself are queued in record 0, and its own adds come
    // back to it as messages.
    game->GetPlayerViewTable()->AddPlayer(0);
    FillRoster(*game);
    return game;
  }

  // Calls the screen's handler directly, past the button's own mouse handling, so even a disabled
  // button can be "clicked".
  static void Click(CTeamSelectionScreen& screen, CJWindow* button) { screen.OnNotify(button, CJWindow::kNotifyClick); }

  // A frame of the game: the screen's update, then what the game renders
  // and serves (its own packets dispatched, the flow requests served).
  static void Frame(COrvane& game, CTeamSelectionScreen& screen, int frames = 1)
  {
    // A click made before the call is answered within one frame, since rendering delivers the
    // packets it queued.
    for (int i = 0; i < frames; ++i) {
      Step(game, screen);
      game.Render();
      game.GetRoles().GetRequests().ServePendingRequest();
    }
  }
};

// One opening of the screen: the mission's limit and start team, then the expected team, focus (-1
// for nobody) and state of the Add button.
struct SOpeningCase {
  const char* what;
  int maxMembers;
  std::initializer_list<int> startTeam;
  std::vector<int> team;
  int focused;
  bool addEnabled;
};

// The first tab lists the Engineering members who are not in the team. With limit 2 the start team
// 3, 0, 1 is cut to 3, 0, which leaves only Cy (2) to focus and no room to add. With 0, 2 and 3 in
// the team the tab is empty, so nothing is focused and Add is disabled although three places are
// free.
TEST_F(TeamSelectionScreenTest, OpensWithTheStartTeamAndTheRostersFirstMemberFocused)
{
  const SOpeningCase cases[] = {
      {"a start team cut to the limit", 2, {3, 0, 1}, {3, 0}, 2, false},
      {"no start team", 6, {}, {}, 0, true},
      {"the first tab lists nobody", 6, {0, 2, 3}, {0, 2, 3}, -1, false},
  };
  for (const SOpeningCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTeamMission(c.maxMembers, c.startTeam);
    std::unique_ptr<COrvane> game = MakeTeamGame();
    std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
    EXPECT_EQ(screen->GetTeam(), c.team);
    EXPECT_EQ(screen->GetFocusedMember(), c.focused);
    EXPECT_EQ(screen->GetActiveList(), c.focused != -1 ? screen->GetRosterWindow() : nullptr);
    EXPECT_EQ(screen->GetAddMemberButton()->IsEnabled(), c.addEnabled);
    // Remove stays disabled even with a start team, because the focus opens in the roster or
    // nowhere, not in the team list.
    EXPECT_FALSE(screen->GetRemoveMemberButton()->IsEnabled());
    EXPECT_EQ(screen->GetCharacterDisplay()->GetShownMember(), c.focused);
    EXPECT_EQ(screen->GetState(), CTeamSelectionScreen::StateSelecting);
    EXPECT_NE(screen->GetContinueButton(), nullptr);
    EXPECT_EQ(screen->GetCancelButton(), screen->GetExitButton());
    EXPECT_EQ(screen->GetCharacterButton()->GetChecked(), 1);
    EXPECT_EQ(screen->GetInventoryButton()->GetChecked(), 0);
    GetMissionDescriptionTable().DeleteObjects();
  }
}

// Even alone, the host changes its team by message: the click sends the add, and the next frame
// delivers it. The list focus then passes to the team display, so member 0 stays focused while the
// roster's own selection falls to -1.
TEST_F(TeamSelectionScreenTest, AnAddTakesEffectWhenItsMessageArrivesAndFocusesTheMemberInTheTeam)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  ASSERT_EQ(screen->GetFocusedMember(), 0);
  Click(*screen, screen->GetAddMemberButton());
  EXPECT_TRUE(screen->GetTeam().empty()) << "the host's team changes only when its own message arrives";
  Frame(*game, *screen);
  EXPECT_EQ(screen->GetTeam(), (std::vector<int>{0}));
  EXPECT_EQ(screen->GetActiveList(), screen->GetTeamDisplay());
  EXPECT_EQ(screen->GetTeamDisplay()->GetSelectedEntry(), 0);
  EXPECT_EQ(screen->GetFocusedMember(), 0);
  EXPECT_TRUE(screen->GetRemoveMemberButton()->IsEnabled());
  EXPECT_FALSE(screen->GetAddMemberButton()->IsEnabled());
  EXPECT_EQ(screen->GetRosterWindow()->GetSelectedMember(), -1) << "the roster lost the list focus";
}

TEST_F(TeamSelectionScreenTest, AnAddOfAMemberAlreadyChosenIsDropped)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  ASSERT_EQ(screen->GetFocusedMember(), 0);
  // Both clicks go out before the first addition comes back.
  Click(*screen, screen->GetAddMemberButton());
  // The team is still empty at this click, so the duplicate shows only when the second message
  // arrives. Without a check there the team would be 0, 0.
  Click(*screen, screen->GetAddMemberButton());
  Frame(*game, *screen);
  EXPECT_EQ(screen->GetTeam(), (std::vector<int>{0}));
  EXPECT_EQ(screen->GetTeamDisplay()->GetSelectedEntry(), 0);
}

TEST_F(TeamSelectionScreenTest, ARemovedMemberIsFocusedOnItsFieldsTabAndTheTeamHasNoSelection)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  screen->GetRosterWindow()->SelectTab(1);
  ASSERT_EQ(screen->GetFocusedMember(), 1);
  Click(*screen, screen->GetAddMemberButton());
  Frame(*game, *screen);
  // Going back to tab 0 makes the later check of tab 1 meaningful: the removal itself has to
  // switch the tab to Bo's field.
  screen->GetRosterWindow()->SelectTab(0);
  ASSERT_EQ(screen->GetTeam(), (std::vector<int>{1}));
  ASSERT_EQ(screen->GetFocusedMember(), 0);

  // Naming the team display as the list makes the focus count as a team selection, which is what
  // Remove works on.
  screen->FocusMember(1, screen->GetTeamDisplay());
  Click(*screen, screen->GetRemoveMemberButton());
  Frame(*game, *screen);
  EXPECT_TRUE(screen->GetTeam().empty());
  EXPECT_EQ(screen->GetRosterWindow()->GetSelectedTab(), 1);
  EXPECT_EQ(screen->GetRosterWindow()->GetSelectedMember(), 1);
  EXPECT_EQ(screen->GetFocusedMember(), 1);
  EXPECT_EQ(screen->GetActiveList(), screen->GetRosterWindow());
  EXPECT_EQ(screen->GetTeamDisplay()->GetSelectedEntry(), -1);
}

// Whoever the mission lists as a starter is also required. The removal is answered with a message
// that names the member, and the frame after the click gives any removal that was sent the time to
// arrive.
TEST_F(TeamSelectionScreenTest, ARequiredMemberIsNotRemoved)
{
  WriteTeamMission(6, {3});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  screen->FocusMember(3, screen->GetTeamDisplay());
  Click(*screen, screen->GetRemoveMemberButton());
  Frame(*game, *screen);
  EXPECT_EQ(screen->GetTeam(), (std::vector<int>{3}));
  EXPECT_STREQ(screen->GetMessageLine()->GetMessage().GetText(),
               "Di Nash is a required team member for this mission, and cannot be removed.");
}

TEST_F(TeamSelectionScreenTest, AnAddToAFullTeamFocusesTheMemberWhoStaysInTheRoster)
{
  WriteTeamMission(1, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  // The additions go straight to the receiving method, as an arriving message would. The Add
  // button is disabled once the team is full, so a click is not the way to reach this case.
  screen->ReceiveMemberAdded(0);
  // The add moved the focus to the team; choosing the tab brings it back to the roster, where Cy
  // (2) is now first.
  screen->GetRosterWindow()->SelectTab(0);
  ASSERT_EQ(screen->GetFocusedMember(), 2);
  screen->ReceiveMemberAdded(2);
  EXPECT_EQ(screen->GetTeam(), (std::vector<int>{0}));
  // The refused member keeps the focus, yet the active list is the team display with no entry
  // selected, since Cy is not in it.
  EXPECT_EQ(screen->GetFocusedMember(), 2);
  EXPECT_EQ(screen->GetActiveList(), screen->GetTeamDisplay());
  EXPECT_EQ(screen->GetTeamDisplay()->GetSelectedEntry(), -1);
}

TEST_F(TeamSelectionScreenTest, ADoubleClickOnARosterCellAddsThatMemberOnTheHost)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  CRosterListWindow& list = screen->GetRosterWindow()->GetList();
  // The cell positions come from these two values, which the test supplies itself.
  const std::int32_t pitch = 40;
  const std::int32_t columns = 3;
  list.SetLayoutReferences(nullptr, &pitch, &columns, nullptr);
  ASSERT_EQ(list.GetCellCount(), 3);
  bool captured = false;
  // The first tab's cells are Ann, Cy and Di, so cell 1 is member 2: a cell number is not a roster
  // index.
  const SUiPoint cell = list.GetCellCorner(1);
  // The point is one pixel inside the cell's corner, in screen coordinates. The focus changes at
  // once, the team only with the next frame.
  list.RouteMouseDown(0, SUiPoint{list.GetScreenX() + cell.x + 1, list.GetScreenY() + cell.y + 1}, captured);
  EXPECT_EQ(screen->GetFocusedMember(), 2);
  Frame(*game, *screen);
  EXPECT_EQ(screen->GetTeam(), (std::vector<int>{2}));
}

TEST_F(TeamSelectionScreenTest, ContinueInSinglePlaySendsTheTeamOnALaterUpdateAndStartsPlay)
{
  WriteTeamMission(6, {});
  auto game = MakeTeamGame<CKitFlowRecordingGame>();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  // With an empty team Continue only shows a message and stays enabled, so the player can go on
  // choosing.
  Click(*screen, screen->GetContinueButton());
  EXPECT_STREQ(screen->GetMessageLine()->GetMessage().GetText(), "Select at least one team member before continuing.");
  EXPECT_TRUE(screen->GetContinueButton()->IsEnabled());

  Click(*screen, screen->GetAddMemberButton());
  Frame(*game, *screen);
  Click(*screen, screen->GetContinueButton());
  const std::vector<std::uint8_t>& toSelf = game->GetPlayerViewTable()->GetAt(0)->hostToPlayer.GetBytes();
  ASSERT_FALSE(toSelf.empty());
  EXPECT_EQ(game->GetPlayerViewTable()->GetAt(0)->hostToPlayer.GetMessageTypeAt(toSelf.back()),
            &CReadyQueryMessage::GetInstance())
      << "the ready query, which has no payload, is the last message to record 0";
  EXPECT_FALSE(screen->GetContinueButton()->IsEnabled());
  EXPECT_FALSE(screen->GetExitButton()->IsEnabled());
  // The click only asks whether everyone is ready; the team goes out in a later update. Until then
  // the buttons are locked so that the choice cannot change.
  EXPECT_FALSE(screen->IsTeamSent());
  // The limit on the frames turns a screen that never moves on into a failed check instead of an
  // endless loop.
  for (int frame = 0; frame < 10 && screen->GetState() == CTeamSelectionScreen::StateSelecting; ++frame) {
    Frame(*game, *screen);
  }
  EXPECT_TRUE(screen->IsTeamSent());
  EXPECT_EQ(game->GetRoles().GetSquad().GetPendingTeam(), (std::vector<int>{0}));
  EXPECT_EQ(screen->GetInventoryWindow(), nullptr);
  // Without a room's quellor effect the fade starts on the next update.
  Frame(*game, *screen);
  EXPECT_EQ(screen->GetState(), CTeamSelectionScreen::StateAfterBeam);
  Frame(*game, *screen);
  EXPECT_EQ(screen->GetState(), CTeamSelectionScreen::StateLeaving);
  // The fade takes several frames. The comparison after the loop then wants exactly one flow step,
  // so a second request would fail as well.
  for (int frame = 0; frame < 30 && game->steps.empty(); ++frame) {
    Frame(*game, *screen);
  }
  EXPECT_EQ(game->steps, (std::vector<int>{CTeamSelectionScreen::kPlayStartStep}));
}

// Roster indices travel in one byte: member 256 cannot go out.
TEST_F(TeamSelectionScreenTest, ATeamThatCannotBeSentGivesTheHostItsButtonsBack)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  // The loop ends at 257 records, which makes 256 the last index.
  while (game->GetOrvaneSaveData().GetTeam().GetRosterCount() <= 256) {
    AppendKitRosterMember(game->GetOrvaneSaveData());
  }
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  // Delivered by hand, because a message cannot carry this index either.
  screen->ReceiveMemberAdded(256);
  ASSERT_EQ(screen->GetTeam(), (std::vector<int>{256}));
  Click(*screen, screen->GetContinueButton());
  ASSERT_FALSE(screen->GetContinueButton()->IsEnabled());
  testing::internal::CaptureStderr();
  // One frame would show the failure; the further ones give a repeated attempt the chance to log a
  // second line.
  Frame(*game, *screen, 3);
  const std::string log = testing::internal::GetCapturedStderr();
  const std::string::size_type line = log.find("chosen team was not sent");
  ASSERT_NE(line, std::string::npos) << log;
  EXPECT_EQ(log.find("chosen team was not sent", line + 1), std::string::npos) << "tried once, not every frame";
  EXPECT_FALSE(screen->IsTeamSent());
  EXPECT_EQ(screen->GetState(), CTeamSelectionScreen::StateSelecting);
  EXPECT_TRUE(screen->GetContinueButton()->IsEnabled());
  EXPECT_TRUE(screen->GetExitButton()->IsEnabled());
  EXPECT_TRUE(screen->GetRemoveMemberButton()->IsEnabled());

  // With the member replaced by one whose index fits, the same screen can send after all: the
  // failed attempt must leave nothing behind that blocks the next.
  screen->ReceiveMemberRemoved(256);
  screen->ReceiveMemberAdded(0);
  Click(*screen, screen->GetContinueButton());
  for (int frame = 0; frame < 10 && screen->GetState() == CTeamSelectionScreen::StateSelecting; ++frame) {
    Frame(*game, *screen);
  }
  EXPECT_TRUE(screen->IsTeamSent());
  EXPECT_EQ(game->GetRoles().GetSquad().GetPendingTeam(), (std::vector<int>{0}));
}

// No roster member has been given an item here, so the search comes back empty. The focus must
// stay as it was, both on a member and on nobody.
TEST_F(TeamSelectionScreenTest, ItemCyclingWithoutAHolderChangesNothing)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  for (int focused : {0, -1}) {
    screen->FocusMember(focused, screen->GetRosterWindow());
    screen->CycleItem(1);
    EXPECT_EQ(screen->GetFocusedMember(), focused);
  }
}

// Ann holds the Blaster; Bo and Ed (Medical) the Medkit; Cy, who is not
// available, and Di, the start team, the Scanner.
TEST_F(TeamSelectionScreenTest, AnItemClickWalksTheRosterOnToTheNextAvailableHolder)
{
  // The values are indices into the definition table and start at 1 because "!None" takes entry 0.
  // The definitions have to be written in a way that keeps this order.
  enum { kBlaster = 1, kMedkit, kScanner };
  WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
  for (const char* item : {"Blaster", "Medkit", "Scanner"}) {
    WriteKitItemDefinition(item, "COrvaneInventoryItemDefinition", "");
  }
  ASSERT_EQ(LoadInventoryDefinitions(), 4);
  WriteTeamMission(6, {3});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  COrvaneSaveData& state = game->GetOrvaneSaveData();
  state.GetDiscovery().ResetDiscoveredItems();
  const int holdings[][2] = {{0, kBlaster}, {1, kMedkit}, {4, kMedkit}, {2, kScanner}, {3, kScanner}};
  for (const auto& holding : holdings) {
    GiveKitRosterItem(*state.GetTeam().GetRosterMember(holding[0]), holding[1], 1);
  }
  // Cy holds the Scanner before Di in roster order, so a search that ignored availability would
  // stop at 2 instead of 3.
  CTeamMemberInfo::GetStaticClassInfo()
      ->FindProperty("Is Available")
      ->ParseText(PropertyTarget(state.GetTeam().GetRosterMember(2)), "0", nullptr);
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  struct SCase {
    const char* what;
    int focused;
    int item;
    int holder;
    bool inTeam;
    int tab;
  };
  // The search starts behind the focused member and goes round the roster. For the Medkit, focus 0
  // leads to 1, focus 1 to 4, and focus 4 past the end back to 1; focus -1 starts at index 0.
  const SCase cases[] = {
      {"held by the focused member alone", 0, kBlaster, 0, false, 0},
      {"the next holder after the focused one", 0, kMedkit, 1, false, 1},
      {"on past the focused holder", 1, kMedkit, 4, false, 1},
      {"round from the last holder to the first", 4, kMedkit, 1, false, 1},
      {"from the roster's start when nobody is focused", -1, kMedkit, 1, false, 1},
      {"a holder that is not available is passed", 0, kScanner, 3, true, 0},
  };
  for (const SCase& c : cases) {
    // Every case starts from tab 0, so a tab left over from the case before cannot satisfy the
    // check.
    screen->GetRosterWindow()->SelectTab(0);
    screen->FocusMember(c.focused, screen->GetRosterWindow());
    screen->CycleItem(c.item);
    EXPECT_EQ(screen->GetFocusedMember(), c.holder) << c.what;
    // When the only holder is the focused member the search ends where it began, and there is no
    // change of list or tab to check.
    if (c.holder == c.focused) {
      continue;
    }
    // The cast gives both branches the common base type, which the conditional expression needs.
    EXPECT_EQ(screen->GetActiveList(),
              c.inTeam ? static_cast<CJLayoutWindow*>(screen->GetTeamDisplay()) : screen->GetRosterWindow())
        << c.what;
    // Di is the only team member, so a holder in the team is always entry 0.
    EXPECT_EQ(screen->GetTeamDisplay()->GetSelectedEntry(), c.inTeam ? 0 : -1) << c.what;
    if (!c.inTeam) {
      EXPECT_EQ(screen->GetRosterWindow()->GetSelectedTab(), c.tab) << c.what;
      EXPECT_EQ(screen->GetRosterWindow()->GetSelectedMember(), c.holder) << c.what;
    }
  }
  // The screen goes before the definitions do, so that it is not left standing over an emptied
  // table.
  screen.reset();
  GetInventoryDefinitionTable().DeleteObjects();
}

// One combination of the mission's briefing setting and the kind of play, with whether the button
// is expected to exist at all.
struct SBriefingButtonCase {
  const char* what;
  int showBriefing;
  bool network;
  bool exists;
};

TEST_F(TeamSelectionScreenTest, TheBriefingButtonNeedsTheBriefingAndNoSession)
{
  const SBriefingButtonCase cases[] = {
      {"shown briefing, single play", 1, false, true},
      {"no briefing", 0, false, false},
      {"a network session", 1, true, false},
  };
  for (const SBriefingButtonCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Written directly, because WriteTeamMission always turns the briefing on.
    WriteMission("Max Members To Start=6\r\nShow Briefing=" + std::to_string(c.showBriefing) + "\r\n");
    std::unique_ptr<COrvane> host;
    std::unique_ptr<COrvane> client;
    std::unique_ptr<COrvane> single;
    if (c.network) {
      // A failure inside the helper ends only the helper; this wrapper ends the test too, before
      // the host is dereferenced.
      ASSERT_NO_FATAL_FAILURE(MakeJoinedGames(host, client));
    } else {
      single = MakeTeamGame();
    }
    // In the network case it is the host's screen that is looked at, so the button is missing
    // because of the session and not because the player is a client.
    COrvane& game = c.network ? *host : *single;
    std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(game);
    EXPECT_EQ(screen->GetBriefingButton() != nullptr, c.exists);
    GetMissionDescriptionTable().DeleteObjects();
  }
}

TEST_F(TeamSelectionScreenTest, EscapeAsksTheQuitQuestionAndYesLeavesForTheMainMenu)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> game = MakeTeamGame();
  std::unique_ptr<CTeamSelectionScreen> screen = Open<CTeamSelectionScreen>(*game);
  EXPECT_TRUE(screen->KeyDown(CJWindow::kEscapeCode));
  CConfirmDialog* question = screen->GetQuitQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->GetQuestion(), "Are you sure you want to quit the game and exit to the main menu?");
  // Yes closes the dialog, and the screen gives up its pointer to it; the local pointer must not
  // be used after this call.
  question->OnNotify(question->GetYesButton(), CJWindow::kNotifyClick);
  EXPECT_EQ(screen->GetQuitQuestion(), nullptr);
  EXPECT_EQ(screen->GetExitCode(), CTeamSelectionScreen::ExitMainMenu);
  EXPECT_FALSE(screen->GetExitButton()->IsEnabled());
  // The dialog was closed from within its own notification, so its deletion waits for this call.
  DeleteClosedWindows();
}

// Only the host decides. Its add and its Continue travel as messages, and the client's screen
// follows them; the client has no Continue button, and its add and remove buttons stay disabled
// before and after the team changes.
TEST_F(TeamSelectionScreenTest, TwoPlayersSeeTheSameTeamAndTheClientsButtonsStayDisabled)
{
  WriteTeamMission(6, {});
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  ASSERT_NO_FATAL_FAILURE(MakeJoinedGames(host, client));
  FillRoster(*host);
  FillRoster(*client);
  std::unique_ptr<CTeamSelectionScreen> hostScreen = Open<CTeamSelectionScreen>(*host);
  std::unique_ptr<CTeamSelectionScreen> clientScreen = Open<CTeamSelectionScreen>(*client);
  EXPECT_EQ(clientScreen->GetContinueButton(), nullptr);
  // Both games are stepped together, since a message needs one side to send and the other to
  // receive.
  const auto frames = [&](int count) { StepJoined(*host, *hostScreen, *client, *clientScreen, count); };
  frames(2);
  EXPECT_FALSE(clientScreen->GetAddMemberButton()->IsEnabled());
  EXPECT_FALSE(clientScreen->GetRemoveMemberButton()->IsEnabled());
  // The handler is reached in spite of the disabled button, so this also covers a click that slips
  // through on the client.
  Click(*clientScreen, clientScreen->GetAddMemberButton());
  Click(*hostScreen, hostScreen->GetAddMemberButton());
  frames(4);
  EXPECT_EQ(hostScreen->GetTeam(), (std::vector<int>{0}));
  EXPECT_EQ(clientScreen->GetTeam(), (std::vector<int>{0}));
  EXPECT_FALSE(clientScreen->GetAddMemberButton()->IsEnabled());

  Click(*hostScreen, hostScreen->GetContinueButton());
  // The wait is on the client, which leaves the selection only after the host's messages have
  // reached it.
  for (int frame = 0; frame < 20 && clientScreen->GetState() == CTeamSelectionScreen::StateSelecting; ++frame) {
    frames(1);
  }
  EXPECT_TRUE(hostScreen->IsTeamSent());
  EXPECT_NE(clientScreen->GetState(), CTeamSelectionScreen::StateSelecting);
  // Nothing was chosen on this side: the pending team can only have come from the host.
  EXPECT_EQ(client->GetRoles().GetSquad().GetPendingTeam(), (std::vector<int>{0}));
}

} // namespace
