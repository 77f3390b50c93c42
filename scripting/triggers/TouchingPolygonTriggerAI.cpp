/*
 * Supplies the owner's own shape as the area of the touching trigger. GetBounds gives the
 * rectangle for the rough search and TestParts checks the polygons themselves. The overlap test
 * and the outline drawing are free functions, so other triggers with a polygon area can share
 * them.
 */
#include "scripting/triggers/TouchingPolygonTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
#include "kernel/LayerPart.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CTouchingPolygonTriggerAI, 1.0f, CTouchingTriggerAI)

void CTouchingPolygonTriggerAI::DeclareProperties(CPropertyBuilder<CTouchingPolygonTriggerAI>& p)
{
  p.LegacyName("CTouchingPolyongTriggerAI");
}

bool PartShapesOverlap(const CLayerPart* owner, const CLayerPart* candidate)
{
  // A null owner is treated like one without a shape, so callers need not check either.
  const CPolygon2D* shape = owner != nullptr ? owner->GetShape() : nullptr;
  if (shape == nullptr || candidate == nullptr) {
    return false;
  }
  SFloatPair origin;
  owner->GetShapeOrigin(origin);
  // The owner's polygon is passed together with its origin, because the shape alone does not say
  // where on the map it lies.
  return candidate->TestShapeHit(*shape, origin);
}

void DrawPartShape(CLayerPart* owner, CFrameInterface* frame, const CColor& colour)
{
  const CPolygon2D* shape = owner != nullptr ? owner->GetShape() : nullptr;
  if (shape == nullptr || frame == nullptr) {
    return;
  }
  SFloatPair origin;
  owner->GetShapeOrigin(origin);
  // Drawing takes whole pixels, and lround rounds halves away from zero: 10.5 becomes 11 and -10.5
  // becomes -11.
  shape->Draw(frame, static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y)), colour, false,
              0);
}

int CTouchingPolygonTriggerAI::GetBounds(CLayerPart* owner, CRect& bounds)
{
  // When the owner has no bounds of this kind, a default rectangle replaces whatever the caller's
  // variable held.
  if (!owner->GetBounds(bounds, ShapeKindShape, 0)) {
    bounds = CRect();
  }
  return ShapeKindShape;
}

void CTouchingPolygonTriggerAI::TestParts(CLayerPart* owner, CObjectPointerList& candidates)
{
  for (std::uint32_t i = 0; i < candidates.GetCount(); ++i) {
    CLayerPart* candidate = candidates.GetPartAs<CLayerPart>(i);
    // The cheaper filter runs first, so polygons are compared only for parts that could set the
    // trigger off. The last match wins.
    if (AcceptsInstigator(owner, candidate) && PartShapesOverlap(owner, candidate)) {
      SetTouchingPart(owner, candidate);
    }
  }
}

void CTouchingPolygonTriggerAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  // A spent trigger draws nothing, which shows on the map that it is finished.
  if (IsSpent()) {
    return;
  }
  DrawPartShape(owner, frame, IsTouching() ? CColor(255, 50, 50, 255) : CColor(200, 205, 25, 255));
}

bool CTouchingPolygonTriggerAI::AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return false;
}
