// The actions that talk to the AIs of parts: "AI Done", pause and resume, and
// the assignment of temporary tasks.

#include "ai/actions/SendAIDoneMessage.h"

#include "ai/control/PlayerAI.h"
#include "ai/flow/OverrideTemporaryTaskAI.h"
#include "ai/flow/TemporaryTaskAI.h"
#include "core/ClassRegistry.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/PauseActorMessage.h"
#include "kit/ai/KitWorld.h"
#include "kit/core/KitSaving.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/orders/AssignTemporaryTaskAction.h"
#include "scripting/actions/parts/PauseActorAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using TCalls = std::vector<std::string>;

// Remembers whether the pause messages it hears pause or resume.
class CPauseSpyAI : public CMessageSpyAI
{
public:
  // The type is compared before the cast, which is valid only for a pause message. Every message
  // then goes on to the base spy, whose return value decides whether it counts as handled.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    if (message.GetType() == CPauseActorMessage::TypeId()) {
      pauses.push_back(static_cast<CPauseActorMessage&>(message).ShouldPause());
    }
    return CMessageSpyAI::HandleMessage(owner, message);
  }
  // One entry for each pause message, in the order heard: true for pause, false for resume.
  std::vector<bool> pauses;
};

class AIControlActionsTest : public Kit::CKitWorld
{
protected:
  // Runs the action with the given part as its trigger and returns whether it succeeded. The
  // action is passed by address and stays with the test, which can change its target and run it
  // again.
  bool Run(CAction& action, CLayerPart* trigger)
  {
    return CAction::RunNamed(&action, m_layer.get(), trigger, nullptr, trigger, "test");
  }
};

TEST_F(AIControlActionsTest, AIDoneToTheTriggerPartAdvancesItsPlayerAI)
{
  CLayerPart* member = m_layer->AddPart("Member", 100.0f, 100.0f);
  auto* player = new CPlayerAI;
  player->ResetProperties();
  member->AddAI(player);
  auto* waiting = new CMessageSpyAI;
  auto* next = new CMessageSpyAI;
  player->QueueOrder(waiting, false);
  player->QueueOrder(next, false);
  // One tick runs the part's AIs before the message is sent, so the first order has had its turn
  // when "AI Done" asks it to give way to the next.
  member->Update(1.0f / 30.0f);

  CSendAIDoneMessage done;
  EXPECT_TRUE(Run(done, member)) << "the default target is the trigger part";
  EXPECT_EQ(player->GetCurrentOrder(), next);
  EXPECT_EQ(next->calls, (TCalls{"Begin"}));
}

TEST_F(AIControlActionsTest, AIDoneFailsWhenNoAIOfThePartTakesItOrNoPartIsNamed)
{
  CLayerPart* crate = m_layer->AddPart("Crate", 100.0f, 100.0f);
  CSendAIDoneMessage done;
  EXPECT_FALSE(Run(done, crate));
  // A spy built with this text takes the message of that name, which is all that turns the failure
  // above into success.
  crate->AddAI(new CMessageSpyAI("AI Done"));
  EXPECT_TRUE(Run(done, crate));
  // The trigger part still has an AI that would take the message, so this failure comes from the
  // unknown name alone.
  done.SetTarget("Nobody");
  EXPECT_FALSE(Run(done, crate));
}

TEST_F(AIControlActionsTest, PauseAndResumeSucceedWhetherOrNotAnAIListens)
{
  CLayerPart* actor = m_layer->AddPart("Actor", 100.0f, 100.0f);
  CLayerPart* statue = m_layer->AddPart("Statue", 200.0f, 100.0f);
  auto* spy = new CPauseSpyAI;
  actor->AddAI(spy);
  CPauseActorAction pause;
  CUnpauseActorAction resume;
  EXPECT_TRUE(Run(pause, actor));
  EXPECT_TRUE(Run(resume, actor));
  EXPECT_EQ(spy->pauses, (std::vector<bool>{true, false}));
  // Unlike "AI Done", pausing needs only a target part that exists; nobody has to take the
  // message.
  EXPECT_TRUE(Run(pause, statue)) << "no AI at all";
  pause.SetTarget("Nobody");
  EXPECT_FALSE(Run(pause, statue));
}

TEST_F(AIControlActionsTest, PauseActionsAreTheGamesTargetedActions)
{
  CPauseActorAction pause;
  // This default is why the runs above reach the trigger part without a call to SetTarget.
  EXPECT_STREQ(pause.GetTargetText(), "$Trigger");
  EXPECT_TRUE(pause.IsKindOf(CClassRegistry::Get().FindClass("COrvaneTargetedAction")));
  EXPECT_TRUE(pause.IsKindOf(CClassRegistry::Get().FindClass("COrvaneAction")));
}

TEST_F(AIControlActionsTest, AssigningATaskNeedsATargetAndAnAI)
{
  CLayerPart* guard = m_layer->AddPart("Guard", 100.0f, 100.0f);
  CAssignTemporaryTaskAction assign;
  const char* target = assign.GetTargetText();
  EXPECT_TRUE(target == nullptr || *target == '\0') << "the target must be named";
  assign.SetTarget("Guard");
  EXPECT_FALSE(Run(assign, guard)) << "no AI to run";
  auto* task = new CMessageSpyAI;
  assign.SetTemporaryTaskAI(task);
  // The guard is still passed as the trigger, so the failure shows that an empty target does not
  // fall back to it.
  assign.SetTarget("");
  EXPECT_FALSE(Run(assign, guard)) << "no target";
  assign.SetTarget("Guard");
  EXPECT_TRUE(Run(assign, guard));
  // The guard had no AI before, so the wrapper that runs the task is found at index 0.
  auto* temporary = dynamic_cast<CTemporaryTaskAI*>(guard->GetAI(0));
  ASSERT_NE(temporary, nullptr);
  // The action keeps its own task and hands out a copy, so running it again does not share one AI
  // between parts.
  EXPECT_NE(temporary->GetTemporaryAI(), task) << "a copy";
  EXPECT_NE(dynamic_cast<CMessageSpyAI*>(temporary->GetTemporaryAI()), nullptr);
}

TEST_F(AIControlActionsTest, AssigningAnOverrideTakesThePartsAIsAside)
{
  CLayerPart* guard = m_layer->AddPart("Guard", 100.0f, 100.0f);
  guard->AddAI(new CMessageSpyAI);
  guard->AddAI(new CMessageSpyAI);
  CAssignOverrideTemporaryTaskAction assign;
  assign.SetTarget("Guard");
  assign.SetTemporaryTaskAI(new CMessageSpyAI);
  EXPECT_TRUE(Run(assign, guard));
  // The two AIs added above no longer count as the part's own: the override is the only one left
  // and holds both.
  ASSERT_EQ(guard->GetAICount(), 1u);
  auto* override = dynamic_cast<COverrideTemporaryTaskAI*>(guard->GetAI(0));
  ASSERT_NE(override, nullptr);
  EXPECT_EQ(override->GetKeptCount(), 2u);
}

TEST_F(AIControlActionsTest, TheAssignActionsKeepTheirTaskThroughTextAndBinary)
{
  CAssignTemporaryTaskAction assign;
  assign.SetTarget("Guard");
  assign.SetTemporaryTaskAI(new CMessageSpyAI);
  // First the text form, then the binary one, each read into a fresh action so that nothing left
  // from the first round can hide a loss in the second.
  for (const bool binary : {false, true}) {
    const std::string saved = Kit::SavedForm(&assign, binary);
    CAssignTemporaryTaskAction loaded;
    ASSERT_TRUE(Kit::ReloadsTheSame(&loaded, saved, binary));
  }
}

} // namespace
