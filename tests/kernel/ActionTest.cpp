/*
 * Runs actions through the static entry points of CAction and checks the trace name each gives,
 * the refusal of a nested run, the null action, and the path from an animation trigger to its
 * action. CRecordingAction is the probe: its Execute stores the arguments it receives, so a test
 * starts a run and then reads the fields back. The last test looks at the class info alone and
 * runs nothing.
 */
#include "kernel/Action.h"
#include "core/ClassInfo.h"
#include "core/PropertyBuilder.h"
#include "graphics/RotationSequence.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An action that records how it was executed; it can run itself again from
// inside its own execution, as content that builds a cycle does.
class CRecordingAction : public CAction
{
  DECLARE_PERSISTENT(CRecordingAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator) override
  {
    traces.push_back(GetTraceName());
    lastLayer = layer;
    lastTriggerPart = triggerPart;
    lastInstigator = instigator;
    // The nested call goes through the same entry point and so meets the same guard. Were it let
    // in, the flag would still be set and the recursion would have no end.
    if (reenter) {
      innerResult = RunForObject(this, layer, triggerPart, nullptr, instigator, nullptr);
    }
    return true;
  }
  std::vector<std::string> traces;
  CLayer* lastLayer = nullptr;
  CLayerPart* lastTriggerPart = nullptr;
  CLayerPart* lastInstigator = nullptr;
  bool reenter = false;
  // Starts as true so that a false can come just from a refused nested run.
  bool innerResult = true;
};
IMPLEMENT_PERSISTENT(CRecordingAction, 1.0f, CAction)
void CRecordingAction::DeclareProperties(CPropertyBuilder<CRecordingAction>&) {}

namespace
{

TEST(Action, RunsNameTheActionInTheirTrace)
{
  CRecordingAction action;
  // The index counts from zero and the trace from one: 2 gives "Action #3".
  EXPECT_TRUE(CAction::RunIndexed(&action, nullptr, nullptr, nullptr, nullptr, nullptr, 2));
  EXPECT_TRUE(CAction::RunForObject(&action, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(CAction::Run(&action, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  // The two runs without an index differ by one capital letter, and the comparison is exact.
  EXPECT_EQ(action.traces, (std::vector<std::string>{"Action #3", "Unknown action", "Unknown Action"}));
}

TEST(Action, TheGuardRefusesAnActionThatIsAlreadyRunning)
{
  CRecordingAction action;
  action.reenter = true;
  EXPECT_TRUE(CAction::RunForObject(&action, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(action.innerResult);
  EXPECT_EQ(action.traces.size(), 1u);
  action.reenter = false;
  EXPECT_TRUE(CAction::RunForObject(&action, nullptr, nullptr, nullptr, nullptr, nullptr)) << "the next run works";
}

TEST(Action, NoActionDoesNothing)
{
  EXPECT_FALSE(CAction::RunForObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST(Action, AnimationTriggersRunTheActionForTheEntityOnItsLayer)
{
  CRotationSequence sequence;
  sequence.ResetProperties();
  const auto* descriptor =
      dynamic_cast<CObjectArrayProperty*>(CRotationSequence::GetStaticClassInfo()->FindProperty("Trigger"));
  ASSERT_NE(descriptor, nullptr);
  const_cast<CObjectArrayProperty*>(descriptor)->Resize(PropertyTarget(&sequence), 1);
  auto* action = new CRecordingAction();
  sequence.GetTriggers()[0].m_action.Reset(action);

  CLayerPart entity;
  auto* layer = reinterpret_cast<CLayer*>(&sequence); // any address: the layer is only passed on
  entity.SetLayer(layer);
  // The step starts below zero, and the one trigger, left at its default values, fires within it.
  sequence.FireTriggersForward(-1.0f, 0.0f, &entity);
  EXPECT_EQ(action->traces, (std::vector<std::string>{"Action #1"}));
  EXPECT_EQ(action->lastLayer, layer);
  EXPECT_EQ(action->lastTriggerPart, &entity);
  EXPECT_EQ(action->lastInstigator, &entity);
}

TEST(Action, TheTriggerPropertyTakesOnlyActions)
{
  const auto* trigger = CAnimationTrigger::GetStaticClassInfo()->FindProperty("Action");
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(static_cast<const CObjectProperty*>(trigger)->GetBaseClass(), CAction::GetStaticClassInfo());
}

} // namespace
