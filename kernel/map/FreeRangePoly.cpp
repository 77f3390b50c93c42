/*
 * Keeps a polygon-shaped part filed in its layer's grid and the terrain under it current. Moves,
 * new shapes and changes of the relevant flags all end in UpdatePlacement, which files the part
 * again and refreshes the terrain. A move or a new shape also refreshes the terrain beforehand,
 * while the old outline is still known. The position is not stored separately but read from the
 * polygon's first point.
 */
#include "kernel/map/FreeRangePoly.h"

#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"
#include "kernel/map/SortList2D.h"

#include <cmath>

namespace
{
// Setting the deletion mark updates the placement; clearing it does not, which is the one
// difference between the two masks.
constexpr std::uint32_t kPlacementBitsOnSet =
    LayerPartMarkedForDeletion | LayerPartVisible | LayerPartStationary | LayerPartPlacementOutOfDate | LayerPartActive;
constexpr std::uint32_t kPlacementBitsOnClear =
    LayerPartVisible | LayerPartStationary | LayerPartPlacementOutOfDate | LayerPartActive;
constexpr float kOpenEdgeRadius = 4.0f;

int RoundedToInt(float value)
{
  // The negated comparison also catches NaN, and the limit keeps the rounded value within a 32-bit
  // int.
  if (!(std::fabs(value) < 2.0e9f)) {
    return 0;
  }
  return static_cast<int>(std::lround(value));
}
} // namespace

IMPLEMENT_PERSISTENT(CFreeRangePoly, 3.0f, CLayerPart)

void CFreeRangePoly::DeclareProperties(CPropertyBuilder<CFreeRangePoly>& p)
{
  p.AddDescriptor(new CPolygonProperty("Polygon", CFieldAccess::Of(&CFreeRangePoly::m_polygon), sizeof(CPolygon2D), 1));
}

void CFreeRangePoly::DrawDebug(CFrameInterface*)
{
  if ((GetFlags() & LayerPartPlacementOutOfDate) != 0) {
    UpdatePlacement();
  }
}

void CFreeRangePoly::Update(float step)
{
  if ((GetFlags() & LayerPartActive) != 0) {
    CLayerPart::Update(step);
  }
}

bool CFreeRangePoly::GetBounds(CRect& bounds, int kind, int)
{
  if (kind < 0 || kind > ShapeKindFullBounds) {
    return false;
  }
  if (kind == ShapeKindCentre) {
    SFloatPair centroid{0.0f, 0.0f};
    m_polygon.GetCentroid(centroid);
    const int x = RoundedToInt(centroid.x);
    const int y = RoundedToInt(centroid.y);
    bounds = CRect(x, y, x + 1, y + 1);
    return true;
  }
  bounds = m_polygon.GetBounds();
  return true;
}

bool CFreeRangePoly::HitTest(int x, int y, int)
{
  const SFloatPair point{static_cast<float>(x), static_cast<float>(y)};
  if (m_polygon.IsClosed()) {
    return m_polygon.ContainsPoint(point.x, point.y);
  }
  // Edge index 0 is a hit too, hence the comparison with zero included.
  return m_polygon.FindEdgeWithinRadius(point, kOpenEdgeRadius, nullptr) >= 0;
}

void CFreeRangePoly::SetPosition(float x, float y)
{
  // The tiles under the old place hold the polygon too.
  RefreshTerrainUnder();
  // The shift is the distance from the first point to the target: with that point at (10, 20), a
  // move to (15, 18) shifts every point by (5, -2).
  m_polygon.Translate(x - GetX(), y - GetY());
  UpdatePlacement();
}

void CFreeRangePoly::SetPolygon(const CPolygon2D& polygon)
{
  // This must precede the assignment, after which the old outline is gone.
  RefreshTerrainUnder();
  m_polygon.Assign(polygon);
  UpdatePlacement();
}

void CFreeRangePoly::GetPosition(SFloatPair& position) const
{
  position = SFloatPair{GetX(), GetY()};
}

float CFreeRangePoly::GetX() const
{
  // A polygon without points reports 0, so there is no read of a missing first point.
  return m_polygon.GetPointCount() > 0 ? m_polygon.GetPoint(0).x : 0.0f;
}

float CFreeRangePoly::GetY() const
{
  return m_polygon.GetPointCount() > 0 ? m_polygon.GetPoint(0).y : 0.0f;
}

int CFreeRangePoly::GetXInt() const
{
  return RoundedToInt(GetX());
}

int CFreeRangePoly::GetYInt() const
{
  return RoundedToInt(GetY());
}

void CFreeRangePoly::SetFlags(std::uint32_t bits)
{
  const std::uint32_t before = GetFlags();
  CLayerPart::SetFlags(bits);
  // Setting bits that are already set leaves the word unchanged and costs no new filing.
  if (GetFlags() != before && (bits & kPlacementBitsOnSet) != 0) {
    UpdatePlacement();
  }
}

void CFreeRangePoly::ClearFlags(std::uint32_t bits)
{
  const std::uint32_t before = GetFlags();
  CLayerPart::ClearFlags(bits);
  if (GetFlags() != before && (bits & kPlacementBitsOnClear) != 0) {
    UpdatePlacement();
  }
}

void CFreeRangePoly::AssignFlags(std::uint32_t word)
{
  const std::uint32_t before = GetFlags();
  CLayerPart::AssignFlags(word);
  if (GetFlags() != before && (word & kPlacementBitsOnSet) != 0) {
    UpdatePlacement();
  }
}

void CFreeRangePoly::UpdatePlacement()
{
  CLayer* layer = GetLayer();
  // Outside a layer there is neither a grid nor terrain to bring up to date.
  if (layer == nullptr) {
    return;
  }
  // A layer may have no grid; the terrain is refreshed all the same.
  if (layer->GetGrid() != nullptr) {
    layer->GetGrid()->Refile(this);
  }
  RefreshTerrainUnder();
}
