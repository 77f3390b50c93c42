// The faction AI's investigation states: Investigate (tracking the lost
// target by difficulty, pulling an unreachable point in, giving up),
// DoSomething (hearing any noise but an ally's) and Investigate Dead Body
// (a target in sight takes over), with an owner that can see.

#include "ai/faction/VraskAI.h"

#include "ai/faction/VraskState.h"
#include "ai/faction/VraskStateInvestigate.h"
#include "ai/faction/VraskTransition.h"
#include "ai/faction/VraskTransitionHolder.h"
#include "ai/noise/NoiseManager.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityMovable.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/DoneInvestigatingMessage.h"
#include "kernel/messages/FailedTargetMessage.h"
#include "kernel/messages/InvestigateMessage.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/missions/KitFactionFixture.h"
#include "kit/scripting/KitSides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using V = CVraskAI;

// A category that is neither the enemy's own nor one it targets.
constexpr std::uint32_t kBystander = 0x8;

// An enemy character at (200, 200) facing east with a faction AI targeting
// category 0x1 (vision 300 pixels); every state's start and end action
// recorded; the target re-check held off unless a test asks for it. The
// game's noise manager is the one the enemies listen to.
class VraskInvestigationStatesTest : public TKitFactionFixture<CKitSaveDataGame, CEntityCharacter>
{
protected:
  void SetUp() override
  {
    TKitFactionFixture::SetUp();
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}, {"Dead", 1}}, Kit::kCentredBox, "1000"));
    m_owner = Kit::PlaceFighter(m_layer, new CEntityCharacter(), "Enemy", 200.0f, 200.0f, kEnemySide);
    MakeFactionAI(kPlayerSide);
    // Investigate's own walking is not under test.
    m_ai->GetStateObject(V::StateInvestigate)->SetSubAI(nullptr);
    BeginFactionAI();
    m_ai->SetRecheckCountdown(1000.0f);
  }

  void TearDown() override
  {
    m_game.saveData.GetNoiseManager().Clear();
    TKitFactionFixture::TearDown();
  }

  // Characters see with a line of sight; plain movables are their targets.
  CEntityMovable* AddFighter(const char* name, float x, float y, std::uint32_t categories)
  {
    return Kit::PlaceFighter(m_layer, new CEntityMovable(), name, x, y, categories);
  }

  // Switches to the state at the next update (which also runs its first
  // update).
  void Enter(int state, float seconds = 0.1f)
  {
    m_ai->RequestState(state, false);
    Step(seconds);
  }

  // The next update re-checks the target; within weapon reach no way is
  // asked for.
  void RecheckAtNextUpdate()
  {
    m_ai->SetPropertyFromText("Weapon Dist Sqrd", "100000", nullptr);
    m_ai->SetRecheckCountdown(0.0f);
  }

  void AddTransition(int from, int to, const char* label)
  {
    m_ai->GetTransitions()->Add(CVraskTransition::TriggerEveryTime, from, to, new CRecordingTestAction(label));
  }

  void MakeNoise(CLayerPart* source) { m_game.saveData.GetNoiseManager().AddNoise(source, 100.0f, 1.0f); }

  // The state requested for the next update, or -1 when none is pending.
  int Requested() const { return m_ai->IsStateChangePending() ? m_ai->GetRequestedState() : -1; }

  SFloatPair Point() const { return *m_owner->GetTargetingPoint(); }

  CVraskStateInvestigate* Investigate() const
  {
    return static_cast<CVraskStateInvestigate*>(m_ai->GetStateObject(V::StateInvestigate));
  }
};

TEST_F(VraskInvestigationStatesTest, InvestigateFollowsTheLostTargetForOneToThreeSecondsByDifficulty)
{
  for (int difficulty : {1, 2, 3}) {
    SCOPED_TRACE(difficulty);
    m_game.difficulty = difficulty;
    // Behind the enemy: lost from sight.
    CEntityMovable* foe = AddFighter("Foe", 140.0f, 200.0f + static_cast<float>(difficulty), kPlayerSide);
    m_owner->SetCurrentTarget(foe);
    Enter(V::StateInvestigate, 0.0f);
    ASSERT_EQ(m_ai->GetCurrentState(), V::StateInvestigate);
    EXPECT_FLOAT_EQ(Investigate()->GetTimeToTrackTarget(), static_cast<float>(difficulty));
    int followed = 0;
    for (int i = 1; i <= 8; ++i) {
      foe->SetPosition(140.0f, 200.0f + 10.0f * static_cast<float>(i));
      Step(0.5f);
      if (Point().y == 200.0f + 10.0f * static_cast<float>(i)) {
        EXPECT_EQ(followed, i - 1) << "followed again after it had stopped";
        ++followed;
      }
      // The lost target stays the target between updates.
      EXPECT_EQ(m_owner->GetCurrentTarget(), foe);
    }
    EXPECT_EQ(followed, 2 * difficulty);
    EXPECT_EQ(Requested(), -1);
    m_owner->SetCurrentTarget(nullptr);
    foe->SetPosition(-500.0f, -500.0f);
  }
}

TEST_F(VraskInvestigationStatesTest, InvestigateNeverFollowsAnAllyOrADeadTarget)
{
  struct SCase {
    std::uint32_t categories;
    const char* sequence;
  };
  const SCase cases[] = {{kEnemySide | kPlayerSide, "Idle"}, {kPlayerSide, "Dead"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.sequence);
    CEntityMovable* other = AddFighter("Other", 140.0f, 260.0f, c.categories);
    ASSERT_TRUE(other->SetSequence(c.sequence));
    m_owner->SetTargetingPoint({300.0f, 100.0f});
    m_owner->SetCurrentTarget(other);
    Enter(V::StateInvestigate);
    EXPECT_FLOAT_EQ(Point().x, 300.0f);
    EXPECT_FLOAT_EQ(Point().y, 100.0f);
    m_owner->SetCurrentTarget(nullptr);
    other->SetPosition(-500.0f, -500.0f);
  }
}

TEST_F(VraskInvestigationStatesTest, AnUnreachablePointIsPulledInThreeTimesThenTheSearchGivesUpUntilCalledAgain)
{
  CEntityMovable* foe = AddFighter("Foe", 140.0f, 260.0f, kPlayerSide);
  m_owner->SetCurrentTarget(foe);
  Enter(V::StateInvestigate, 0.0f);
  SFloatPair centre;
  m_owner->GetCenter(centre);
  m_owner->SetTargetingPoint({centre.x + 90.0f, centre.y + 45.0f});
  float scale = 1.0f;
  for (std::uint32_t failure = 1; failure <= 3; ++failure) {
    SCOPED_TRACE(failure);
    // Offered as the chasing AI offers it: to every AI of the owner.
    CFailedTargetMessage failed(nullptr);
    EXPECT_TRUE(m_owner->HandleMessage(failed));
    EXPECT_TRUE(failed.IsHandled());
    EXPECT_EQ(Investigate()->GetNumFailed(), failure);
    scale *= 2.0f / 3.0f;
    EXPECT_NEAR(Point().x - centre.x, 90.0f * scale, 1e-3f);
    EXPECT_NEAR(Point().y - centre.y, 45.0f * scale, 1e-3f);
    // After a failure the lost target is no longer followed.
    Step(0.1f);
    EXPECT_NEAR(Point().x - centre.x, 90.0f * scale, 1e-3f);
  }
  // The fourth is refused, so that the chasing AI gives up.
  CFailedTargetMessage fourth(nullptr);
  fourth.SetHandled(true);
  EXPECT_FALSE(m_owner->HandleMessage(fourth));
  EXPECT_FALSE(fourth.IsHandled());
  EXPECT_EQ(Investigate()->GetNumFailed(), 4u);
  EXPECT_NEAR(Point().x - centre.x, 90.0f * scale, 1e-3f);
  EXPECT_EQ(Requested(), -1);

  // A new call begins the search again: start action, count and tracking
  // time anew, and the point is the new one.
  m_game.difficulty = 3;
  CRecordingTestAction::ClearRuns();
  CInvestigateMessage call(SFloatPair{320.0f, 150.0f});
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, call));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Investigate start"}));
  EXPECT_EQ(Investigate()->GetNumFailed(), 0u);
  EXPECT_FLOAT_EQ(Investigate()->GetTimeToTrackTarget(), 3.0f);
  EXPECT_FLOAT_EQ(Point().x, 320.0f);
  EXPECT_TRUE(m_ai->HadTarget());
  CFailedTargetMessage again(nullptr);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, again));
  EXPECT_TRUE(again.IsHandled());
}

TEST_F(VraskInvestigationStatesTest, DoneInvestigatingDropsTheTargetAndGoesBackToPatrolWithoutRemembering)
{
  CEntityMovable* foe = AddFighter("Foe", 140.0f, 260.0f, kPlayerSide);
  AddTransition(V::StateInvestigate, V::EventTargetLost, "Investigate lost");
  m_owner->SetCurrentTarget(foe);
  Enter(V::StateInvestigate);
  CRecordingTestAction::ClearRuns();
  m_ai->SetSawDeadBody(true);
  m_ai->GetStateObject(V::StatePatrol)->SetLastState(V::StateAlert);
  CDoneInvestigatingMessage done;
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, done));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Investigate lost"}));
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_FALSE(m_ai->HadTarget());
  EXPECT_FALSE(m_ai->SawDeadBody());
  EXPECT_EQ(Requested(), V::StatePatrol);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetLastState(), V::StateAlert);
}

// What each searching state does with a target in sight or a noise: the
// state asked for, whether the switch remembers the state left, and where
// the enemy looks.
TEST_F(VraskInvestigationStatesTest, SearchingStatesReactToWhatTheySeeAndHear)
{
  enum EWhat { Sighted, HeardFoe, HeardBystander, HeardAlly };
  struct SCase {
    int state;
    EWhat what;
    int expected;
    bool remembered;
    bool targeted;
    bool atNoisePoint;
  };
  const SCase cases[] = {
      {V::StateInvestigate, Sighted, V::StateGotATarget, false, true, false},
      {V::StateInvestigate, HeardFoe, V::StateGotATarget, true, true, false},
      {V::StateInvestigate, HeardBystander, -1, false, false, false},
      {V::StateInvestigate, HeardAlly, -1, false, false, false},
      {V::StateInvestigateDeadBody, Sighted, V::StateGotATarget, true, true, false},
      {V::StateDoSomething, Sighted, V::StateGotATarget, true, true, false},
      {V::StateDoSomething, HeardFoe, V::StateGotATarget, true, false, true},
      // Sent somewhere, the enemy turns to any noise but an ally's.
      {V::StateDoSomething, HeardBystander, V::StateGotATarget, true, false, true},
      {V::StateDoSomething, HeardAlly, -1, false, false, false},
  };
  for (int state : {V::StateInvestigate, V::StateInvestigateDeadBody, V::StateDoSomething}) {
    AddTransition(state, V::EventTargetAcquired, "acquired");
  }
  for (const SCase& c : cases) {
    const std::string name = CVraskAI::GetStateList()->GetName(c.state);
    SCOPED_TRACE(name + " " + std::to_string(c.what));
    m_ai->GetStateObject(c.state)->SetSubAI(new CMessageSpyAI());
    m_ai->GetStateObject(V::StateGotATarget)->SetLastState(V::StatePatrol);
    m_owner->SetCurrentTarget(nullptr);
    m_owner->SetTargetingPoint({0.0f, 0.0f});
    m_ai->SetHadTarget(false);
    Enter(c.state, 0.0f);
    ASSERT_EQ(m_ai->GetCurrentState(), c.state);
    ASSERT_EQ(Requested(), -1);
    CRecordingTestAction::ClearRuns();

    const std::uint32_t categories = c.what == HeardAlly        ? kEnemySide
                                     : c.what == HeardBystander ? kBystander
                                                                : kPlayerSide;
    // In sight ahead, or heard from behind where it cannot be seen.
    CEntityMovable* other = c.what == Sighted ? AddFighter("Other", 260.0f, 200.0f, categories)
                                              : AddFighter("Other", 150.0f, 210.0f, categories);
    if (c.what == Sighted) {
      RecheckAtNextUpdate();
    } else {
      MakeNoise(other);
      // Heard where it was made, while its maker has moved on.
      other->SetPosition(150.0f, 230.0f);
    }
    Step();
    EXPECT_EQ(Requested(), c.expected);
    EXPECT_EQ(CRecordingTestAction::RunLabels(),
              c.targeted ? std::vector<std::string>{"acquired"} : std::vector<std::string>{});
    EXPECT_EQ(m_owner->GetCurrentTarget(), c.targeted ? other : nullptr);
    if (c.expected != -1) {
      EXPECT_TRUE(m_ai->HadTarget());
      SFloatPair centre;
      other->GetCenter(centre);
      EXPECT_FLOAT_EQ(Point().y, c.atNoisePoint ? 210.0f : centre.y);
      Step();
      EXPECT_EQ(m_ai->GetStateObject(V::StateGotATarget)->GetLastState(), c.remembered ? c.state : V::StatePatrol);
    }
    m_game.saveData.GetNoiseManager().Clear();
    m_owner->SetCurrentTarget(nullptr);
    m_ai->RequestState(V::EventTargetLost, false);
    Step();
    other->SetPosition(-500.0f, -500.0f);
    m_ai->SetRecheckCountdown(1000.0f);
  }
}

TEST_F(VraskInvestigationStatesTest, DoSomethingWithoutASubAIGoesBackAtOnceRemembering)
{
  ASSERT_EQ(m_ai->GetStateObject(V::StateDoSomething)->GetSubAI(), nullptr);
  m_ai->GetStateObject(V::StateDoSomething)->SetLastState(V::StateRecharge);
  Enter(V::StateDoSomething);
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateDoSomething);
  EXPECT_EQ(Requested(), V::StateRecharge);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateRecharge);
  EXPECT_EQ(m_ai->GetStateObject(V::StateRecharge)->GetLastState(), V::StateDoSomething);
}

TEST_F(VraskInvestigationStatesTest, DoSomethingInvestigatesAFoesHitAndGoesBackWhenThePlaceIsOutOfReach)
{
  auto* spy = new CMessageSpyAI();
  m_ai->GetStateObject(V::StateDoSomething)->SetSubAI(spy);
  m_ai->GetStateObject(V::StateDoSomething)->SetLastState(V::StateEndRecharge);
  Enter(V::StateDoSomething);
  EXPECT_EQ(Requested(), -1);
  EXPECT_EQ(spy->calls.back(), "Update");
  CVraskState* state = m_ai->GetStateObject(V::StateDoSomething);

  CEntityMovable* ally = AddFighter("Ally", 140.0f, 260.0f, kEnemySide);
  CDamagedMessage allyHit(1.0f, 0, ally, ally);
  EXPECT_FALSE(state->HandleMessage(m_owner, allyHit));
  EXPECT_EQ(Requested(), -1);
  CEntityMovable* foe = AddFighter("Foe", 140.0f, 300.0f, kPlayerSide);
  CDamagedMessage foeHit(1.0f, 0, foe, foe);
  EXPECT_TRUE(state->HandleMessage(m_owner, foeHit));
  EXPECT_EQ(Requested(), V::StateInvestigate);
  EXPECT_EQ(m_owner->GetCurrentTarget(), foe);
  EXPECT_FLOAT_EQ(Point().y, 300.0f);

  m_ai->SetSawDeadBody(true);
  CFailedTargetMessage failed(nullptr);
  EXPECT_TRUE(state->HandleMessage(m_owner, failed));
  EXPECT_EQ(Requested(), V::StateEndRecharge);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_FALSE(m_ai->HadTarget());
  EXPECT_FALSE(m_ai->SawDeadBody());
  Step();
  EXPECT_EQ(m_ai->GetStateObject(V::StateEndRecharge)->GetLastState(), V::StateDoSomething);
}

TEST_F(VraskInvestigationStatesTest, NoiseIsNotListenedToWhenInvestigateSoundsIsClear)
{
  m_ai->SetPropertyFromText("Investigate Sounds", "0", nullptr);
  ASSERT_FALSE(m_ai->InvestigatesSounds());
  for (int state : {V::StateInvestigate, V::StateDoSomething}) {
    SCOPED_TRACE(state);
    m_ai->GetStateObject(state)->SetSubAI(new CMessageSpyAI());
    Enter(state, 0.0f);
    CEntityMovable* foe = AddFighter("Foe", 150.0f, 210.0f, kPlayerSide);
    MakeNoise(foe);
    Step();
    EXPECT_EQ(Requested(), -1);
    m_game.saveData.GetNoiseManager().Clear();
    foe->SetPosition(-500.0f, -500.0f);
  }
}
// A sub-AI that counts its debug drawings.
class CDrawingSpyAI : public CMessageSpyAI
{
public:
  void DrawDebug(CLayerPart*, CFrameInterface*) override { ++drawings; }
  int drawings = 0;
};

TEST_F(VraskInvestigationStatesTest, TheRechargeAndSearchingStatesDrawTheirSubAIsDebugShape)
{
  for (int state :
       {V::StateRecharge, V::StateEndRecharge, V::StateInvestigate, V::StateInvestigateDeadBody, V::StateDoSomething}) {
    SCOPED_TRACE(state);
    auto* spy = new CDrawingSpyAI();
    m_ai->GetStateObject(state)->SetSubAI(spy);
    m_ai->GetStateObject(state)->DrawDebug(m_owner, nullptr);
    EXPECT_EQ(spy->drawings, 1);
    m_ai->GetStateObject(state)->SetSubAI(nullptr);
    // Without a sub-AI nothing is drawn and nothing breaks.
    m_ai->GetStateObject(state)->DrawDebug(m_owner, nullptr);
  }
}
} // namespace
