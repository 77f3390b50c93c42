// Temporary tasks: an AI that stands in for a part's first AI, or for all its
// AIs but the door AI, until its task reports "AI Done".

#include "ai/flow/TemporaryTaskAI.h"

#include "ai/devices/DoorAI.h"
#include "ai/flow/OverrideTemporaryTaskAI.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"
#include "kit/ai/KitWorld.h"
#include "kit/core/KitSaving.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitUpdateStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TCalls = std::vector<std::string>;

// Both helpers work through the part and not on the AI under test, so the tests see what the part
// itself would do with its list of AIs.
class TemporaryTaskAITest : public Kit::CKitWorld
{
protected:
  // Sends the message as a finished task would, through the part, which passes it on to its AIs.
  void SendDone(CLayerPart* part)
  {
    CAIMessage done(CLayerPart::GetAIDoneType());
    part->HandleMessage(done);
  }
  // A copy of the part's slots in order, for comparing the whole list at once. An emptied slot
  // shows up as a null entry.
  std::vector<CAIBase*> AIsOf(CLayerPart* part)
  {
    std::vector<CAIBase*> ais;
    for (std::uint32_t i = 0; i < part->GetAICount(); ++i) {
      ais.push_back(part->GetAI(i));
    }
    return ais;
  }
};

TEST_F(TemporaryTaskAITest, ThePartsAIStandsAsideAndComesBackWhenTheTaskIsDone)
{
  CLayerPart* guard = m_layer->AddPart("Guard", 100.0f, 100.0f);
  auto* patrol = new CMessageSpyAI;
  guard->AddAI(patrol);
  // Drops what AddAI led to, so that the calls checked below all come from the hand-over and
  // after.
  patrol->calls.clear();
  auto* task = new CMessageSpyAI;
  // The constructor puts the new AI into the part's list by itself; the part owns it from then on,
  // so there is no AddAI and no delete.
  auto* temporary = new CTemporaryTaskAI(guard, task);
  EXPECT_EQ(AIsOf(guard), (std::vector<CAIBase*>{temporary}));
  EXPECT_EQ(temporary->GetOriginalAI(), patrol);
  EXPECT_EQ(task->calls, (TCalls{"Begin"})) << "begun at once on an active part";

  guard->Update(kFrameStep);
  EXPECT_TRUE(patrol->calls.empty()) << "set aside, not updated";
  EXPECT_EQ(task->calls, (TCalls{"Begin", "Update"}));

  SendDone(guard);
  // At least one, not exactly one: the finished AI is only marked and may still hold a slot until
  // the next update.
  ASSERT_GE(guard->GetAICount(), 1u);
  EXPECT_EQ(guard->GetAI(0), patrol);
  EXPECT_EQ(patrol->calls, (TCalls{"Begin"}));
  // The pointer may still be read here, because deletion waits for the part's next update. After
  // that update it dangles.
  EXPECT_TRUE(temporary->IsMarkedForDeletion());
  guard->Update(kFrameStep);
  EXPECT_EQ(AIsOf(guard), (std::vector<CAIBase*>{patrol})) << "deleted in that update";
  EXPECT_EQ(patrol->calls, (TCalls{"Begin", "Update"}));
}

TEST_F(TemporaryTaskAITest, TheTaskEndingInsideThePartsPassIsDeletedAtTheEndOfThatPass)
{
  CLayerPart* guard = m_layer->AddPart("Guard", 100.0f, 100.0f);
  auto* patrol = new CMessageSpyAI;
  guard->AddAI(patrol);
  // A task that reports itself done in its first update.
  class CQuickTask : public CMessageSpyAI
  {
  public:
    void Update(CLayerPart* owner, float step) override
    {
      // Records the update first, then reports done while still inside it. Deleting the task at
      // once would destroy an object whose method is running, hence the wait for the end of the
      // pass.
      CMessageSpyAI::Update(owner, step);
      CAIMessage done(CLayerPart::GetAIDoneType());
      owner->HandleMessage(done);
    }
  };
  new CTemporaryTaskAI(guard, new CQuickTask);
  guard->Update(kFrameStep);
  // One update is enough, where a message sent between updates needs the next one to clean up.
  EXPECT_EQ(AIsOf(guard), (std::vector<CAIBase*>{patrol}));
}

TEST_F(TemporaryTaskAITest, OnAPartWithoutAIsTheTaskBeginsAtOnce)
{
  CLayerPart* crate = m_layer->AddPart("Crate", 100.0f, 100.0f);
  auto* task = new CMessageSpyAI;
  auto* temporary = new CTemporaryTaskAI(crate, task);
  EXPECT_EQ(AIsOf(crate), (std::vector<CAIBase*>{temporary}));
  EXPECT_EQ(task->calls, (TCalls{"Begin"}));
  // There is no earlier AI to put back, so the end of the task leaves a null in the slot.
  SendDone(crate);
  crate->Update(kFrameStep);
  EXPECT_EQ(crate->GetAICount(), 1u) << "its slot stays, empty";
  EXPECT_EQ(crate->GetAI(0), nullptr);
}

TEST_F(TemporaryTaskAITest, ADoneThatReachesItWhileItIsNotFirstIsNotHandled)
{
  CLayerPart* guard = m_layer->AddPart("Guard", 100.0f, 100.0f);
  auto* patrol = new CMessageSpyAI;
  guard->AddAI(patrol);
  auto* temporary = new CTemporaryTaskAI(guard, new CMessageSpyAI);
  CLayerPart* other = m_layer->AddPart("Other", 200.0f, 100.0f);
  CAIMessage done(CLayerPart::GetAIDoneType());
  // The message names a part that has no AIs, so the temporary AI is not first there; it declines
  // and keeps its place on the guard.
  EXPECT_FALSE(temporary->HandleMessage(other, done));
  EXPECT_EQ(guard->GetAI(0), temporary);
}

// The parameter says whether the door was locked before the task, a state the override has to
// remember and restore.
class OverrideTaskTest : public TemporaryTaskAITest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OverrideTaskTest, TheDoorIsLockedForTheTaskAndItsOtherAIsComeBackAfterIt)
{
  const bool lockedBefore = GetParam();
  CLayerPart* door = m_layer->AddPart("Door", 100.0f, 100.0f);
  auto* trigger = new CMessageSpyAI;
  door->AddAI(trigger);
  auto* doorAI = new CDoorAI;
  doorAI->ResetProperties();
  door->AddAI(doorAI);
  auto* sound = new CMessageSpyAI;
  door->AddAI(sound);
  if (lockedBefore) {
    CAIMessage lock("Lock Door");
    // Goes straight to the door AI, so the spies on the door take no part in it.
    doorAI->HandleMessage(door, lock);
  }
  auto* task = new CMessageSpyAI;
  auto* override = new COverrideTemporaryTaskAI(door, task);
  EXPECT_EQ(AIsOf(door), (std::vector<CAIBase*>{override, doorAI}));
  // The trigger and the sound are kept aside. The door AI is not counted, as it stays on the part.
  EXPECT_EQ(override->GetKeptCount(), 2u);
  EXPECT_TRUE(doorAI->IsLocked());
  EXPECT_EQ(override->DoorWasLocked(), lockedBefore);
  EXPECT_EQ(task->calls, (TCalls{"Begin"}));

  trigger->calls.clear();
  door->Update(kFrameStep);
  EXPECT_TRUE(trigger->calls.empty());
  SendDone(door);
  door->Update(kFrameStep);
  // The door AI never left, so it now stands first and the others follow it. They keep their order
  // among themselves, but the trigger no longer comes before the door AI.
  EXPECT_EQ(AIsOf(door), (std::vector<CAIBase*>{doorAI, trigger, sound})) << "back in their order";
  EXPECT_EQ(doorAI->IsLocked(), lockedBefore);
}

// Runs each test with false and with true, and names the runs by the door's earlier state.
INSTANTIATE_TEST_SUITE_P(LockedBefore, OverrideTaskTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Locked" : "Unlocked"; });

TEST_F(TemporaryTaskAITest, AnOverrideMadeByThePartsOwnAIDuringItsPassTouchesNoRemovedSlot)
{
  CLayerPart* door = m_layer->AddPart("Door", 100.0f, 100.0f);
  // The part's first AI hands the part over to a task while it updates.
  class CHandOver : public CMessageSpyAI
  {
  public:
    void Update(CLayerPart* owner, float step) override
    {
      CMessageSpyAI::Update(owner, step);
      // The hand-over happens once only; the AI comes back after the task and must not start
      // another.
      if (!handedOver) {
        handedOver = true;
        task = new CMessageSpyAI;
        // Takes this AI off the part while its own Update is running. The line after it writes to
        // a member, so the AI has to be kept alive and not deleted.
        new COverrideTemporaryTaskAI(owner, task);
        calls.emplace_back("after");
      }
    }
    bool handedOver = false;
    CMessageSpyAI* task = nullptr;
  };
  auto* trigger = new CHandOver;
  door->AddAI(trigger);
  auto* doorAI = new CDoorAI;
  doorAI->ResetProperties();
  door->AddAI(doorAI);
  auto* after = new CMessageSpyAI;
  door->AddAI(after);
  door->Update(kFrameStep);
  EXPECT_EQ(trigger->calls.back(), "after");
  // The override and the door AI. The third AI was removed before its turn in the pass that was
  // under way.
  ASSERT_EQ(door->GetAICount(), 2u);
  EXPECT_EQ(door->GetAI(1), doorAI);
  door->Update(kFrameStep);
  // A single update after two passes: the task was begun in the pass that made it but first
  // updated in the next.
  EXPECT_EQ(trigger->task->calls, (TCalls{"Begin", "Update"}));
  SendDone(door);
  door->Update(kFrameStep);
  EXPECT_EQ(AIsOf(door), (std::vector<CAIBase*>{doorAI, trigger, after}));
}

TEST_F(TemporaryTaskAITest, AStandingTaskSurvivesASave)
{
  CLayerPart* guard = m_layer->AddPart("Guard", 100.0f, 100.0f);
  guard->AddAI(new CMessageSpyAI);
  auto* temporary = new CTemporaryTaskAI(guard, new CMessageSpyAI);
  for (const bool binary : {false, true}) {
    const std::string saved = Kit::SavedForm(temporary, binary);
    // Built without a part, so both inner AIs can only come from the saved form.
    CTemporaryTaskAI loaded;
    ASSERT_TRUE(Kit::ReloadsTheSame(&loaded, saved, binary));
    // The cast also fails on null, so this checks that the AI is there and has its own class
    // again.
    EXPECT_NE(dynamic_cast<CMessageSpyAI*>(loaded.GetOriginalAI()), nullptr);
    EXPECT_NE(dynamic_cast<CMessageSpyAI*>(loaded.GetTemporaryAI()), nullptr);
  }
}

} // namespace
