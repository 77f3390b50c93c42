/*
 * Gives the base class's run an elliptical area: GetQueryArea returns its bounding box for the
 * grid search, and IsInside decides by distance from the centre part's centre. Both read the same
 * radius and ratio and must be changed together, or the grid may drop parts that the inside test
 * would accept.
 */
#include "scripting/actions/logic/DoOnAllWithinRadiusAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "kernel/AIBase.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNames.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CDoOnAllWithinRadiusAction, 1.0f, CDoOnAllInsideAction)

namespace
{
// The grid files every part by the cell of its position.
constexpr int kPositionCellKind = 4;
// The inverse of the factor by which the map counts vertical distances.
constexpr float kDefaultYToXRatio = 0.71276593f;
} // namespace

void CDoOnAllWithinRadiusAction::DeclareProperties(CPropertyBuilder<CDoOnAllWithinRadiusAction>& p)
{
  p.Float("Radius", &CDoOnAllWithinRadiusAction::m_radius, 0.0f, 1, 0.0f, 10000.0f);
  p.Float("Y To X Ratio", &CDoOnAllWithinRadiusAction::m_yToXRatio, kDefaultYToXRatio, 1, 0.0f, 10000.0f);
}

int CDoOnAllWithinRadiusAction::GetQueryArea(CRect& area, CLayerPart* centre)
{
  SFloatPair middle;
  centre->GetCenter(middle);
  area.left = static_cast<std::int32_t>(std::lround(middle.x - m_radius));
  area.right = static_cast<std::int32_t>(std::lround(middle.x + m_radius));
  if (m_yToXRatio > 0.0f) {
    // With radius 100 and ratio 0.5 around (200, 200) the box runs from 100 to 300 across but only
    // from 150 to 250 down.
    area.top = static_cast<std::int32_t>(std::lround(middle.y - m_radius * m_yToXRatio));
    area.bottom = static_cast<std::int32_t>(std::lround(middle.y + m_radius * m_yToXRatio));
  } else {
    // A flat area still searches the one row of pixels it covers.
    area.top = static_cast<std::int32_t>(std::lround(middle.y));
    area.bottom = area.top + 1;
  }
  return kPositionCellKind;
}

bool CDoOnAllWithinRadiusAction::IsInside(CLayerPart* part, CLayerPart* centre)
{
  if (m_yToXRatio > 0.0f) {
    // The ratio flattens the ellipse, so its inverse stretches vertical distances: 0.5 makes them
    // count double. The test above keeps a zero ratio out of the division.
    return part->IsWithinRangeOfPart(centre, m_radius, 1.0f / m_yToXRatio);
  }
  SFloatPair own;
  SFloatPair other;
  part->GetCenter(own);
  centre->GetCenter(other);
  const float dx = own.x - other.x;
  return own.y == other.y && dx * dx <= m_radius * m_radius;
}

void CDoOnAllWithinRadiusAction::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr) {
    return;
  }
  CLayerPart* centre =
      FindSingleTarget(owner->GetLayer(), GetCenterName(), owner, owner, nullptr, this, false, nullptr);
  if (centre == nullptr) {
    // A centre name that finds nothing falls back to the owner here, while Execute would run
    // nothing.
    centre = owner;
  }
  SFloatPair middle;
  centre->GetCenter(middle);
  CAIBase::DrawEllipse(frame, middle, m_radius, m_yToXRatio, CColor(128, 64, 32, 255));
}
