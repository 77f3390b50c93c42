/*
 * Makes a character run from one random point to the next. PickRunPoint chooses the centre and the
 * arc, RunAround draws points there until m_moving accepts one, and Update either advances that
 * run or counts down m_retryNewPoint after a failed pick. A value of 0 in m_retryNewPoint means
 * that no wait is on.
 */
#include "ai/alert/RunAwayRetreatAI.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityWalking.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;
constexpr float kQuarterPi = kPi / 4.0f;
// The map is seen at an angle: points around a centre are squeezed
// vertically by the inverse of the 1.4029851 that range tests use.
constexpr float kVerticalScale = 0.71276593f;
constexpr int kTriesPerArc = 5;
constexpr float kNearFactor = 0.8333333f;
constexpr float kFarFactor = 1.2f;
// How long the character stands when no point around it was accepted.
constexpr float kRetryWait = 1.0f;
} // namespace

IMPLEMENT_PERSISTENT(CRunAwayRetreatAI, 1.0f, CRetreatAI)

void CRunAwayRetreatAI::DeclareProperties(CPropertyBuilder<CRunAwayRetreatAI>& p)
{
  p.Float("TimeOfLastChangeDirectionDueToCollide", &CRunAwayRetreatAI::m_timeOfLastChangeDirectionDueToCollide, 0.0f,
          0);
  p.Embedded("Moving/Moving", &CRunAwayRetreatAI::m_moving);
  p.Float("Debug/Retry New Point", &CRunAwayRetreatAI::m_retryNewPoint, 0.0f, 3).Unit("Seconds");
  p.Float("Debug/Radius", &CRunAwayRetreatAI::m_radius, 0.0f, 3);
}

bool CRunAwayRetreatAI::RunAround(CLayerPart* owner, const SFloatPair& centre, float lowestAngle, float highestAngle)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  CRandom& random = GetSharedRandom();
  for (int attempt = 0; attempt < kTriesPerArc; ++attempt) {
    const float angle = random.RandomFloat(lowestAngle, highestAngle);
    // With radius 120 the distance lies between 100 and 144. Radius 0 puts every point on the
    // centre itself.
    const float distance = random.RandomFloat(kNearFactor * m_radius, kFarFactor * m_radius);
    // Only the y offset is squeezed: 100 straight along y becomes about 71, while 100 along x
    // stays 100.
    const SFloatPair point{centre.x + distance * std::cos(angle),
                           centre.y + kVerticalScale * distance * std::sin(angle)};
    if (m_moving.SetDestination(entity, point, m_moving.GetPlayRatio(), false)) {
      return true;
    }
  }
  return false;
}

bool CRunAwayRetreatAI::PickRunPoint(CLayerPart* owner)
{
  if (owner == nullptr) {
    return false;
  }
  SFloatPair centre{0.0f, 0.0f};
  CLayerPart* target = owner->GetCurrentTarget();
  bool accepted = false;
  if (target != nullptr) {
    target->GetRoot()->GetCenter(centre);
    // Away from the target: the cone opens from it through the owner.
    const float bearing = target->GetBearingToPart(owner, nullptr, 1.0f);
    // A quarter pi to each side makes a cone 90 degrees wide.
    accepted = RunAround(owner, centre, bearing - kQuarterPi, bearing + kQuarterPi);
  } else {
    // Without a target there is nothing to flee from, so the full circle below is drawn around the
    // home position.
    owner->GetHomePosition(centre);
  }
  // This is also the fallback when the cone gave no point: five more tries around the target in
  // any direction, so up to ten tries in all, and the point may then lie on the target's far side.
  if (!accepted) {
    accepted = RunAround(owner, centre, 0.0f, 2.0f * kPi);
  }
  if (!accepted) {
    m_retryNewPoint = kRetryWait;
  }
  return accepted;
}

bool CRunAwayRetreatAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  if (auto* walker = dynamic_cast<CEntityWalking*>(entity)) {
    walker->SetMovementSpeed(CEntityWalking::MovementRun);
  }
  // A failed pick does not fail Begin: it sets the retry wait, and Update tries again when that
  // has run out.
  PickRunPoint(owner);
  m_moving.Begin(entity);
  return true;
}

void CRunAwayRetreatAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  if (m_retryNewPoint != 0.0f) {
    m_retryNewPoint -= step;
    if (m_retryNewPoint <= 0.0f) {
      // The wait is cleared before the pick, because a failed pick sets it to a second again;
      // clearing it afterwards would lose that. A run found here starts moving with the next
      // update.
      m_retryNewPoint = 0.0f;
      PickRunPoint(owner);
    }
    return;
  }
  if (!m_moving.Update(step, entity)) {
    // The next point is picked before the owner hears of the arrival, so the run goes on whatever
    // the handlers answer.
    PickRunPoint(owner);
    CAIMessage done(CLayerPart::GetAIDoneType());
    owner->HandleMessage(done);
  }
}

void CRunAwayRetreatAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_moving.DrawDebug(entity, frame);
  }
}
