/*
 * Walks an entity to an ordered point by wrapping a path-finding move and refreshing its route on
 * a timer. The factory plans the first route and returns a behaviour only if that plan succeeded.
 * Begin must run before Update, because it copies the ordered point into m_moveToPos, which Replan
 * reads and the factory does not set.
 */
#include "entities/PlayerMoveToPos.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/Layer.h"
#include "kernel/map/PathCollideChecker.h"

namespace
{
// A character standing on the destination stops the move this close to it.
constexpr float kStopShortSquared = 1600.0f;
// A frozen play ratio (below this) is planned with as 1.
constexpr float kSmallestPlanRatio = 0.01f;
constexpr std::uint32_t kStandingParts = LayerPartActive | LayerPartCollideable;
} // namespace

IMPLEMENT_PERSISTENT(CPlayerMoveToPos, 4.0f, CEntityBehavior)

void CPlayerMoveToPos::DeclareProperties(CPropertyBuilder<CPlayerMoveToPos>& p)
{
  p.Embedded("Move/Move Behavior", &CPlayerMoveToPos::m_move);
  p.Float("Time to check move", &CPlayerMoveToPos::m_timeToCheckMove, 0.0f).Unit("Seconds");
  p.Object("Move/Idle Behavior", &CPlayerMoveToPos::m_idle, CEntityBehaviorIdle::GetStaticClassInfo());
  p.FloatPoint("MoveToPos", &CPlayerMoveToPos::m_moveToPos);
  p.FloatPoint("Final Pos", &CPlayerMoveToPos::m_finalPos);
}

bool CPlayerMoveToPos::Begin(CEntityAnimated* entity)
{
  m_moveToPos = m_finalPos;
  m_timeToCheckMove = 0.0f;
  if (CEntityBehaviorIdle* idle = m_idle.Get()) {
    idle->Begin(entity);
  }
  return m_move.Begin(entity);
}

void CPlayerMoveToPos::Replan(CEntityAnimated* entity)
{
  ++m_replanCount;
  // The route is planned in a scratch behaviour and copied over only on success, so a failed
  // replan leaves the current route in use.
  CEntityBehaviorMoveToPos plan;
  plan.SetMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  const float ratio = m_move.GetPlayRatio() < kSmallestPlanRatio ? 1.0f : m_move.GetPlayRatio();
  if (plan.SetDestination(entity, m_moveToPos, ratio, true)) {
    m_move.CopyFrom(plan);
  }
}

bool CPlayerMoveToPos::StopsShortOfCharacter(CEntityAnimated* entity) const
{
  CLayer* layer = entity->GetLayer();
  if (layer == nullptr) {
    return false;
  }
  const CLayerPart* standing =
      layer->FindPartCollidingAt(entity, m_finalPos, kStandingParts, LayerPartTemporarilyExcluded);
  // The factor 1.0 leaves vertical differences unscaled, so the limit of 1600 is a plain distance
  // of 40.
  return IsCharacterPart(standing) && entity->DistanceSquaredTo(m_finalPos, 1.0f) < kStopShortSquared;
}

bool CPlayerMoveToPos::Update(float step, CEntityAnimated* entity)
{
  m_timeToCheckMove -= step;
  // Begin leaves the timer at 0, so the first positive step replans at once. The overshoot below
  // zero is dropped and a full interval starts again.
  if (m_timeToCheckMove < 0.0f) {
    m_timeToCheckMove = kReplanInterval;
    Replan(entity);
  }
  if (StopsShortOfCharacter(entity)) {
    return false;
  }
  return m_move.Update(step, entity);
}

CPlayerMoveToPos* CreatePlayerMoveToPos(CEntityAnimated* entity, const SFloatPair& destination, float playRatio,
                                        bool smooth, bool noPathFinding)
{
  auto* behavior = new CPlayerMoveToPos();
  behavior->ResetProperties();
  behavior->SetIdle(CreateIdleBehavior(entity, 1000.0f));
  behavior->SetFinalPos(destination);
  behavior->GetMove().SetDestinationWithOptions(entity, destination, playRatio, smooth, noPathFinding);
  if (behavior->GetMove().HasFailedLastPath()) {
    delete behavior;
    return nullptr;
  }
  return behavior;
}
