/*
 * Alternates between walking to a random point and, when no point could be reached, waiting before
 * another try. PickNewPoint and DrawArea are virtual and supply only the centre; the helpers
 * PickPointAround and DrawAreaAround do the work, so a derived class can move the area by
 * overriding those two.
 */
#include "ai/patrol/PatrolAreaAI.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "kernel/LayerPart.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CPatrolAreaAI, 2.0f, CPatrolBaseAI)

void CPatrolAreaAI::DeclareProperties(CPropertyBuilder<CPatrolAreaAI>& p)
{
  using C = CPatrolAreaAI;
  p.Float("Radius", &C::m_radius, 200.0f, 1, 1.0f, 100000000.0f);
  p.Float("TimeOfLastChangeDirectionDueToCollide", &C::m_timeOfLastChangeDirectionDueToCollide, 0.0f, 0);
  p.Embedded("Moving/Moving", &C::m_move);
  p.Float("Debug/Retry New Point", &C::m_retryNewPoint, 0.0f, 3).Unit("Seconds");
}

bool CPatrolAreaAI::Begin(CLayerPart* owner)
{
  // Cleared before the pick, because a failed pick sets it again.
  m_retryNewPoint = 0.0f;
  Patrol::SetWalkingSpeed(owner);
  PickNewPoint(owner);
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  m_move.Begin(entity);
  return true;
}

void CPatrolAreaAI::PickNewPoint(CLayerPart* owner)
{
  SFloatPair home{0.0f, 0.0f};
  owner->GetHomePosition(home);
  PickPointAround(owner, home);
}

// The distance is drawn evenly, so points gather towards the centre: half of them fall within half
// the radius, a quarter of the area. The vertical scale flattens the circle to the ellipse that
// DrawAreaAround shows.
void CPatrolAreaAI::PickPointAround(CLayerPart* owner, const SFloatPair& centre)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  CRandom& random = GetSharedRandom();
  for (int i = 0; i < kPointTries; ++i) {
    const float distance = random.RandomFloat(0.0f, m_radius);
    const float angle = random.RandomFloat(0.0f, Patrol::kTwoPi);
    const SFloatPair point{centre.x + distance * std::cos(angle),
                           centre.y + Patrol::kVerticalScale * distance * std::sin(angle)};
    if (m_move.SetDestination(entity, point, m_move.GetPlayRatio(), false)) {
      return;
    }
  }
  // Every try was refused; Update now leaves the move alone until this wait has run out.
  m_retryNewPoint = kRetryWait;
}

void CPatrolAreaAI::Update(CLayerPart* owner, float step)
{
  if (m_retryNewPoint != 0.0f) {
    m_retryNewPoint -= step;
    if (m_retryNewPoint <= 0.0f) {
      // Must be exactly zero, as the test above is for non-zero: a negative rest would bring each
      // update back here and the move would never run. It is cleared before the pick, which may
      // start a new wait.
      m_retryNewPoint = 0.0f;
      PickNewPoint(owner);
    }
    return;
  }
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  // False means the move is over, so the next point is chosen in the same update and walked from
  // the following one.
  if (entity != nullptr && !m_move.Update(step, entity)) {
    PickNewPoint(owner);
  }
}

void CPatrolAreaAI::DrawAreaAround(CFrameInterface* frame, const SFloatPair& centre) const
{
  DrawEllipse(frame, centre, m_radius, Patrol::kVerticalScale, CColor(200, 205, 25, 255));
}

void CPatrolAreaAI::DrawArea(CFrameInterface* frame, CLayerPart* owner)
{
  SFloatPair home{0.0f, 0.0f};
  owner->GetHomePosition(home);
  DrawAreaAround(frame, home);
}

void CPatrolAreaAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawArea(frame, owner);
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.DrawDebug(entity, frame);
  }
}
