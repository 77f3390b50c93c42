/*
 * Uses the owner's own shape as the area of the any-touching trigger: its bounds narrow the layer
 * query, and the overlap test then picks the first candidate that really touches.
 */
#include "scripting/triggers/AnyTouchingPolygonTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Rect.h"
#include "kernel/LayerPart.h"
#include "scripting/triggers/TouchingPolygonTriggerAI.h"

IMPLEMENT_PERSISTENT(CAnyTouchingPolygonTriggerAI, 1.0f, CAnyTouchingTriggerAI)

void CAnyTouchingPolygonTriggerAI::DeclareProperties(CPropertyBuilder<CAnyTouchingPolygonTriggerAI>&) {}

bool CAnyTouchingPolygonTriggerAI::GetBounds(CLayerPart* owner, CRect& bounds, int& kind)
{
  kind = ShapeKindShape;
  // An owner without shape bounds still returns true with an empty rectangle, so Update goes on
  // and can notice that the area was left.
  if (!owner->GetBounds(bounds, ShapeKindShape, 0)) {
    bounds = CRect();
  }
  return true;
}

CLayerPart* CAnyTouchingPolygonTriggerAI::FindTouchingPart(CLayerPart* owner, CObjectPointerList& candidates)
{
  for (std::uint32_t i = 0; i < candidates.GetCount(); ++i) {
    CLayerPart* candidate = candidates.GetPartAs<CLayerPart>(i);
    if (PartShapesOverlap(owner, candidate)) {
      return candidate;
    }
  }
  return nullptr;
}
