// The small AIs of the faction AI's state slots: the one that does nothing,
// the recharge bases, the healing AI and the random wait.

#include "kit/ai/KitWorld.h"

#include "ai/combat/EndRechargeStateAI.h"
#include "ai/combat/RechargeHealthAI.h"
#include "ai/flow/DoNothingAI.h"
#include "ai/flow/RandomWaitAI.h"
#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "entities/EntityDestructable.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"
#include "kit/core/KitSaving.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;

// Puts one part carrying a message spy into the kit's world. A test can add an AI to that part and
// update the part, or call the AI directly and pass the part as its argument.
class IdleRechargeWaitAIsTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    // The layer comes from the base fixture, so its set-up has to run before a part is added.
    Kit::CKitWorld::SetUp();
    m_owner = m_layer->AddPart("Owner", 100.0f, 100.0f);
    m_owner->AddAI(m_ownerSpy = new CMessageSpyAI);
  }
  // The list of runs is static and shared by every recording action, so counts add up until
  // ClearRuns is called. A test that repeats a scenario has to clear the list between passes.
  std::size_t Count(const char* label) const
  {
    std::size_t count = 0;
    for (const std::string& run : CRecordingTestAction::RunLabels()) {
      // One side is a std::string, so this compares the text and not the pointers.
      count += run == label ? 1 : 0;
    }
    return count;
  }

  CLayerPart* m_owner = nullptr;
  CMessageSpyAI* m_ownerSpy = nullptr;
};

TEST_F(IdleRechargeWaitAIsTest, ARandomWaitWithoutSpreadEndsOnceWhenTheTimeIsReached)
{
  auto* wait = new CRandomWaitAI;
  wait->SetTimeToWait(2.0f);
  wait->SetDoneAction(new CRecordingTestAction("done"));
  m_owner->AddAI(wait);
  EXPECT_FLOAT_EQ(wait->GetTimeLeft(), 2.0f);
  // Three steps of 0.6 s make 1.8 s, just short of the 2 s wait. The fourth step makes 2.4 s and
  // passes it.
  for (int i = 0; i < 3; ++i) {
    m_owner->Update(0.6f);
  }
  EXPECT_EQ(Count("done"), 0u) << "1.8 s";
  m_owner->Update(0.6f);
  EXPECT_EQ(Count("done"), 1u) << "2.4 s";
  // The 0.4 s of overshoot is not kept: the time left stops at exactly 0, and a further update
  // must not run the action again.
  EXPECT_EQ(wait->GetTimeLeft(), 0.0f);
  m_owner->Update(0.6f);
  EXPECT_EQ(Count("done"), 1u);
  // An assertion, because the next lines index the first run.
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, wait);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, m_owner);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_owner);
}

TEST_F(IdleRechargeWaitAIsTest, EachBeginDrawsAWaitFromTheGameGeneratorAndANegativeDrawWaitsATenThousandth)
{
  // This generator has to stay in step with the game's own: same seed, and one draw here for one
  // draw in each Begin. An extra draw on either side would shift the later predictions.
  CRandom predictor = Kit::MakeSeededRandom();
  CRandomWaitAI wait;
  wait.SetTimeToWait(1.0f);
  wait.SetPlusOrMinus(5.0f);
  wait.SetDoneAction(new CRecordingTestAction("done"));
  int negative = 0;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Repeats the AI's sum: 1 plus a draw between -5 and 5, so between -4 and 6. A draw of -3
    // gives -2, which counts as a negative wait.
    const float drawn = 1.0f + predictor.RandomFloat(-5.0f, 5.0f);
    // The same AI is begun again in each pass, even when its last wait has not run out. Begin
    // replaces the time left rather than adding to it.
    wait.Begin(m_owner);
    if (drawn <= 0.0f) {
      ++negative;
      EXPECT_FLOAT_EQ(wait.GetTimeLeft(), CRandomWaitAI::kShortestWait);
      // Drops the runs of earlier passes, so the count of 1 below belongs to this pass.
      CRecordingTestAction::ClearRuns();
      wait.Update(m_owner, 0.001f);
      EXPECT_EQ(Count("done"), 1u) << "ends at the first update";
    } else {
      EXPECT_FLOAT_EQ(wait.GetTimeLeft(), drawn);
    }
  }
  // Without this check the negative branch could go untested under another seed and the test would
  // still pass.
  EXPECT_GT(negative, 0) << "the seed gives a negative draw";
}

TEST_F(IdleRechargeWaitAIsTest, ARandomWaitWithoutDoneActionReportsDoneItself)
{
  auto* wait = new CRandomWaitAI;
  wait->SetTimeToWait(0.5f);
  m_owner->AddAI(wait);
  // A step exactly as long as the wait ends it: reaching 0 counts as done. With no action to run,
  // the owner is sent the message that the spy records.
  m_owner->Update(0.5f);
  EXPECT_EQ(m_ownerSpy->messages, TNames{"AI Done"});
  m_owner->Update(0.5f);
  EXPECT_EQ(m_ownerSpy->messages.size(), 1u);
}

TEST_F(IdleRechargeWaitAIsTest, ARandomWaitResumesFromItsSavedCopy)
{
  CRandomWaitAI wait;
  wait.SetTimeToWait(3.0f);
  wait.SetDoneAction(new CRecordingTestAction("done"));
  wait.Begin(m_owner);
  wait.Update(m_owner, 1.0f);
  // The original is not updated inside the loop, so both forms are saved with the same 2 s left (3
  // s less the 1 s already run).
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    const std::string saved = Kit::SavedForm(&wait, binary);
    CRandomWaitAI copy;
    ASSERT_TRUE(Kit::ReloadsTheSame(&copy, saved, binary));
    CRecordingTestAction::ClearRuns();
    // The copy is updated without Begin, which would draw a fresh wait and lose the saved time.
    // Its 2 s are used up by 1.5 s and then 0.5 s.
    copy.Update(m_owner, 1.5f);
    EXPECT_EQ(Count("done"), 0u);
    copy.Update(m_owner, 0.5f);
    EXPECT_EQ(Count("done"), 1u);
  }
}

TEST_F(IdleRechargeWaitAIsTest, RechargingHealsTheDamageTakenButNotBelowNone)
{
  CEntityDestructable entity;
  entity.ResetProperties();
  entity.SetCurrentDamage(10.0f);
  CRechargeHealthAI recharge;
  recharge.SetHitPointsPerSecond(5.0f);
  // Each step heals 5 x 0.5 = 2.5 points, so the damage goes 10, 7.5, 5, 2.5 and then 0. The fifth
  // step would give -2.5 and has to stay at 0.
  for (int i = 0; i < 3; ++i) {
    recharge.Update(&entity, 0.5f);
  }
  EXPECT_FLOAT_EQ(entity.GetCurrentDamage(), 2.5f);
  recharge.Update(&entity, 0.5f);
  EXPECT_FLOAT_EQ(entity.GetCurrentDamage(), 0.0f) << "two seconds";
  recharge.Update(&entity, 0.5f);
  EXPECT_FLOAT_EQ(entity.GetCurrentDamage(), 0.0f);
  recharge.Update(m_owner, 0.5f); // a plain part: nothing happens
}

TEST_F(IdleRechargeWaitAIsTest, DoingNothingAnswersNothingNotEvenItsOwnType)
{
  CDoNothingAI nothing;
  CQueryAITypeMessage query(CDoNothingAI::GetStaticClassInfo());
  EXPECT_FALSE(nothing.HandleMessage(m_owner, query));
  EXPECT_FALSE(query.IsHandled());
  CAIMessage done(CLayerPart::GetAIDoneType());
  EXPECT_FALSE(nothing.HandleMessage(m_owner, done));
  // Comparing the owner's text form before and after covers whatever properties the part writes,
  // not just a few chosen fields.
  const std::string before = ObjectToText(m_owner);
  nothing.Update(m_owner, 1.0f);
  EXPECT_EQ(ObjectToText(m_owner), before);
}

// The registered form the map files depend on: base, version (through the
// schema signature), legacy name and own properties in order.
TEST(FlowSeriesWaitAIClasses, EveryClassIsRegisteredAsTheFilesExpect)
{
  // One expected registration. The properties are the class's own, without inherited ones, and
  // legacyName is null where no older name is checked.
  struct SClassCase {
    const char* name;
    const char* base;
    float version;
    bool isAbstract;
    const char* legacyName;
    std::vector<const char*> properties;
  };
  const SClassCase cases[] = {
      {"CGravityAI", "CLayerPartAI", 2.0f, false, nullptr, {"BounceAction", "Ground Height"}},
      {"CDrawTimeoutOvalAI", "CLayerPartAI", 1.0f, false, nullptr, {"Radius", "Aspect Ratio", "Seconds Left"}},
      {"CPlaySequenceLoopedAI", "CFlyweightLayerPartAI", 5.0f, false, nullptr, {"Behavior", "Stop Action"}},
      {"CSimultaneousAIsAI", "CLayerPartAI", 1.0f, false, "CMultipleAIsAI", {"AIs"}},
      {"CWhileAI",
       "CLayerPartAI",
       1.0f,
       false,
       nullptr,
       {"Condition to test", "What to do while waiting", "Done Action"}},
      {"CWaitAI",
       "CLayerPartAI",
       1.0f,
       false,
       nullptr,
       {"Time To Wait", "Time Left", "Done Action", "Behavior to run"}},
      {"CIdleAI", "CLayerPartAI", 1.0f, false, "CStandGuardPatrolAI", {"Idle Behavior"}},
      {"CForceUpdatingAI", "CLayerPartAI", 1.0f, false, nullptr, {"AI To Force"}},
      {"CLimitedTimeAI", "CLayerPartAI", 1.0f, false, nullptr, {"What To Do", "Max Time", "Time Left", "Done Action"}},
      {"CSeriesAI",
       "CLayerPartAI",
       1.0f,
       false,
       nullptr,
       {"AIs", "Current AI", "When Done", "Restart Series Next Begin"}},
      {"CActionAI", "CLayerPartAI", 2.0f, false, nullptr, {"Action", "Executed Action"}},
      {"CDoNothingAI", "CLayerPartAI", 2.0f, false, nullptr, {}},
      {"CEndRechargeStateAI", "CLayerPartAI", 1.0f, true, nullptr, {}},
      {"CRechargeStateAI", "CLayerPartAI", 1.0f, true, nullptr, {}},
      {"CRechargeHealthAI", "CRechargeStateAI", 1.0f, false, nullptr, {"Hit Points"}},
      {"CRandomWaitAI",
       "CLayerPartAI",
       1.0f,
       false,
       nullptr,
       {"Time to Wait", "Plus or Minus", "Time Left", "Done Action", "Behavior to run"}},
  };
  for (const SClassCase& expected : cases) {
    SCOPED_TRACE(expected.name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(expected.name);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetClassName(), expected.name);
    EXPECT_EQ(info->IsAbstract(), expected.isAbstract);
    const CClassInfo* base = info->GetBase();
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->GetClassName(), expected.base);
    if (expected.legacyName != nullptr) {
      // The older name has to lead to the very same class record, not to a second one that looks
      // alike.
      EXPECT_EQ(CClassRegistry::Get().FindClass(expected.legacyName), info);
    }
    // Inherited properties take the first indices, so the class's own ones start at this number.
    const std::uint32_t inherited = base->GetPropertyCount();
    // Also guards the loop below, which would otherwise index past the last property.
    ASSERT_EQ(info->GetPropertyCount(), inherited + expected.properties.size());
    for (std::size_t i = 0; i < expected.properties.size(); ++i) {
      EXPECT_STREQ(info->GetProperty(inherited + static_cast<std::uint32_t>(i))->GetName(), expected.properties[i]);
    }
    // The reported version mixes three things: the class's own number, 47 for each own property
    // and 51 times the base's reported version. CGravityAI gives 2 + 2 x 47 = 96 plus the base's
    // share. Adding a property, or changing the base, therefore changes the version of the class
    // as well.
    const double signature = expected.version + 47.0 * static_cast<double>(expected.properties.size()) +
                             51.0 * static_cast<double>(base->GetVersion());
    EXPECT_FLOAT_EQ(info->GetVersion(), static_cast<float>(signature));
  }
}
} // namespace
