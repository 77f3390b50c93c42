/*
 * Looks and listens first in each update, and only when that requests no state does it carry on
 * with the patrol or the walk home. m_step orders that walk: patrolling, going to a point ahead of
 * the start position, going back to the start, turning, and then a request to recharge.
 * m_countdown holds the patrol time left and, after a failed walk, the delay before the next try.
 * Messages about damage or a point of interest can end the state at whatever step it stands.
 */
#include "ai/faction/VraskStatePatrol.h"

#include "ai/faction/VraskAI.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/GotoHereMessage.h"
#include "kernel/messages/InvestigateMessage.h"

IMPLEMENT_PERSISTENT(CVraskStatePatrol, 2.0f, CVraskState)

namespace
{
// How far ahead of the start position the walk home first aims, so that the
// enemy arrives facing the way it stood.
constexpr float kTurnPointDistance = 38.0f;
// A failed walk home is tried again after this long.
constexpr float kRetryDelay = 1.0f;

// An owner that is not animated gets angle 0, which puts its turn point straight along the x axis
// from the start.
float FacingOf(const CLayerPart* owner)
{
  const auto* animated = dynamic_cast<const CEntityAnimated*>(owner);
  return animated != nullptr ? animated->GetFacing() : 0.0f;
}

// Without a game context there is no category mask to test against, so no part counts as a body.
bool IsDeadBody(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr && (part->GetFlags() & game->GetDeadBodiesCategoryMask()) != 0;
}

void AimAt(CLayerPart* owner, CLayerPart* part)
{
  SFloatPair centre;
  part->GetCenter(centre);
  owner->SetTargetingPoint(centre);
}
} // namespace

void CVraskStatePatrol::DeclareProperties(CPropertyBuilder<CVraskStatePatrol>& p)
{
  using C = CVraskStatePatrol;
  // The patrol AIs are built beside the guard and scan AIs; reached by name.
  p.Object("Patrol AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo()).DefaultClassNamed("CPatrolAreaAI");
  p.Float("Time to Patrol", &C::m_timeToPatrol, -1.0f);
  p.Float("Debug/How long have Patrolled", &C::m_countdown, 1.0f, 3);
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
  p.Unsigned("Current State", &C::m_step, 0, 0);
  p.Embedded("Move Behavior", &C::m_move, 0);
  p.Embedded("Turn Behavior", &C::m_turn, 0);
}

void CVraskStatePatrol::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  // A negative patrol time, such as the default -1, is never counted down and makes the patrol
  // endless; 0 starts the walk home at the first update that notices nothing.
  m_countdown = m_timeToPatrol;
  m_step = StepPatrolling;
  if (CVraskAI* ai = GetFactionAI()) {
    ai->SetHadTarget(false);
    ai->SetSawDeadBody(false);
    ai->MakePrimaryItemCurrent(owner);
    ai->UpdateWeaponDistance(owner);
  }
}

// With a start position of (100, 50) and a facing of 0 the result is (138, 50). Without a faction
// AI the start is taken as (0, 0).
SFloatPair CVraskStatePatrol::TurnPoint(CLayerPart* owner) const
{
  SFloatPair start{0.0f, 0.0f};
  if (CVraskAI* ai = GetFactionAI()) {
    start = ai->GetStartPosition();
  }
  float sine = 0.0f;
  float cosine = 1.0f;
  FastSinCos(&sine, &cosine, FacingOf(owner));
  return {start.x + kTurnPointDistance * cosine, start.y + kTurnPointDistance * sine};
}

// Relies on the caller having checked the faction AI. Sight goes before hearing: a noise is
// considered only when nothing seen has requested a state. The previous target is put back only if
// no candidate is in sight.
bool CVraskStatePatrol::LookOut(CLayerPart* owner)
{
  CVraskAI* ai = GetFactionAI();
  CLayerPart* previous = owner->GetCurrentTarget();
  ai->RecheckTarget(owner);
  CLayerPart* candidate = owner->GetCurrentTarget();
  owner->SetCurrentTarget(nullptr);
  if (candidate != nullptr && ai->CanSeeTarget(owner, candidate)) {
    if (ai->IsValidTarget(owner, candidate)) {
      ai->SetTarget(owner, candidate, CVraskAI::StatePatrol);
      ai->RequestState(CVraskAI::StateAlert, true);
      return true;
    }
    if (IsDeadBody(candidate)) {
      AimAt(owner, candidate);
      ai->SetHadTarget(true);
      ai->SetSawDeadBody(true);
      // Only the remembering depends on this test; a body already remembered still leads to the
      // request below.
      if (!ai->RemembersDeadBody(candidate)) {
        ai->RememberDeadBody(candidate);
      }
      ai->RequestState(CVraskAI::StateInvestigateDeadBody, true);
      return true;
    }
    // Seen but neither a target nor a body: the target stays cleared.
  } else {
    owner->SetCurrentTarget(previous);
  }
  return Listen(owner);
}

bool CVraskStatePatrol::Listen(CLayerPart* owner)
{
  CVraskAI* ai = GetFactionAI();
  CLayerPart* source = nullptr;
  SFloatPair point{0.0f, 0.0f};
  if (!ai->HearNoise(owner, source, point) || source == nullptr || !ai->IsValidTarget(owner, source)) {
    return false;
  }
  // Validity was tested on the part that made the noise; from here on the enemy aims at the part
  // it is heard as, which may be another one. The aim is that part's centre, not the point
  // returned with the noise.
  source = CVraskAI::HeardAs(source);
  AimAt(owner, source);
  ai->SetHadTarget(true);
  ai->SetSawDeadBody(false);
  ai->RequestState(CVraskAI::StateAlert, true);
  return true;
}

// The answer is that of SetDestination; UpdateSteps uses it to fall back from the turn point to
// the start position.
bool CVraskStatePatrol::StartWalk(CEntityAnimated* owner, const SFloatPair& destination)
{
  m_move.Begin(owner);
  return m_move.SetDestination(owner, destination, 1.0f, false);
}

void CVraskStatePatrol::UpdateSteps(CLayerPart* owner, float step)
{
  CVraskAI* ai = GetFactionAI();
  auto* animated = dynamic_cast<CEntityAnimated*>(owner);
  switch (m_step) {
  case StepPatrolling:
    if (m_countdown >= 0.0f) {
      // Stopping at exactly 0 matters: with 0.3 left and a step of 0.5, a plain subtraction would
      // give -0.2, which reads as an endless patrol.
      m_countdown = step <= m_countdown ? m_countdown - step : 0.0f;
      if (m_countdown == 0.0f) {
        // Only an animated owner can walk; any other keeps patrolling and
        // tries again a second later.
        if (animated != nullptr &&
            (StartWalk(animated, TurnPoint(owner)) || StartWalk(animated, ai->GetStartPosition()))) {
          // This step is also taken when only the walk to the start could begin; its first leg
          // then already leads to the start.
          m_step = StepToTurnPoint;
          return;
        }
        // The patrol goes on in this same update, as the code falls through to the base update
        // below.
        m_countdown = kRetryDelay;
      }
    }
    CVraskState::Update(owner, step);
    return;
  case StepToTurnPoint:
  case StepBackToStart:
    if (animated == nullptr || m_move.Update(step, animated)) {
      return;
    }
    // A failed leg drops back to patrolling for a second, after which the walk home begins again
    // from its first leg, not from the one that failed.
    if (m_move.HasFailedLastPath()) {
      m_countdown = kRetryDelay;
      m_step = StepPatrolling;
    } else if (m_step == StepToTurnPoint) {
      m_step = StepBackToStart;
      StartWalk(animated, ai->GetStartPosition());
    } else {
      m_turn.Begin(animated);
      m_turn.SetAngleToTurnTo(FacingOf(owner));
      m_step = StepTurning;
    }
    return;
  case StepTurning:
    if (animated != nullptr && m_turn.Update(step, animated)) {
      return;
    }
    ai->RequestState(CVraskAI::StateRecharge, true);
    return;
  default:
    return;
  }
}

void CVraskStatePatrol::Update(CLayerPart* owner, float step)
{
  // LookOut and UpdateSteps use the faction AI without testing it, so the null test has to come
  // first.
  if (GetFactionAI() == nullptr || LookOut(owner)) {
    return;
  }
  UpdateSteps(owner, step);
}

bool CVraskStatePatrol::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CVraskState::HandleMessage(owner, message)) {
    return true;
  }
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr) {
    return false;
  }
  if (message.GetType() == CDamagedMessage::TypeId()) {
    // When the faction AI does not react to the hit, the message stays unhandled and the patrol
    // goes on.
    if (!ai->ReactToDamage(owner, static_cast<CDamagedMessage&>(message), CVraskAI::StatePatrol)) {
      return false;
    }
    ai->RequestState(CVraskAI::StateInvestigate, true);
    return true;
  }
  if (message.GetType() == CInvestigateMessage::TypeId()) {
    ai->ReactToPoint(owner, static_cast<CInvestigateMessage&>(message).GetPoint());
    ai->RequestState(CVraskAI::StateInvestigate, true);
    return true;
  }
  if (message.GetType() == CGotoHereMessage::TypeId()) {
    ai->ReactToPoint(owner, static_cast<CGotoHereMessage&>(message).GetPoint());
    ai->RequestState(CVraskAI::StateDoSomething, true);
    return true;
  }
  return false;
}

void CVraskStatePatrol::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
  if (auto* animated = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.DrawDebug(animated, frame);
    m_turn.DrawDebug(animated, frame);
  }
  if (frame == nullptr) {
    return;
  }
  // The cross marks the turn point for the present facing, which need not be where a walk already
  // under way is going.
  const SFloatPair point = TurnPoint(owner);
  const CColor red(255, 0, 0, 255);
  frame->DrawLineAntialiased(point.x - 5.0f, point.y - 5.0f, point.x + 5.0f, point.y + 5.0f, &red);
  frame->DrawLineAntialiased(point.x + 5.0f, point.y - 5.0f, point.x - 5.0f, point.y + 5.0f, &red);
}
