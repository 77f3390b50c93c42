// The faction AI in saved games: a fully configured AI (every state object,
// transitions, the AI's own settings) reads back byte for byte in both
// forms, and an AI saved in the middle of something (running away, paused,
// remembering a body) carries on after a layer reload exactly as the AI that
// was saved.
#include "ai/faction/VraskAI.h"

#include "ai/alert/RunAwayRetreatAI.h"
#include "ai/combat/RechargeHealthAI.h"
#include "ai/faction/VraskState.h"
#include "ai/faction/VraskTransitionHolder.h"
#include "ai/flow/IdleAI.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityMovable.h"
#include "kernel/Broadcaster.h"
#include "kernel/map/SortList2D.h"
#include "kernel/messages/ForceStateMessage.h"
#include "kernel/messages/PauseActorMessage.h"
#include "kernel/messages/SetStateMessage.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/ai/VraskFighterTest.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/LayerReload.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using V = CVraskAI;
using Kit::ELayerForm;

using VraskFighters::AddFighter;
using VraskFighters::CBodiesGame;
using VraskFighters::kDeadBodies;
using VraskFighters::kEnemy;
using VraskFighters::kFriend;

CLayerPart* LayerPartNamed(CLayer& layer, const char* name)
{
  CObjectPointerList all;
  layer.GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
    CLayerPart* part = all.GetPartAs<CLayerPart>(i);
    if (part->GetName() != nullptr && std::strcmp(part->GetName(), name) == 0) {
      return part;
    }
  }
  return nullptr;
}

// How often the part tells that listener of its changes.
std::uint32_t ListenerEntries(CLayerPart* part, const CPersistentObject* listener)
{
  std::uint32_t entries = 0;
  CBroadcaster* broadcaster = part->GetBroadcaster();
  for (std::uint32_t i = 0; broadcaster != nullptr && i < broadcaster->GetCount(); ++i) {
    entries += broadcaster->GetListener(i) == listener ? 1u : 0u;
  }
  return entries;
}

CVraskAI* FactionAIOf(CLayerPart* part)
{
  for (std::uint32_t i = 0; part != nullptr && i < part->GetAICount(); ++i) {
    if (auto* ai = dynamic_cast<CVraskAI*>(part->GetAI(i))) {
      return ai;
    }
  }
  return nullptr;
}

// Movable fighters of a 6 x 6 model of 1000 hit points on a 640 x 480 layer;
// the enemy at (200, 200) carries a begun faction AI.
class VraskSaveTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    Kit::SeedSharedGenerators();
    m_layer.SetGameContext(&m_game);
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}, {"Dead", 1}}, Kit::kCentredBox, "1000"));
    CRecordingTestAction::ClearRuns();
    m_owner = AddFighter(m_layer, "Enemy", 200.0f, 200.0f, kEnemy);
    m_ai = new CVraskAI();
    m_ai->ResetProperties();
    m_ai->SetValidTargets(kFriend);
    m_owner->AddAI(m_ai);
    m_ai->Begin(m_owner);
  }

  void TearDown() override
  {
    CRecordingTestAction::ClearRuns();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  CBodiesGame m_game;
  CKitLayer m_layer{640, 480};
  CEntityMovable* m_owner = nullptr;
  CVraskAI* m_ai = nullptr;
};

// One setting away from its default, set through the text form as a map's
// object file would set it.
struct SSetting {
  int state; // -1: the AI itself
  const char* key;
  const char* value;
  const char* written; // the line as the text form writes it
};

// Every state's own settings and run-time fields that have one, each away
// from its default.
const SSetting kSettings[] = {
    {-1, "Target If Hit", "0", "Target If Hit=0"},
    {-1, "Investigate Sounds", "0", "Investigate Sounds=0"},
    {-1, "Stun State", "Inactive", "Stun State=Inactive"},
    {-1, "Run Away If Too Close", "0", "Run Away If Too Close=0"},
    {-1, "Retreat At Percent", "35", "Retreat At Percent=35"},
    {-1, "Had Target", "1", "Had Target=1"},
    {-1, "Debug", "1", "Debug=1"},
    {-1, "Blind Time", "0.5", "Blind Time=0.5"},
    {-1, "Stand Ground Time", "0.75", "Stand Ground Time=0.75"},
    {V::StateAlert, "Alert Time", "2.5", "Alert Time=2.5"},
    {V::StateAlert, "Next State", "Attack", "Next State=Attack"},
    {V::StateGotATarget, "Acquired a Target", "Pursue", "Acquired a Target=Pursue"},
    {V::StateGotATarget, "Had a Target", "Patrol", "Had a Target=Patrol"},
    {V::StateGotATarget, "Dead Body", "Alert", "Dead Body=Alert"},
    {V::StateGotATarget, "Default", "Recharge", "Default=Recharge"},
    {V::StateLostATarget, "Had a Target", "Alert", "Had a Target=Alert"},
    {V::StateLostATarget, "Default", "Retreat", "Default=Retreat"},
    {V::StatePatrol, "Time to Patrol", "12", "Time to Patrol=12"},
    {V::StatePatrol, "How long have Patrolled", "3.5", "How long have Patrolled=3.5"},
    {V::StatePatrol, "Current State", "2", "Current State=2"},
    {V::StateRecharge, "Time To Recharge", "4", "Time To Recharge=4"},
    {V::StateRecharge, "Current Recharge Time", "1.5", "Current Recharge Time=1.5"},
    {V::StateStun, "Next State", "Patrol", "Next State=Patrol"},
    {V::StateInactive, "Current State", "Shut Down", "Current State=Shut Down"},
    {V::StatePaused, "Idle Started", "1", "Idle Started=1"},
};

// The owner of a state's "Move Mode" and "Last State" lines: every state,
// Any and the target events included, gets values of its own.
const char* const kMoveModes[] = {"Walk", "Run", "Crouch"};

TEST_F(VraskSaveTest, AFullyConfiguredAIReadsBackByteForByteInBothForms)
{
  for (const SSetting& setting : kSettings) {
    CPersistentObject* object =
        setting.state < 0 ? static_cast<CPersistentObject*>(m_ai) : m_ai->GetStateObject(setting.state);
    object->SetPropertyFromText(setting.key, setting.value, nullptr);
  }
  m_ai->GetTargeting().SetPropertyFromText("Max Distance", "250", nullptr);
  m_ai->GetTargeting().SetPropertyFromText("Vision Cone", "60", nullptr);
  for (int state = V::StateAny; state < V::kStateObjectCount; ++state) {
    CVraskState* object = m_ai->GetStateObject(state);
    object->SetMoveMode((state + 1) % 3);
    object->SetLastState((state + 5) % V::EventTargetAcquired);
    const std::string name = V::GetToStateList()->GetName(state);
    object->SetStartAction(new CRecordingTestAction((name + " start").c_str()));
    object->SetEndAction(new CRecordingTestAction((name + " end").c_str()));
  }
  // The states whose sub-AI has no default get one; one state keeps an old
  // AI set aside.
  m_ai->GetStateObject(V::StateRecharge)->SetSubAI(new CRechargeHealthAI());
  m_ai->GetStateObject(V::StateRetreat)->SetSubAI(new CRunAwayRetreatAI());
  m_ai->GetStateObject(V::StateInactive)->SetSubAI(new CIdleAI());
  m_ai->ReplaceStateAI(V::StateAlert, new CIdleAI(), true);
  m_ai->SetDamageAction(new CRecordingTestAction("Damaged"));
  // Transitions of every trigger kind, one of them already fired.
  m_ai->GetTransitions()->Add(CVraskTransition::TriggerFirstTime, V::StatePatrol, V::StateAlert,
                              new CRecordingTestAction("First alert"));
  m_ai->GetTransitions()->Add(CVraskTransition::TriggerEveryTime, V::StateAny, V::EventTargetLost, nullptr);
  m_ai->GetTransitions()
      ->Add(CVraskTransition::TriggerOncePerNewTarget, V::StateInvestigate, V::EventTargetAcquired,
            new CRecordingTestAction("Found"))
      .SetDone(true);
  m_ai->RequestState(V::StateRetreat, true);

  const std::string text = ObjectToText(m_ai);
  for (const SSetting& setting : kSettings) {
    EXPECT_NE(text.find(std::string("\t") + setting.written + "\r\n"), std::string::npos) << setting.written;
  }
  for (const char* mode : kMoveModes) {
    EXPECT_NE(text.find(std::string("Move Mode=") + mode + "\r\n"), std::string::npos) << mode;
  }
  for (const char* expected :
       {"Max Distance=250", "Vision Cone=60", "Trigger=First Time", "Trigger=Once Per New Target", "IsDone=1",
        "CRechargeHealthAI", "CRunAwayRetreatAI", "Alert end", "State To Change To=Retreat"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }

  CVraskAI fromText;
  fromText.ResetProperties();
  ObjectFromText(&fromText, text);
  EXPECT_EQ(ObjectToText(&fromText), text);

  const std::string binary = ObjectToBinary(m_ai);
  CVraskAI fromBinary;
  fromBinary.ResetProperties();
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
  // The binary form carries the same AI (the text form rounds floats, so
  // only this direction is exact).
  EXPECT_EQ(ObjectToText(&fromBinary), text);

  // What was read is what runs: the read AI's states hold the settings.
  ASSERT_EQ(fromBinary.GetTransitions()->GetCount(), 3u);
  EXPECT_TRUE(fromBinary.GetTransitions()->Get(2).IsDone());
  EXPECT_EQ(fromBinary.GetStateObject(V::StateAlert)->GetOldAICount(), 1u);
  EXPECT_EQ(fromBinary.GetRetreatAtPercent(), 35);
  EXPECT_FALSE(fromBinary.TargetsIfHit());
  for (int state = V::StateAny; state < V::kStateObjectCount; ++state) {
    EXPECT_EQ(fromBinary.GetStateObject(state)->GetMoveMode(), (state + 1) % 3) << state;
    EXPECT_EQ(fromBinary.GetStateObject(state)->GetLastState(), (state + 5) % V::EventTargetAcquired) << state;
  }
}

// What an AI saved in the middle of something must carry on with.
struct SSnapshot {
  int state = 0;
  bool paused = false;
  bool pending = false;
  int requested = 0;
  float retreat = 0.0f;
  float standGround = 0.0f;
  float recheck = 0.0f;
  float blind = 0.0f;
  std::vector<std::string> bodies;
  std::vector<float> timeouts;
};

SSnapshot SnapshotOf(CVraskAI& ai)
{
  SSnapshot s;
  s.state = ai.GetCurrentState();
  s.paused = ai.IsPaused();
  s.pending = ai.IsStateChangePending();
  s.requested = ai.GetRequestedState();
  s.retreat = ai.GetRetreatTime();
  s.standGround = ai.GetStandGroundTime();
  s.recheck = ai.GetRecheckCountdown();
  s.blind = ai.GetBlindTime();
  for (std::uint32_t i = 0; i < ai.GetDeadBodyCount(); ++i) {
    CLayerPart* body = ai.GetDeadBody(i).GetBody();
    s.bodies.emplace_back(body != nullptr && body->GetName() != nullptr ? body->GetName() : "?");
    s.timeouts.push_back(ai.GetDeadBody(i).GetTimeout());
  }
  return s;
}

void ExpectSame(const SSnapshot& loaded, const SSnapshot& original)
{
  EXPECT_EQ(loaded.state, original.state);
  EXPECT_EQ(loaded.paused, original.paused);
  EXPECT_EQ(loaded.pending, original.pending);
  EXPECT_EQ(loaded.requested, original.requested);
  EXPECT_FLOAT_EQ(loaded.retreat, original.retreat);
  EXPECT_FLOAT_EQ(loaded.standGround, original.standGround);
  EXPECT_FLOAT_EQ(loaded.recheck, original.recheck);
  EXPECT_FLOAT_EQ(loaded.blind, original.blind);
  EXPECT_EQ(loaded.bodies, original.bodies);
  ASSERT_EQ(loaded.timeouts.size(), original.timeouts.size());
  for (std::size_t i = 0; i < loaded.timeouts.size(); ++i) {
    EXPECT_FLOAT_EQ(loaded.timeouts[i], original.timeouts[i]) << i;
  }
}

struct SMidStateCase {
  const char* name;
  bool paused;
  bool body;
};

class VraskMidStateSaveTest : public VraskSaveTest, public ::testing::WithParamInterface<SMidStateCase>
{
};

// Saved and reloaded through the layer, the AI and the one that was saved
// run on in step: the same state changes at the same updates, the same
// timers, the same remembered bodies.
TEST_P(VraskMidStateSaveTest, TheReloadedAIRunsOnInStepWithTheSavedOne)
{
  const SMidStateCase& c = GetParam();
  AddFighter(m_layer, "Body", 260.0f, 200.0f, kDeadBodies)->ClearFlags(LayerPartCollideable);
  if (c.body) {
    m_ai->RememberDeadBody(LayerPartNamed(m_layer, "Body"));
    m_ai->Update(m_owner, 28.75f);
  }
  // Without its sub-AI, Run Away leaves only when its time runs out.
  m_ai->ReplaceStateAI(V::StateRunAway, nullptr, false);
  m_ai->SetCurrentState(V::StateRunAway);
  m_ai->SetRetreatTime(1.25f);
  m_ai->SetStandGroundTime(0.75f);
  m_ai->SetRecheckCountdown(0.125f);
  if (c.paused) {
    CPauseActorMessage pause(true);
    m_ai->HandleMessage(m_owner, pause);
  }
  for (const ELayerForm form : {ELayerForm::Text, ELayerForm::Binary}) {
    SCOPED_TRACE(Kit::NameOf(form));
    const std::string saved = Kit::SaveLayer(m_layer, form);
    CKitLayer loaded{640, 480};
    loaded.SetGameContext(&m_game);
    ASSERT_TRUE(Kit::LoadLayer(loaded, saved, form));
    // The save reads back byte for byte.
    EXPECT_EQ(Kit::SaveLayer(loaded, form), saved);
    CLayerPart* owner = LayerPartNamed(loaded, "Enemy");
    CVraskAI* ai = FactionAIOf(owner);
    ASSERT_NE(ai, nullptr);
    ExpectSame(SnapshotOf(*ai), SnapshotOf(*m_ai));
    if (c.body) {
      EXPECT_EQ(ai->GetDeadBody(0).GetBody(), LayerPartNamed(loaded, "Body"));
    }
    // Run the copy on and compare it with the original run the same way,
    // in a fresh copy of the original so that every form starts alike.
    CKitLayer original{640, 480};
    original.SetGameContext(&m_game);
    ASSERT_TRUE(Kit::LoadLayer(original, saved, form));
    CLayerPart* originalOwner = LayerPartNamed(original, "Enemy");
    CVraskAI* originalAI = FactionAIOf(originalOwner);
    if (c.paused) {
      // Still paused: nothing counts.
      ai->Update(owner, 1.0f);
      EXPECT_FLOAT_EQ(ai->GetRetreatTime(), 1.25f);
      EXPECT_EQ(ai->GetDeadBodyCount(), c.body ? 1u : 0u);
      originalAI->Update(originalOwner, 1.0f);
      CPauseActorMessage resume(false);
      ai->HandleMessage(owner, resume);
      originalAI->HandleMessage(originalOwner, resume);
    }
    // 1.25 s left in Run Away: still running after a second, back to
    // Attack one update after it ran out; the body's 1.25 s run out too.
    const float steps[] = {1.0f, 0.25f, 0.1f};
    const int states[] = {V::StateRunAway, V::StateRunAway, V::StateAttack};
    for (std::size_t i = 0; i < 3; ++i) {
      ai->Update(owner, steps[i]);
      EXPECT_EQ(ai->GetCurrentState(), states[i]) << i;
    }
    EXPECT_EQ(ai->GetDeadBodyCount(), 0u);
    for (float step : steps) {
      originalAI->Update(originalOwner, step);
    }
    ExpectSame(SnapshotOf(*ai), SnapshotOf(*originalAI));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, VraskMidStateSaveTest,
                         ::testing::Values(SMidStateCase{"RunAway", false, false}, SMidStateCase{"Paused", true, false},
                                           SMidStateCase{"RememberedBody", false, true},
                                           SMidStateCase{"PausedWithABody", true, true}),
                         [](const ::testing::TestParamInfo<SMidStateCase>& info) { return info.param.name; });

TEST_F(VraskSaveTest, ARememberedBodyIsSavedAsAReferenceAndListenedToAgainAfterLoading)
{
  CEntityMovable* body = AddFighter(m_layer, "Body", 260.0f, 200.0f, kDeadBodies);
  CEntityMovable* other = AddFighter(m_layer, "Other Body", 260.0f, 240.0f, kDeadBodies);
  m_ai->RememberDeadBody(body);
  m_ai->Update(m_owner, 10.0f);
  m_ai->RememberDeadBody(other);
  // A save whose body does not list the AI (as a map written without the
  // listener lists has it): the loaded AI joins the list by itself.
  other->RemoveListener(m_ai);
  for (const ELayerForm form : {ELayerForm::Text, ELayerForm::Binary}) {
    SCOPED_TRACE(Kit::NameOf(form));
    const std::string saved = Kit::SaveLayer(m_layer, form);
    CKitLayer loaded{640, 480};
    loaded.SetGameContext(&m_game);
    ASSERT_TRUE(Kit::LoadLayer(loaded, saved, form));
    CLayerPart* loadedBody = LayerPartNamed(loaded, "Body");
    CLayerPart* loadedOther = LayerPartNamed(loaded, "Other Body");
    CVraskAI* ai = FactionAIOf(LayerPartNamed(loaded, "Enemy"));
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(loadedBody, nullptr);
    ASSERT_EQ(ai->GetDeadBodyCount(), 2u);
    EXPECT_EQ(ai->GetDeadBody(0).GetBody(), loadedBody);
    EXPECT_FLOAT_EQ(ai->GetDeadBody(0).GetTimeout(), 20.0f);
    EXPECT_EQ(ai->GetDeadBody(1).GetBody(), loadedOther);
    EXPECT_FLOAT_EQ(ai->GetDeadBody(1).GetTimeout(), 30.0f);
    // The loaded bodies tell the loaded AI, once each.
    for (CLayerPart* part : {loadedBody, loadedOther}) {
      EXPECT_EQ(ListenerEntries(part, ai), 1u) << part->GetName();
    }
    // Deleting a loaded body drops it from the memory at once; the other
    // one is forgotten when its time runs out.
    loaded.RemoveAndDeletePart(loadedBody);
    ASSERT_EQ(ai->GetDeadBodyCount(), 1u);
    EXPECT_EQ(ai->GetDeadBody(0).GetBody(), loadedOther);
    ai->Update(LayerPartNamed(loaded, "Enemy"), 30.0f);
    EXPECT_EQ(ai->GetDeadBodyCount(), 0u);
    EXPECT_EQ(ListenerEntries(loadedOther, ai), 0u);
  }
  // The saved AI was left alone.
  EXPECT_EQ(m_ai->GetDeadBodyCount(), 2u);
}

// A message may leave a target event as the current, requested or
// remembered state: the save still reads back, and the AI stays put until
// the next request.
TEST_F(VraskSaveTest, AnAIInATargetEventStateReadsBack)
{
  struct SCase {
    const char* name;
    std::function<void(CVraskAI&, CLayerPart*)> reach;
    int current;
    int lastOfAlert;
  };
  const SCase cases[] = {
      {"forced Target Acquired",
       [](CVraskAI& ai, CLayerPart* owner) {
         CForceStateMessage force(V::EventTargetAcquired);
         ai.HandleMessage(owner, force);
       },
       V::EventTargetAcquired, V::StatePatrol},
      {"set to Target Lost",
       [](CVraskAI& ai, CLayerPart* owner) {
         CSetStateMessage set(V::EventTargetLost);
         ai.HandleMessage(owner, set);
         ai.Update(owner, 0.1f);
       },
       V::EventTargetLost, V::StatePatrol},
      {"left Target Lost remembering it",
       [](CVraskAI& ai, CLayerPart* owner) {
         CForceStateMessage force(V::EventTargetLost);
         ai.HandleMessage(owner, force);
         ai.RequestState(V::StateAlert, true);
         ai.Update(owner, 0.1f);
       },
       V::StateAlert, V::EventTargetLost},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVraskAI ai;
    ai.ResetProperties();
    c.reach(ai, m_owner);
    ASSERT_EQ(ai.GetCurrentState(), c.current);
    const std::string text = ObjectToText(&ai);
    CVraskAI fromText;
    fromText.ResetProperties();
    ObjectFromText(&fromText, text);
    EXPECT_EQ(ObjectToText(&fromText), text);
    const std::string binary = ObjectToBinary(&ai);
    CVraskAI fromBinary;
    fromBinary.ResetProperties();
    ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
    EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
    for (CVraskAI* copy : {&fromText, &fromBinary}) {
      EXPECT_EQ(copy->GetCurrentState(), c.current);
      EXPECT_EQ(copy->GetRequestedState(), ai.GetRequestedState());
      EXPECT_EQ(copy->GetStateObject(V::StateAlert)->GetLastState(), c.lastOfAlert);
    }
  }
}
} // namespace
