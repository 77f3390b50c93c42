// An enemy's state machine at work, headless, on the project's own map
// "Walls" (tools/make_maps.py): the map's walker "Trooper" is the enemy and a
// copy of it the squad member. The enemy patrols while the member stands
// behind the long wall, sights the member when it steps out west of the
// wall, pursues it by its own walk, attacks once within range, loses the
// member when it slips behind the wall, walks round to the point where it
// was lost, and goes back to patrolling. Transitions with recording actions
// write the changes down in order, and a vision-cone entity watching the
// enemy takes its cone from the machine.

#include "ai/alert/ChaseInvestigateAI.h"
#include "ai/alert/ChasePursueAI.h"
#include "ai/combat/StandStillAttackAI.h"
#include "ai/flow/IdleAI.h"
#include "ai/skeleton/SkeletonAI.h"
#include "entities/EntityAnimatedViewArea.h"
#include "entities/EntityOverlayWalking.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/WayPointMap.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/world/KitGame.h"

#include "kit/kernel/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;
constexpr std::uint32_t kSquad = 0x1;
constexpr std::uint32_t kHostile = 0x2;
// West of the long wall (x 288 to 352, y 96 to 384), in the enemy's cone.
constexpr SFloatPair kInTheOpen{270.0f, 160.0f};
// Behind the wall, within the enemy's reach and cone.
constexpr SFloatPair kBehindTheWall{420.0f, 220.0f};
// East of the wall near its north end: where the member slips out of sight.
constexpr SFloatPair kRoundTheCorner{380.0f, 120.0f};
// South of the block (x 480 to 560, y 352 to 416): hidden from the corner
// and from the way north of the wall, and beyond the enemy's reach there.
constexpr SFloatPair kHiding{540.0f, 450.0f};

class SkeletonMapScenario : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_map.SetGameContext(&m_game);
    m_map.Load("Walls.qop", {"Trooper"});
    CRecordingTestAction::ClearRuns();
  }

  void TearDown() override
  {
    CRecordingTestAction::ClearRuns();
    m_map.Unload();
    CFileTest::TearDown();
  }

  // The game's two passes over the parts that move.
  void Step(const std::vector<CLayerPart*>& parts)
  {
    m_game.AdvanceGameTime(kFrameStep);
    for (CLayerPart* part : parts) {
      part->PreUpdate(kFrameStep);
    }
    for (CLayerPart* part : parts) {
      part->Update(kFrameStep);
    }
  }

  // Steps until the machine is in the state (at most the steps given);
  // false when it never got there.
  bool StepUntil(CSkeletonAI& ai, CSkeletonAI::EState state, int most, const std::vector<CLayerPart*>& parts)
  {
    for (int i = 0; i < most; ++i) {
      if (ai.GetState() == state) {
        return true;
      }
      Step(parts);
    }
    return ai.GetState() == state;
  }

  TProjectMapScene<> m_map;
  CKitGame m_game;
};

TEST_F(SkeletonMapScenario, PatrolSightPursueAttackLoseInvestigateAndPatrolAgain)
{
  CLayer* layer = m_map.GetLayer();
  ASSERT_GT(layer->GetRecord().GetPathData()->GetWayPointCount(), 0u);
  auto* enemy = m_map.FindNamed<CEntityOverlayWalking>("Trooper");
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(enemy->GetModel(), nullptr);
  auto* member = dynamic_cast<CEntityOverlayWalking*>(enemy->Clone());
  ASSERT_NE(member, nullptr);
  member->SetName("Member");
  ASSERT_TRUE(layer->AddPart(member));
  member->MoveCenterTo(kBehindTheWall.x, kBehindTheWall.y);
  enemy->SetFlags(kHostile);
  member->SetFlags(kSquad);
  enemy->SetFacingAngle(0.0f);

  auto* ai = new CSkeletonAI();
  ai->ResetProperties();
  // Sub-AIs of this tree's own: standing idle on patrol, chasing, standing to attack.
  auto* patrol = new CIdleAI();
  patrol->ResetProperties();
  ai->SetPatrolAI(enemy, patrol);
  auto* pursue = new CChasePursueAI();
  pursue->ResetProperties();
  ai->SetPursueAI(enemy, pursue);
  auto* attack = new CStandStillAttackAI();
  attack->ResetProperties();
  ai->SetAttackAI(enemy, attack);
  auto* investigate = new CChaseInvestigateAI();
  investigate->ResetProperties();
  investigate->SetInvestigateAI(nullptr);
  ai->SetInvestigateAI(enemy, investigate);
  ai->GetTargetType().SetValidTargets(kSquad);
  ai->SetAttackMaxDist(80.0f);
  struct SLabel {
    std::int32_t to;
    const char* label;
  };
  const SLabel labels[] = {{CSkeletonAI::StatePatrol, "Patrol"},
                           {CSkeletonAI::StatePursue, "Pursue"},
                           {CSkeletonAI::StateAttack, "Attack"},
                           {CSkeletonAI::StateInvestigate, "Investigate"},
                           {CSkeletonAI::EventTargetAcquired, "Target Acquired"},
                           {CSkeletonAI::EventTargetLost, "Target Lost"}};
  for (const SLabel& l : labels) {
    ai->AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StateAny, l.to,
                      new CRecordingTestAction(l.label));
  }
  // Attaching it begins it.
  enemy->AddAI(ai);

  // The member's vision cone shows what the enemy sees.
  auto* area = new CEntityAnimatedViewArea();
  ASSERT_TRUE(layer->AddPart(area));
  area->SetWatchedPart(enemy);
  area->SetFlags(LayerPartActive);
  const std::vector<CLayerPart*> parts{enemy, member};
  auto stepAll = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      Step(parts);
      area->MidUpdate(kFrameStep);
    }
  };

  // Behind the wall, within reach and in the cone, but out of sight.
  stepAll(30);
  EXPECT_EQ(ai->GetState(), CSkeletonAI::StatePatrol);
  EXPECT_EQ(enemy->GetCurrentTarget(), nullptr);
  EXPECT_FLOAT_EQ(area->GetViewDistance(), 300.0f);
  EXPECT_FLOAT_EQ(area->GetViewAngle(), 90.0f * 0.017453292f);

  // In the open: sighted beyond the attack range, pursued.
  member->MoveCenterTo(kInTheOpen.x, kInTheOpen.y);
  stepAll(1);
  EXPECT_EQ(ai->GetState(), CSkeletonAI::StatePursue);
  EXPECT_EQ(enemy->GetCurrentTarget(), member);
  SFloatPair start;
  enemy->GetCenter(start);
  ASSERT_TRUE(StepUntil(*ai, CSkeletonAI::StateAttack, 300, parts));
  SFloatPair attacking;
  enemy->GetCenter(attacking);
  // The chase walked it towards the member.
  EXPECT_GT(attacking.x, start.x + 10.0f);
  EXPECT_LE(enemy->DistanceSquaredToPart(member, CLayerPart::kVerticalFactor), 80.0f * 80.0f);
  stepAll(5);
  EXPECT_EQ(ai->GetState(), CSkeletonAI::StateAttack);

  // Round the corner, out of sight: the enemy goes to look where it was lost.
  member->MoveCenterTo(kRoundTheCorner.x, kRoundTheCorner.y);
  stepAll(1);
  EXPECT_EQ(ai->GetState(), CSkeletonAI::StateInvestigate);
  ASSERT_NE(enemy->GetTargetingPoint(), nullptr);
  SFloatPair lostAt;
  member->GetCenter(lostAt);
  EXPECT_FLOAT_EQ(enemy->GetTargetingPoint()->x, lostAt.x);
  member->MoveCenterTo(kHiding.x, kHiding.y);
  ASSERT_TRUE(StepUntil(*ai, CSkeletonAI::StatePatrol, 900, parts));
  SFloatPair searched;
  enemy->GetCenter(searched);
  // It walked round the wall to the corner.
  EXPECT_LT(std::hypot(searched.x - lostAt.x, searched.y - lostAt.y), 16.0f);
  EXPECT_EQ(enemy->GetCurrentTarget(), nullptr);
  // The search ran while the machine looked for a new target and found
  // none, so the report named no part and nothing was listed as failed.
  EXPECT_EQ(ai->GetFailedTargets().GetCount(), 0u);
  // The member stays out of sight: the enemy keeps patrolling.
  stepAll(90);
  EXPECT_EQ(ai->GetState(), CSkeletonAI::StatePatrol);

  EXPECT_EQ(CRecordingTestAction::RunLabels(),
            (TNames{"Patrol", "Target Acquired", "Pursue", "Attack", "Investigate", "Target Lost", "Patrol"}));

  // The cone follows the machine's target settings.
  ai->GetTargetType().SetMaxDistance(200);
  ai->GetTargetType().SetVisionConeDegrees(120.0f);
  stepAll(1);
  EXPECT_FLOAT_EQ(area->GetViewDistance(), 200.0f);
  EXPECT_FLOAT_EQ(area->GetViewAngle(), 120.0f * 0.017453292f);
}

} // namespace
