/*
 * Runs a small state machine that walks the owner to a free spot, may turn it there, and then
 * reports the result. Update handles one state per call, except that starting a walk falls through
 * to sending it off. ChooseTarget fills m_chosen, which the walk, the turn and the collision test
 * share, and it can itself switch m_state to failed. Both endings go through End, after which
 * Update does nothing until Begin or SetState sets another state.
 */
#include "ai/movement/GotoTargetsAI.h"

#include "ai/movement/GoToAI.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/TeamMemberState.h"
#include "graphics/Color.h"
#include "graphics/Polygon2D.h"
#include "kernel/Action.h"
#include "kernel/ExcludedWhile.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"

#include <cmath>
#include <cstring>

namespace
{
// Seconds of walking before the spots are chosen again.
constexpr float kReplanInterval = 1.0f;

// Null counts as empty text, so an entity without a sequence name can be compared too.
bool SameTextExactly(const char* a, const char* b)
{
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}
} // namespace

IMPLEMENT_PERSISTENT(CGotoTargetsAI, 1.0f, CLayerPartAI)

void CGotoTargetsAI::DeclareProperties(CPropertyBuilder<CGotoTargetsAI>& p)
{
  using C = CGotoTargetsAI;
  p.Object("Move/Movement", &C::m_movement, CEntityBehaviorMoveToPos::GetStaticClassInfo());
  p.Object("Move/Done Action", &C::m_doneAction, CAction::GetStaticClassInfo()).DefaultClassNamed("CSendAIDoneMessage");
  p.Byte("Turn/Set Facing Angle Of Target", &C::m_setFacingAngleOfTarget, 0);
  p.String("Turn/Turn Sequence Name", &C::m_turnSequenceName, "");
  p.Embedded("Turn/Turning", &C::m_turn);
  TargetNameProperty(p, "Target/Target", &C::m_target, "");
  p.Int("Debug/State", &C::m_state, 0);
  p.String("Movment Group Name", &C::m_groupName, "");
}

void CGotoTargetsAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

void CGotoTargetsAI::Notify(CPersistentObject* sender, const char* text)
{
  // The weak reference gets the first look at each notice; what it does not take goes on to the
  // base class.
  if (m_chosen.DropOnNotice(sender, text)) {
    return;
  }
  CLayerPartAI::Notify(sender, text);
}

bool CGotoTargetsAI::IsTargetSpotTaken(CLayerPart* target, CLayerPart* mover)
{
  // Without a target, an entity as mover or a layer the spot counts as free.
  if (target == nullptr || mover == nullptr || dynamic_cast<CEntityBase*>(mover) == nullptr) {
    return false;
  }
  CLayer* layer = mover->GetLayer();
  if (layer == nullptr) {
    return false;
  }
  // Both parts are left out of the query while these two objects live. Otherwise the target would
  // block its own spot, and an owner already standing there would find it taken by itself.
  const CExcludedWhile moverOut(mover);
  const CExcludedWhile targetOut(target);
  SFloatPair spot;
  target->GetCenter(spot);
  return layer->FindPartCollidingAt(mover, spot, LayerPartActive | LayerPartCollideable,
                                    LayerPartTemporarilyExcluded) != nullptr;
}

void CGotoTargetsAI::ChooseTarget(CLayerPart* owner, bool wantTaken)
{
  // Cleared first, so a search without a match leaves no old choice behind. m_chosenIndex is not
  // cleared and keeps its last value.
  m_chosen.Set(nullptr);
  CLayer* layer = owner->GetLayer();
  if (layer != nullptr) {
    CObjectPointerList targets;
    CollectTargets(layer, m_target.Get(), owner, owner, targets);
    for (std::uint32_t i = 0; i < targets.GetCount(); ++i) {
      CLayerPart* part = targets.GetPartAs<CLayerPart>(i);
      // List order is the priority. With three targets of which only the first is occupied, asking
      // for a free one gives index 1 and asking for a taken one gives index 0.
      if (part != nullptr && IsTargetSpotTaken(part, owner) == wantTaken) {
        m_chosen.Set(part);
        m_chosenIndex = static_cast<std::int32_t>(i);
        return;
      }
    }
  }
  // Reached without a layer or a match. A caller that wants to go on in another state must set it
  // after this call, as the replanning in Update does.
  m_state = StateFailed;
}

bool CGotoTargetsAI::Begin(CLayerPart* owner)
{
  // Set before ChooseTarget, which may replace it with the failed state. Begin still returns true
  // then, and the first Update reports the failure.
  m_state = StateStartWalk;
  if (owner == nullptr) {
    return false;
  }
  if (auto* member = dynamic_cast<CTeamMemberState*>(owner)) {
    member->SetGroupName(m_groupName.GetText());
  }
  ChooseTarget(owner, false);
  return true;
}

void CGotoTargetsAI::End()
{
  // Update has no case for this state, so further calls do nothing. The done action is kept, since
  // Update still needs it after this call.
  m_state = StateEnded;
  m_chosen.Set(nullptr);
  m_movement.Reset();
}

void CGotoTargetsAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  switch (m_state) {
  case StateStartWalk: {
    // Each start, including the one after replanning, gets a new movement object in place of the
    // previous one.
    auto* movement = new CEntityBehaviorMoveToPos();
    movement->ResetProperties();
    movement->SetMoveFlags(CEntityBehaviorMoveToPos::MoveSmoothTurning);
    m_movement.Reset(movement);
    movement->Begin(entity);
    m_state = StateSend;
    [[fallthrough]];
  }
  case StateSend: {
    // The choice may be gone by now, for instance because the part was destroyed, so one more
    // search is made before giving up.
    if (m_chosen.Get() == nullptr) {
      ChooseTarget(entity, false);
    }
    CLayerPart* chosen = m_chosen.Get();
    if (chosen == nullptr) {
      m_state = StateFailed;
      break;
    }
    SFloatPair spot;
    chosen->GetCenter(spot);
    bool accepted = false;
    {
      // The owner and the chosen part are excluded only while the path is requested, so that
      // neither stands in the way of a walk that ends on the part's centre. The inner block ends
      // the exclusion before the state changes.
      const CExcludedWhile chosenOut(chosen);
      const CExcludedWhile ownerOut(entity);
      accepted = m_movement.Get() != nullptr && m_movement.Get()->SetDestination(entity, spot, 1.0f, false);
    }
    if (accepted) {
      m_state = StateWalking;
      m_replanTimer = kReplanInterval;
    } else {
      m_state = StateFailed;
    }
    break;
  }
  case StateWalking:
    m_replanTimer -= step;
    // The test is strict: with steps of 0.25 the fourth update leaves the timer at exactly 0 and
    // still walks, and the fifth replans. The replanning update itself does not advance the walk.
    if (m_replanTimer < 0.0f) {
      // The next update walks to the first free spot, or fails through the
      // send state when none is free.
      ChooseTarget(entity, false);
      m_state = StateStartWalk;
    } else if (CEntityBehaviorMoveToPos* movement = m_movement.Get()) {
      // A false return means the walk is over, either arrived or failed.
      if (!movement->Update(step, entity)) {
        m_state = movement->HasFailedLastPath() ? StateFailed : StateArrived;
      }
    } else {
      // A saved game without its walk starts a new one.
      m_state = StateStartWalk;
    }
    break;
  case StateArrived: {
    const CEntityBehaviorMoveToPos* movement = m_movement.Get();
    // OnCollide also leads here without looking at the path, so the failed mark is read again.
    m_state = movement != nullptr && movement->HasFailedLastPath() ? StateFailed : StateStartTurn;
    break;
  }
  case StateStartTurn:
    // Only exactly 1 turns.
    if (m_setFacingAngleOfTarget == 1) {
      m_turn.Begin(entity);
      // A sequence that is already playing is left alone, as setting it again would throw it back
      // to its first frame.
      if (!SameTextExactly(entity->GetCurrentSequenceName(), m_turnSequenceName.GetText())) {
        entity->SetSequence(m_turnSequenceName.GetText());
        entity->SetCurrentFrame(0.0f);
      }
      m_state = StateTurning;
    } else {
      m_state = StateDone;
    }
    break;
  case StateTurning:
    // Looks for an occupied target this time, to copy the facing of its spot, and does so on each
    // update because occupancy can change. With none occupied the state becomes failed, which
    // stands unless the turn ends in this same update.
    ChooseTarget(entity, true);
    if (CLayerPart* chosen = m_chosen.Get()) {
      m_turn.SetAngleToTurnTo(chosen->GetFacing());
    }
    if (!m_turn.Update(step, entity)) {
      m_state = StateDone;
    }
    entity->SetCurrentFrame(entity->GetCurrentFrame() + step);
    break;
  case StateDone:
  case StateDoneToo: {
    // Ended before the action runs: the action may begin this AI again.
    End();
    if (CAction* action = m_doneAction.Get()) {
      CAction::RunForObject(action, entity->GetLayer(), entity, this, entity, this);
    }
    break;
  }
  case StateFailed:
    // Ended before the message goes out, as in the done case, so that nothing set in response is
    // wiped by End.
    End();
    CGoToAI::SendAIDone(entity);
    break;
  default:
    break;
  }
}

void CGotoTargetsAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                               const SFloatPair& contactNormal, float passThrough)
{
  CLayerPartAI::OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  // Touching the chosen part ends the walk, since its centre may be unreachable while the part is
  // solid. After End the choice is null, and the null test keeps a missing part from matching it.
  if (other != nullptr && other == m_chosen.Get()) {
    m_state = StateArrived;
  }
}

void CGotoTargetsAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    if (CEntityBehaviorMoveToPos* movement = m_movement.Get()) {
      movement->DrawDebug(entity, frame);
    }
    if (m_state == StateTurning && m_setFacingAngleOfTarget != 0) {
      m_turn.DrawDebug(entity, frame);
    }
  }
  const CPolygon2D* shape = owner->GetShape();
  CLayer* layer = owner->GetLayer();
  if (shape == nullptr || layer == nullptr) {
    return;
  }
  SFloatPair centre;
  SFloatPair origin;
  owner->GetCenter(centre);
  owner->GetShapeOrigin(origin);
  CObjectPointerList targets;
  CollectTargets(layer, m_target.Get(), owner, owner, targets);
  for (std::uint32_t i = 0; i < targets.GetCount(); ++i) {
    CLayerPart* part = targets.GetPartAs<CLayerPart>(i);
    if (part == nullptr) {
      continue;
    }
    // Occupancy is worked out afresh for the drawing: red is taken and green is free. The last
    // chosen index adds blue, which makes it magenta or cyan.
    const bool taken = IsTargetSpotTaken(part, owner);
    const int blue = static_cast<std::int32_t>(i) == m_chosenIndex ? 255 : 0;
    SFloatPair spot;
    part->GetCenter(spot);
    // Where the owner's shape would be with its centre on the spot.
    const float x = origin.x + spot.x - centre.x;
    // With a shape origin at 50, the owner's centre at 70 and the spot at 200, the shape is drawn
    // at 180, keeping its 20 pixels above the centre.
    const float y = origin.y + spot.y - centre.y;
    shape->Draw(frame, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                CColor(taken ? 255 : 0, taken ? 0 : 255, blue, 255), false, 0);
  }
}
