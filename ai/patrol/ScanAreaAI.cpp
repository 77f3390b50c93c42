/*
 * Sweeps a character's facing between two angles, measured from a stored base facing, with a pause
 * after each leg. Begin sets up a first leg from the middle to one side; Update counts down either
 * the pause or the turn, and EndLeg swaps the ends for a full sweep back. The waiting flag decides
 * which of the two timers runs, and the end action belongs to the end of a pause.
 */
#include "ai/patrol/ScanAreaAI.h"

#include "ai/movement/TurnSequenceStep.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDegreesToRadians = Patrol::kPi / 180.0f;
}

IMPLEMENT_PERSISTENT(CScanAreaAI, 2.0f, CPatrolBaseAI)

void CScanAreaAI::DeclareProperties(CPropertyBuilder<CScanAreaAI>& p)
{
  using C = CScanAreaAI;
  p.Float("Starting Angle", &C::m_startingAngle, -45.0f, 1, -360.0f, 360.0f).Unit("Degrees");
  p.Float("Ending Angle", &C::m_endingAngle, 45.0f, 1, -360.0f, 360.0f).Unit("Degrees");
  p.Float("Turning Speed", &C::m_turningSpeed, 10.0f, 1, 0.0f, 100000.0f).Unit("Degrees/Sec");
  p.Float("Time Between Turning", &C::m_timeBetweenTurning, 0.0f, 1, 0.0f, 100000.0f).Unit("Seconds");
  p.Byte("Start Out Waiting", &C::m_startOutWaiting, 0);
  p.Byte("Start Counterclockwise", &C::m_startCounterclockwise, 0);
  p.String("Turn Sequence Name", &C::m_turnSequenceName, "Idle");
  p.Object("End Turn Action", &C::m_endTurnAction, CAction::GetStaticClassInfo());
  p.Byte("Execute Each Turn", &C::m_executeEachTurn, 0);
  p.Byte("Reset Each Begin", &C::m_resetEachBegin, 1);
  p.Float("Current Time To Wait", &C::m_currentTimeToWait, 0.0f, 0).Unit("Seconds");
  p.Float("Current Start Angle", &C::m_currentStartAngle, 0.0f, 0);
  p.Float("Current End Angle", &C::m_currentEndAngle, 0.0f, 0);
  p.Byte("Waiting", &C::m_waiting, 1, 0);
  p.Byte("Turning Flag", &C::m_turningFlag, 0, 0);
  p.Float("Starting Facing Angle", &C::m_startingFacingAngle, kNoFacing, 0);
  p.Float("Complete Turn Time", &C::m_completeTurnTime, 0.0f, 0);
  p.Float("Current Turn Time", &C::m_currentTurnTime, 0.0f, 0);
}

void CScanAreaAI::SetAngles(float startingAngle, float endingAngle, bool startOutWaiting, bool startCounterclockwise)
{
  m_startingAngle = startingAngle;
  m_endingAngle = endingAngle;
  m_startOutWaiting = startOutWaiting ? 1 : 0;
  m_startCounterclockwise = startCounterclockwise ? 1 : 0;
}

CAction* CScanAreaAI::GetEndTurnAction() const
{
  return m_endTurnAction.Get();
}

void CScanAreaAI::SetEndTurnAction(CAction* action, bool executeEachTurn)
{
  m_endTurnAction.Reset(action);
  m_executeEachTurn = executeEachTurn ? 1 : 0;
}

float CScanAreaAI::TurnTime(float degrees) const
{
  // Avoids dividing by zero; a time of 0 makes the leg end at once without turning. At 10 degrees
  // a second, 90 degrees take 9 seconds.
  if (m_turningSpeed == 0.0f) {
    return 0.0f;
  }
  return std::fabs(degrees / m_turningSpeed);
}

void CScanAreaAI::OnAttach(CLayerPart* owner)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_startingFacingAngle = entity->GetFacing();
  }
}

bool CScanAreaAI::Begin(CLayerPart* owner)
{
  // With resetting off and a base facing already known, the sweep's state is left untouched, so an
  // interrupted sweep goes on where it was.
  if (m_startingFacingAngle != kNoFacing && m_resetEachBegin == 0) {
    return true;
  }
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_currentStartAngle = 0.0f;
    // The first leg covers only one side: from 0 to 45, or to -45 when counterclockwise, which
    // takes 4.5 seconds at the default speed.
    m_currentEndAngle = m_startCounterclockwise != 0 ? m_startingAngle : m_endingAngle;
    entity->ClearFlags(LayerPartStationary);
    m_waiting = m_startOutWaiting;
    m_currentTimeToWait = m_timeBetweenTurning;
    entity->SetSequence(m_turnSequenceName.GetText());
    entity->SetCurrentFrame(0.0f);
    m_completeTurnTime = TurnTime(m_currentEndAngle - m_currentStartAngle);
    m_currentTurnTime = m_completeTurnTime;
  }
  m_startingFacingAngle = owner->GetFacing();
  return true;
}

void CScanAreaAI::AdvanceFrame(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity != nullptr) {
    StepTurnSequence(entity, step);
  }
}

void CScanAreaAI::EndLeg()
{
  m_waiting = 1;
  m_currentTimeToWait = m_timeBetweenTurning;
  // The exact comparison of floats works because the current end is a copy of one of the two
  // fields, not a computed value.
  if (m_currentEndAngle == m_endingAngle) {
    m_currentStartAngle = m_endingAngle;
    m_currentEndAngle = m_startingAngle;
  } else {
    m_currentStartAngle = m_startingAngle;
    m_currentEndAngle = m_endingAngle;
  }
  // Flips with each leg, so that the action can be held to every second pause unless it is to run
  // each turn.
  m_turningFlag = m_turningFlag != 0 ? 0 : 1;
  m_completeTurnTime = TurnTime(m_endingAngle - m_startingAngle);
  m_currentTurnTime = m_completeTurnTime;
}

void CScanAreaAI::Update(CLayerPart* owner, float step)
{
  // Stepped before the waiting test, so the sequence also plays during pauses.
  AdvanceFrame(owner, step);
  if (m_waiting != 0) {
    // Clamping makes the timer reach exactly 0, which the test on the next line relies on; the
    // turn timer below works the same way.
    m_currentTimeToWait = std::max(0.0f, m_currentTimeToWait - step);
    m_waiting = m_currentTimeToWait != 0.0f ? 1 : 0;
    if (m_waiting == 0 && m_endTurnAction.Get() != nullptr && (m_turningFlag == 0 || m_executeEachTurn != 0)) {
      CAction::RunForObject(m_endTurnAction.Get(), owner->GetLayer(), owner, this, owner, this);
    }
    return;
  }
  m_currentTurnTime = std::max(0.0f, m_currentTurnTime - step);
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (m_turningSpeed != 0.0f && m_completeTurnTime != 0.0f && entity != nullptr) {
    const float s = (m_completeTurnTime - m_currentTurnTime) / m_completeTurnTime;
    // A cosine curve starts and ends the turn gently. A quarter of the way through, s = 0.25 gives
    // about 0.146, so a sweep from -45 to 45 stands near -31.8 degrees; at s = 0.5 it is at 0.
    const float eased = 1.0f - (std::cos(Patrol::kPi * s) + 1.0f) / 2.0f;
    const float degrees = m_currentStartAngle + eased * (m_currentEndAngle - m_currentStartAngle);
    entity->SetFacingAngle(m_startingFacingAngle + degrees * kDegreesToRadians);
  }
  // Tested after the facing is set, so the last step lands on the end angle before EndLeg swaps
  // the ends.
  if (m_currentTurnTime == 0.0f) {
    EndLeg();
  }
}

void CScanAreaAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  SFloatPair centre{0.0f, 0.0f};
  owner->GetCenter(centre);
  // Both limits use the base facing Update turns from, so the arrows match the sweep. The third
  // arrow shows the present facing, its colour telling a pause from a turn.
  DrawArrow(frame, centre, m_startingFacingAngle + m_startingAngle * kDegreesToRadians, Patrol::kVerticalScale, 0, 255,
            255);
  DrawArrow(frame, centre, m_startingFacingAngle + m_endingAngle * kDegreesToRadians, Patrol::kVerticalScale, 255, 255,
            0);
  if (m_waiting != 0) {
    DrawArrow(frame, centre, owner->GetFacing(), Patrol::kVerticalScale, 0, 0, 255);
  } else {
    DrawArrow(frame, centre, owner->GetFacing(), Patrol::kVerticalScale, 255, 128, 0);
  }
}
