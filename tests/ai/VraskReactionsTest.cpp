// The faction AI's own reactions to hits: who is retargeted, when the damage
// action runs, when a hit sends the AI to Retreat instead, and the blindness
// after hitting another part than the target.
#include "kit/ai/VraskFighterTest.h"

#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/HitTargetMessage.h"
#include "kit/ai/RecordingTestAction.h"

#include <gtest/gtest.h>

namespace
{
using V = CVraskAI;
using namespace VraskFighters;

class VraskReactionsTest : public CVraskFighterTest
{
protected:
  void TearDown() override
  {
    CRecordingTestAction::ClearRuns();
    CVraskFighterTest::TearDown();
  }
};

enum class ESource { Foe, Ally, DeadFoe, Owner };

struct SHitCase {
  const char* name;
  int state;
  ESource source;
  bool targetIfHit;
  float damageTaken; // of 1000 hit points
  bool runsAction;
  bool retargets;
  int requested; // -1: none
};

class VraskHitTest : public VraskReactionsTest, public ::testing::WithParamInterface<SHitCase>
{
};

TEST_P(VraskHitTest, AHitRetargetsRunsTheActionAndMayRetreat)
{
  const SHitCase& c = GetParam();
  m_ai->SetCurrentState(c.state);
  m_ai->SetTargetIfHit(c.targetIfHit);
  m_ai->SetDamageAction(new CRecordingTestAction("Damaged"));
  m_owner->SetCurrentDamage(c.damageTaken);
  CLayerPart* source = m_owner;
  if (c.source != ESource::Owner) {
    CEntityMovable* part = AddFighter("Source", 300.0f, 250.0f, c.source == ESource::Ally ? kEnemy : kFriend);
    if (c.source == ESource::DeadFoe) {
      ASSERT_TRUE(part->SetSequence("Dead"));
    }
    source = part;
  }
  CDamagedMessage hit(1.0f, 0, source, source);
  m_ai->HandleMessage(m_owner, hit);
  EXPECT_EQ(!CRecordingTestAction::RunLabels().empty(), c.runsAction);
  EXPECT_EQ(m_owner->GetCurrentTarget(), c.retargets ? source : nullptr);
  EXPECT_EQ(m_ai->IsStateChangePending(), c.requested >= 0);
  if (c.requested >= 0) {
    EXPECT_EQ(m_ai->GetRequestedState(), c.requested);
  }
}

// Health 20 % (800 of 1000 taken) is at the default threshold.
INSTANTIATE_TEST_SUITE_P(
    Hits, VraskHitTest,
    ::testing::Values(
        SHitCase{"FoeInvestigated", V::EventTargetAcquired, ESource::Foe, true, 0.0f, true, true, V::StateInvestigate},
        // A hit at low health still retargets, but Retreat replaces the request.
        SHitCase{"FoeAtLowHealthRetreats", V::EventTargetAcquired, ESource::Foe, true, 800.0f, true, true,
                 V::StateRetreat},
        // Already retreating: no second Retreat; the foe is still investigated.
        SHitCase{"FoeInRetreat", V::StateRetreat, ESource::Foe, true, 800.0f, true, true, V::StateInvestigate},
        SHitCase{"FoeWithoutTargetIfHit", V::EventTargetAcquired, ESource::Foe, false, 0.0f, true, false, -1},
        SHitCase{"FoeInAttack", V::StateAttack, ESource::Foe, true, 0.0f, true, false, -1},
        SHitCase{"DeadFoe", V::EventTargetAcquired, ESource::DeadFoe, true, 0.0f, false, false, -1},
        SHitCase{"DeadFoeAtLowHealth", V::EventTargetAcquired, ESource::DeadFoe, true, 800.0f, false, false,
                 V::StateRetreat},
        SHitCase{"Self", V::EventTargetAcquired, ESource::Owner, true, 0.0f, false, false, -1},
        SHitCase{"AllyAtLowHealth", V::EventTargetAcquired, ESource::Ally, true, 800.0f, false, false,
                 V::StateRetreat}),
    [](const ::testing::TestParamInfo<SHitCase>& info) { return info.param.name; });

// A hit by something that is not a character (a mine, a falling crate)
// carries no attacker: the point to look at is the source's centre.
TEST_F(VraskReactionsTest, AHitWithoutAnAttackerTakesTheTargetingPointFromTheSource)
{
  CEntityMovable* mine = AddFighter("Mine", 320.0f, 260.0f, kFriend);
  CDamagedMessage hit(1.0f, 0, mine, nullptr);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, hit));
  EXPECT_EQ(m_owner->GetCurrentTarget(), mine);
  EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->x, 320.0f);
  EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->y, 260.0f);
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateInvestigate);
}

// Blindness needs a target that was not the part hit; it lasts 2.5 seconds
// of updates.
TEST_F(VraskReactionsTest, OnlyHittingAnotherPartThanTheTargetBlinds)
{
  CEntityMovable* target = AddFighter("Target", 260.0f, 200.0f, kFriend);
  CEntityMovable* bystander = AddFighter("Bystander", 260.0f, 260.0f, kFriend);
  struct SCase {
    const char* name;
    CLayerPart* target;
    CLayerPart* hit;
    float blind;
  };
  for (const SCase& c : {SCase{"no target", nullptr, bystander, 0.0f}, SCase{"the target", target, target, 0.0f},
                         SCase{"a bystander", target, bystander, 2.5f}}) {
    SCOPED_TRACE(c.name);
    m_owner->SetCurrentTarget(c.target);
    CHitTargetMessage message(c.hit);
    EXPECT_TRUE(m_ai->HandleMessage(m_owner, message));
    EXPECT_FLOAT_EQ(m_ai->GetBlindTime(), c.blind);
    m_ai->Update(m_owner, 2.4f);
    EXPECT_EQ(m_ai->CanSeeTarget(m_owner, target), false);
    m_ai->Update(m_owner, 0.1f);
    EXPECT_FLOAT_EQ(m_ai->GetBlindTime(), 0.0f);
  }
}
} // namespace
