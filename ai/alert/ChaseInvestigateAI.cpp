/*
 * Drives a character through a chain of states. Update dispatches on m_state: Chase walks until
 * the point is reached or the walk stops, then a turn, a timed investigation and the done report
 * follow. Begin sets the speed, takes the point and plans the first way. Begin, Chase and
 * ChaseStep share m_nextTryToMove, which limits how often a way is searched. StateGoingHome is not
 * part of this chain: it has to be set from outside, and leads through StateTurning to the same
 * done report.
 */
#include "ai/alert/ChaseInvestigateAI.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityWalking.h"
#include "graphics/Font.h"
#include "kernel/ExcludedWhile.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/DoneInvestigatingMessage.h"
#include "kernel/messages/FailedTargetMessage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kReplanInterval = 1.0f;
// The wait after a failed way; Begin keeps exactly this value.
constexpr float kFailedWait = 2.0f;
constexpr float kTwoPi = 6.2831855f;
// Range tests on the map seen at an angle count vertical differences this
// many times.
constexpr float kVerticalFactor = 1.4029851f;

void SetSpeed(CLayerPart* owner, CEntityWalking::EMovementSpeed speed)
{
  if (auto* walker = dynamic_cast<CEntityWalking*>(owner)) {
    walker->SetMovementSpeed(speed);
  }
}
} // namespace

IMPLEMENT_PERSISTENT(CChaseInvestigateAI, 3.0f, CInvestigateAI)

CNamedList* CChaseInvestigateAI::GetStateList()
{
  // Table and list are static, so they are built at the first call and the returned pointer stays
  // valid. The nameless row closes the table; new states go above it.
  static const SNamedRecord records[] = {{StateChasing, "Chasing", nullptr},
                                         {StateTurningToInvestigate, "Turning To Investigate", nullptr},
                                         {StateInvestigating, "Investigating", nullptr},
                                         {StateGoingHome, "Going Home", nullptr},
                                         {StateTurning, "Turning", nullptr},
                                         {StateDone, "Done", nullptr},
                                         {StateIdle, "Idle", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CChaseInvestigateAI::DeclareProperties(CPropertyBuilder<CChaseInvestigateAI>& p)
{
  using C = CChaseInvestigateAI;
  p.Embedded("AFloat", &C::m_move);
  p.Embedded("Turn Behavior", &C::m_turn, 0);
  p.Float("Play Ratio", &C::m_playRatio, 0.0f, 0);
  p.Float("Next Try To Move", &C::m_nextTryToMove, 0.0f, 0);
  p.Float("Time To Investigate", &C::m_timeToInvestigate, 5.0f);
  p.Float("Count To Investigate", &C::m_countToInvestigate, 0.0f, 0);
  p.Float("Radius to Investigate Point", &C::m_radiusToInvestigatePoint, 0.0f);
  p.Byte("Run To Investigate", &C::m_runToInvestigate, 1);
  p.Enum("Debug/State", &C::m_state, &C::GetStateList, "Chasing", 3);
  // The scan AI belongs to the patrol AIs' folder work; it is reached by name.
  p.Object("Investigate AI", &C::m_investigateAI, CLayerPartAI::GetStaticClassInfo())
      .DefaultClassNamed("CScanInvestigateAI");
}

void CChaseInvestigateAI::TakePointOfInterest(CLayerPart* owner)
{
  if (const SFloatPair* point = owner->GetTargetingPoint()) {
    // Without a targeting point the last m_point stays, so the chase goes on to the place taken
    // before.
    m_point = *point;
  }
}

void CChaseInvestigateAI::ChaseStep(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  // With steps of 0.4 seconds a wait of 1.0 falls to 0.6, 0.2 and -0.2, so the third call plans. A
  // wait of 0 plans at once, even with step 0.
  m_nextTryToMove -= step;
  if (m_nextTryToMove > 0.0f) {
    return;
  }
  m_nextTryToMove = kReplanInterval;
  // A part standing on the point must not block the way there.
  CLayer* layer = entity->GetLayer();
  CLayerPart* blocker = layer != nullptr
                            ? layer->FindPartCollidingAt(entity, m_point, LayerPartCollideable | LayerPartActive, 0)
                            : nullptr;
  const CExcludedWhile blockerOut(blocker);
  // Only a positive ratio is kept, so a move behaviour that reports 0 does not wipe out the last
  // ratio.
  if (m_move.GetPlayRatio() > 0.0f) {
    m_playRatio = m_move.GetPlayRatio();
  }
  // When the first request is refused, a second is made with ratio 0 and the last argument off.
  // Its result is not checked, and the longer wait applies either way.
  if (!m_move.SetDestination(entity, m_point, m_playRatio, true)) {
    m_move.SetDestination(entity, m_point, 0.0f, false);
    m_nextTryToMove = kFailedWait;
  }
}

bool CChaseInvestigateAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  SetSpeed(entity, m_runToInvestigate != 0 ? CEntityWalking::MovementRun : CEntityWalking::MovementWalk);
  // The exact comparison works because kFailedWait is stored unchanged and only ChaseStep counts
  // it down. Right after a failure the ChaseStep below sees 2.0 and returns; otherwise it sees 0
  // and plans at once.
  if (m_nextTryToMove != kFailedWait) {
    m_nextTryToMove = 0.0f;
  }
  m_state = StateChasing;
  TakePointOfInterest(entity);
  m_move.Begin(entity);
  ChaseStep(entity, 0.0f);
  return true;
}

bool CChaseInvestigateAI::IsOnTheWay(CLayerPart* owner, bool walking) const
{
  const float radius = m_radiusToInvestigatePoint;
  // With radius 50, a squared distance of 2400 is below 2500 and counts as arrival. Radius 0 never
  // matches, so then only the end of the walk itself counts.
  return walking && !(owner->DistanceSquaredTo(m_point, kVerticalFactor) < radius * radius);
}

void CChaseInvestigateAI::Chase(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    m_state = StateDone;
    return;
  }
  TakePointOfInterest(entity);
  ChaseStep(entity, step);
  if (IsOnTheWay(entity, m_move.Update(step, entity))) {
    return;
  }
  // Arrived, or the walk stopped: one more attempt in the same update, in
  // case the point moved on meanwhile.
  TakePointOfInterest(entity);
  m_nextTryToMove = 0.0f;
  ChaseStep(entity, step);
  if (IsOnTheWay(entity, m_move.Update(step, entity))) {
    return;
  }
  CFailedTargetMessage failed(entity->GetCurrentTarget());
  // A handler that accepts the message takes over: the state stays as the handler left it and no
  // countdown starts here.
  if (entity->HandleMessage(failed)) {
    return;
  }
  // Turning and investigating do not count this wait down, so a later Begin still finds exactly
  // kFailedWait.
  m_nextTryToMove = kFailedWait;
  m_countToInvestigate = m_timeToInvestigate;
  m_state = StateTurningToInvestigate;
  float angle = entity->GetBearingTo(m_point, nullptr, 1.0f / kVerticalFactor);
  if (angle < 0.0f) {
    angle += kTwoPi;
  }
  // Adding a full turn to a tiny negative angle, such as -0.00000001, rounds to kTwoPi itself in a
  // float; this step brings it back to 0 and keeps the angle below a full turn.
  if (angle >= kTwoPi) {
    angle -= kTwoPi;
  }
  m_turn.SetAngleToTurnTo(angle);
  m_turn.Begin(entity);
}

void CChaseInvestigateAI::UpdateGoingHome(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    m_state = StateDone;
    return;
  }
  // No destination is set here, so the way home must already be in m_move when this state is
  // entered.
  if (!m_move.Update(step, entity)) {
    m_nextTryToMove = 0.0f;
    m_state = StateTurning;
    m_turn.SetAngleToTurnTo(entity->GetStartFacing());
    m_turn.Begin(entity);
  }
}

void CChaseInvestigateAI::UpdateTurning(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    m_state = StateDone;
    return;
  }
  if (!m_turn.Update(step, entity)) {
    m_state = StateDone;
  }
}

void CChaseInvestigateAI::Update(CLayerPart* owner, float step)
{
  if (owner == nullptr) {
    return;
  }
  switch (m_state) {
  case StateChasing:
    Chase(owner, step);
    break;
  case StateTurningToInvestigate:
    // With radius 0 the turn begun in Chase is not carried out and the investigation begins at
    // once.
    if (m_radiusToInvestigatePoint != 0.0f) {
      auto* entity = dynamic_cast<CEntityAnimated*>(owner);
      if (entity == nullptr) {
        m_state = StateDone;
        break;
      }
      if (m_turn.Update(step, entity)) {
        break;
      }
    }
    m_state = StateInvestigating;
    if (CLayerPartAI* investigate = m_investigateAI.Get()) {
      investigate->Begin(owner);
    }
    break;
  case StateInvestigating:
    // The clamp lets the end be tested as exactly 0. With 5 seconds and steps of 0.5 the
    // investigate AI is updated nine times; the tenth step reaches 0 and only ends the state.
    m_countToInvestigate = std::max(0.0f, m_countToInvestigate - step);
    if (m_countToInvestigate != 0.0f) {
      if (CLayerPartAI* investigate = m_investigateAI.Get()) {
        investigate->Update(owner, step);
      }
    } else {
      SetSpeed(owner, CEntityWalking::MovementWalk);
      m_state = StateDone;
    }
    break;
  case StateGoingHome:
    UpdateGoingHome(owner, step);
    break;
  case StateTurning:
    UpdateTurning(owner, step);
    break;
  case StateDone: {
    CDoneInvestigatingMessage done;
    owner->HandleMessage(done);
    break;
  }
  default:
    break;
  }
}

bool CChaseInvestigateAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // Messages go to the investigate AI in every state, not just while it is being updated.
  if (CLayerPartAI* investigate = m_investigateAI.Get()) {
    return investigate->HandleMessage(owner, message);
  }
  return false;
}

void CChaseInvestigateAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  m_move.DrawDebug(entity, frame);
  if (m_investigateAI.Get() != nullptr) {
    DrawDebugShape(m_investigateAI.Get(), owner, frame);
  }
  const char* name = GetStateList()->GetName(m_state);
  CFont* font = GetFontTable().FindFontOrFirst("Small Blue");
  if (font != nullptr && name != nullptr) {
    SFloatPair centre;
    entity->GetCenter(centre);
    font->DrawString(frame, static_cast<int>(centre.x), static_cast<int>(centre.y) - font->GetHeight() - 1, name);
  }
}
