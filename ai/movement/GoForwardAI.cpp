/*
 * Fixes a goal from the owner's centre and facing in Begin and leaves the walking to m_move.
 * Update drives that behaviour until it stops, for whatever reason, then sets m_done and reports
 * once. A further walk needs another Begin, which clears the flag.
 */
#include "ai/movement/GoForwardAI.h"

#include "ai/movement/GoToAI.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

namespace
{
// Shorter walks are not walked at all.
constexpr float kShortestWalk = 0.001f;
} // namespace

// Registered under the plain AI base: the recharge role adds nothing to data.
IMPLEMENT_PERSISTENT(CGoForwardAI, 4.0f, CLayerPartAI)

void CGoForwardAI::DeclareProperties(CPropertyBuilder<CGoForwardAI>& p)
{
  using C = CGoForwardAI;
  p.Float("Dist to Move", &C::m_distToMove, 0.0f).Unit("Pixels");
  p.Embedded("Move/Move Behavior", &C::m_move);
  p.Object("Done action", &C::m_doneAction, CAction::GetStaticClassInfo()).DefaultClassNamed("CSendAIDoneMessage");
}

void CGoForwardAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

SFloatPair CGoForwardAI::GetGoal(CLayerPart* owner) const
{
  SFloatPair centre;
  owner->GetCenter(centre);
  const float facing = owner->GetFacing();
  // From centre (100, 80) with facing 0 and distance 50 the goal is about (150, 80). It is worked
  // out from where the owner is now, so a call during the walk gives a point further on than the
  // one Begin set.
  return SFloatPair{centre.x + m_distToMove * FastCos(facing), centre.y + m_distToMove * FastSin(facing)};
}

bool CGoForwardAI::Begin(CLayerPart* owner)
{
  m_done = false;
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  // A negative distance falls under the limit as well, so there is no walking backwards.
  if (m_distToMove < kShortestWalk || entity == nullptr) {
    return true;
  }
  m_move.SetDestination(entity, GetGoal(entity), 1.0f, false);
  m_move.Begin(entity);
  return true;
}

void CGoForwardAI::Update(CLayerPart* owner, float step)
{
  if (m_done || owner == nullptr) {
    return;
  }
  // Only an entity walks; for any other owner the walk is over at once.
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    // True means that the walk is still under way.
    if (m_move.Update(step, entity)) {
      return;
    }
  }
  // Set before the action runs, so that an action which begins this AI again finds its cleared
  // flag kept.
  m_done = true;
  if (CAction* action = m_doneAction.Get()) {
    CAction::RunForObject(action, owner->GetLayer(), owner, this, owner, this);
  } else {
    CGoToAI::SendAIDone(owner);
  }
}

void CGoForwardAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  CGoToAI::DrawCross(frame, centre);
  if (m_distToMove != 0.0f) {
    const SFloatPair goal = GetGoal(owner);
    const CColor red(255, 0, 0, 255);
    frame->DrawLineAntialiased(centre.x, centre.y, goal.x, goal.y, &red);
    CGoToAI::DrawCross(frame, goal);
  }
}
