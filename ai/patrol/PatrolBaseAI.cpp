/*
 * Gives the patrol AIs a common way to set an owner's speed, find one part by name and draw debug
 * marks out of single lines. The functions keep no state, so no order of calls is needed.
 */
#include "ai/patrol/PatrolBaseAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityWalking.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNames.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CPatrolBaseAI, 1.0f, CLayerPartAI)

void CPatrolBaseAI::DeclareProperties(CPropertyBuilder<CPatrolBaseAI>&) {}

namespace Patrol
{
void SetWalkingSpeed(CLayerPart* owner)
{
  // An owner of another class, or a null one, fails the cast and is left alone.
  if (auto* walker = dynamic_cast<CEntityWalking*>(owner)) {
    walker->SetMovementSpeed(CEntityWalking::MovementWalk);
  }
}

CLayerPart* ResolveTargetName(CAIBase* ai, CLayerPart* owner, const char* name, const CClassInfo* requiredClass)
{
  // The search needs a layer, so an owner outside one gives null; callers have to be ready for
  // that answer.
  if (owner == nullptr || owner->GetLayer() == nullptr) {
    return nullptr;
  }
  return FindSingleTarget(owner->GetLayer(), name != nullptr ? name : "", ai->GetTriggerOr(owner),
                          ai->GetInstigatorOr(owner), dynamic_cast<CLayerPartAI*>(ai), nullptr, true, requiredClass);
}

void DrawSquare(CFrameInterface* frame, const SFloatPair& centre, float halfSize, const CColor& colour)
{
  const float left = centre.x - halfSize;
  const float right = centre.x + halfSize;
  const float top = centre.y - halfSize;
  const float bottom = centre.y + halfSize;
  frame->DrawLineAntialiased(left, top, right, top, &colour);
  frame->DrawLineAntialiased(right, top, right, bottom, &colour);
  frame->DrawLineAntialiased(right, bottom, left, bottom, &colour);
  frame->DrawLineAntialiased(left, bottom, left, top, &colour);
}

void DrawCross(CFrameInterface* frame, const SFloatPair& centre, float size, const CColor& colour)
{
  // The size is a full length, unlike the half size of DrawSquare: 10 reaches 5 pixels to either
  // side.
  const float half = size / 2.0f;
  frame->DrawLineAntialiased(centre.x - half, centre.y, centre.x + half, centre.y, &colour);
  frame->DrawLineAntialiased(centre.x, centre.y - half, centre.x, centre.y + half, &colour);
}
} // namespace Patrol
