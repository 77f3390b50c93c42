/*
 * Supplies the area for the base class's run from the centre part's own shape: its bounds choose
 * the grid candidates and the exact polygon test decides.
 */
#include "scripting/actions/logic/DoOnAllTouchingPolygonAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/Rect.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CDoOnAllTouchingPolygonAction, 1.0f, CDoOnAllInsideAction)

namespace
{
// The bounds of a part's shape, which the grid also files it by.
constexpr int kShapeBoundsKind = 3;
} // namespace

void CDoOnAllTouchingPolygonAction::DeclareProperties(CPropertyBuilder<CDoOnAllTouchingPolygonAction>& p)
{
  p.LegacyName("CDoOnAllTouchingPolygon");
}

int CDoOnAllTouchingPolygonAction::GetQueryArea(CRect& area, CLayerPart* centre)
{
  centre->GetBounds(area, kShapeBoundsKind, 0);
  return kShapeBoundsKind;
}

bool CDoOnAllTouchingPolygonAction::IsInside(CLayerPart* part, CLayerPart* centre)
{
  // The arguments swap places here, because the centre part is the polygon side.
  return PolygonMeetsPartAtPosition(centre, part);
}
