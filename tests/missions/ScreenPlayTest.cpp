// Screenplays and banter: lines one after another in the dialog window, the
// speaker chosen among a line's holders, the game's pause held exactly once,
// the finished action, banter picked once a game, the add-banter action,
// and a screenplay saved in the middle.

#include "kit/ai/RecordingTestAction.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/GameScriptTestSupport.h"

#include "core/FileList.h"
#include "core/NamedList.h"
#include "kit/core/ObjectTestHelpers.h"
#include "missions/OrvaneSaveData.h"
#include "missions/StartingRosterTable.h"
#include "scripting/screenplay/ScreenPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Actors are entries of the starting-roster table; the tests name three
// when no table is registered.
void EnsureRoster()
{
  // A test that filled the starting-roster table left it registered under
  // the title (emptied by the engine reset): the actors are named from it.
  if (GetNamedListRegistry().FindList("Starting Roster") == &GetStartingRosterTable()) {
    // The table is still registered but has no names, so it is filled in place; adding a second
    // list under the same title is not needed.
    const char* names[] = {"Kellan", "Mira", "Osk"};
    GetStartingRosterTable().SetEntries(names, 3);
  } else if (GetNamedListRegistry().FindList("Starting Roster") == nullptr) {
    // Static because the registry is given its address and goes on using it after this function
    // has returned.
    static CDynamicNameList roster;
    roster.AddName("Kellan");
    roster.AddName("Mira");
    roster.AddName("Osk");
    GetNamedListRegistry().Add("Starting Roster", &roster, 0);
  }
}

// Each test plays with actors 0 and 2 on the team and actor 1 off it. A holder that has to be on
// the team is therefore usable for 0 and 2 and unusable for 1, which the cases below build on.
class ScreenPlay : public testing::Test
{
protected:
  void SetUp() override
  {
    EnsureRoster();
    // The recorded runs are shared by all tests, so they are emptied both before and after each
    // one.
    CRecordingTestAction::ClearRuns();
    m_game.SetTeam({0, 2});
  }

  void TearDown() override
  {
    // Ends a screenplay that a test left running. This comes before the runs are cleared, because
    // ending it can still run its finished action.
    m_game.SetActiveProcess(nullptr);
    CRecordingTestAction::ClearRuns();
  }

  // A line with one holder per (actor, must be on team) pair; the holder's
  // line index is the given one (the script stays the first).
  static void AddLine(CScreenPlay& play, int line, std::initializer_list<std::pair<int, int>> holders)
  {
    CActorLine& actorLine = play.AddLine();
    for (const auto& [actor, mustBeOnTeam] : holders) {
      CActorLineHolder& holder = actorLine.AddHolder();
      holder.m_actor = actor;
      holder.m_mustBeOnTeam = static_cast<std::uint8_t>(mustBeOnTeam);
      // The number is what Sent reports, which lets a test tell its lines apart.
      holder.m_line = line;
    }
  }

  // The lines sent so far: "line/actor/portrait".
  std::vector<std::string> Sent() const
  {
    std::vector<std::string> out;
    for (const CProcessKitGame::SLine& l : m_game.lines) {
      out.push_back(std::to_string(l.line) + "/" + std::to_string(l.teamMember) + "/" + std::to_string(l.portrait));
    }
    return out;
  }

  // Declared before the game, so the screen depth is set when the game is built and still holds
  // while it is destroyed.
  CScreenDepthScope m_screen{16};
  CProcessKitGame m_game;
};

TEST_F(ScreenPlay, ALineWithoutAnActorOnTheTeamIsLeftOut)
{
  auto* play = new CScreenPlay();
  AddLine(*play, 1, {{0, 1}});
  AddLine(*play, 2, {{1, 1}});
  AddLine(*play, 3, {{2, 1}, {0, 1}});
  m_game.SetActiveProcess(play);
  // The limit of ten steps keeps a screenplay that does not end from hanging the test; the check
  // on m_game.active then fails instead.
  for (int i = 0; i < 10 && m_game.Step(0.25f); ++i) {
  }
  EXPECT_EQ(m_game.active, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"1/0/-1", "3/2/-1"})) << "no roster here: no portrait";
  EXPECT_EQ(m_game.lines[0].player, -1) << "to every player";
}

TEST_F(ScreenPlay, TheFirstUsableHolderSpeaks)
{
  auto* play = new CScreenPlay();
  // Actor 1 appears twice: the first holder demands the team and is passed over, the second does
  // not and speaks. It comes before actor 0, who would be usable as well.
  AddLine(*play, 1, {{1, 1}, {1, 0}, {0, 0}});
  AddLine(*play, 2, {{1, 1}, {2, 1}});
  m_game.SetActiveProcess(play);
  for (int i = 0; i < 10 && m_game.Step(0.25f); ++i) {
  }
  EXPECT_EQ(Sent(), (std::vector<std::string>{"1/1/-1", "2/2/-1"})) << "off the team, but not bound to it";
}

TEST_F(ScreenPlay, LinesFollowEveryHalfSecondRoundedUpToSteps)
{
  auto* play = new CScreenPlay();
  for (int line = 1; line <= 3; ++line) {
    AddLine(*play, line, {{0, 1}});
  }
  m_game.SetActiveProcess(play);
  // Starts with 0 because the first line is sent as soon as the screenplay becomes active, before
  // any step.
  std::vector<int> sentAt{0};
  for (int step = 1; step <= 20 && m_game.Step(0.2f); ++step) {
    if (m_game.lines.size() > sentAt.size()) {
      sentAt.push_back(step);
    }
  }
  // Steps of 0.2 reach half a second at the third, with 0.6. The 0.1 left over is not carried on:
  // the count begins again with each line, so the next one comes at step 6 and not at 5.
  EXPECT_EQ(sentAt, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(m_game.active, nullptr);
}

TEST_F(ScreenPlay, ALongStepAdvancesOneLineAtMost)
{
  auto* play = new CScreenPlay();
  for (int line = 1; line <= 3; ++line) {
    AddLine(*play, line, {{0, 1}});
  }
  m_game.SetActiveProcess(play);
  // A step of 2 seconds holds four half seconds, yet only one line is added by each. Skipping over
  // the others would leave the player without them.
  for (std::size_t expected = 2; expected <= 3; ++expected) {
    ASSERT_TRUE(m_game.Step(2.0f));
    EXPECT_EQ(m_game.lines.size(), expected);
  }
  EXPECT_FALSE(m_game.Step(2.0f));
}

TEST_F(ScreenPlay, TheNextLineWaitsWhileTheWindowShowsOne)
{
  auto* play = new CScreenPlay();
  AddLine(*play, 1, {{0, 1}});
  AddLine(*play, 2, {{0, 1}});
  // Makes the window stay visible after a line until the test hides it.
  m_game.showsLines = true;
  m_game.SetActiveProcess(play);
  // Ten steps make 2.5 seconds, far beyond the half second, so only the window is holding the next
  // line back.
  for (int step = 0; step < 10; ++step) {
    ASSERT_TRUE(m_game.Step(0.25f));
  }
  EXPECT_EQ(m_game.lines.size(), 1u);
  m_game.SetWindowVisible(false);
  // The half second is long over, so the first step after hiding sends the line at once.
  ASSERT_TRUE(m_game.Step(0.25f));
  EXPECT_EQ(m_game.lines.size(), 2u);
  // Hidden right after the second line: now the time decides, with 0.25 still too short and 0.5
  // enough to end.
  m_game.SetWindowVisible(false);
  EXPECT_TRUE(m_game.Step(0.25f)) << "at least half a second";
  EXPECT_FALSE(m_game.Step(0.25f));
}

TEST_F(ScreenPlay, ThePauseIsGivenBackOnceHoweverItEnds)
{
  enum EEnd { Played, Skipped, Replaced };
  for (EEnd end : {Played, Skipped, Replaced}) {
    auto* play = new CScreenPlay();
    AddLine(*play, 1, {{0, 1}});
    // Pauses are counted. With this one the count is 1 before the screenplay and 2 during it, so
    // giving back too few or too many shows afterwards.
    m_game.Pause(); // a pause of someone else's, kept throughout
    m_game.SetActiveProcess(play);
    EXPECT_TRUE(play->HasPausedGame());
    EXPECT_EQ(m_game.GetPauseCount(), 2) << end;
    if (end == Played) {
      while (m_game.Step(0.25f)) {
      }
    } else if (end == Skipped) {
      m_game.SetActiveProcess(nullptr);
    } else {
      // The replacement does not pause, so a change of the count can only come from the screenplay
      // it replaces.
      auto* next = new CScreenPlay();
      next->m_pauseGameWhenRun = 0;
      m_game.SetActiveProcess(next);
      m_game.SetActiveProcess(nullptr);
    }
    EXPECT_EQ(m_game.GetPauseCount(), 1) << end;
    // Gives back the test's own pause, so the next round starts from 0 again.
    m_game.Resume();
  }
  auto* unpaused = new CScreenPlay();
  unpaused->m_pauseGameWhenRun = 0;
  m_game.SetActiveProcess(unpaused);
  EXPECT_FALSE(m_game.IsPaused());
}

TEST_F(ScreenPlay, TheFinishedActionRunsAlsoWithoutADialogWindowOrALine)
{
  struct SCase {
    const char* name;
    bool window;
    bool playable;
  };
  const SCase cases[] = {{"no window", false, true}, {"no playable line", true, false}, {"played", true, true}};
  for (const SCase& c : cases) {
    CRecordingTestAction::ClearRuns();
    m_game.lines.clear();
    m_game.hasWindow = c.window;
    auto* play = new CScreenPlay();
    play->m_finishedAction.Reset(new CRecordingTestAction("done"));
    // Actor 1 is off the team and the line demands the team, which leaves nobody to speak it.
    AddLine(*play, 1, {{c.playable ? 0 : 1, 1}});
    m_game.SetActiveProcess(play);
    // The line is sent even when there is no window to show it; only the waiting afterwards is
    // left out.
    EXPECT_EQ(m_game.lines.size(), c.playable ? 1u : 0u) << c.name;
    if (!c.playable) {
      // One past the only line, which means that there is nothing left to play before the first
      // step is taken.
      EXPECT_EQ(play->GetCurrentLine(), 1u) << "over at once";
    }
    int steps = 0;
    while (m_game.Step(0.25f)) {
      ++steps;
    }
    // Counts the steps that left it running. A played line survives the step to 0.25 and ends with
    // the one to 0.5, so that is 1; the other cases end with the first step.
    EXPECT_EQ(steps, c.window && c.playable ? 1 : 0) << c.name;
    EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"}) << c.name;
    EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, nullptr);
  }
}

TEST_F(ScreenPlay, RequiredActorsHoldWhenEachHasOneOnTheTeam)
{
  struct SCase {
    const char* name;
    std::vector<std::vector<int>> required;
    bool met;
  };
  // Every condition has to hold, and one holds when any of its actors is on the team. {{0}, {1,
  // 2}} is met through 0 and 2. No conditions are met by everyone, but a condition without actors
  // is met by nobody.
  const std::vector<SCase> cases = {
      {"no conditions", {}, true},
      {"one of two", {{1, 2}}, true},
      {"each condition", {{0}, {1, 2}}, true},
      {"one condition fails", {{0}, {1}}, false},
      {"an empty list", {{}}, false},
  };
  for (const SCase& c : cases) {
    CScreenPlay play;
    for (const std::vector<int>& actors : c.required) {
      CRequiredActor& required = play.AddRequiredActor();
      for (int actor : actors) {
        required.AddActor(actor);
      }
    }
    EXPECT_EQ(play.AreRequirementsMet(&m_game), c.met) << c.name;
  }
}

TEST_F(ScreenPlay, BanterPicksEachQualifyingEntryOnce)
{
  CBanterManager banter;
  CScreenPlay& missing = banter.AddScreenPlay();
  missing.AddRequiredActor().AddActor(1);
  // This line is not bound to the team, so the required actor is the only thing that holds the
  // entry back.
  AddLine(missing, 7, {{1, 0}});
  CScreenPlay& first = banter.AddScreenPlay();
  first.AddRequiredActor().AddActor(0);
  AddLine(first, 8, {{0, 1}});
  CScreenPlay& second = banter.AddScreenPlay();
  AddLine(second, 9, {{2, 1}});

  // The caller owns the copy it gets; the entry stays with the manager. Entry 0 lacks actor 1, so
  // the choice falls on entry 1.
  std::unique_ptr<CScreenPlay> picked(banter.PickScreenPlay(&m_game));
  ASSERT_NE(picked, nullptr);
  EXPECT_NE(picked.get(), &first) << "a copy";
  EXPECT_EQ(picked->GetLineCount(), 1u);
  picked->Start();
  EXPECT_EQ(Sent(), std::vector<std::string>{"8/0/-1"});
  // Asking about entries 0 and 1 grew the flags to 2; entry 2 has not been looked at yet.
  EXPECT_EQ(m_game.state.GetMissionProgress().GetBanterFlagCount(), 2u) << "grown on demand";
  EXPECT_FALSE(m_game.state.IsBanterUsed(0)) << "an entry whose actors are missing stays available";
  EXPECT_TRUE(m_game.state.IsBanterUsed(1));

  picked.reset(banter.PickScreenPlay(&m_game));
  ASSERT_NE(picked, nullptr);
  EXPECT_TRUE(m_game.state.IsBanterUsed(2)) << "without conditions: picked when first unused";
  // Entry 0 still lacks its actor and the others are used, so there is nothing to give.
  EXPECT_EQ(banter.PickScreenPlay(&m_game), nullptr);

  m_game.SetTeam({0, 1, 2});
  picked.reset(banter.PickScreenPlay(&m_game));
  ASSERT_NE(picked, nullptr) << "its actor came";
  EXPECT_EQ(banter.PickScreenPlay(&m_game), nullptr);
  // The same as -1, not started: playing a copy leaves no trace in the entry.
  EXPECT_EQ(first.GetCurrentLine(), 0xFFFFFFFFu) << "the template keeps its initial values";
}

TEST_F(ScreenPlay, BanterFlagsGrowOnDemandAndIgnoreMinusOne)
{
  COrvaneSaveData& state = m_game.state;
  // An index of -1 counts as not used and adds no flags.
  EXPECT_FALSE(state.IsBanterUsed(-1));
  EXPECT_EQ(state.GetMissionProgress().GetBanterFlagCount(), 0u);
  // Reading is enough to grow the flags: asking about index 5 makes six of them, all unset.
  EXPECT_FALSE(state.IsBanterUsed(5));
  EXPECT_EQ(state.GetMissionProgress().GetBanterFlagCount(), 6u);
  state.SetBanterUsed(7);
  EXPECT_EQ(state.GetMissionProgress().GetBanterFlagCount(), 8u);
  EXPECT_TRUE(state.IsBanterUsed(7));
  // Sets the number as well as clearing: from eight flags down to three, none of them set.
  state.GetMissionProgress().ResetBanterFlags(3);
  EXPECT_EQ(state.GetMissionProgress().GetBanterFlagCount(), 3u);
  EXPECT_FALSE(state.IsBanterUsed(2));
}

TEST_F(ScreenPlay, TheAddBanterActionPlaysItsScreenPlayEveryTimeAfterEndingTheRunningOne)
{
  CKitLayer layer;
  layer.SetGameContext(&m_game);
  CAddBanterAction action;
  // The result tells whether a screenplay was started, not whether it said anything.
  EXPECT_TRUE(action.Execute(&layer, nullptr, nullptr, nullptr)) << "a screenplay without lines still plays";
  EXPECT_NE(m_game.active, nullptr);
  m_game.SetActiveProcess(nullptr);
  AddLine(*action.GetScreenPlay(), 4, {{0, 1}});
  action.GetScreenPlay()->m_finishedAction.Reset(new CRecordingTestAction("finished"));
  m_game.lines.clear();
  EXPECT_TRUE(action.Execute(&layer, nullptr, nullptr, nullptr));
  CGameScriptManager* running = m_game.active;
  ASSERT_NE(running, nullptr);
  // Only one can be active, so the second run ends the first, and that runs the first one's
  // finished action.
  EXPECT_TRUE(action.Execute(&layer, nullptr, nullptr, nullptr));
  EXPECT_NE(m_game.active, running);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"finished"}) << "the first was finished";
  // The same line twice: unlike picked banter, the action does not remember that it has played.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"4/0/-1", "4/0/-1"}));
  EXPECT_EQ(m_game.state.GetMissionProgress().GetBanterFlagCount(), 0u) << "no banter flag read or set";

  CKitLayer outside;
  // A refused run leaves the active screenplay alone.
  EXPECT_FALSE(action.Execute(&outside, nullptr, nullptr, nullptr)) << "a layer of no game plays nothing";
  EXPECT_NE(m_game.active, nullptr);
  // Actor 1 is off the team, so the requirements now fail, and after the reset below there is no
  // screenplay to play at all.
  action.GetScreenPlay()->AddRequiredActor().AddActor(1);
  EXPECT_FALSE(action.Execute(&layer, nullptr, nullptr, nullptr));
  action.m_screenPlay.Reset();
  EXPECT_FALSE(action.Execute(&layer, nullptr, nullptr, nullptr));
}

// A screenplay saved at each step, read back, goes on as the one never saved.
class ScreenPlaySaved : public ScreenPlay, public testing::WithParamInterface<bool>
{
protected:
  static CScreenPlay* MakePlay()
  {
    // Line 0 ("!None") of the first script: the texts name lines, and no
    // script file is at hand.
    auto* play = new CScreenPlay();
    // Of the four lines the second has no usable speaker, and the third falls to its second
    // holder. The speakers are thus 0, 2 and 1, which tells the lines apart although all have the
    // number 0.
    AddLine(*play, 0, {{0, 1}});
    AddLine(*play, 0, {{1, 1}});
    AddLine(*play, 0, {{1, 1}, {2, 1}});
    AddLine(*play, 0, {{1, 0}});
    return play;
  }
};

TEST_P(ScreenPlaySaved, GoesOnWhereItWas)
{
  const bool binary = GetParam();
  m_game.SetActiveProcess(MakePlay());
  int steps = 0;
  // The run without a save gives the number of steps and the lines that each restored run has to
  // match.
  while (m_game.Step(0.2f)) {
    ++steps;
  }
  const std::vector<std::string> whole = Sent();
  ASSERT_EQ(whole, (std::vector<std::string>{"0/0/-1", "0/2/-1", "0/1/-1"}));
  // Saves once before the first step and once after each step that left it running, so a save
  // falls in the middle of a wait as well as right after a line.
  for (int at = 0; at <= steps; ++at) {
    m_game.lines.clear();
    m_game.SetActiveProcess(MakePlay());
    for (int i = 0; i < at; ++i) {
      ASSERT_TRUE(m_game.Step(0.2f));
    }
    auto* running = static_cast<CScreenPlay*>(m_game.active);
    const std::string saved = binary ? ObjectToBinary(running) : ObjectToText(running);
    // Cleared directly because the object is deleted here by hand; a pointer left in the game
    // would lead to a deleted screenplay. Deleting it has to give back its pause, as the next
    // check shows.
    m_game.active = nullptr;
    delete running;
    EXPECT_FALSE(m_game.IsPaused()) << at;
    auto* restored = new CScreenPlay();
    if (binary) {
      ASSERT_TRUE(ObjectFromBinary(restored, saved));
    } else {
      ObjectFromText(restored, saved);
    }
    // Has to come before AfterLoad, which takes the pause again and needs the game for it.
    restored->SetGameContext(&m_game);
    restored->AfterLoad();
    EXPECT_TRUE(m_game.IsPaused()) << at;
    // Assigned directly, because SetActiveProcess begins a screenplay and this one has to go on
    // from where it was saved.
    m_game.active = restored;
    int rest = 0;
    while (m_game.Step(0.2f)) {
      ++rest;
    }
    // Equal only if the time already waited was saved too; starting the wait again would add
    // steps.
    EXPECT_EQ(at + rest, steps) << at;
    // The lines sent before the save are still in the list, so a line repeated or lost by the
    // restored screenplay would show.
    EXPECT_EQ(Sent(), whole) << at;
    EXPECT_FALSE(m_game.IsPaused()) << at;
  }
}

// Runs the test once for each format; the function names the runs Text and Binary in place of
// numbers.
INSTANTIATE_TEST_SUITE_P(TextAndBinary, ScreenPlaySaved, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Text"; });

} // namespace
