// The faction AI's target re-check on a layer with a way-point map: a target
// beyond weapon reach is kept only when a way leads to it (every segment
// costing the same, whatever stands on it), a target within reach needs no
// way; and the re-checks' rhythm: at most one per 0.3 seconds, the first
// within 0.3 seconds of Begin, spread over the AIs begun together.
#include "kit/ai/VraskFighterTest.h"

#include "kernel/map/LayerSaveData.h"
#include "kernel/map/WayPointMap.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
using V = CVraskAI;

using namespace VraskFighters;

class VraskRecheckTest : public CVraskFighterTest
{
};

// What stands between the enemy at (200, 200) and its target at (300, 200),
// 100 pixels east (squared distance 10000).
enum class EWay {
  None,         // no way points at all
  Chain,        // way points every 20 pixels at y = 170, from x = 200 to 300
  BrokenChain,  // the same without the points from x = 240 to 260
  CrateOnChain, // the chain with a named crate on it: in the way of the walker, but no wall
  WallOnChain,  // the chain cut by an unnamed wall
};

struct SWayCase {
  const char* name;
  EWay way;
  const char* reachSquared;
  bool kept;
};

class VraskPathQueryTest : public VraskRecheckTest, public ::testing::WithParamInterface<SWayCase>
{
};

TEST_P(VraskPathQueryTest, ATargetBeyondReachIsKeptOnlyWhenAWayLeadsToIt)
{
  const SWayCase& c = GetParam();
  CEntityMovable* target = AddFighter("Target", 300.0f, 200.0f, kFriend);
  CWayPointMap* map = m_layer.GetRecord().GetPathData();
  ASSERT_NE(map, nullptr);
  map->SetMinDistBetweenWayPoints(15);
  map->SetMaxDistToConnect(40);
  if (c.way != EWay::None) {
    for (int x = 200; x <= 300; x += 20) {
      if (c.way != EWay::BrokenChain || x < 240 || x > 260) {
        map->AddWayPoint({x, 170});
      }
    }
  }
  if (c.way == EWay::CrateOnChain) {
    m_layer.AddPart("Crate", 250.0f, 170.0f);
  }
  if (c.way == EWay::WallOnChain) {
    m_layer.AddPart(nullptr, 250.0f, 170.0f);
  }
  m_ai->SetPropertyFromText("Weapon Dist Sqrd", c.reachSquared, nullptr);
  const std::uint32_t wayPoints = map->GetWayPointCount();
  m_ai->SetRecheckCountdown(-1.0f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), c.kept ? target : nullptr);
  // The query leaves the map as it was.
  EXPECT_EQ(map->GetWayPointCount(), wayPoints);
}

INSTANTIATE_TEST_SUITE_P(Ways, VraskPathQueryTest,
                         ::testing::Values(SWayCase{"NoWayBeyondReach", EWay::None, "9999", false},
                                           SWayCase{"ChainBeyondReach", EWay::Chain, "9999", true},
                                           SWayCase{"BrokenChainBeyondReach", EWay::BrokenChain, "9999", false},
                                           // The re-check only asks whether a way exists: a crate
                                           // in the walker's way costs nothing extra.
                                           SWayCase{"CrateOnChainBeyondReach", EWay::CrateOnChain, "9999", true},
                                           SWayCase{"WallOnChainBeyondReach", EWay::WallOnChain, "9999", false},
                                           // At exactly weapon reach, or within it, no way is asked for.
                                           SWayCase{"NoWayAtReach", EWay::None, "10000", true},
                                           SWayCase{"WallOnChainWithinReach", EWay::WallOnChain, "40000", true}),
                         [](const ::testing::TestParamInfo<SWayCase>& info) { return info.param.name; });

// Weapon reach is a map distance: a vertical offset counts 1.4029851 times.
// The target off the enemy's row, at (300, 240), is 100 east and 40 south: its
// squared map distance is 10000 + (40 x 1.4029851)^2 = 13149.4, where the
// screen would make it 11600. With no way points, only a target within reach
// is kept.
struct SReachCase {
  const char* name;
  const char* reachSquared;
  bool kept;
};

class VraskMapReachTest : public VraskRecheckTest, public ::testing::WithParamInterface<SReachCase>
{
};

TEST_P(VraskMapReachTest, ATargetOffTheRowIsWithinReachByItsMapDistance)
{
  const SReachCase& c = GetParam();
  CEntityMovable* target = AddFighter("Target", 300.0f, 240.0f, kFriend);
  m_ai->SetPropertyFromText("Weapon Dist Sqrd", c.reachSquared, nullptr);
  m_ai->SetRecheckCountdown(-1.0f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), c.kept ? target : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Reaches, VraskMapReachTest,
                         ::testing::Values(SReachCase{"BeyondMapReachThoughWithinScreenReach", "12000", false},
                                           SReachCase{"WithinMapReach", "13200", true}),
                         [](const ::testing::TestParamInfo<SReachCase>& info) { return info.param.name; });

// The update counts the re-check's delay down; a state that re-checks at
// every update (Patrol) really re-checks only when it has run out.
TEST_F(VraskRecheckTest, ReChecksComeAtMostOncePerCycleTheFirstWithinACycleOfBegin)
{
  m_ai->SetCurrentState(V::StatePatrol);
  const float first = m_ai->GetRecheckCountdown();
  ASSERT_GE(first, 0.0f);
  ASSERT_LT(first, 0.3f);
  // Steps of 0.07 s: a re-check refills the delay to 0.3, which takes five
  // steps to run out (0.02 s are left after four).
  const float step = 0.07f;
  std::vector<int> rechecks;
  float before = m_ai->GetRecheckCountdown();
  for (int i = 1; i <= 30; ++i) {
    m_ai->Update(m_owner, step);
    const float after = m_ai->GetRecheckCountdown();
    if (after > before) {
      EXPECT_FLOAT_EQ(after, 0.3f) << i;
      rechecks.push_back(i);
    }
    before = after;
  }
  ASSERT_FALSE(rechecks.empty());
  // The first comes at the first update at which the delay has run out.
  EXPECT_EQ(rechecks.front(), static_cast<int>(first / step) + 1);
  EXPECT_LE(rechecks.front() * step, 0.3f + step);
  for (std::size_t i = 1; i < rechecks.size(); ++i) {
    EXPECT_EQ(rechecks[i] - rechecks[i - 1], 5) << i;
  }
}

TEST_F(VraskRecheckTest, AIsBegunTogetherReCheckAtDifferentMoments)
{
  std::set<float> firsts{m_ai->GetRecheckCountdown()};
  for (int i = 0; i < 5; ++i) {
    CEntityMovable* other = AddFighter(nullptr, 100.0f + 40.0f * static_cast<float>(i), 400.0f, kEnemy);
    const float first = NewAI(other)->GetRecheckCountdown();
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 0.3f);
    firsts.insert(first);
  }
  EXPECT_EQ(firsts.size(), 6u);
}

// A target dropped for want of a way leaves room for the dead-body pass, and
// both passes leave the targeting's settings as the re-check found them
// (but for the collideable bit, which reads clear from the first re-check).
TEST_F(VraskRecheckTest, ADroppedTargetLeavesRoomForABodyAndTheSettingsAreRestored)
{
  AddFighter("Far", 300.0f, 200.0f, kFriend);
  CEntityMovable* body = AddFighter("Body", 240.0f, 200.0f, kDeadBodies);
  body->ClearFlags(LayerPartCollideable | LayerPartHasHitPoints);
  m_ai->SetPropertyFromText("Weapon Dist Sqrd", "100", nullptr);
  m_ai->SetRecheckCountdown(-1.0f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), body);
  EXPECT_EQ(m_ai->GetTargeting().GetValidTargets(), kFriend);
  EXPECT_EQ(m_ai->GetTargeting().GetRequiredFlagBits(), static_cast<std::uint32_t>(LayerPartHasHitPoints));
}
} // namespace
