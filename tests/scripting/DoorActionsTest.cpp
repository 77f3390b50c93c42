// The door actions: open, close and toggle requests to door AIs (with delays
// between doors), lock and unlock commands, and doors without a door AI that
// the actions move themselves, hurting what a closing door catches.

#include "kit/graphics/ModelTestSupport.h"

#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

#include "ai/devices/DoorAI.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehaviorStack.h"
#include "kernel/ActionQueue.h"
#include "kernel/ActionQueueItem.h"
#include "kernel/DefinitionLists.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/doors/CloseDoorAction.h"
#include "scripting/actions/doors/LockDoorAction.h"
#include "scripting/actions/doors/OpenDoorAction.h"
#include "scripting/actions/doors/ToggleDoorAction.h"
#include "scripting/actions/doors/UnlockDoorAction.h"
#include "scripting/triggers/RepeatTimerTriggerAI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// These indices follow the order of the names given to SetModelTable in SetUp, counted from 1;
// change both together.
constexpr int kDoorModel = 1;
constexpr int kOpeningOnlyModel = 2;
constexpr int kVictimModel = 3;

// Doors of 20 x 6 pixels: "Door" moves in 10 frames at 10 per second and
// hurts 10 hit points a second on closing; "Opening Only" lacks "Closing".
// "Victim" is a 6 x 6 entity of 100 hit points.
class DoorActions : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // The recorded runs are static and would otherwise carry over from an earlier test.
    CRecordingTestAction::ClearRuns();
    // The list is shared and not owned by this fixture, so the name is added only when it is not
    // there yet.
    if (GetDamageTypeList()->Find("Unavoidable") < 0) {
      GetDamageTypeList()->AddName("Unavoidable");
    }
    WriteModel("Door", 0.0f, {"Open", "Closed", "Opening", "Closing"});
    WriteModel("Opening Only", 0.0f, {"Open", "Closed", "Opening"});
    WriteModel("Victim", 100.0f, {"Idle"});
    ModelTest::SetModelTable({"Door", "Opening Only", "Victim"});
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
  }

  void TearDown() override
  {
    // The layer goes while the model table its doors index into is still filled.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  static void WriteModel(const char* name, float hitPoints, std::initializer_list<const char*> sequences)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    for (const char* sequence : sequences) {
      // "Opening" and "Closing" contain "ing" and get 10 frames at 10 per second, a move of one
      // second. "Open", "Closed" and "Idle" get a single frame. A new sequence name with "ing" in
      // it would count as a move too.
      const bool moves = std::string(sequence).find("ing") != std::string::npos;
      model.AddSequence(sequence, ModelTest::MakeSequence(1, moves ? 10 : 1, 10.0f));
    }
    model.SetPropertyFromText("Hit Points", std::to_string(hitPoints).c_str(), nullptr);
    // Zero hit points mark a door here, which also picks the 20 by 6 outline over the victim's 6
    // by 6.
    const bool door = hitPoints == 0.0f;
    model.SetPropertyFromText("Bounds Poly", door ? "0, 0, 20, 0, 20, 6, 0, 6" : "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // A door resting in the sequence, with a door AI read from the text when one is given.
  CEntityAnimated* AddDoor(const char* name, float x, const char* sequence, const char* aiText = nullptr,
                           int model = kDoorModel)
  {
    auto* door = new CEntityAnimated();
    door->ResetProperties();
    door->SetName(name);
    door->SetModel(model);
    door->SetPosition(x, 100.0f);
    door->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable);
    // The model has to be set by now, since the sequence is looked up by name in it.
    EXPECT_TRUE(door->SetSequence(sequence));
    // Null and empty text differ: null makes a door without a door AI, while "" attaches one with
    // nothing set in its text. Other text must be whole property lines, each ending in CR LF,
    // because it is placed between the braces as it stands.
    if (aiText != nullptr) {
      auto* ai = new CDoorAI();
      ObjectFromText(ai, std::string("CDoorAI\r\n{\r\n") + aiText + "}\r\n");
      door->AddAI(ai);
    }
    EXPECT_TRUE(m_layer->CLayer::AddPart(door));
    return door;
  }

  CEntityAnimated* AddVictim(const char* name, float x, float y)
  {
    auto* victim = new CEntityAnimated();
    victim->ResetProperties();
    victim->SetName(name);
    victim->SetModel(kVictimModel);
    victim->SetPosition(x, y);
    // The hit-point flag is given here because a door's flags lack it; the victim has to be able
    // to lose health.
    victim->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints);
    EXPECT_TRUE(m_layer->CLayer::AddPart(victim));
    return victim;
  }

  // Gives null for a door without a door AI, so only tests that attached one may use the result
  // directly.
  static CDoorAI* DoorAIOf(CLayerPart* door)
  {
    return static_cast<CDoorAI*>(door->FindAI(CDoorAI::GetStaticClassInfo(), false));
  }

  bool Run(CAction& action, const char* doors, const char* delay = "0")
  {
    // The action is reset on each run, so one object can be run again without keeping names or
    // delays from before.
    action.ResetProperties();
    action.SetPropertyFromText("Door Name", doors, nullptr);
    // Not every door action has a delay, so it is set only where the property exists. The default
    // "0" handles all the doors named in the same run.
    if (action.GetClassInfo()->FindProperty("Delay Between Doors") != nullptr) {
      action.SetPropertyFromText("Delay Between Doors", delay, nullptr);
    }
    return CAction::RunNamed(&action, m_layer.get(), nullptr, nullptr, nullptr, "test");
  }

  // Steps of the whole layer, the game clock going along.
  void Step(int steps, float seconds)
  {
    for (int i = 0; i < steps; ++i) {
      // The clock moves first, so actions queued for a time reached in this step are due when the
      // parts are updated. The rectangle covers every position these tests use.
      m_game.AdvanceGameTime(seconds);
      m_layer->GetRecord().UpdateParts({CRect(0, 0, 1024, 768)}, seconds);
    }
  }

  static std::string Sequence(const CEntityAnimated* entity)
  {
    const char* name = entity->GetCurrentSequenceName();
    return name != nullptr ? name : "";
  }

  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
};

TEST_F(DoorActions, OpenAndCloseRequestsAnswerWithTheDoorAIsResult)
{
  CEntityAnimated* door = AddDoor("Door", 100, "Closed", "");
  CCloseDoorAction close;
  EXPECT_FALSE(Run(close, "Door")) << "a closed door does not close";
  COpenDoorAction open;
  EXPECT_TRUE(Run(open, "Door"));
  EXPECT_EQ(DoorAIOf(door)->GetState(), CDoorAI::DoorOpening);
  EXPECT_TRUE(m_game.debugMessages.empty()) << "no warning for a door with a door AI";
  // The kit's plain part has no sequences to play, so the request fails without a door being
  // involved.
  m_layer->AddPart("Plain", 300, 100);
  EXPECT_FALSE(Run(open, "Plain")) << "not an animated entity";
}

TEST_F(DoorActions, ToggleFollowsTheSequenceAndFailsWhileTheDoorMoves)
{
  CEntityAnimated* door = AddDoor("Door", 100, "Closed", "");
  CToggleDoorAction toggle;
  EXPECT_TRUE(Run(toggle, "Door"));
  EXPECT_EQ(DoorAIOf(door)->GetState(), CDoorAI::DoorOpening);
  ASSERT_EQ(Sequence(door), "Opening");
  EXPECT_FALSE(Run(toggle, "Door")) << "moving";
  EXPECT_EQ(DoorAIOf(door)->GetState(), CDoorAI::DoorOpening) << "nothing changed";
  // 15 steps of 0.1 s make 1.5 s, more than the one second the opening takes.
  Step(15, 0.1f);
  ASSERT_EQ(Sequence(door), "Open");
  EXPECT_TRUE(Run(toggle, "Door"));
  EXPECT_EQ(DoorAIOf(door)->GetState(), CDoorAI::DoorClosing);

  // With no door AI to ask, the action goes by the sequence, and "Opening" is neither of the two
  // resting ones. Nothing is moved, so the warning about a missing door AI must not appear either.
  AddDoor("Bare", 300, "Opening");
  EXPECT_FALSE(Run(toggle, "Bare")) << "a door without an AI in the middle of a move";
  EXPECT_TRUE(m_game.debugMessages.empty());
}

TEST_F(DoorActions, ThreeDoorsOneSecondApart)
{
  // Starting at 5 and not at 0 shows that the queue holds points in game time and not mere delays.
  m_game.SetGameTime(5.0);
  CEntityAnimated* doors[] = {AddDoor("Gate1", 100, "Closed", ""), AddDoor("Gate2", 200, "Closed", ""),
                              AddDoor("Gate3", 300, "Closed", "")};
  COpenDoorAction open;
  // The pattern names Gate1, Gate2 and Gate3. The first opens within the run; the others are
  // queued for 5 + 1 = 6 and 5 + 2 = 7.
  EXPECT_TRUE(Run(open, "Gate#1-3#", "1.0"));
  EXPECT_EQ(DoorAIOf(doors[0])->GetState(), CDoorAI::DoorOpening);
  EXPECT_EQ(DoorAIOf(doors[1])->GetState(), CDoorAI::DoorClosed);
  CActionQueue& queue = m_layer->GetRecord().GetActionQueue();
  ASSERT_EQ(queue.GetItemCount(), 2u);
  EXPECT_FLOAT_EQ(queue.GetItem(0)->GetTimeToExecute(), 6.0f);
  EXPECT_FLOAT_EQ(queue.GetItem(1)->GetTimeToExecute(), 7.0f);
  // 11 steps of 0.1 s bring the clock to about 6.1, past the second door's time and short of the
  // third's. The extra step keeps float rounding from leaving the clock just under 6.
  Step(11, 0.1f);
  EXPECT_NE(DoorAIOf(doors[1])->GetState(), CDoorAI::DoorClosed) << "the second after a second";
  EXPECT_EQ(DoorAIOf(doors[2])->GetState(), CDoorAI::DoorClosed);
  Step(10, 0.1f);
  EXPECT_NE(DoorAIOf(doors[2])->GetState(), CDoorAI::DoorClosed) << "the third after two";
}

TEST_F(DoorActions, LockingTwiceFailsAndUnlockingRunsTheDoorsAction)
{
  CEntityAnimated* door =
      AddDoor("Door", 100, "Closed", "\tAfter Unlocked=CRecordingTestAction\r\n\t{\r\n\t\tLabel=unlocked\r\n\t}\r\n");
  CLockDoorAction lock;
  EXPECT_TRUE(Run(lock, "Door"));
  EXPECT_TRUE(DoorAIOf(door)->IsLocked());
  EXPECT_FALSE(Run(lock, "Door")) << "already locked";
  COpenDoorAction open;
  EXPECT_FALSE(Run(open, "Door")) << "a locked door refuses";
  CUnlockDoorAction unlock;
  EXPECT_TRUE(Run(unlock, "Door"));
  EXPECT_FALSE(DoorAIOf(door)->IsLocked());
  // One label only: locking the door and the refused opening ran nothing.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"unlocked"}));
  EXPECT_FALSE(Run(unlock, "Door")) << "already unlocked";
  m_layer->AddPart("Plain", 300, 100);
  EXPECT_FALSE(Run(lock, "Plain")) << "nobody takes the command";
}

TEST_F(DoorActions, ADoorWithoutADoorAIHurtsWhatItClosesOnUntilOpenedAgain)
{
  CEntityAnimated* door = AddDoor("Door", 100, "Open");
  // An open door lets things through. The flag is cleared by hand so that the check after closing
  // shows the action setting it.
  door->ClearFlags(LayerPartCollideable);
  // Four pixels from the door's position, so the two outlines overlap; the bystander is far out of
  // reach.
  CEntityAnimated* victim = AddVictim("Victim", 104, 100);
  CEntityAnimated* bystander = AddVictim("Bystander", 300, 300);
  COpenDoorAction open;
  EXPECT_FALSE(Run(open, "Door")) << "not resting in \"Closed\"";
  EXPECT_TRUE(m_game.debugMessages.empty()) << "and no warning then";

  CCloseDoorAction close;
  EXPECT_TRUE(Run(close, "Door"));
  ASSERT_FALSE(m_game.debugMessages.empty());
  EXPECT_EQ(m_game.debugMessages.front(), "Closing a door that does not have a Door AI");
  EXPECT_NE(door->GetFlags() & LayerPartCollideable, 0u);
  // The repeating timer on the door is what deals the damage while there is no door AI to do it.
  auto* timer = static_cast<CRepeatTimerTriggerAI*>(door->FindAI(CRepeatTimerTriggerAI::GetStaticClassInfo(), false));
  ASSERT_NE(timer, nullptr);

  Step(1, 0.05f);
  EXPECT_EQ(Sequence(door), "Closing");
  // 10 hit points a second over a period of 0.2 s make 2 a tick, and the first tick comes with the
  // first update: 100 - 2 = 98.
  EXPECT_FLOAT_EQ(victim->GetHitPoints(), 98.0f) << "2 hit points at the first update";
  Step(29, 0.05f);
  // Every 0.2 s over 1.5 s: 8 ticks, or 9 where a period ends exactly on an update.
  const float lost = 100.0f - victim->GetHitPoints();
  EXPECT_TRUE(lost == 16.0f || lost == 18.0f) << lost;
  EXPECT_FLOAT_EQ(bystander->GetHitPoints(), 100.0f);
  // The move itself lasts one second, but the ticks counted above span the whole 1.5 s: the door
  // goes on hurting after it has come to rest, until it is opened.
  EXPECT_EQ(Sequence(door), "Closed");
  EXPECT_EQ(door->GetBehaviorStack().GetCount(), 0u);

  // Cleared so that the front message below is the one from opening.
  m_game.debugMessages.clear();
  EXPECT_TRUE(Run(open, "Door"));
  ASSERT_FALSE(m_game.debugMessages.empty());
  EXPECT_EQ(m_game.debugMessages.front(), "Opening a door that does not have a Door AI");
  EXPECT_EQ(door->GetFlags() & LayerPartCollideable, 0u);
  // The timer is only marked so far, so the pointer can still be used here; the next step deletes
  // the object, and it must not be touched after that.
  EXPECT_TRUE(timer->IsMarkedForDeletion());
  // The part's pass still updates an AI marked in between, then deletes it.
  Step(1, 0.2f);
  EXPECT_EQ(door->FindAI(CRepeatTimerTriggerAI::GetStaticClassInfo(), false), nullptr);
  // Read after the step in which the marked timer may have ticked once more. The two seconds that
  // follow would cost 20 hit points if it were still running.
  const float before = victim->GetHitPoints();
  Step(10, 0.2f);
  EXPECT_FLOAT_EQ(victim->GetHitPoints(), before) << "no more pain once opened";
  EXPECT_EQ(Sequence(door), "Open");
  EXPECT_EQ(door->FindAI(CRepeatTimerTriggerAI::GetStaticClassInfo(), false), nullptr);
}

TEST_F(DoorActions, ADoorWithOnlyAnOpeningClosesByPlayingItBackwards)
{
  // This model has no "Closing", so the only moving sequence the action can use is "Opening".
  CEntityAnimated* door = AddDoor("Door", 100, "Open", nullptr, kOpeningOnlyModel);
  CCloseDoorAction close;
  EXPECT_TRUE(Run(close, "Door"));
  Step(1, 0.05f);
  EXPECT_EQ(Sequence(door), "Opening");
  const float middle = door->GetCurrentFrame();
  Step(2, 0.05f);
  // The sequence name is the same in both directions, so only the falling frame number shows that
  // the door is closing.
  EXPECT_LT(door->GetCurrentFrame(), middle) << "backwards";
  Step(12, 0.1f);
  EXPECT_EQ(Sequence(door), "Closed");
  COpenDoorAction open;
  // The same sequence now runs forwards, so the backwards play must not have left its direction
  // behind on the door.
  EXPECT_TRUE(Run(open, "Door"));
  Step(1, 0.05f);
  EXPECT_EQ(Sequence(door), "Opening");
  Step(12, 0.1f);
  EXPECT_EQ(Sequence(door), "Open");
}
} // namespace
