/*
 * Gives the any-touching trigger an elliptical area. The base class's Update first asks GetBounds
 * for a rectangle to query the layer with, then hands the parts found to FindTouchingPart, which
 * makes the exact test on their centres. Both work from the same radius and ratio, so a change to
 * one shape must be matched in the other.
 */
#include "scripting/triggers/AnyTouchingOvalTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "kernel/LayerPart.h"
#include "scripting/triggers/OvalArea.h"

IMPLEMENT_PERSISTENT(CAnyTouchingOvalTriggerAI, 1.0f, CAnyTouchingTriggerAI)

void CAnyTouchingOvalTriggerAI::DeclareProperties(CPropertyBuilder<CAnyTouchingOvalTriggerAI>& p)
{
  p.Float("X Radius", &CAnyTouchingOvalTriggerAI::m_xRadius, 30.0f).Unit("Pixels");
  p.Float("YX Ratio", &CAnyTouchingOvalTriggerAI::m_yxRatio, 0.71276593f, 1, -FLT_MAX, FLT_MAX, 0.05f)
      .Setter(&CAnyTouchingOvalTriggerAI::SetYXRatio);
}

// Leaves an empty rectangle for an unusable ratio. Otherwise, a centre of (100, 100) with radius
// 30 and ratio 0.5 has a height of 15 and gives CRect(70, 86, 130, 116).
void AnyTouchingOvalBounds(CLayerPart* owner, float radius, float ratio, CRect& bounds)
{
  if (!OvalArea::IsUsableRatio(ratio)) {
    bounds = CRect();
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  const float height = radius * ratio;
  bounds = CRect(OvalArea::Round(centre.x - radius), OvalArea::Round(centre.y - height) + 1,
                 OvalArea::Round(centre.x + radius), OvalArea::Round(centre.y + height) + 1);
}

void CAnyTouchingOvalTriggerAI::SetYXRatio(float ratio)
{
  m_yxRatio = ratio;
  m_inverseRatio = OvalArea::InverseOf(ratio);
}

bool CAnyTouchingOvalTriggerAI::GetBounds(CLayerPart* owner, CRect& bounds, int& kind)
{
  kind = ShapeKindShape;
  AnyTouchingOvalBounds(owner, m_xRadius, m_yxRatio, bounds);
  return true;
}

CLayerPart* CAnyTouchingOvalTriggerAI::FindTouchingPart(CLayerPart* owner, CObjectPointerList& candidates)
{
  // Zero means not worked out yet. With an unusable ratio it stays zero, and Contains then refuses
  // every candidate.
  if (m_inverseRatio == 0.0f) {
    m_inverseRatio = OvalArea::InverseOf(m_yxRatio);
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  for (std::uint32_t i = 0; i < candidates.GetCount(); ++i) {
    CLayerPart* candidate = candidates.GetPartAs<CLayerPart>(i);
    if (OvalArea::Contains(candidate, centre, m_xRadius, m_yxRatio, m_inverseRatio)) {
      return candidate;
    }
  }
  return nullptr;
}

void CAnyTouchingOvalTriggerAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr || !OvalArea::IsUsableRatio(m_yxRatio)) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  DrawEllipse(frame, centre, m_xRadius, m_yxRatio,
              IsAnythingTouching() ? CColor(255, 50, 50, 255) : CColor(200, 205, 25, 255));
}
