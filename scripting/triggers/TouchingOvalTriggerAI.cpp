/*
 * Supplies the elliptical area for the touching trigger. The base update first asks GetBounds for
 * a rectangle around the ellipse, then hands the parts found there to TestParts, which reports
 * each accepted part whose centre lies inside. The ratio gives the vertical radius as a share of
 * the horizontal one, and its inverse is kept beside it for the exact test.
 */
#include "scripting/triggers/TouchingOvalTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "kernel/LayerPart.h"
#include "scripting/triggers/OvalArea.h"

IMPLEMENT_PERSISTENT(CTouchingOvalTriggerAI, 1.0f, CTouchingTriggerAI)

void CTouchingOvalTriggerAI::DeclareProperties(CPropertyBuilder<CTouchingOvalTriggerAI>& p)
{
  p.Float("X Radius", &CTouchingOvalTriggerAI::m_xRadius, 30.0f).Unit("Pixels").AlternateName("Radius");
  // The setter keeps the inverse in step when this property is assigned.
  p.Float("YX Ratio", &CTouchingOvalTriggerAI::m_yxRatio, 0.71276593f, 1, -FLT_MAX, FLT_MAX, 0.05f)
      .Setter(&CTouchingOvalTriggerAI::SetYXRatio);
  // Unnamed: kept in the binary form and the schema, never in the text form.
  p.Float("", &CTouchingOvalTriggerAI::m_inverseRatio, 0.0f);
  p.LegacyName("CProximitySwitchAI");
}

void CTouchingOvalTriggerAI::SetYXRatio(float ratio)
{
  m_yxRatio = ratio;
  m_inverseRatio = OvalArea::InverseOf(ratio);
}

int CTouchingOvalTriggerAI::GetBounds(CLayerPart* owner, CRect& bounds)
{
  SFloatPair centre;
  owner->GetCenter(centre);
  // An unusable ratio gives no area: here, in the exact test and in the drawing alike.
  if (!OvalArea::IsUsableRatio(m_yxRatio)) {
    bounds = CRect();
    return ShapeKindCentre;
  }
  // With the defaults the half height is 30 * 0.71276593, about 21.4 pixels, against a half width
  // of 30.
  const float height = m_xRadius * m_yxRatio;
  bounds = CRect(OvalArea::Round(centre.x - m_xRadius), OvalArea::Round(centre.y - height),
                 OvalArea::Round(centre.x + m_xRadius), OvalArea::Round(centre.y + height));
  return ShapeKindCentre;
}

void CTouchingOvalTriggerAI::TestParts(CLayerPart* owner, CObjectPointerList& candidates)
{
  if (!OvalArea::IsUsableRatio(m_yxRatio)) {
    return;
  }
  // Zero means the inverse has not been worked out yet, as in a new object whose ratio never went
  // through the setter. It is computed once here and then kept.
  if (m_inverseRatio == 0.0f) {
    m_inverseRatio = OvalArea::InverseOf(m_yxRatio);
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  for (std::uint32_t i = 0; i < candidates.GetCount(); ++i) {
    CLayerPart* candidate = candidates.GetPartAs<CLayerPart>(i);
    // The loop does not stop at a match, so the last part that passes both tests remains the
    // touching part.
    if (AcceptsInstigator(owner, candidate) &&
        OvalArea::Contains(candidate, centre, m_xRadius, m_yxRatio, m_inverseRatio)) {
      SetTouchingPart(owner, candidate);
    }
  }
}

void CTouchingOvalTriggerAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (IsSpent() || owner == nullptr || frame == nullptr || !OvalArea::IsUsableRatio(m_yxRatio)) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  // Red while a part is touching, yellow while the area is empty.
  const CColor colour = IsTouching() ? CColor(255, 50, 50, 255) : CColor(200, 205, 25, 255);
  DrawEllipse(frame, centre, m_xRadius, m_yxRatio, colour);
}
