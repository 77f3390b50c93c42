/*
 * Drives a movable part through its behaviour stack. Update starts a leg when the stack's priority
 * has dropped below that of a leg, and OnCollide cuts the current one short. Both go through
 * StartNextLeg, which clears the stack, tries candidate legs and pushes either a walk or a pause.
 * The number and order of random draws, across all instances, decide the legs, so an added or
 * moved draw changes how a map plays.
 */
#include "ai/patrol/OldBadPatrolAI.h"

#include "ai/patrol/PatrolBaseAI.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityBehaviorFirePrimary.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityBehaviorSetPlayRatio.h"
#include "entities/EntityBehaviorStack.h"
#include "entities/EntityBehaviorTurnToAngle.h"
#include "entities/EntityBehaviorTurnToTarget.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityFlying.h"
#include "graphics/Color.h"
#include "graphics/Polygon2D.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_PERSISTENT(COldBadPatrolAI, 3.0f, CLayerPartAI)

void COldBadPatrolAI::DeclareProperties(CPropertyBuilder<COldBadPatrolAI>& p)
{
  p.LegacyName("CPatrolAI");
  p.Float("Return Home Dist", &COldBadPatrolAI::m_returnHomeDist, -1.0f);
}

CRandom& COldBadPatrolAI::GetRandom()
{
  static CRandom s_random(kSeed);
  return s_random;
}

COldBadPatrolAI::COldBadPatrolAI()
{
  // Restarts the sequence for the instances that already exist as well, since they share the
  // generator.
  GetRandom().Seed(kSeed);
}

void COldBadPatrolAI::Update(CLayerPart* owner, float)
{
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  if (movable == nullptr) {
    return;
  }
  // A leg and a pause are both pushed at this priority, so a lower one means that neither is
  // pending.
  if (movable->GetBehaviorStack().GetPriority() < BlockingPrioritySouldComplete) {
    movable->SetFlags(LayerPartTriesToCollide | LayerPartCollideable);
    movable->ClearFlags(LayerPartStationary);
    if (!m_startedWalking) {
      movable->SetSequence("Walk");
      movable->SetPlayRatio(1.0f);
      m_startedWalking = true;
    }
    StartNextLeg(movable);
  }
  SFloatPair home{0.0f, 0.0f};
  movable->GetHomePosition(home);
  // Worked out after the leg is chosen, so it affects the next leg, not the one just started. A
  // distance of zero or less, the default, turns homing off.
  m_returningHome = m_returnHomeDist > 0.0f &&
                    movable->DistanceSquaredTo(home, Patrol::kVerticalFactor) > m_returnHomeDist * m_returnHomeDist;
}

void COldBadPatrolAI::OnCollide(CLayerPart* owner, CLayerPart*, const SFloatPair&, const SFloatPair&, float)
{
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  // Behaviour that must complete is not interrupted by a collision; anything below that is dropped
  // for a new leg at once.
  if (movable == nullptr || movable->GetBehaviorStack().GetPriority() >= BlockingPriorityMustComplete) {
    return;
  }
  movable->GetBehaviorStack().Clear(movable);
  StartNextLeg(movable);
}

void COldBadPatrolAI::StartNextLeg(CLayerPart* owner)
{
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  if (movable == nullptr) {
    return;
  }
  CEntityBehaviorStack& stack = movable->GetBehaviorStack();
  stack.Clear(movable);
  CRandom& random = GetRandom();
  SFloatPair position{0.0f, 0.0f};
  movable->GetPosition(position);
  const CPolygon2D* shape = movable->GetShape();
  CLayer* layer = movable->GetLayer();
  bool free = false;
  float direction = 0.0f;
  SFloatPair end{0.0f, 0.0f};
  // Stops at the first free leg, leaving its direction and end in the outer variables for use
  // below.
  for (int attempt = 0; attempt < kLegTries && !free; ++attempt) {
    float angle = 0.0f;
    // Only the first try heads homeward; if it is blocked, the others are random, so an obstacle
    // on the way doesn't hold the part.
    if (attempt == 0 && m_returningHome) {
      SFloatPair home{0.0f, 0.0f};
      movable->GetHomePosition(home);
      angle = std::atan2(home.y - position.y, home.x - position.x);
    } else {
      angle = static_cast<float>(random.RandomInt(12)) * (Patrol::kPi / 6.0f);
    }
    // Applies the map's vertical scale to the angle, then brings the result from atan2's range of
    // -pi to pi into 0 up to 2 pi.
    direction = std::atan2(Patrol::kVerticalScale * std::sin(angle), std::cos(angle));
    if (direction < 0.0f) {
      direction += Patrol::kTwoPi;
    }
    // Adding 2 pi to a tiny negative angle can round to exactly 2 pi, which this brings back to 0.
    if (direction >= Patrol::kTwoPi) {
      direction -= Patrol::kTwoPi;
    }
    // SetLegLengths may give a longest below the shortest; without the clamp the negative
    // difference would become a huge unsigned range. The default lengths give 200 - 120 = 80.
    const auto range = static_cast<std::uint32_t>(std::max(0, m_longestLeg - m_shortestLeg));
    const float length = static_cast<float>(m_shortestLeg + static_cast<std::int32_t>(random.RandomInt(range)));
    end = SFloatPair{position.x + length * std::cos(direction), position.y + length * std::sin(direction)};
    bool blocked = false;
    // Without a shape or a layer nothing can be swept, and the first try counts as free.
    if (shape != nullptr && layer != nullptr) {
      SFloatPair origin{0.0f, 0.0f};
      movable->GetShapeOrigin(origin);
      CSegment2D leg(position, end, 0, false);
      blocked = layer->GetRecord().SweepShape(*shape, origin, leg, nullptr, nullptr, movable, 0, 0, nullptr);
    }
    free = !blocked;
  }
  m_lastLegBlocked = !free;
  if (!free) {
    movable->SetPlayRatio(0.0f);
    if (dynamic_cast<CEntityFlying*>(movable) != nullptr) {
      movable->SetSpeedAlongFacing(0.0f);
    }
    CEntityBehavior* pause = CreateIdleBehavior(movable, kPauseSeconds);
    if (pause == nullptr) {
      pause = CreateWaitBehavior(kPauseSeconds);
    }
    // A refused behaviour still belongs to the caller, so it is deleted here, as the move is
    // below.
    if (!stack.PushAccepted(movable, pause, BlockingPrioritySouldComplete)) {
      delete pause;
    }
    // Shorter legs fit tighter places: 200 and 120 become 190 and 110 after one blocked round, and
    // 80 and 0 after twelve. From then on only the longest shrinks, down to 10.
    if (m_longestLeg > 10) {
      m_longestLeg -= 10;
      m_shortestLeg = std::max(0, m_shortestLeg - 10);
    } else if (m_shortestLeg > 5) {
      m_shortestLeg -= 5;
    }
    return;
  }
  // Other movable parts get no walk: they leave with the stack cleared and their leg lengths as
  // they were.
  auto* character = dynamic_cast<CEntityCharacter*>(movable);
  if (character == nullptr) {
    return;
  }
  // One free leg undoes all the shortening.
  m_shortestLeg = kShortestLeg;
  m_longestLeg = kLongestLeg;
  m_legDirection = direction;
  m_legEnd = end;
  character->SetPlayRatio(0.0f);
  Patrol::SetWalkingSpeed(character);
  CEntityBehaviorMoveToPos* move = CreateMoveToPosBehavior(character, end, 1.0f, false, false);
  if (!stack.PushAccepted(character, move, BlockingPrioritySouldComplete)) {
    delete move;
    return;
  }
  // Pushed after the move, so it lies above it on the stack; the firing behaviours go above both.
  stack.PushPlain(CreateTurnToAngleBehavior(character, direction));
  CGameContext* game = character->GetGameContext();
  CLayerPart* player = game != nullptr ? game->GetFirstPlayerCharacter() : nullptr;
  if (player == nullptr || !character->CanUseItem(FindInventoryType("Primary"))) {
    return;
  }
  SFloatPair own{0.0f, 0.0f};
  SFloatPair target{0.0f, 0.0f};
  character->GetPosition(own);
  player->GetPosition(target);
  // Plain map distance, without the vertical scale that the home distance uses.
  if (std::hypot(target.x - own.x, target.y - own.y) >= kFireRange) {
    return;
  }
  stack.PushPlain(CreateSetPlayRatioBehavior(0.0f));
  stack.PushPlain(CreateFirePrimaryBehavior(-1.0f));
  stack.PushPlain(CreateTurnToTargetBehavior(character, player, kFireRange, false, 0));
}

void COldBadPatrolAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  // Matches the test in Update: no circle is drawn while homing is off.
  if (m_returnHomeDist <= 0.0f) {
    return;
  }
  SFloatPair home{0.0f, 0.0f};
  owner->GetHomePosition(home);
  DrawEllipse(frame, home, m_returnHomeDist, Patrol::kVerticalScale, CColor(200, 205, 25, 255));
}
