// Camera tours: the eased travel, arrival with its action, the wait, the
// manager's steps from script to script, skips, the two kinds of pause, the
// trigger and instigator references, the legacy keys and a tour saved in
// the middle.

#include "kit/ai/RecordingTestAction.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/GameScriptTestSupport.h"

#include "core/FastMath.h"
#include "core/TextObjectFile.h"
#include "kernel/PlayerViewTable.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/screenplay/CameraScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// The usual step in seconds. Sums of it are not exact in float, so several tests use times that
// fall between two steps: a travel of 0.25 is still going at 0.2 and arrives at 0.3, in the third
// step.
constexpr float kStep = 0.1f;
// The view centre of a fresh layer: its view at (0, 0) plus half the
// 640 x 480 view frame.
constexpr float kStartX = 320.0f;
constexpr float kStartY = 240.0f;

// Fixture that drives camera tours in a kit game. A test places parts on a layer, fills a manager
// with scripts, hands it to SetActiveProcess and calls Step, then reads the view target and the
// recorded actions. A manager handed over this way is left to the game; the test of saved tours
// detaches its manager before deleting it.
class CameraScript : public testing::Test
{
protected:
  void SetUp() override
  {
    // The ease of the travel reads its cosine from a table, so the tables have to be filled before
    // the first step.
    InitMathTables();
    // The recorded runs are static and shared by the tests, so they are cleared before and after
    // each one.
    CRecordingTestAction::ClearRuns();
    // View() dereferences record 0, so this player has to exist before a test asks for the centre.
    m_game.GetPlayerViewTable()->AddPlayer(0);
    m_near = AddLayer("Near");
    m_far = AddLayer("Far");
    m_game.SetPlayerLayer(m_near, -1);
  }

  void TearDown() override
  {
    // Ending a tour that still runs skips it to its last destination and runs the action there, so
    // the runs are cleared after this and not before.
    m_game.SetActiveProcess(nullptr);
    CRecordingTestAction::ClearRuns();
  }

  CKitLayer* AddLayer(const char* name)
  {
    auto* layer = new CKitLayer(8192, 8192);
    // This is the name that a script's m_mapName is matched against, without regard to case or
    // extension.
    layer->SetPartialFileName(name);
    m_game.AddLayer(layer);
    return layer;
  }

  // A script to the part, with a recording destination action of that label.
  static CCameraScript& AddScript(CCameraScriptManager& manager, const char* where, float pan, float wait,
                                  const char* label)
  {
    CCameraScript& script = manager.AddScript();
    script.m_whereToPan.Set(where);
    script.m_timeToPan = pan;
    script.m_timeToWait = wait;
    // Without a label the script has no destination action, and its arrival leaves nothing in the
    // recorded runs.
    if (label != nullptr) {
      script.m_destinationAction.Reset(new CRecordingTestAction(label));
    }
    return script;
  }

  CPlayerViewRecord& View() { return *m_game.GetPlayerViewTable()->GetAt(0); }
  // The centre the last re-centring asked for.
  SFloatPair Centre() { return View().viewTarget; }

  // Declared before the game, so the screen depth is set before the game is built and put back
  // after it is destroyed.
  CScreenDepthScope m_screen{16};
  CProcessKitGame m_game;
  CKitLayer* m_near = nullptr;
  CKitLayer* m_far = nullptr;
};

TEST_F(CameraScript, ATravelOfNoTimeArrivesAtTheFirstStep)
{
  m_near->AddPart("Gate", kStartX + 500.0f, kStartY + 100.0f);
  auto* manager = new CCameraScriptManager();
  AddScript(*manager, "Gate", 0.0f, 1.0f, "arrived");
  m_game.SetActiveProcess(manager);
  // With a travel time of 0 one step begins the script, reaches the part and runs the action. The
  // step still returns true because the wait of 1 second lies ahead.
  EXPECT_TRUE(m_game.Step(kStep));
  // The ease reads its cosine from a table: at the end within a hundredth.
  EXPECT_NEAR(Centre().x, kStartX + 500.0f, 0.01f);
  EXPECT_NEAR(Centre().y, kStartY + 100.0f, 0.01f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"arrived"});
  EXPECT_EQ(CRecordingTestAction::Runs()[0].layer, m_near);
  EXPECT_EQ(manager->GetScript(0).GetPhase(), CCameraScript::CameraScriptWaiting);
}

TEST_F(CameraScript, ACutHoldsTheDestinationForTheTravelTime)
{
  m_near->AddPart("Gate", kStartX + 400.0f, kStartY);
  auto* manager = new CCameraScriptManager();
  CCameraScript& script = AddScript(*manager, "Gate", 2.0f, 0.0f, "arrived");
  // With 0 here the view jumps to the part in the first step instead of travelling. The travel
  // time still has to pass before the script arrives and runs its action.
  script.m_panToPosition = 0;
  m_game.SetActiveProcess(manager);
  // Steps 1 to 19 add up to about 1.9 seconds, short of the 2 seconds of travel; step 20 reaches
  // them.
  for (int step = 1; step < 20; ++step) {
    ASSERT_TRUE(m_game.Step(kStep));
    EXPECT_NEAR(Centre().x, kStartX + 400.0f, 0.01f) << "step " << step;
    EXPECT_TRUE(CRecordingTestAction::Runs().empty()) << "step " << step;
  }
  ASSERT_TRUE(m_game.Step(kStep));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"arrived"}) << "after 2 seconds";
  EXPECT_EQ(script.GetPhase(), CCameraScript::CameraScriptWaiting);
}

TEST_F(CameraScript, TheTravelEasesAlongTheCosine)
{
  m_near->AddPart("Gate", kStartX + 1000.0f, kStartY);
  auto* manager = new CCameraScriptManager();
  AddScript(*manager, "Gate", 4.0f, 0.0f, nullptr);
  m_game.SetActiveProcess(manager);
  const CCameraScript& script = manager->GetScript(0);
  struct SCase {
    float seconds;
    float fraction;
  };
  // A quarter of the time: (1 - cos(pi / 4)) / 2 of the distance.
  const SCase cases[] = {{1.0f, 0.14644661f}, {1.0f, 0.5f}, {1.0f, 0.85355339f}, {1.0f, 1.0f}};
  // The seconds are step lengths, not points in time: four steps of 1 second fill the travel of 4.
  // Over a distance of 1000 the view should stand at about 146, 500, 854 and 1000 from the start.
  for (const SCase& c : cases) {
    ASSERT_TRUE(m_game.Step(c.seconds));
    // The cosine comes from the 4001-entry table: within a table step.
    EXPECT_NEAR(Centre().x - kStartX, 1000.0f * c.fraction, 1.0f) << script.GetCurPanTime();
    EXPECT_FLOAT_EQ(Centre().y, kStartY);
  }
  // Distance, direction and start point are still those measured when the script began, even
  // though the view has now arrived.
  EXPECT_FLOAT_EQ(script.GetDist(), 1000.0f);
  EXPECT_FLOAT_EQ(script.GetDirVector().x, 1.0f);
  EXPECT_FLOAT_EQ(script.GetStartPoint().x, kStartX);
}

TEST_F(CameraScript, ANextScriptBeginsOneStepAfterThePreviousEnded)
{
  m_near->AddPart("A", kStartX + 100.0f, kStartY);
  m_near->AddPart("B", kStartX + 300.0f, kStartY);
  auto* manager = new CCameraScriptManager();
  AddScript(*manager, "A", 0.3f, 0.0f, "A");
  AddScript(*manager, "B", 0.3f, 0.0f, "B");
  m_game.SetActiveProcess(manager);
  // Steps 1 and 2 travel, step 3 (= k) arrives.
  ASSERT_TRUE(m_game.Step(kStep));
  ASSERT_TRUE(m_game.Step(kStep));
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
  // The longer step brings the travel to 0.35, clearly past 0.3. Three plain steps would land
  // right on the limit, where float rounding could move the arrival to the fourth.
  ASSERT_TRUE(m_game.Step(kStep + 0.05f));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"A"}) << "step k";
  // Arrival only starts the wait, so the manager stays on the first script even though its wait is
  // 0.
  EXPECT_EQ(manager->GetCurrentIndex(), 0u);
  // Step k + 1: the wait of 0 ends; the second is marked to begin.
  ASSERT_TRUE(m_game.Step(kStep));
  EXPECT_EQ(manager->GetCurrentIndex(), 1u);
  EXPECT_TRUE(manager->GetScript(1).IsCallBeginSet());
  EXPECT_NEAR(Centre().x, kStartX + 100.0f, 0.01f) << "the view rests during the wait";
  // Step k + 2: it begins from the first destination and makes its first step.
  ASSERT_TRUE(m_game.Step(kStep));
  EXPECT_FALSE(manager->GetScript(1).IsCallBeginSet());
  // The second script counts its own travel from 0. The 0.05 by which the first overshot its time
  // is not carried over.
  EXPECT_FLOAT_EQ(manager->GetScript(1).GetCurPanTime(), kStep);
  EXPECT_NEAR(manager->GetScript(1).GetStartPoint().x, kStartX + 100.0f, 0.01f);
  EXPECT_GT(Centre().x, kStartX + 100.0f);
  EXPECT_LT(Centre().x, kStartX + 300.0f);
}

TEST_F(CameraScript, TheTourEndsOnceTheDialogWindowHides)
{
  m_near->AddPart("A", kStartX + 10.0f, kStartY);
  auto* manager = new CCameraScriptManager();
  AddScript(*manager, "A", 0.0f, 0.0f, nullptr);
  m_game.SetActiveProcess(manager);
  ASSERT_TRUE(m_game.Step(kStep)); // arrives
  m_game.SetWindowVisible(true);
  EXPECT_TRUE(m_game.Step(kStep)) << "the wait is over, but a line is shown";
  // Index 1 equals the number of scripts, so none is left to run; the visible window alone keeps
  // the tour going.
  EXPECT_EQ(manager->GetCurrentIndex(), 1u);
  EXPECT_TRUE(m_game.Step(kStep));
  m_game.SetWindowVisible(false);
  // With the window hidden the next step returns false, and the game lets go of the process.
  EXPECT_FALSE(m_game.Step(kStep));
  EXPECT_EQ(m_game.active, nullptr);
}

TEST_F(CameraScript, AnEmptyTourEndsAtOnceAndGivesItsPauseBack)
{
  auto* manager = new CCameraScriptManager();
  // The pause is taken when the manager becomes the active process, before any step, so even a
  // tour without scripts has one to give back.
  manager->m_pauseGame = 1;
  m_game.SetActiveProcess(manager);
  EXPECT_TRUE(m_game.IsPaused());
  // A game with no dialog window at all must not hold the tour open either.
  m_game.hasWindow = false;
  EXPECT_FALSE(m_game.Step(kStep));
  EXPECT_FALSE(m_game.IsPaused());
}

TEST_F(CameraScript, SkippingLandsOnTheLastDestinationAndRunsOnlyItsAction)
{
  struct SCase {
    const char* name;
    int stepsBefore; // steps taken before the skip
    std::vector<std::string> runs;
  };
  // A script takes 4 steps: A arrives in step 3, B in step 7 and C in step 11. After 1 step
  // nothing has run, so the skip adds only C. After 8 steps A and B have run and C is merely
  // marked to begin; after 10 it is travelling. After 12 C has run already, and the skip must not
  // run it again.
  const SCase cases[] = {
      {"during the first of three", 1, {"C"}},
      {"during the last travel", 10, {"A", "B", "C"}},
      {"during the last wait", 12, {"A", "B", "C"}},
      {"before the last has begun", 8, {"A", "B", "C"}},
  };
  m_near->AddPart("A", kStartX + 100.0f, kStartY);
  m_near->AddPart("B", kStartX + 200.0f, kStartY);
  m_near->AddPart("C", kStartX + 300.0f, kStartY + 50.0f);
  for (const SCase& c : cases) {
    // From the second case on, the view starts at C, where the last skip left it. That does no
    // harm, since travel times do not depend on distance and only the landing point is checked.
    CRecordingTestAction::ClearRuns();
    auto* manager = new CCameraScriptManager();
    // Each script: 3 travel steps, arrival in the third, 1 wait step, and
    // the next begins one step later (4 steps a script, the last waits 1 s).
    AddScript(*manager, "A", 0.25f, 0.0f, "A");
    AddScript(*manager, "B", 0.25f, 0.0f, "B");
    AddScript(*manager, "C", 0.25f, 1.0f, "C");
    m_game.SetActiveProcess(manager);
    for (int i = 0; i < c.stepsBefore; ++i) {
      ASSERT_TRUE(m_game.Step(kStep)) << c.name;
    }
    // Clearing the active process is the skip itself: the view lands and the action runs inside
    // this call, with no further step.
    m_game.SetActiveProcess(nullptr);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), c.runs) << c.name;
    EXPECT_NEAR(Centre().x, kStartX + 300.0f, 0.01f) << c.name;
    EXPECT_NEAR(Centre().y, kStartY + 50.0f, 0.01f) << c.name;
  }
}

TEST_F(CameraScript, PausingTheGameWinsOverPausingTheActors)
{
  struct SCase {
    std::uint8_t game;
    std::uint8_t actors;
    bool gamePaused;
    std::vector<bool> actorPauses;
  };
  // A manager that asks for both pauses takes the game's and sends the actors nothing, so their
  // list stays empty in the first case.
  const SCase cases[] = {
      {1, 1, true, {}},
      {1, 0, true, {}},
      {0, 1, false, {true}},
      {0, 0, false, {}},
  };
  for (const SCase& c : cases) {
    m_game.actorPauses.clear();
    auto* manager = new CCameraScriptManager();
    manager->m_pauseGame = c.game;
    manager->m_pauseActors = c.actors;
    m_game.SetActiveProcess(manager);
    EXPECT_EQ(m_game.IsPaused(), c.gamePaused);
    EXPECT_EQ(m_game.actorPauses, c.actorPauses);
    EXPECT_EQ(manager->HasPausedGame(), c.gamePaused);
    m_game.SetActiveProcess(nullptr);
    EXPECT_FALSE(m_game.IsPaused()) << "given back at the end";
    // The end sends the actors a false only where a true went out before: {true} becomes {true,
    // false}, and an empty list stays empty.
    std::vector<bool> expected = c.actorPauses;
    if (!expected.empty()) {
      expected.push_back(false);
    }
    EXPECT_EQ(m_game.actorPauses, expected);
  }
}

TEST_F(CameraScript, TheLayerIsTheMapNamedElseTheTriggersElseTheViewedOne)
{
  // Both layers have a part named "Spot", 50 from the start on Far and 70 on Near, so the distance
  // tells which layer was searched.
  CFreeRangePoly* there = m_far->AddPart("Spot", kStartX + 50.0f, kStartY);
  m_near->AddPart("Spot", kStartX + 70.0f, kStartY);
  CCameraScript script;
  script.m_whereToPan.Set("Spot");
  script.m_mapName = "far.qop";
  script.Begin(&m_game, nullptr, nullptr);
  EXPECT_EQ(m_game.GetPlayerLayer(0), m_far) << "the extension is ignored, case too";
  EXPECT_FLOAT_EQ(script.GetDist(), 50.0f);

  script.m_mapName = "";
  // The view goes back to Near first, so that the switch to the trigger's layer can be seen.
  m_game.SetPlayerLayer(m_near, -1);
  script.Begin(&m_game, there, nullptr);
  EXPECT_EQ(m_game.GetPlayerLayer(0), m_far) << "the trigger's layer";
  script.Begin(&m_game, nullptr, nullptr);
  EXPECT_EQ(m_game.GetPlayerLayer(0), m_far) << "the viewed layer";
  EXPECT_FLOAT_EQ(script.GetDist(), 50.0f);

  // Neither the map nor the part exists now. Begin must leave the viewed layer and the earlier
  // distance of 50 as they were.
  script.m_mapName = "Missing";
  script.m_whereToPan.Set("Nowhere");
  script.Begin(&m_game, nullptr, nullptr);
  EXPECT_EQ(m_game.GetPlayerLayer(0), m_far) << "no layer: nothing switched";
  EXPECT_FLOAT_EQ(script.GetDist(), 50.0f) << "and the travel kept";
  // The part name is still "Nowhere", so this time the viewed layer is found but the part on it is
  // not.
  script.m_mapName = "";
  script.Begin(&m_game, nullptr, nullptr);
  EXPECT_FLOAT_EQ(script.GetDist(), 50.0f) << "no part: the travel kept";
}

TEST_F(CameraScript, ADeletedTriggerOrInstigatorIsForgotten)
{
  CFreeRangePoly* trigger = m_near->AddPart("Trigger", 10.0f, 10.0f);
  CFreeRangePoly* instigator = m_near->AddPart("Instigator", 20.0f, 10.0f);
  CCameraScriptManager manager;
  manager.SetTriggerAndInstigator(trigger, instigator);
  // A notice that the instigator died does not drop the reference, since the part still exists;
  // its deletion does.
  manager.Notify(instigator, "Died");
  EXPECT_EQ(manager.GetInstigator(), instigator);
  // Each reference is dropped by the deletion of its own part, so losing the trigger leaves the
  // instigator in place.
  m_near->RemoveAndDeletePart(trigger);
  EXPECT_EQ(manager.GetTrigger(), nullptr);
  EXPECT_EQ(manager.GetInstigator(), instigator);
  m_near->RemoveAndDeletePart(instigator);
  EXPECT_EQ(manager.GetInstigator(), nullptr);
}

TEST_F(CameraScript, LegacyKeysStillRead)
{
  CCameraScriptManager manager;
  // The old spellings are "Map Name (Blank for current)", "Cur Time" for the travel time already
  // spent, and a lower-case "array item". The second script leaves out the map and the
  // destination.
  ObjectFromText(&manager, "CCameraScriptManager\r\n{\r\n\tPause Game=1\r\n\tArray Item=CCameraScript\r\n\t{\r\n"
                           "\t\tMap Name (Blank for current)=Far\r\n\t\tWhere To Pan=Spot\r\n\t\tTime To Pan=2\r\n"
                           "\t\tCur Time=0.5\r\n\t}\r\n\tarray item=CCameraScript\r\n\t{\r\n\t\tTime To Wait=3\r\n"
                           "\t}\r\n}\r\n");
  ASSERT_EQ(manager.GetScriptCount(), 2u);
  EXPECT_EQ(manager.m_pauseGame, 1);
  EXPECT_STREQ(manager.GetScript(0).m_mapName.GetText(), "Far");
  EXPECT_STREQ(manager.GetScript(0).m_whereToPan.Get(), "Spot");
  EXPECT_FLOAT_EQ(manager.GetScript(0).GetCurPanTime(), 0.5f);
  EXPECT_FLOAT_EQ(manager.GetScript(1).GetTimeToWait(), 3.0f);
  const std::string text = ObjectToText(&manager);
  // Writing uses the newer spelling of the key, so a tour read from an old file is saved in the
  // new form.
  EXPECT_NE(text.find("Map Name -- Blank for current=Far"), std::string::npos) << text;
}

TEST_F(CameraScript, ACloneCopiesEveryScript)
{
  CCameraScriptManager manager;
  AddScript(manager, "A", 1.0f, 2.0f, "A");
  manager.GetScript(0).m_mapName = "Far";
  std::unique_ptr<CPersistentObject> copy(manager.Clone());
  auto* clone = dynamic_cast<CCameraScriptManager*>(copy.get());
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->GetScriptCount(), 1u);
  EXPECT_STREQ(clone->GetScript(0).m_whereToPan.Get(), "A");
  // Equal text behind different pointers shows a deep copy. If the clone shared the text or the
  // action, destroying one manager would leave the other with a dangling pointer.
  EXPECT_NE(clone->GetScript(0).m_whereToPan.Get(), manager.GetScript(0).m_whereToPan.Get());
  EXPECT_STREQ(clone->GetScript(0).m_mapName.GetText(), "Far");
  ASSERT_NE(clone->GetScript(0).m_destinationAction.Get(), nullptr);
  EXPECT_NE(clone->GetScript(0).m_destinationAction.Get(), manager.GetScript(0).m_destinationAction.Get());
}

// A tour saved at each step of the way, read back into a new manager, goes
// on to the same end as the one never saved.
class CameraScriptSaved : public CameraScript, public testing::WithParamInterface<bool>
{
protected:
  // The three scripts differ so that saves fall into different phases: A travels and does not
  // wait, B arrives at once and waits, C does both. The game pause is on so that its return after
  // loading can be checked.
  CCameraScriptManager* MakeTour()
  {
    auto* manager = new CCameraScriptManager();
    manager->m_pauseGame = 1;
    AddScript(*manager, "A", 0.25f, 0.0f, "A");
    AddScript(*manager, "B", 0.0f, 0.25f, "B");
    AddScript(*manager, "C", 0.25f, 0.15f, "C");
    return manager;
  }

  // Steps until the end; the runs and the centre after every step.
  std::vector<std::string> RunToEnd()
  {
    std::vector<std::string> trace;
    // The limit of 100 stops a tour that does not end. The step that returns false adds no entry,
    // so the trace holds one for each step that left the tour running.
    for (int i = 0; i < 100 && m_game.Step(kStep); ++i) {
      // An entry is the rounded centre and the number of actions run so far: "420 1" means the
      // view rests on A, 100 to the right of 320, and A's action has run.
      trace.push_back(std::to_string(static_cast<int>(std::lround(Centre().x))) + " " +
                      std::to_string(CRecordingTestAction::Runs().size()));
    }
    return trace;
  }
};

TEST_P(CameraScriptSaved, GoesOnWhereItWas)
{
  const bool binary = GetParam();
  m_near->AddPart("A", kStartX + 100.0f, kStartY);
  m_near->AddPart("B", kStartX + 200.0f, kStartY);
  m_near->AddPart("C", kStartX + 400.0f, kStartY);
  m_game.SetActiveProcess(MakeTour());
  // The tour that was not interrupted is the reference for each saved one below.
  const std::vector<std::string> whole = RunToEnd();
  const std::vector<std::string> wholeRuns = CRecordingTestAction::RunLabels();
  ASSERT_EQ(wholeRuns, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(m_game.IsPaused());

  // The tour is saved after 0 steps, then after 1, up to one less than the length of the trace, so
  // it is still running at each save.
  for (std::size_t at = 0; at < whole.size(); ++at) {
    CRecordingTestAction::ClearRuns();
    // Layer and centre are put back because the first travel starts from wherever the view stands.
    // Left at C, the trace would differ from the reference.
    m_game.SetPlayerLayer(m_near, -1);
    m_game.SetViewCenter(kStartX, kStartY, 0, -1);
    m_game.SetActiveProcess(MakeTour());
    std::vector<std::string> trace;
    for (std::size_t i = 0; i < at; ++i) {
      ASSERT_TRUE(m_game.Step(kStep));
      trace.push_back(std::to_string(static_cast<int>(std::lround(Centre().x))) + " " +
                      std::to_string(CRecordingTestAction::Runs().size()));
    }
    auto* running = static_cast<CCameraScriptManager*>(m_game.active);
    const std::string saved = binary ? ObjectToBinary(running) : ObjectToText(running);
    // Cleared directly, because SetActiveProcess(nullptr) would skip the tour to its end and run
    // C's action. Deleting the manager afterwards gives the pause back.
    m_game.active = nullptr;
    delete running; // the old game's state goes; its pause with it
    EXPECT_FALSE(m_game.IsPaused()) << at;
    auto* restored = new CCameraScriptManager();
    if (binary) {
      ASSERT_TRUE(ObjectFromBinary(restored, saved)) << at;
    } else {
      ObjectFromText(restored, saved);
    }
    // The game has to be set before AfterLoad, which takes the pause again on that game.
    restored->SetGameContext(&m_game);
    restored->AfterLoad();
    EXPECT_TRUE(m_game.IsPaused()) << "the pause is taken again, at " << at;
    m_game.active = restored;
    const std::vector<std::string> rest = RunToEnd();
    // The steps before the save and those after the load form one trace, so a lost, repeated or
    // shifted step shows as a difference from the reference.
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, whole) << "saved after " << at << " steps";
    EXPECT_EQ(CRecordingTestAction::RunLabels(), wholeRuns) << at;
    EXPECT_FALSE(m_game.IsPaused()) << at;
  }
}

// The parameter chooses the save format, false for text and true for binary, and the generator
// puts that word into the test name.
INSTANTIATE_TEST_SUITE_P(TextAndBinary, CameraScriptSaved, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Text"; });

} // namespace
