/*
 * Turns a named leader's centre and facing into a moving destination and hands it to the embedded
 * move behaviour. Begin resolves the name and starts the move; Update then advances the move,
 * replans on a timer and adjusts the speed. The leader is held by a weak reference which Notify
 * drops, so Update has to test it each time.
 */
#include "ai/patrol/PatrolFormationAI.h"

#include "core/ClassInfo.h"
#include "core/Property.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

#include <algorithm>
#include <cmath>

namespace
{
// The move behaviour's speed factor is data without a setter of its own.
void SetMovePlayRatio(CEntityBehaviorMoveToPos& move, float ratio)
{
  // The lookup is done once and kept. Without such a property the call changes nothing.
  static CProperty* const s_playRatio = CEntityBehaviorMoveToPos::GetStaticClassInfo()->FindProperty("Play Ratio");
  if (s_playRatio != nullptr) {
    s_playRatio->FieldAs<float>(PropertyTarget(&move)) = ratio;
  }
}
} // namespace

IMPLEMENT_PERSISTENT(CPatrolFormationAI, 1.0f, CPatrolBaseAI)

void CPatrolFormationAI::DeclareProperties(CPropertyBuilder<CPatrolFormationAI>& p)
{
  using C = CPatrolFormationAI;
  TargetNameProperty(p, "Formation/Who To Follow", &C::m_whoToFollow, "");
  p.FloatPoint("Formation/Offset From Target", &C::m_offset);
  p.Embedded("Move/Move", &C::m_move);
  p.WeakRef("Part to follow", &C::m_partToFollow, CEntityAnimated::GetStaticClassInfo(), 0);
  p.Byte("Formation/Need To Restart", &C::m_needToRestart, 0, 0);
}

CEntityAnimated* CPatrolFormationAI::GetPartToFollow() const
{
  return dynamic_cast<CEntityAnimated*>(m_partToFollow.Get());
}

void CPatrolFormationAI::Notify(CPersistentObject* sender, const char* text)
{
  // A notice that makes the reference let go is used up here; others go on to the base class.
  if (sender == m_partToFollow.GetObject() && m_partToFollow.DropOnNotice(sender, text)) {
    return;
  }
  CPatrolBaseAI::Notify(sender, text);
}

SFloatPair CPatrolFormationAI::GetFormationPoint(const CLayerPart* leader) const
{
  SFloatPair centre{0.0f, 0.0f};
  leader->GetCenter(centre);
  const float facing = leader->GetFacing();
  // A plain rotation: offset (10, 0) with a facing of a quarter turn has c = 0 and s = 1, which
  // gives the leader's centre plus (0, 10).
  const float c = std::cos(facing);
  const float s = std::sin(facing);
  return SFloatPair{centre.x + m_offset.x * c - m_offset.y * s, centre.y + m_offset.x * s + m_offset.y * c};
}

bool CPatrolFormationAI::Begin(CLayerPart* owner)
{
  Patrol::SetWalkingSpeed(owner);
  CLayerPart* named = Patrol::ResolveTargetName(this, owner, m_whoToFollow.Get(), nullptr);
  // Cleared before the early return below, so a new start that finds no leader does not keep
  // following the former one.
  m_partToFollow.Clear();
  auto* leader = dynamic_cast<CEntityAnimated*>(named);
  m_partToFollow.Set(leader);
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (leader == nullptr || entity == nullptr) {
    return false;
  }
  m_move.Begin(entity);
  m_move.SetDestination(entity, GetFormationPoint(leader), 1.0f, false);
  m_needToRestart = 0;
  // A random first wait of up to half a second keeps followers begun together from all replanning
  // in the same update.
  m_replanTimer = GetSharedRandom().RandomFloat(0.0f, kReplanInterval);
  return true;
}

void CPatrolFormationAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  CLayerPart* leader = m_partToFollow.Get();
  // Without a leader there is no place to keep: the follower stands.
  if (entity == nullptr || leader == nullptr) {
    return;
  }
  // A finished move is only marked here; it is begun again below once the follower is out of
  // place.
  if (!m_move.Update(step, entity)) {
    m_needToRestart = 1;
  }
  m_replanTimer -= step;
  if (m_replanTimer <= 0.0f) {
    m_replanTimer = kReplanInterval;
    const SFloatPair point = GetFormationPoint(leader);
    if (entity->DistanceSquaredTo(point, Patrol::kVerticalFactor) > kCloseEnoughSquared) {
      if (m_needToRestart != 0) {
        m_move.Begin(entity);
        m_needToRestart = 0;
      }
      m_move.SetDestination(entity, point, 1.0f, false);
    }
  }
  const float behind = entity->DistanceSquaredTo(m_move.GetFinalDest(), Patrol::kVerticalFactor);
  // Both values are squared distances: 1126.4 gives a ratio of 1.1, and the cap of 1.2 is reached
  // at 1228.8, about 35 pixels away.
  SetMovePlayRatio(m_move, behind > kCatchUpSquared ? std::min(behind / kCatchUpSquared, kMostCatchUp) : 1.0f);
}

void CPatrolFormationAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  Patrol::DrawCross(frame, m_move.GetFinalDest(), 10.0f, CColor(0, 255, 255, 255));
  if (CLayerPart* leader = Patrol::ResolveTargetName(this, owner, m_whoToFollow.Get(), nullptr)) {
    Patrol::DrawCross(frame, GetFormationPoint(leader), 10.0f, CColor(255, 255, 255, 255));
  }
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.DrawDebug(entity, frame);
  }
}
