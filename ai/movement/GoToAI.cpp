/*
 * Walks the owner to a named target plus an offset, turns it there if a facing is set, and then
 * reports. StartMove looks the target up and stores it as the owner's current target, which
 * updates, collisions and debug drawing read from there. The first Update after Begin runs just
 * the starting action; later ones drive m_move, then m_turn, and end in Finish. A retry timer
 * looks for a lost target and asks again for a refused way. The static helpers are also used by
 * other movement AIs.
 */
#include "ai/movement/GoToAI.h"

#include "ai/movement/TurnSequenceStep.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "kernel/Action.h"
#include "kernel/ExcludedWhile.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"
#include "kernel/messages/AIMessage.h"

#include <cstring>

namespace
{
constexpr float kTwoPi = 6.2831855f;
// Seconds between the checks that a lost target or a refused way is asked
// for again.
constexpr float kRetryInterval = 1.0f;
constexpr float kArrowRatio = 0.71276593f;

bool SameNameExactly(const char* a, const char* b)
{
  // Null counts as an empty name, and case matters, unlike in the key comparisons of
  // ReadUnknownKey.
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}
} // namespace

IMPLEMENT_PERSISTENT(CGoToAI, 4.0f, CLayerPartAI)

void CGoToAI::DeclareProperties(CPropertyBuilder<CGoToAI>& p)
{
  using C = CGoToAI;
  TargetNameProperty(p, "Destination", &C::m_destination, "");
  p.FloatPoint("Offset", &C::m_offset);
  p.Object("Starting Action", &C::m_startingAction, CAction::GetStaticClassInfo());
  p.Byte("Debug/Finished", &C::m_finished, 0);
  p.Byte("Debug/Move Finished", &C::m_moveFinished, 0);
  p.Byte("Debug/Failed Path", &C::m_failedPath, 0);
  p.Embedded("Move/Move Behavior", &C::m_move);
  p.Object("Done action", &C::m_doneAction, CAction::GetStaticClassInfo()).DefaultClassNamed("CSendAIDoneMessage");
  p.Byte("Make New Home", &C::m_makeNewHome, 0);
  p.Float("Play Ratio", &C::m_playRatio, 0.0f);
  p.Float("Time To Try To Move", &C::m_timeToTryToMove, 0.0f);
  p.Byte("Facing Angle/Set Facing Angle", &C::m_setFacingAngle, 0);
  p.String("Facing Angle/Turn Sequence Name", &C::m_turnSequenceName, "Idle");
  p.Embedded("Facing Angle/Facing Angle", &C::m_turn);
  p.Byte("Need to Call Start", &C::m_needToCallStart, 1);
}

void CGoToAI::SetStartingAction(CAction* action)
{
  m_startingAction.Reset(action);
}

void CGoToAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

CAction* CGoToAI::GetDoneAction() const
{
  return m_doneAction.Get();
}

float CGoToAI::WrapIntoTurn(float radians)
{
  // Corrects by one turn at most, so the input must lie between minus one turn and just under two:
  // -0.5 gives about 5.78 and 7.0 about 0.72. The second test is no else branch, because a tiny
  // negative value plus a full turn can round to exactly a full turn, which then becomes 0.
  if (radians < 0.0f) {
    radians += kTwoPi;
  }
  if (radians >= kTwoPi) {
    radians -= kTwoPi;
  }
  return radians;
}

void CGoToAI::SendAIDone(CLayerPart* owner)
{
  if (owner != nullptr) {
    CAIMessage done(CLayerPart::GetAIDoneType());
    owner->HandleMessage(done);
  }
}

SFloatPair CGoToAI::GetGoal(CLayerPart* owner) const
{
  SFloatPair goal{0.0f, 0.0f};
  // A current target goes before the targeting point; with neither, the offset is measured from
  // (0, 0). A target centred at (200, 100) with offset (10, -5) gives (210, 95).
  if (CLayerPart* target = owner->GetCurrentTarget()) {
    target->GetCenter(goal);
  } else if (const SFloatPair* point = owner->GetTargetingPoint()) {
    goal = *point;
  }
  return SFloatPair{goal.x + m_offset.x, goal.y + m_offset.y};
}

bool CGoToAI::Begin(CLayerPart* owner)
{
  m_finished = 0;
  m_moveFinished = 0;
  m_failedPath = 0;
  m_needToCallStart = 1;
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.Begin(entity);
  }
  if (owner != nullptr) {
    StartMove(owner);
  }
  return true;
}

void CGoToAI::MoveTo(CLayerPart* owner, const SFloatPair& point)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  // Keeps the last positive ratio, because a refused way passes 0 to the behaviour below. Without
  // this copy a later retry would have no speed to go back to.
  if (m_move.GetPlayRatio() > 0.0f) {
    m_playRatio = m_move.GetPlayRatio();
  }
  if (!m_move.SetDestination(entity, point, m_playRatio, true)) {
    // The second request uses ratio 0, which is the mark Update looks for when it decides whether
    // to ask for the way again.
    m_failedPath = 1;
    m_move.SetDestination(entity, point, 0.0f, false);
  }
}

void CGoToAI::MoveToPart(CLayerPart* owner, CLayerPart* part, const SFloatPair& goal)
{
  // The destination must not count as an obstacle on the way to itself.
  const CExcludedWhile partOut((part->GetFlags() & LayerPartCollideable) != 0 ? part : nullptr);
  // The guard above lasts until this function returns, so the part is left out for the whole path
  // request. For a part that is not collideable it holds null.
  MoveTo(owner, goal);
}

void CGoToAI::StartMove(CLayerPart* owner)
{
  m_failedPath = 0;
  CLayerPart* target = owner->GetCurrentTarget();
  // A current target is kept only if it still bears the destination's name; any other is replaced
  // by a new search.
  if (target == nullptr || !SameNameExactly(target->GetName(), m_destination.Get())) {
    CLayer* layer = owner->GetLayer();
    target = layer != nullptr ? FindSingleTarget(layer, m_destination.Get(), GetTriggerOr(owner),
                                                 GetInstigatorOr(owner), this, nullptr, true, nullptr)
                              : nullptr;
    // A failed search stores null, and that is what makes EnsureTarget search again at the next
    // retry.
    owner->SetCurrentTarget(target);
  }
  if (target == nullptr) {
    return;
  }
  SFloatPair goal;
  target->GetCenter(goal);
  MoveToPart(owner, target, SFloatPair{goal.x + m_offset.x, goal.y + m_offset.y});
}

void CGoToAI::Update(CLayerPart* owner, float step)
{
  if (owner == nullptr) {
    return;
  }
  if (m_needToCallStart != 0) {
    RunOwnAction(owner, m_startingAction);
    m_needToCallStart = 0;
    // The starting action takes up a whole round: neither the retry timer nor the walk advances in
    // it.
    return;
  }
  if (m_finished != 0) {
    return;
  }
  bool checked = false;
  m_timeToTryToMove -= step;
  if (m_timeToTryToMove <= 0.0f) {
    // The timer is set afresh rather than added to, so any overshoot is dropped. With steps of
    // 0.25 the check comes in every fourth round; a timer at its default of 0 checks at once.
    m_timeToTryToMove = kRetryInterval;
    EnsureTarget(owner);
    checked = true;
  }
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (m_moveFinished != 0) {
    // An owner that is no entity cannot turn, so its turn counts as finished.
    if (entity == nullptr || !m_turn.Update(step, entity)) {
      Finish(owner);
      return;
    }
    // The turn sequence plays while the owner turns.
    StepTurnSequence(entity, step);
    return;
  }
  if (entity == nullptr) {
    return;
  }
  if (!m_move.Update(step, entity)) {
    // The walk has stopped, and this flag decides what follows: after a failed path the turn is
    // skipped, and OnDone sends the plain message instead of running the done action.
    m_failedPath = m_move.HasFailedLastPath() ? 1 : 0;
    if (m_failedPath == 0 && m_setFacingAngle != 0) {
      StartTurn(owner);
    } else {
      Finish(owner);
    }
  } else if (checked && m_move.GetPlayRatio() == 0.0f) {
    // Reached only in a round where the timer ran out, so a refused way is asked for about once a
    // second and not at each update.
    StartMove(owner);
  }
}

void CGoToAI::StartTurn(CLayerPart* owner)
{
  // Sends the following updates into the turning branch, so m_move is not driven any more.
  m_moveFinished = 1;
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_turn.Begin(entity);
    entity->SetSequence(m_turnSequenceName.GetText());
    entity->SetCurrentFrame(0.0f);
  }
}

void CGoToAI::Finish(CLayerPart* owner)
{
  owner->SetCurrentTarget(nullptr);
  // The flags are set before OnDone: its action may begin this AI again, and setting them
  // afterwards would end the new walk at once. They also keep later collisions from finishing a
  // second time.
  m_finished = 1;
  m_moveFinished = 1;
  if (m_makeNewHome != 0) {
    owner->OnPlaced();
  }
  OnDone(owner);
}

void CGoToAI::OnDone(CLayerPart* owner)
{
  // The done action is kept for walks that did not fail; after a failed one the owner still hears
  // "AI Done", so that a series, for instance, can move on.
  if (m_failedPath != 0) {
    SendAIDone(owner);
    return;
  }
  RunOwnAction(owner, m_doneAction);
}

void CGoToAI::EnsureTarget(CLayerPart* owner)
{
  // A target that is present is left alone here, whatever its name; StartMove is where names are
  // compared.
  if (owner->GetCurrentTarget() == nullptr) {
    StartMove(owner);
  }
}

void CGoToAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair&, const SFloatPair&, float)
{
  // Touching the destination counts as arriving.
  if (m_finished == 0 && owner != nullptr && other != nullptr && other == owner->GetCurrentTarget()) {
    // This ends the walk wherever the owner stands, short of the offset point if need be, and no
    // turn follows.
    Finish(owner);
  }
}

void CGoToAI::DrawCross(CFrameInterface* frame, const SFloatPair& point)
{
  const CColor yellow(255, 255, 0, 255);
  frame->DrawLineAntialiased(point.x - 3.0f, point.y - 3.0f, point.x + 4.0f, point.y + 4.0f, &yellow);
  frame->DrawLineAntialiased(point.x + 3.0f, point.y - 3.0f, point.x - 4.0f, point.y + 4.0f, &yellow);
}

void CGoToAI::DrawDestination(CLayerPart* owner, CFrameInterface* frame)
{
  CLayerPart* target = owner->GetCurrentTarget();
  // Without an offset the goal is the target's own centre, so there is no second point to join to
  // it.
  if (target == nullptr || (m_offset.x == 0.0f && m_offset.y == 0.0f)) {
    return;
  }
  SFloatPair centre;
  target->GetCenter(centre);
  const SFloatPair point{centre.x + m_offset.x, centre.y + m_offset.y};
  const CColor red(255, 0, 0, 255);
  DrawCross(frame, centre);
  frame->DrawLineAntialiased(centre.x, centre.y, point.x, point.y, &red);
  DrawCross(frame, point);
  if (m_setFacingAngle != 0) {
    DrawArrow(frame, point, m_turn.GetAngleToTurnTo(), kArrowRatio, 200, 205, 25);
  }
}

void CGoToAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr || m_finished != 0) {
    return;
  }
  DrawDestination(owner, frame);
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.DrawDebug(entity, frame);
  }
}

void CGoToAI::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // Each key fills one half of the offset and leaves the other as it is, so the two may come in
  // either order or alone.
  if (CompareNoCase(key, "X Offset") == 0) {
    m_offset.x = ParseFloatText(value);
  } else if (CompareNoCase(key, "Y Offset") == 0) {
    m_offset.y = ParseFloatText(value);
  } else {
    CLayerPartAI::ReadUnknownKey(key, value, file);
  }
}
