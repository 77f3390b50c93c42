// The designer's transitions of the faction AI: which state changes and
// target events each one matches, how often each trigger fires, and that a
// transition without an action is used up all the same.
#include "kit/ai/VraskFighterTest.h"

#include "ai/faction/VraskTransitionHolder.h"
#include "kit/ai/RecordingTestAction.h"

#include <gtest/gtest.h>

namespace
{
using V = CVraskAI;
using TTransition = CVraskTransition;
using namespace VraskFighters;

struct SMatchCase {
  const char* name;
  int from, to;           // the transition's
  int firedFrom, firedTo; // the change or event
  bool matches;
};

class VraskTransitionMatchTest : public CVraskFighterTest, public ::testing::WithParamInterface<SMatchCase>
{
protected:
  void TearDown() override
  {
    CRecordingTestAction::ClearRuns();
    CVraskFighterTest::TearDown();
  }
};

TEST_P(VraskTransitionMatchTest, ATransitionFiresOnlyForItsStatesOrEvents)
{
  const SMatchCase& c = GetParam();
  CRecordingTestAction::ClearRuns();
  CVraskTransitionHolder holder;
  holder.ResetProperties();
  holder.Add(TTransition::TriggerEveryTime, c.from, c.to, new CRecordingTestAction("fired"));
  holder.Fire(m_owner, c.firedFrom, c.firedTo, nullptr, m_ai);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), c.matches ? 1u : 0u);
  // "Every Time" is never used up.
  EXPECT_FALSE(holder.Get(0).IsDone());
}

INSTANTIATE_TEST_SUITE_P(
    Matches, VraskTransitionMatchTest,
    ::testing::Values(
        SMatchCase{"Exact", V::StatePatrol, V::StateAlert, V::StatePatrol, V::StateAlert, true},
        SMatchCase{"OtherFrom", V::StatePatrol, V::StateAlert, V::StatePursue, V::StateAlert, false},
        SMatchCase{"OtherTo", V::StatePatrol, V::StateAlert, V::StatePatrol, V::StateAttack, false},
        SMatchCase{"AnyFrom", V::StateAny, V::StateAlert, V::StateRecharge, V::StateAlert, true},
        SMatchCase{"AnyToAState", V::StatePatrol, V::StateAny, V::StatePatrol, V::StateDead, true},
        SMatchCase{"AnyToIsNoEvent", V::StatePatrol, V::StateAny, V::StatePatrol, V::EventTargetAcquired, false},
        SMatchCase{"AnyAnyIsNoEvent", V::StateAny, V::StateAny, V::StateAlert, V::EventTargetLost, false},
        SMatchCase{"EventFromAny", V::StateAny, V::EventTargetLost, V::StateInvestigate, V::EventTargetLost, true},
        SMatchCase{"EventFromItsState", V::StatePatrol, V::EventTargetAcquired, V::StatePatrol, V::EventTargetAcquired,
                   true},
        SMatchCase{"EventFromAnotherState", V::StatePatrol, V::EventTargetLost, V::StateAlert, V::EventTargetLost,
                   false},
        SMatchCase{"OtherEvent", V::StateAny, V::EventTargetAcquired, V::StatePatrol, V::EventTargetLost, false}),
    [](const ::testing::TestParamInfo<SMatchCase>& info) { return info.param.name; });

class VraskTransitionTriggerTest : public CVraskFighterTest
{
protected:
  void TearDown() override
  {
    CRecordingTestAction::ClearRuns();
    CVraskFighterTest::TearDown();
  }
};

// Fired three times, with the target changing before the third: how often
// each trigger runs its action, and whether it is used up at the end.
TEST_F(VraskTransitionTriggerTest, EachTriggerFiresAsOftenAsItSays)
{
  struct SCase {
    TTransition::ETrigger trigger;
    bool withAction;
    std::size_t runs;
    bool doneAtTheEnd;
  };
  const SCase cases[] = {
      {TTransition::TriggerEveryTime, true, 3, false},
      {TTransition::TriggerFirstTime, true, 1, true},
      {TTransition::TriggerOncePerNewTarget, true, 2, true},
      // Without an action a transition is used up all the same.
      {TTransition::TriggerFirstTime, false, 0, true},
      {TTransition::TriggerOncePerNewTarget, false, 0, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(TTransition::GetTriggerList()->GetName(c.trigger)) +
                 (c.withAction ? "" : " without action"));
    CRecordingTestAction::ClearRuns();
    CVraskTransitionHolder holder;
    holder.ResetProperties();
    holder.Add(c.trigger, V::StateAny, V::StateAny, c.withAction ? new CRecordingTestAction("fired") : nullptr);
    holder.Fire(m_owner, V::StatePatrol, V::StateAlert, nullptr, m_ai);
    EXPECT_EQ(holder.Get(0).IsDone(), c.trigger != TTransition::TriggerEveryTime);
    holder.Fire(m_owner, V::StateAlert, V::StatePatrol, nullptr, m_ai);
    holder.RearmPerTarget();
    holder.Fire(m_owner, V::StatePatrol, V::StateAlert, nullptr, m_ai);
    EXPECT_EQ(CRecordingTestAction::RunLabels().size(), c.runs);
    EXPECT_EQ(holder.Get(0).IsDone(), c.doneAtTheEnd);
  }
}
} // namespace
