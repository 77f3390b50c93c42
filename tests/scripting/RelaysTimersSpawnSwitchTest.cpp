// Relays fired by name, repeat timers, spawn points and switches: the small
// AIs that give a part a scripted action without any area test.

#include "kit/ai/KitWorld.h"

#include "ai/control/PlayerControlAI.h"
#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"
#include "kit/core/KitSaving.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/logic/MultipleActionsAction.h"
#include "scripting/actions/orders/TriggerRelayAction.h"
#include "scripting/triggers/RelayAI.h"
#include "scripting/triggers/RepeatTimerTriggerAI.h"
#include "scripting/triggers/SpawnPointAI.h"
#include "scripting/triggers/SwitchAI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A player-control AI of the kind the game makes, to receive the aiming point.
class CTestPlayerControlAI : public CPlayerControlAI
{
  DECLARE_PERSISTENT(CTestPlayerControlAI)
};

IMPLEMENT_PERSISTENT(CTestPlayerControlAI, 1.0f, CPlayerControlAI)

void CTestPlayerControlAI::DeclareProperties(CPropertyBuilder<CTestPlayerControlAI>&) {}

namespace
{
using TNames = std::vector<std::string>;

class RelaysTimersSpawnSwitchTest : public Kit::CKitWorld
{
protected:
  // The base fixture comes first because it makes the layer. The math tables must be filled before
  // a spawn point turns a facing angle into an aiming point.
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    InitMathTables();
    m_trigger = m_layer->AddPart("Trigger", 50.0f, 50.0f);
  }
  // Counts the runs noted under exactly this label. The list of runs is shared by all recording
  // actions, so a test that reuses a label has to clear it in between.
  std::size_t Count(const char* label) const
  {
    std::size_t count = 0;
    for (const std::string& run : CRecordingTestAction::RunLabels()) {
      count += run == label ? 1 : 0;
    }
    return count;
  }
  // Puts a part with a relay in the layer and gives the relay a recording action. The part is kept
  // in m_lastRelayPart, which the next call overwrites, so a test that needs an earlier part must
  // copy the pointer first.
  CRelayAI* AddRelay(const char* name, const char* label, bool once, float x = 200.0f)
  {
    CLayerPart* part = m_layer->AddPart(name, x, 200.0f);
    auto* relay = new CRelayAI;
    relay->SetAction(new CRecordingTestAction(label));
    relay->SetTriggerOnlyOnce(once);
    part->AddAI(relay);
    m_lastRelayPart = part;
    return relay;
  }
  // Each call uses a new relay action, so anything remembered between two calls is held by the
  // relay itself. The trigger part also serves as the instigator.
  bool Fire(const char* relayName)
  {
    CTriggerRelayAction fire;
    fire.SetRelayName(relayName);
    return CAction::RunForObject(&fire, m_layer.get(), m_trigger, nullptr, m_trigger, nullptr);
  }

  CLayerPart* m_trigger = nullptr;
  CLayerPart* m_lastRelayPart = nullptr;
};

TEST_F(RelaysTimersSpawnSwitchTest, ARelayThatFiresOnlyOnceRunsForTheFirstRelayActionOnly)
{
  CRelayAI* relay = AddRelay("Relay", "relayed", true);
  // Both relay actions run in the same pass. The first one spends the relay, and the second must
  // already see that, so the count stays at 1 and not 2.
  auto* both = new CMultipleActionsAction; // two relay actions in one step
  for (int i = 0; i < 2; ++i) {
    auto* fire = new CTriggerRelayAction;
    fire->SetRelayName("Relay");
    both->AppendAction(fire);
  }
  CMultipleActionsAction holder;
  holder.AppendAction(both);
  EXPECT_TRUE(CAction::RunForObject(&holder, m_layer.get(), m_trigger, nullptr, m_trigger, nullptr));
  EXPECT_EQ(Count("relayed"), 1u);
  EXPECT_TRUE(relay->WasTriggered());
  EXPECT_FALSE(Fire("Relay")) << "spent";
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  const CRecordingTestAction::SRun& run = CRecordingTestAction::Runs()[0];
  // The action receives the relay as its trigger AI, but the trigger part and instigator are those
  // of the firing action and not the part that owns the relay.
  EXPECT_EQ(run.triggerAI, relay);
  EXPECT_EQ(run.triggerPart, m_trigger);
  EXPECT_EQ(run.instigator, m_trigger);
}

TEST_F(RelaysTimersSpawnSwitchTest, ARelayWithoutTheOnceFlagRunsAtEveryRelayAction)
{
  CRelayAI* relay = AddRelay("Relay", "relayed", false);
  EXPECT_TRUE(Fire("Relay"));
  EXPECT_TRUE(Fire("Relay"));
  EXPECT_EQ(Count("relayed"), 2u);
  // The mark is also set without the once flag; it just does not stop later runs.
  EXPECT_TRUE(relay->WasTriggered());
}

// The relay is marked as triggered whatever its action answers. The second call fails without
// running the action, so the count remains 1.
TEST_F(RelaysTimersSpawnSwitchTest, ASpentOnceRelayStaysSpentEvenWhenItsActionFailed)
{
  CRelayAI* relay = AddRelay("Relay", "failing", true);
  // The cast holds because AddRelay has just installed an action of this type.
  static_cast<CRecordingTestAction*>(relay->GetAction())->SetResult(false);
  EXPECT_FALSE(Fire("Relay"));
  EXPECT_TRUE(relay->WasTriggered());
  EXPECT_FALSE(Fire("Relay"));
  EXPECT_EQ(Count("failing"), 1u);
}

// Each of the first four names fails for a different reason: an inactive part, a part without a
// relay, a relay without an action, and no such part. In "Asleep,Live" one relay that runs is
// enough for success, and the failing part does not stop the other.
TEST_F(RelaysTimersSpawnSwitchTest, PartsThatCannotBeFiredFailForThemselvesOnly)
{
  AddRelay("Live", "live", false, 100.0f);
  CRelayAI* asleep = AddRelay("Asleep", "asleep", false, 300.0f);
  CLayerPart* asleepPart = m_lastRelayPart;
  m_layer->AddPart("Plain", 400.0f, 200.0f);
  CRelayAI* empty = AddRelay("Empty", "none", false, 500.0f);
  empty->SetAction(nullptr);
  asleepPart->ClearFlags(LayerPartActive);
  struct SCase {
    const char* names;
    bool result;
  };
  for (const SCase& c : {SCase{"Asleep", false}, SCase{"Plain", false}, SCase{"Empty", false}, SCase{"Nobody", false},
                         SCase{"Asleep,Live", true}}) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(Fire(c.names), c.result);
  }
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TNames{"live"});
  EXPECT_FALSE(asleep->WasTriggered());
  // The older class name must still lead to the present class, so that data which uses it can be
  // read.
  EXPECT_EQ(CClassRegistry::Get().FindClass("CActivateRelayAction"), CTriggerRelayAction::GetStaticClassInfo());
}

// With no delay and no spread the timer runs once per update, however short the step is. Four
// updates of 0.001 seconds give four runs.
TEST_F(RelaysTimersSpawnSwitchTest, ATimerWithoutDelayRunsInEveryUpdate)
{
  CLayerPart* owner = m_layer->AddPart("Timer", 300.0f, 300.0f);
  owner->AddAI(new CRepeatTimerTriggerAI(new CRecordingTestAction("tick"), 0.0f, 0.0f));
  for (int i = 0; i < 4; ++i) {
    owner->Update(0.001f);
  }
  EXPECT_EQ(Count("tick"), 4u);
  ASSERT_FALSE(CRecordingTestAction::Runs().empty());
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, owner);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, owner);
}

// The countdown keeps its remainder from one period to the next. After the first run it stands at
// 1.0; a step of 2.5 takes it to -1.5, and each run adds 1.0 until it is above zero, giving two
// more runs and 0.5 left. The step of 0.4 then leaves 0.1 and runs nothing.
TEST_F(RelaysTimersSpawnSwitchTest, ALongStepRunsTheTimerOnceForEveryPeriodInIt)
{
  CLayerPart* owner = m_layer->AddPart("Timer", 300.0f, 300.0f);
  auto* timer = new CRepeatTimerTriggerAI(new CRecordingTestAction("tick"), 1.0f, 0.0f);
  owner->AddAI(timer);
  EXPECT_EQ(timer->GetSecondsTillNextExecute(), 0.0f);
  owner->Update(0.0f);
  EXPECT_EQ(Count("tick"), 1u) << "the first run comes at the first update";
  EXPECT_FLOAT_EQ(timer->GetSecondsTillNextExecute(), 1.0f);
  owner->Update(2.5f);
  EXPECT_EQ(Count("tick"), 3u) << "-1.5, -0.5, 0.5";
  EXPECT_FLOAT_EQ(timer->GetSecondsTillNextExecute(), 0.5f);
  owner->Update(0.4f);
  EXPECT_EQ(Count("tick"), 3u);
}

// The timer is not added to the part; the test calls Begin and Update itself to see each
// countdown. The first one lies between 0 and 2.0 + 0.5 seconds, while each later period lies
// between 1.5 and 2.5.
TEST_F(RelaysTimersSpawnSwitchTest, ASpreadTimerStartsWithinDelayPlusSpreadAndVariesEachPeriod)
{
  CLayerPart* owner = m_layer->AddPart("Timer", 300.0f, 300.0f);
  CRepeatTimerTriggerAI timer(new CRecordingTestAction("tick"), 2.0f, 0.5f);
  // Both start values lie outside or at the edge of the possible range, so the first draw replaces
  // them.
  float lowest = 10.0f;
  float highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    timer.Begin(owner);
    const float first = timer.GetSecondsTillNextExecute();
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 2.5f);
    lowest = std::min(lowest, first);
    highest = std::max(highest, first);
  }
  // With evenly spread draws, each has a chance of 0.6 to be 1.0 or more, so forty in a row
  // practically never happen by luck.
  EXPECT_LT(lowest, 1.0f) << "the first countdown is not bound by the period's lower limit";
  float shortest = 10.0f;
  float longest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    // A step that ends exactly at the run leaves the new period as the countdown.
    timer.Update(owner, timer.GetSecondsTillNextExecute());
    const float period = timer.GetSecondsTillNextExecute();
    EXPECT_GE(period, 1.5f);
    EXPECT_LT(period, 2.5f);
    shortest = std::min(shortest, period);
    longest = std::max(longest, period);
  }
  // Each step ends exactly when the countdown does, so forty steps make forty runs.
  EXPECT_EQ(Count("tick"), 40u);
  // This and the next check show that the periods really vary. A quarter of the range lies below
  // 1.75 and a quarter above 2.25, so forty draws should reach both ends.
  EXPECT_LT(shortest, 1.75f);
  EXPECT_GT(longest, 2.25f);
}

// A delay of 1.0 with a spread of 3.0 could give periods of zero or less, and the countdown would
// then never get above zero. The shortest period prevents that: ten seconds hold at most 600
// periods of a sixtieth, plus the first run. The first countdown stays below 4 seconds, so at
// least one run falls within the step.
TEST_F(RelaysTimersSpawnSwitchTest, ASpreadAsLargeAsTheDelayStillEndsTheStep)
{
  CLayerPart* owner = m_layer->AddPart("Timer", 300.0f, 300.0f);
  CRepeatTimerTriggerAI timer(new CRecordingTestAction("tick"), 1.0f, 3.0f);
  timer.Begin(owner);
  timer.Update(owner, 10.0f);
  EXPECT_GT(timer.GetSecondsTillNextExecute(), 0.0f);
  EXPECT_GE(Count("tick"), 1u);
  EXPECT_LE(Count("tick"), 601u) << "every period lasts at least a sixtieth of a second";
}

// The first update runs the action and sets the countdown to 1.0, and 0.7 seconds later 0.3 is
// left. The copy must go on from 0.3: one step of 0.2 leaves 0.1, and the next passes zero and
// runs once.
TEST_F(RelaysTimersSpawnSwitchTest, ATimerCountdownResumesFromItsSavedCopy)
{
  CLayerPart* owner = m_layer->AddPart("Timer", 300.0f, 300.0f);
  CRepeatTimerTriggerAI timer(new CRecordingTestAction("tick"), 1.0f, 0.0f);
  timer.Begin(owner);
  timer.Update(owner, 0.0f);
  timer.Update(owner, 0.7f);
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    const std::string saved = Kit::SavedForm(&timer, binary);
    CRepeatTimerTriggerAI copy;
    ASSERT_TRUE(Kit::ReloadsTheSame(&copy, saved, binary));
    EXPECT_FLOAT_EQ(copy.GetSecondsTillNextExecute(), 0.3f);
    // Removes the run of the original timer and, in the second pass, that of the first copy.
    CRecordingTestAction::ClearRuns();
    copy.Update(owner, 0.2f);
    EXPECT_EQ(Count("tick"), 0u);
    copy.Update(owner, 0.2f);
    EXPECT_EQ(Count("tick"), 1u);
  }
}

TEST_F(RelaysTimersSpawnSwitchTest, TheTimerReadsItsRetiredPropertyNames)
{
  CRepeatTimerTriggerAI timer;
  // The older property names are accepted when reading, but the text written back holds only the
  // present ones.
  ObjectFromText(&timer,
                 "CRepeatTimerTriggerAI\r\n{\r\n\tSeconds Between Actions=4\r\n\tPlus or Minus Seconds=0.5\r\n}\r\n");
  timer.Begin(m_trigger);
  EXPECT_LT(timer.GetSecondsTillNextExecute(), 4.5f);
  const std::string text = ObjectToText(&timer);
  EXPECT_NE(text.find("Delay Between Actions=4"), std::string::npos) << text;
  EXPECT_NE(text.find("Plus or Minus=0.5"), std::string::npos) << text;
}

class SpawnPointTest : public RelaysTimersSpawnSwitchTest
{
protected:
  // Adds a spawn point at 400, 300 and a character that starts far from it, so a move to the spawn
  // is easy to see. The character gets no control AI here; tests that look at the aiming point add
  // one.
  void SetUp() override
  {
    RelaysTimersSpawnSwitchTest::SetUp();
    m_spawn = m_layer->AddPart("Spawn", 400.0f, 300.0f);
    m_spawn->AddAI(m_point = new CSpawnPointAI);
    m_member = new CEntityAnimated;
    m_member->ResetProperties();
    m_member->SetName("Member");
    m_member->SetFlags(LayerPartActive);
    m_member->SetPosition(20.0f, 20.0f);
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_member));
  }
  CLayerPart* m_spawn = nullptr;
  CSpawnPointAI* m_point = nullptr;
  CEntityAnimated* m_member = nullptr;
};

TEST_F(SpawnPointTest, TheFirstPlayerCharacterFacesTheSetAngleAndAimsAlongIt)
{
  auto* control = new CTestPlayerControlAI;
  m_member->AddAI(control);
  // Membership in the player list is what lets the spawn point set the aiming point. The next test
  // leaves this step out and the aiming point stays at zero.
  m_game.GetPlayerListHolder().AddPart(m_member);
  m_point->SetFacing(true, 90.0f);
  m_game.PlacePartAtSpawn(m_member, m_layer.get(), m_spawn, nullptr);
  // The angle is set in degrees and kept in radians, so 90 becomes 1.5707964. The aiming point is
  // the unit vector of that angle: cosine 0 and sine 1.
  EXPECT_NEAR(m_member->GetFacing(), 1.5707964f, 1e-5f);
  // The fast sine table is accurate to a step of its angle.
  EXPECT_NEAR(control->GetTargetPoint().x, 0.0f, 2e-3f);
  EXPECT_NEAR(control->GetTargetPoint().y, 1.0f, 2e-3f);
  SFloatPair centre;
  m_member->GetCenter(centre);
  EXPECT_NEAR(centre.x, 400.0f, 0.5f);
  EXPECT_NEAR(centre.y, 300.0f, 0.5f);
}

TEST_F(SpawnPointTest, AnotherCharacterTurnsButLeavesItsAimingPointAlone)
{
  auto* control = new CTestPlayerControlAI;
  m_member->AddAI(control);
  m_point->SetFacing(true, 90.0f);
  // The answer is that of the spawn action, so it is false when there is none, even though the
  // character has been turned.
  EXPECT_FALSE(m_point->Spawn(m_spawn, m_member)) << "no spawn action";
  EXPECT_NEAR(m_member->GetFacing(), 1.5707964f, 1e-5f);
  EXPECT_EQ(control->GetTargetPoint().x, 0.0f);
  EXPECT_EQ(control->GetTargetPoint().y, 0.0f);
}

TEST_F(SpawnPointTest, WithoutSetFacingTheCharacterKeepsItsFacingAndTheActionRuns)
{
  m_member->SetFacingAngle(1.0f);
  // The angle of 90 must have no effect while the flag is off; the facing stays at 1.0.
  m_point->SetFacing(false, 90.0f);
  auto* action = new CRecordingTestAction("arrived", false);
  m_point->SetSpawnAction(action);
  EXPECT_FALSE(m_point->Spawn(m_spawn, m_member)) << "the action's answer";
  EXPECT_FLOAT_EQ(m_member->GetFacing(), 1.0f);
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  const CRecordingTestAction::SRun& run = CRecordingTestAction::Runs()[0];
  EXPECT_EQ(run.layer, m_layer.get());
  EXPECT_EQ(run.triggerPart, m_spawn);
  EXPECT_EQ(run.triggerAI, m_point);
  EXPECT_EQ(run.instigator, m_member);
  action->SetResult(true);
  EXPECT_TRUE(m_point->Spawn(m_spawn, m_member));
}

// The result of the action decides whether the message counts as handled. The failing run is still
// a run, so the count is 2 after one failure and one success, and "Open Door" adds none.
TEST_F(RelaysTimersSpawnSwitchTest, ASwitchHandlesUseSwitchOnlyWhenItsActionSucceeds)
{
  CLayerPart* owner = m_layer->AddPart("Lever", 300.0f, 300.0f);
  auto* lever = new CSwitchAI;
  auto* action = new CRecordingTestAction("flip", false);
  lever->SetAction(action);
  owner->AddAI(lever);
  CAIMessage use("Use Switch");
  EXPECT_FALSE(owner->HandleMessage(use)) << "a failing action is not handled";
  action->SetResult(true);
  CAIMessage again("Use Switch");
  EXPECT_TRUE(lever->HandleMessage(owner, again));
  CAIMessage other("Open Door");
  EXPECT_FALSE(lever->HandleMessage(owner, other));
  EXPECT_EQ(Count("flip"), 2u);
  ASSERT_FALSE(CRecordingTestAction::Runs().empty());
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, owner);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, owner);
  CQueryAITypeMessage query(CSwitchAI::GetStaticClassInfo());
  EXPECT_FALSE(lever->HandleMessage(owner, query));
  EXPECT_EQ(owner->FindAI(CSwitchAI::GetStaticClassInfo(), false), lever);
}

// Checks the registered name, base, own properties in their order, and version of each class.
// Files depend on these, so a property that is added, renamed or moved shows up here.
TEST(RelayTimerSpawnSwitchClasses, EveryClassIsRegisteredAsTheFilesExpect)
{
  struct SClassCase {
    const char* name;
    const char* base;
    float version;
    std::vector<const char*> properties;
  };
  const SClassCase cases[] = {
      {"CRelayAI", "CLayerPartAI", 1.0f, {"Action", "Trigger Only Once", "Was Triggered"}},
      {"CTriggerRelayAction", "CAction", 1.0f, {"Relay Name"}},
      {"CRepeatTimerTriggerAI",
       "CLayerPartAI",
       2.0f,
       {"Action", "Delay Between Actions", "Plus or Minus", "Seconds Till Next Execute"}},
      {"CSpawnPointAI", "CLayerPartAI", 1.0f, {"Spawn Action", "Set Facing Angle", "Facing Angle"}},
      {"CSwitchAI", "CLayerPartAI", 1.0f, {"Action"}},
  };
  for (const SClassCase& expected : cases) {
    SCOPED_TRACE(expected.name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(expected.name);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsAbstract());
    const CClassInfo* base = info->GetBase();
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->GetClassName(), expected.base);
    const std::uint32_t inherited = base->GetPropertyCount();
    // The count must match before the loop, which reads properties by index. Those of the base
    // come first, so the own ones start at that offset.
    ASSERT_EQ(info->GetPropertyCount(), inherited + expected.properties.size());
    for (std::size_t i = 0; i < expected.properties.size(); ++i) {
      EXPECT_STREQ(info->GetProperty(inherited + static_cast<std::uint32_t>(i))->GetName(), expected.properties[i]);
    }
    // The registered version is worked out from the declared one, the number of own properties and
    // the version of the base. For CRepeatTimerTriggerAI that is 2 + 47 * 4 = 190, plus 51 times
    // the base version.
    const double signature = expected.version + 47.0 * static_cast<double>(expected.properties.size()) +
                             51.0 * static_cast<double>(base->GetVersion());
    EXPECT_FLOAT_EQ(info->GetVersion(), static_cast<float>(signature));
  }
  // The cast gives null both when the property is missing and when it is of another type, so this
  // one check covers both.
  EXPECT_NE(dynamic_cast<CTargetNameProperty*>(CTriggerRelayAction::GetStaticClassInfo()->FindProperty("Relay Name")),
            nullptr);
}
} // namespace
