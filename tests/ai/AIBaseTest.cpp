/*
 * Checks how the base AI classes behave: registration, update and message passes, lookup,
 * triggers, listeners and running an action. Many tests add AIs to a part of the layer that
 * CKitWorld provides, drive the part through Update or HandleMessage, and then read what a
 * CMessageSpyAI recorded. The helper AIs at the top bring about the awkward moments, such as an AI
 * being added in the middle of a pass. AIs given to a part are created with new and left to it,
 * while several used alone live on the stack.
 */
#include "kit/ai/KitWorld.h"

#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "core/PropertyBuilder.h"
#include "kernel/AIBase.h"
#include "kernel/Broadcaster.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An AI that runs the action held in its "Action" property.
class CActionRunningTestAI : public CLayerPartAI
{
  // The class needs class info of its own, since the query test uses it as a type that the spy is
  // not.
  DECLARE_PERSISTENT(CActionRunningTestAI)
public:
  // Opens RunOwnAction to the tests; the result is false while no action is set.
  bool RunIt(CLayerPart* owner) { return RunOwnAction(owner, m_action); }
  TObjectPtr<CAction> m_action;
};
IMPLEMENT_PERSISTENT(CActionRunningTestAI, 1.0f, CLayerPartAI)
void CActionRunningTestAI::DeclareProperties(CPropertyBuilder<CActionRunningTestAI>& p)
{
  p.Object("Action", &CActionRunningTestAI::m_action, CAction::GetStaticClassInfo());
}

namespace
{

using Kit::CKitWorld;

// A combinator's way of holding an AI: the message goes on to the child.
class CWrapperAI : public CLayerPartAI
{
public:
  // The wrapper takes ownership, so the child must come from new and must not be added to a part
  // as well.
  explicit CWrapperAI(CAIBase* child) : m_child(child) {}
  // The child is private to the wrapper, so a deep FindAI can reach it only through this forward,
  // and the child's own answer goes back unchanged.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override { return m_child->HandleMessage(owner, message); }

private:
  std::unique_ptr<CAIBase> m_child;
};

// Adds a spy AI to its owner in its first Update.
class CAddingAI : public CLayerPartAI
{
public:
  void Update(CLayerPart* owner, float) override
  {
    // Adding just once means the second pass brings no new AI, so the test sees what that pass
    // does with the first one.
    if (added == nullptr) {
      added = new CMessageSpyAI();
      owner->AddAI(added);
    }
  }
  // Not owned here: the spy belongs to the part it was added to.
  CMessageSpyAI* added = nullptr;
};

// Adds a spy AI to its owner when it first hears a message, as an ending
// task puts back the AIs it stood in for.
class CAddingOnMessageAI : public CLayerPartAI
{
public:
  bool HandleMessage(CLayerPart* owner, CAIMessage&) override
  {
    if (added == nullptr) {
      added = new CMessageSpyAI();
      owner->AddAI(added);
    }
    // The answer is true for every message, and the test expects that answer back from the part.
    return true;
  }
  CMessageSpyAI* added = nullptr;
};

// Writes the notices it hears into a log shared with other listeners.
class COrderedListener : public CLayerPartAI
{
public:
  // The log is held by reference, so it must outlive the listener; the test declares it first for
  // that.
  COrderedListener(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void Notify(CPersistentObject*, const char* text) override { m_log.push_back(m_name + " " + text); }

private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

struct SRegistrationCase {
  const char* name;
  float signature;
  const char* base;
};

// The same five property names are expected of all three classes, so the two derived ones must
// show the base's properties and add none.
TEST(AIBaseRegistration, TheThreeBaseClassesRegisterAbstractWithTheirSignatures)
{
  const SRegistrationCase cases[] = {
      {"CAIBase", 237.0f, nullptr},
      {"CLayerPartAI", 12089.0f, "CAIBase"},
      {"CFlyweightLayerPartAI", 616541.0f, "CLayerPartAI"},
  };
  // Names after their group ("Debug/Broadcaster").
  const std::vector<std::string> properties = {"SubAI", "Marked For Deletion", "Broadcaster", "AI Instigator",
                                               "AI Trigger"};
  for (const SRegistrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    CClassInfo* info = CClassRegistry::Get().FindClass(c.name);
    // The lines below use the pointer, so a missing class has to end the test here.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsAbstract());
    EXPECT_FLOAT_EQ(info->GetVersion(), c.signature);
    if (c.base == nullptr) {
      EXPECT_EQ(info->GetBase(), nullptr);
    } else {
      ASSERT_NE(info->GetBase(), nullptr);
      EXPECT_STREQ(info->GetBase()->GetClassName(), c.base);
    }
    std::vector<std::string> names;
    // Names are gathered in index order, so the comparison checks the order of the properties as
    // well as their names.
    for (std::uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
      names.emplace_back(info->GetProperty(i)->GetName());
    }
    EXPECT_EQ(names, properties);
  }
}

class AIBaseTest : public CKitWorld
{
};

TEST_F(AIBaseTest, AnAIAddedDuringTheMainPassBeginsAtOnceButWaitsForTheNextPassToUpdate)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 50.0f, 50.0f);
  auto* adder = new CAddingAI();
  part->AddAI(adder);
  // The spy joins while this pass is running: it gets Begin straight away, but its first Update
  // comes with the next pass.
  part->Update(0.1f);
  ASSERT_NE(adder->added, nullptr);
  EXPECT_EQ(adder->added->calls, std::vector<std::string>{"Begin"});
  part->Update(0.1f);
  EXPECT_EQ(adder->added->calls, (std::vector<std::string>{"Begin", "Update"}));
}

TEST_F(AIBaseTest, AnAIAddedWhileAMessageIsOfferedDoesNotTakeThatMessage)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 50.0f, 50.0f);
  auto* adder = new CAddingOnMessageAI();
  part->AddAI(adder);
  CAIMessage done("AI Done");
  EXPECT_TRUE(part->HandleMessage(done));
  ASSERT_NE(adder->added, nullptr);
  // The spy joined while "AI Done" was being offered, so it must not hear it; the next message
  // shows that it does listen from then on.
  EXPECT_TRUE(adder->added->messages.empty());
  CAIMessage next("AI Being Deactivated");
  part->HandleMessage(next);
  EXPECT_EQ(adder->added->messages, std::vector<std::string>{"AI Being Deactivated"});
}

TEST_F(AIBaseTest, AnAIThatFinishesInItsUpdateIsDeletedAtTheEndOfThatPass)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 50.0f, 50.0f);
  auto* finishing = new CMessageSpyAI();
  finishing->finishOnUpdate = true;
  part->AddAI(finishing);
  auto* other = new CMessageSpyAI();
  part->AddAI(other);
  // The listener lives on the stack and outlasts the AI it listens to, so it can still be read
  // after the deletion.
  CMessageSpyAI listener;
  finishing->AddListener(&listener);
  part->Update(0.1f);
  // One Update is enough for the finished AI to be deleted, and its listener hears "Delete" from
  // it.
  EXPECT_EQ(listener.calls, std::vector<std::string>{"Notify Delete"});
  ASSERT_EQ(part->GetAICount(), 1u);
  EXPECT_EQ(part->GetAI(0), other);
  part->Update(0.1f);
  // A second pass sends no further notice, as the deleted AI is no longer in the part's list.
  EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(AIBaseTest, FindAIAsksEachAIInTurnSoANestedMatchComesBeforeALaterDirectOne)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 50.0f, 50.0f);
  auto* nested = new CMessageSpyAI();
  part->AddAI(new CWrapperAI(nested));
  auto* direct = new CMessageSpyAI();
  part->AddAI(direct);
  // With true the search goes into the wrapper, which was added first, so the nested spy wins;
  // with false only the part's own AIs count and the direct one is found.
  EXPECT_EQ(part->FindAI(CMessageSpyAI::GetStaticClassInfo(), true), nested);
  EXPECT_EQ(part->FindAI(CMessageSpyAI::GetStaticClassInfo(), false), direct);
}

TEST_F(AIBaseTest, AnAIMarkedForDeletionIsNotFound)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 50.0f, 50.0f);
  auto* first = new CMessageSpyAI();
  auto* second = new CMessageSpyAI();
  part->AddAI(first);
  part->AddAI(second);
  // No Update runs in this test: the mark alone hides the AI from the search, before any pass
  // deletes it.
  first->MarkForDeletion();
  EXPECT_EQ(part->FindAI(CMessageSpyAI::GetStaticClassInfo(), true), second);
  second->MarkForDeletion();
  EXPECT_EQ(part->FindAI(CMessageSpyAI::GetStaticClassInfo(), true), nullptr);
}

TEST_F(AIBaseTest, QueryAITypeIsAnsweredOnlyByAnAIOfTheAskedClass)
{
  CMessageSpyAI spy;
  CQueryAITypeMessage forSpy(CMessageSpyAI::GetStaticClassInfo());
  // The spy answers with itself and needs no owner for it, so null is passed.
  EXPECT_TRUE(spy.HandleMessage(nullptr, forSpy));
  EXPECT_EQ(forSpy.GetAnswer(), &spy);
  EXPECT_TRUE(forSpy.IsHandled());
  CQueryAITypeMessage forOther(CActionRunningTestAI::GetStaticClassInfo());
  EXPECT_FALSE(spy.HandleMessage(nullptr, forOther));
  EXPECT_EQ(forOther.GetAnswer(), nullptr);
  EXPECT_FALSE(forOther.IsHandled());
}

TEST_F(AIBaseTest, TheTriggerPartIsListenedToAndForgottenWhenItLeavesOrGoes)
{
  CFreeRangePoly* trigger = m_layer->AddPart("Trigger", 50.0f, 50.0f);
  CFreeRangePoly* other = m_layer->AddPart("Other", 80.0f, 50.0f);
  CMessageSpyAI ai;
  ai.SetTrigger(trigger);
  ASSERT_NE(trigger->GetBroadcaster(), nullptr);
  EXPECT_TRUE(trigger->GetBroadcaster()->HasListener(&ai));

  // The sender counts, not just the text: a notice from a part other than the trigger must leave
  // the trigger as it is.
  ai.Notify(other, "Leaving Scope");
  EXPECT_EQ(ai.GetTrigger(), trigger) << "a notice from another part is ignored";
  // The notice is recognised in lower case too, so the text is compared without regard to case.
  ai.Notify(trigger, "leaving scope");
  EXPECT_EQ(ai.GetTrigger(), nullptr);
  EXPECT_EQ(trigger->GetBroadcaster(), nullptr) << "the AI left the list, which was then empty";

  ai.SetTrigger(other);
  // Here the test sends no notice itself; deleting the part must be enough to clear the trigger,
  // or the AI would keep a dangling pointer.
  m_layer->RemoveAndDeletePart(other);
  EXPECT_EQ(ai.GetTrigger(), nullptr);
}

TEST_F(AIBaseTest, ACopiedAIListensToTheSameTrigger)
{
  CFreeRangePoly* trigger = m_layer->AddPart("Trigger", 50.0f, 50.0f);
  CMessageSpyAI ai;
  ai.SetTrigger(trigger);
  std::unique_ptr<CPersistentObject> copy(ai.Clone());
  auto* copied = dynamic_cast<CAIBase*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetTrigger(), trigger);
  // Copying the trigger pointer alone would not do: without its own place in the list, the copy
  // would miss the trigger's leaving.
  EXPECT_TRUE(trigger->GetBroadcaster()->HasListener(copied));
  copy.reset();
  // The first AI is still listening, so the broadcaster still exists at this point.
  EXPECT_FALSE(trigger->GetBroadcaster()->HasListener(copied)) << "a destroyed AI leaves the list";
}

TEST_F(AIBaseTest, ATriggerReadFromAFileIsListenedTo)
{
  std::unique_ptr<CFreeRangePoly> part(CKitLayer::MakePart("Console", 50.0f, 50.0f));
  auto* ai = new CMessageSpyAI();
  part->AddAI(ai);
  // The trigger is the part that holds the AI, so the saved reference points back into the saved
  // object itself.
  ai->SetTrigger(part.get());
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    std::unique_ptr<CFreeRangePoly> read(new CFreeRangePoly());
    if (binary) {
      ASSERT_TRUE(ObjectFromBinary(read.get(), ObjectToBinary(part.get(), true), true));
    } else {
      ObjectFromText(read.get(), ObjectToText(part.get(), true), true);
    }
    ASSERT_EQ(read->GetAICount(), 1u);
    CAIBase* readAI = read->GetAI(0);
    ASSERT_NE(readAI, nullptr);
    // The reference must lead to the newly read part, not to the one that was saved.
    EXPECT_EQ(readAI->GetTrigger(), read.get());
    ASSERT_NE(read->GetBroadcaster(), nullptr);
    EXPECT_TRUE(read->GetBroadcaster()->HasListener(readAI));
  }
}

TEST_F(AIBaseTest, ADestroyedAITellsItsListenersNewestFirst)
{
  std::vector<std::string> log;
  COrderedListener older(log, "older");
  COrderedListener newer(log, "newer");
  auto* ai = new CMessageSpyAI();
  ai->AddListener(&older);
  ai->AddListener(&newer);
  // This AI was never given to a part, so the test deletes it itself.
  delete ai;
  EXPECT_EQ(log, (std::vector<std::string>{"newer Delete", "older Delete"}));
}

TEST_F(AIBaseTest, TheLastListenerLeavingDeletesTheBroadcaster)
{
  CMessageSpyAI ai;
  CMessageSpyAI listener;
  ai.AddListener(&listener);
  ASSERT_NE(ai.GetBroadcaster(), nullptr);
  ai.RemoveListener(&listener);
  EXPECT_EQ(ai.GetBroadcaster(), nullptr);
  // By now the broadcaster is gone, and removing the same listener again must still be harmless.
  ai.RemoveListener(&listener);
}

TEST_F(AIBaseTest, AnActionRunFromAnAIGetsItsTriggerAndInstigatorOrTheOwner)
{
  CFreeRangePoly* owner = m_layer->AddPart("Owner", 50.0f, 50.0f);
  CFreeRangePoly* trigger = m_layer->AddPart("Trigger", 80.0f, 50.0f);
  auto* ai = new CActionRunningTestAI();
  owner->AddAI(ai);
  EXPECT_FALSE(ai->RunIt(owner)) << "no action";
  ai->m_action.Reset(new CRecordingTestAction("run"));
  EXPECT_TRUE(ai->RunIt(owner));
  ai->SetTrigger(trigger);
  EXPECT_TRUE(ai->RunIt(owner));
  const auto& runs = CRecordingTestAction::Runs();
  // Three calls but two runs: the first call had no action. The list is static, so the count also
  // needs it to be empty when the test starts.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].layer, m_layer.get());
  // Without a trigger the owner stands in as the trigger part.
  EXPECT_EQ(runs[0].triggerPart, owner);
  EXPECT_EQ(runs[0].triggerAI, ai);
  EXPECT_EQ(runs[0].instigator, owner);
  // Setting a trigger changes only the trigger part; the instigator was never set, so it is still
  // the owner.
  EXPECT_EQ(runs[1].triggerPart, trigger);
  EXPECT_EQ(runs[1].instigator, owner);
}

} // namespace
