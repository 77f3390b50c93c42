// The game's active process: replacing it, stepping it in player 0's input
// processing, the player's skip, the camera-tour action, random banter, the
// pause-actor offer to every Active part, and games saved in the middle of a
// tour that reload and go on to the same end.

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/LayerGameTestSupport.h"
#include "kit/game/KitGameInMemory.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/missions/KitInterfaceMarkers.h"

#include "core/FastMath.h"
#include "core/Random.h"
#include "game/Orvane.h"
#include "game/actions/AddCameraScriptAction.h"
#include "game/flow/DoRandomBanter.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/screenplay/CameraScript.h"
#include "world/LightningLayerPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The tour made below has pan and wait times of 0.25, 0.35 and 0.15, which are not whole multiples
// of this step, so stages also end part-way through a step.
constexpr float kStep = 0.1f;

// Holds one running game on an empty test map with player 0 in it. Tests add parts for a tour to
// visit, hand the tour to SetActiveProcess and then drive it by hand with Step or RunToEnd.
class GameScriptProcess : public CFileTest
{
protected:
  void SetUp() override
  {
    // The base set-up comes first, and the map has to be written before StartNewGame asks for it
    // by name. Player 0 is added before the start, because GetAt(0) is used right after it.
    CFileTest::SetUp();
    InitMathTables();
    CRecordingTestAction::ClearRuns();
    WriteTestMap("Tour", 4096, 4096);
    Kit::ListInterfaceMarkers();
    m_game = std::make_unique<COrvane>();
    m_game->GetPlayerViewTable()->AddPlayer(0);
    ASSERT_TRUE(m_game->StartNewGame(0, "Tour", "$0,0", nullptr));
    // A player who is not ready holds the process back, so without this line Step would leave a
    // tour where it is.
    m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
    m_game->SetViewCenter(320.0f, 240.0f, 0, -1);
  }

  void TearDown() override
  {
    // The game goes before the run list is cleared, so that nothing recorded while it is torn down
    // reaches the next test; the list is static and outlives the fixture.
    m_game.reset();
    CRecordingTestAction::ClearRuns();
    CFileTest::TearDown();
  }

  CLayer& Layer() { return *m_game->GetActiveLayer(); }
  // A plain part (its centre is its position); free-range polygons are
  // replaced when a map loads, so they would not keep their place.
  CLayerPart* AddPart(const char* name, float x, float y, std::uint32_t flags = LayerPartActive | LayerPartVisible)
  {
    auto* part = new CLightningLayerPart();
    part->ResetProperties();
    part->SetName(name);
    part->SetPosition(x, y);
    part->SetFlags(flags);
    // The layer takes the raw pointer and the tests never delete it themselves. A refused part is
    // only reported here, and the pointer is returned all the same.
    EXPECT_TRUE(Layer().AddPart(part));
    return part;
  }
  // A tour of three scripts to "A", "B" and "C", each with a recording
  // destination action of that label.
  static CCameraScriptManager* MakeTour(bool pauseGame)
  {
    // Returned as a raw pointer for SetActiveProcess to take over. The pans and waits add up to
    // 1.0, ten times kStep, so a healthy tour ends far below the limit of 100 steps in RunToEnd.
    auto* tour = new CCameraScriptManager();
    tour->m_pauseGame = pauseGame ? 1 : 0;
    const char* names[] = {"A", "B", "C"};
    const float pans[] = {0.25f, 0.0f, 0.35f};
    const float waits[] = {0.0f, 0.25f, 0.15f};
    for (int i = 0; i < 3; ++i) {
      CCameraScript& script = tour->AddScript();
      script.m_whereToPan.Set(names[i]);
      script.m_timeToPan = pans[i];
      script.m_timeToWait = waits[i];
      script.m_destinationAction.Reset(new CRecordingTestAction(names[i]));
    }
    return tour;
  }
  // One step of player 0's input processing.
  void Step() { m_game->ProcessPlayerInput(kStep, 0); }
  SFloatPair Centre() { return m_game->GetPlayerViewTable()->GetAt(0)->viewTarget; }
  // Steps until the process ended: per step, the centre and the runs so far.
  std::vector<std::string> RunToEnd()
  {
    std::vector<std::string> trace;
    // The limit keeps a tour that never ends from hanging the test; the caller then gets 100
    // entries and sees the process still active. With no process at the start the trace is empty.
    for (int i = 0; i < 100 && m_game->GetRoles().GetProcessRunner().GetActive() != nullptr; ++i) {
      Step();
      // A centre of (600, 240) after one recorded action gives "600,240 1". Rounding to whole
      // pixels keeps tiny float differences out of the comparison of two traces.
      trace.push_back(std::to_string(std::lround(Centre().x)) + "," + std::to_string(std::lround(Centre().y)) + " " +
                      std::to_string(CRecordingTestAction::Runs().size()));
    }
    return trace;
  }

  // Declared before the game, so the 16-bit screen depth is in place before the game is made and
  // is given back only after it is gone.
  CScreenDepthScope m_screen{16};
  std::unique_ptr<COrvane> m_game;
};

TEST_F(GameScriptProcess, ANewProcessEndsTheRunningOneFirst)
{
  AddPart("A", 600.0f, 240.0f);
  AddPart("B", 700.0f, 240.0f);
  AddPart("C", 900.0f, 240.0f);
  CCameraScriptManager* first = MakeTour(true);
  m_game->SetActiveProcess(first);
  EXPECT_EQ(m_game->GetRoles().GetProcessRunner().GetActive(), first);
  EXPECT_EQ(m_game->GetOrvaneSaveData().GetMissionProgress().GetGameScript(), first) << "held by the live state";
  EXPECT_TRUE(m_game->IsPaused());
  // The second tour does not pause, so an unpaused game afterwards shows that the first one gave
  // its pause back. Neither tour has taken a step, so the label recorded comes from ending the
  // first: a skipped tour runs the action of its last script and not those of A and B.
  m_game->SetActiveProcess(MakeTour(false));
  EXPECT_FALSE(m_game->IsPaused()) << "the first was finished";
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"C"}) << "and skipped";
  m_game->SetActiveProcess(nullptr);
  EXPECT_EQ(m_game->GetRoles().GetProcessRunner().GetActive(), nullptr);
}

TEST_F(GameScriptProcess, PlayerZerosStepDrivesTheProcessWhileEveryoneIsReadyAndNothingLocks)
{
  AddPart("A", 600.0f, 240.0f);
  AddPart("B", 700.0f, 240.0f);
  AddPart("C", 900.0f, 240.0f);
  m_game->SetActiveProcess(MakeTour(false));
  // Good only while the tour is active; RunToEnd below finishes it, and the pointer is not used
  // after that.
  auto* tour = static_cast<CCameraScriptManager*>(m_game->GetRoles().GetProcessRunner().GetActive());
  m_game->ProcessPlayerInput(kStep, 1);
  EXPECT_FLOAT_EQ(tour->GetScript(0).GetCurPanTime(), 0.0f) << "only player 0's step";
  m_game->GetPlayerViewTable()->GetAt(0)->ready = 0;
  Step();
  EXPECT_FLOAT_EQ(tour->GetScript(0).GetCurPanTime(), 0.0f) << "a player not ready";
  m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
  m_game->GetRoles().GetPause().LockControls();
  Step();
  EXPECT_FLOAT_EQ(tour->GetScript(0).GetCurPanTime(), 0.0f) << "a modal screen";
  m_game->GetRoles().GetPause().UnlockControls();
  Step();
  // Three calls were refused before this one. Had their time been saved up, the pan would stand at
  // 0.4 instead of 0.1.
  EXPECT_FLOAT_EQ(tour->GetScript(0).GetCurPanTime(), kStep);
  const std::vector<std::string> trace = RunToEnd();
  EXPECT_EQ(m_game->GetRoles().GetProcessRunner().GetActive(), nullptr) << "forgotten and finished once over";
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(GameScriptProcess, TheJumpRequestSkipsEvenWhileTheControlsAreLocked)
{
  AddPart("A", 600.0f, 240.0f);
  AddPart("B", 700.0f, 240.0f);
  AddPart("C", 900.0f, 300.0f);
  m_game->SetActiveProcess(MakeTour(true));
  // One step of 0.1 leaves the tour inside its 0.25 pan to A, so no action has run yet and the
  // skip starts from the middle of a movement.
  Step();
  m_game->GetRoles().GetPause().LockControls();
  // The request is sent through the bars but held by the process runner, where it has to be
  // cleared once it has been used.
  m_game->GetRoles().GetBars().SendJumpToEvent();
  Step();
  EXPECT_EQ(m_game->GetRoles().GetProcessRunner().GetActive(), nullptr);
  EXPECT_FALSE(m_game->GetRoles().GetProcessRunner().IsJumpRequested());
  EXPECT_FALSE(m_game->IsPaused());
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"C"});
  // The view must land on C itself and not stop where the pan was. C alone lies at y 300, so the
  // vertical check cannot pass at A or B.
  EXPECT_NEAR(Centre().x, 900.0f, 0.01f);
  EXPECT_NEAR(Centre().y, 300.0f, 0.01f);
  m_game->GetRoles().GetPause().UnlockControls();
}

TEST_F(GameScriptProcess, TheCameraTourActionStartsACopyWithItsTriggerAndInstigator)
{
  CLayerPart* trigger = AddPart("Switch", 400.0f, 300.0f);
  CLayerPart* instigator = AddPart("Runner", 500.0f, 300.0f);
  AddPart("A", 600.0f, 240.0f);
  CAddCameraScriptAction action;
  CCameraScript& script = action.GetScript().AddScript();
  script.m_whereToPan.Set("A");
  script.m_destinationAction.Reset(new CRecordingTestAction("arrived"));
  EXPECT_TRUE(CAction::RunNamed(&action, &Layer(), trigger, nullptr, instigator, "test"));
  auto* tour = dynamic_cast<CCameraScriptManager*>(m_game->GetRoles().GetProcessRunner().GetActive());
  ASSERT_NE(tour, nullptr);
  // The action keeps its script as a template and starts a copy, so it can run again with another
  // trigger; only the copy is given the parts.
  EXPECT_NE(tour, &action.GetScript());
  EXPECT_EQ(tour->GetTrigger(), trigger);
  EXPECT_EQ(tour->GetInstigator(), instigator);
  EXPECT_EQ(action.GetScript().GetTrigger(), nullptr) << "the template stays as it was";
  // This script sets no pan or wait time, and a single step is expected to reach A and run its
  // action.
  Step();
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, trigger);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, instigator);
  // Deleting the part must set the tour's pointer to null, or the tour would go on pointing at
  // freed memory.
  Layer().RemoveAndDeletePart(trigger);
  EXPECT_EQ(tour->GetTrigger(), nullptr);
}

TEST_F(GameScriptProcess, ATourStartedFromADestinationActionReplacesTheRunningOneSafely)
{
  AddPart("A", 600.0f, 240.0f);
  AddPart("B", 800.0f, 240.0f);
  auto* first = new CCameraScriptManager();
  first->m_pauseGame = 1;
  CCameraScript& toA = first->AddScript();
  toA.m_whereToPan.Set("A");
  auto* next = new CAddCameraScriptAction();
  CCameraScript& toB = next->GetScript().AddScript();
  toB.m_whereToPan.Set("B");
  toB.m_destinationAction.Reset(new CRecordingTestAction("B"));
  toA.m_destinationAction.Reset(next);
  // A second stop, so the first tour still has work left when the action at its first stop
  // replaces it. It has no action, so it adds nothing to the recorded labels.
  first->AddScript().m_whereToPan.Set("A");
  m_game->SetActiveProcess(first);
  Step(); // arrives at A: the action starts the second tour
  CGameScriptManager* second = m_game->GetRoles().GetProcessRunner().GetActive();
  ASSERT_NE(second, nullptr);
  // The first tour may already be gone here; only its address is compared, and it is not looked
  // into.
  EXPECT_NE(second, first);
  // Only the first tour asked for a pause. The replacement came from inside its own step, so it
  // could not be destroyed until that step had returned.
  EXPECT_FALSE(m_game->IsPaused()) << "the first was finished once its step returned";
  Step();
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"B"});
  EXPECT_NEAR(Centre().x, 800.0f, 0.01f);
}

TEST_F(GameScriptProcess, RandomBanterSucceedsWhenTheDrawIsBelowTheChance)
{
  CDoRandomBanter banter;
  EXPECT_FLOAT_EQ(banter.m_percentChance, 100.0f);
  EXPECT_TRUE(banter.Execute(&Layer(), nullptr, nullptr, nullptr)) << "without rules nothing is played";
  EXPECT_EQ(m_game->GetRoles().GetProcessRunner().GetActive(), nullptr);
  // The comparison is strict: even a draw of exactly 0 is not below a chance of 0, so each try has
  // to fail.
  banter.m_percentChance = 0.0f;
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(banter.Execute(&Layer(), nullptr, nullptr, nullptr));
  }
  banter.m_percentChance = 50.0f;
  // A fixed seed makes the draws repeatable. Of 200 tries at 50 percent about 100 succeed with a
  // spread of about 7, so the limits of 60 and 140 leave wide room without letting a wrong chance
  // through.
  GetSharedRandom().Seed(7);
  int succeeded = 0;
  for (int i = 0; i < 200; ++i) {
    succeeded += banter.Execute(&Layer(), nullptr, nullptr, nullptr) ? 1 : 0;
  }
  EXPECT_GT(succeeded, 60);
  EXPECT_LT(succeeded, 140);
}

TEST_F(GameScriptProcess, ActorsArePausedThroughEveryActivePart)
{
  CLayerPart* guard = AddPart("Guard", 600.0f, 240.0f);
  CLayerPart* statue = AddPart("Statue", 700.0f, 240.0f, LayerPartVisible);
  auto* guardSpy = new CMessageSpyAI();
  auto* statueSpy = new CMessageSpyAI();
  guard->AddAI(guardSpy);
  statue->AddAI(statueSpy);
  // Active is cleared once more after the AI is added and then asserted, so the statue's empty
  // message list can be put down to the missing flag.
  statue->ClearFlags(LayerPartActive);
  ASSERT_EQ(statue->GetFlags() & LayerPartActive, 0u);
  // The tour has no scripts and is never stepped. The two messages the guard receives therefore
  // come from the start of the process and from its end.
  auto* tour = new CCameraScriptManager();
  tour->m_pauseActors = 1;
  m_game->SetActiveProcess(tour);
  m_game->SetActiveProcess(nullptr);
  EXPECT_EQ(guardSpy->messages, (std::vector<std::string>{"CPauseActorMessage", "CPauseActorMessage"}));
  EXPECT_TRUE(statueSpy->messages.empty()) << "not Active";
}

// A game saved during a camera tour, in text or binary, reloads and goes on
// to the same end as the game never saved.
class GameSavedDuringATour : public GameScriptProcess, public testing::WithParamInterface<bool>
{
protected:
  std::string Save(bool binary) { return Kit::SaveGameToMemory(*m_game, binary); }
  bool Load(const std::string& bytes, bool binary) { return Kit::LoadGameFromMemory(*m_game, bytes, binary); }
};

TEST_P(GameSavedDuringATour, GoesOnToTheSameEnd)
{
  const bool binary = GetParam();
  CLayerPart* trigger = AddPart("Switch", 400.0f, 300.0f);
  AddPart("A", 600.0f, 240.0f);
  AddPart("B", 700.0f, 400.0f);
  AddPart("C", 1000.0f, 300.0f);
  // The trigger is captured by reference, because each load replaces the parts and the loop below
  // assigns the newly found one before it calls this again.
  auto start = [&] {
    CCameraScriptManager* tour = MakeTour(true);
    tour->SetTriggerAndInstigator(trigger, trigger);
    m_game->SetActiveProcess(tour);
  };
  // Saved with the parts in place but before any tour, so each round of the loop starts from the
  // same state as the uninterrupted run.
  const std::string initial = Save(binary);
  start();
  const std::vector<std::string> whole = RunToEnd();
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 3u);
  // At least 11 steps put the last save point, two before the end, at 9 or later, past the fixed
  // points 0, 2, 4 and 6.
  ASSERT_GT(whole.size(), 10u);
  EXPECT_FALSE(m_game->IsPaused());

  // Step 0 saves a tour that has not moved yet, and step 2 one still panning to A, at 0.2 of 0.25.
  for (std::size_t at : {std::size_t{0}, std::size_t{2}, std::size_t{4}, std::size_t{6}, whole.size() - 2}) {
    ASSERT_TRUE(Load(initial, binary));
    trigger = m_game->FindPartByName("Switch");
    ASSERT_NE(trigger, nullptr);
    m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
    m_game->SetViewCenter(320.0f, 240.0f, 0, -1);
    CRecordingTestAction::ClearRuns();
    start();
    std::vector<std::string> trace;
    for (std::size_t i = 0; i < at; ++i) {
      Step();
      trace.push_back(std::to_string(std::lround(Centre().x)) + "," + std::to_string(std::lround(Centre().y)) + " " +
                      std::to_string(CRecordingTestAction::Runs().size()));
    }
    const std::string saved = Save(binary);
    const std::size_t runsBefore = CRecordingTestAction::Runs().size();
    // The recorded runs are not cleared here, so their count goes on across the load. An action
    // that ran twice or was lost would show in the trace.
    ASSERT_TRUE(Load(saved, binary)) << at;
    // Readiness is set again, but not the view centre: the rest of the trace fits only if the load
    // leaves the view where the tour had it.
    m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
    auto* tour = dynamic_cast<CCameraScriptManager*>(m_game->GetRoles().GetProcessRunner().GetActive());
    ASSERT_NE(tour, nullptr) << at;
    EXPECT_TRUE(m_game->IsPaused()) << "its pause taken again, at " << at;
    ASSERT_NE(tour->GetTrigger(), nullptr) << at;
    EXPECT_STREQ(tour->GetTrigger()->GetName(), "Switch");
    EXPECT_EQ(tour->GetInstigator(), tour->GetTrigger());
    std::vector<std::string> rest = RunToEnd();
    trace.insert(trace.end(), rest.begin(), rest.end());
    // Compared entry by entry and in length, so a reload may neither cost nor save a step.
    EXPECT_EQ(trace, whole) << "saved after " << at << " steps";
    EXPECT_EQ(CRecordingTestAction::Runs().size(), 3u) << at << " (" << runsBefore << " before the save)";
    EXPECT_FALSE(m_game->IsPaused()) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, GameSavedDuringATour, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Text"; });

} // namespace
