// The build of a way-point map from the layer's way-points polygons.
#include "kernel/map/WayPointMap.h"

#include "core/ClassRegistry.h"
#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/WayPointsPolygon.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace
{
// Candidates along a segment lie at most this fraction of the connect
// distance apart, so that neighbours on an outline are always joined.
constexpr float kStepOfConnectDistance = 0.9f;
// The ring margin off the outline, as a fraction of the spacing.
constexpr float kMarginOfSpacing = 0.74f;
// A damaged polygon with absurd coordinates must not lay points for ever.
constexpr double kMostCandidatesPerSegment = 1.0e6;
constexpr std::uint32_t kPolygonsInPlay = LayerPartStationary;
constexpr std::uint32_t kPolygonsOutOfPlay = CWayPointsPolygon::kFlagsOff;
constexpr std::uint32_t kObstacleRequired = LayerPartActive | LayerPartCollideable;
constexpr std::uint32_t kObstacleExcluded =
    LayerPartHasHitPoints | LayerPartTriesToCollide | LayerPartMarkedForDeletion;

// Doors are AIs of a higher folder: their class is found by name once (it
// registers before the program runs); without it no part has a door.
bool HasDoor(CLayerPart* part)
{
  static const CClassInfo* const s_door = CClassRegistry::Get().FindClass("CDoorAI");
  return s_door != nullptr && part->FindAI(s_door, false) != nullptr;
}

// The sorting grid's shape kind that files a part by its shape.
constexpr int kShapeKind = 3;

// Cuts the segment to the map with one map's size of room on every side, so
// that a damaged polygon reaching far outside costs no more than the map's
// own outline (rings near the edge keep their candidates). False when nothing
// of it is left or a coordinate is not a number.
bool ClipToPlayArea(CLayer* layer, SFloatPair& from, SFloatPair& to)
{
  const double width = layer->GetRecord().GetWidth();
  const double height = layer->GetRecord().GetHeight();
  const double low[2] = {-width, -height};
  const double high[2] = {2.0 * width, 2.0 * height};
  const double start[2] = {from.x, from.y};
  const double delta[2] = {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y};
  if (!std::isfinite(start[0]) || !std::isfinite(start[1]) || !std::isfinite(delta[0]) || !std::isfinite(delta[1])) {
    return false;
  }
  double enter = 0.0;
  double leave = 1.0;
  for (int axis = 0; axis < 2; ++axis) {
    if (delta[axis] == 0.0) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) {
        return false;
      }
      continue;
    }
    double t0 = (low[axis] - start[axis]) / delta[axis];
    double t1 = (high[axis] - start[axis]) / delta[axis];
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave) {
    return false;
  }
  if (enter == 0.0 && leave == 1.0) {
    return true; // inside: the points stay exactly as they were
  }
  const SFloatPair begin = from;
  from = SFloatPair{static_cast<float>(begin.x + enter * delta[0]), static_cast<float>(begin.y + enter * delta[1])};
  to = SFloatPair{static_cast<float>(begin.x + leave * delta[0]), static_cast<float>(begin.y + leave * delta[1])};
  return true;
}

SFloatPair Plus(const SFloatPair& a, const SFloatPair& b)
{
  return SFloatPair{a.x + b.x, a.y + b.y};
}

SFloatPair Scaled(const SFloatPair& a, float factor)
{
  return SFloatPair{a.x * factor, a.y * factor};
}

// Nearest integers, ties to even; false for a point no 32-bit position holds.
bool RoundToPixel(const SFloatPair& point, SIntPair& out)
{
  constexpr float kLimit = 2147483520.0f;
  if (!(std::fabs(point.x) <= kLimit && std::fabs(point.y) <= kLimit)) {
    return false;
  }
  out =
      SIntPair{static_cast<std::int32_t>(std::nearbyint(point.x)), static_cast<std::int32_t>(std::nearbyint(point.y))};
  return true;
}

// The corner of the ring at offset e at the end of edge i (from point i to
// point j = i + 1), where the moved edges i and j meet; a sharp corner whose
// mitre reaches farther than e is cut to e beyond the end of edge i.
SFloatPair GetRingCorner(const CPolygon2D& polygon, std::uint32_t corners, const SFloatPair& origin, std::uint32_t i,
                         float e)
{
  const std::uint32_t j = (i + 1) % corners;
  const std::uint32_t k = (j + 1) % corners;
  const SEdge2D& edgeI = polygon.GetEdge(i);
  const SEdge2D& edgeJ = polygon.GetEdge(j);
  const SFloatPair pi = Plus(origin, polygon.GetPoint(i));
  const SFloatPair pj = Plus(origin, polygon.GetPoint(j));
  const SFloatPair pk = Plus(origin, polygon.GetPoint(k));
  const SFloatPair normalI{edgeI.normalX * e, edgeI.normalY * e};
  const SFloatPair normalJ{edgeJ.normalX * e, edgeJ.normalY * e};
  const SFloatPair a1 = Plus(pi, normalI);
  const SFloatPair b1 = Plus(pj, normalI);
  const SFloatPair a2 = Plus(pj, normalJ);
  const SFloatPair b2 = Plus(pk, normalJ);
  SFloatPair crossing{0.0f, 0.0f};
  if (IntersectSegments(&crossing.x, &crossing.y, a1.x, a1.y, b1.x, b1.y, a2.x, a2.y, b2.x, b2.y, false) != 1) {
    return b1;
  }
  const float dx = crossing.x - b1.x;
  const float dy = crossing.y - b1.y;
  if (dx * dx + dy * dy <= e * e) {
    return crossing;
  }
  const float ax = b1.x - a1.x;
  const float ay = b1.y - a1.y;
  const float length = std::sqrt(ax * ax + ay * ay);
  if (length == 0.0f) {
    return b1;
  }
  return SFloatPair{b1.x + e * ax / length, b1.y + e * ay / length};
}
} // namespace

void CWayPointMap::Build(CLayer* layer, float firstOffset, float spacing, float connectDistance, float bandWidth,
                         float step)
{
  Reset();
  const auto truncated = [](float value) {
    return value > 0.0f && value < 4294967040.0f ? static_cast<std::uint32_t>(value) : 0u;
  };
  m_minDistBetweenWayPoints = truncated(spacing);
  m_maxDistToConnect = truncated(connectDistance);
  const float margin = kMarginOfSpacing * spacing;
  if (layer == nullptr) {
    return;
  }
  CObjectPointerList polygons;
  layer->GetRecord().GetParts().FindByClass(polygons, CWayPointsPolygon::GetStaticClassInfo(), kPolygonsInPlay,
                                            kPolygonsOutOfPlay, 0);
  const auto eachOfPriority = [&](std::uint32_t priority, const auto& lay) {
    for (std::uint32_t i = 0; i < polygons.GetCount(); ++i) {
      auto* polygon = polygons.GetPartAs<CWayPointsPolygon>(i);
      if (polygon != nullptr && polygon->GetInsertionPriority() == priority) {
        lay(*polygon);
      }
    }
  };
  for (const std::uint32_t priority : {CWayPointsPolygon::InsertionPrimary, CWayPointsPolygon::InsertionSecondary}) {
    eachOfPriority(priority, [&](CWayPointsPolygon& polygon) { AddPolygonRing(layer, polygon, 0.0f, 0.0f); });
    // A step of nothing would lay the same ring for ever.
    for (float e = firstOffset; e < bandWidth / 2.0f && step > 0.0f; e += step) {
      eachOfPriority(priority, [&](CWayPointsPolygon& polygon) {
        AddPolygonRing(layer, polygon, e, margin);
        AddPolygonRing(layer, polygon, -e, margin);
      });
    }
  }
}

void CWayPointMap::AddPolygonRing(CLayer* layer, CWayPointsPolygon& polygon, float offset, float margin)
{
  const CPolygon2D* shape = polygon.GetShape();
  if (shape == nullptr || shape->GetPointCount() < 3 || shape->GetEdgeCount() + 1 < shape->GetPointCount()) {
    return;
  }
  const std::uint32_t corners = shape->GetPointCount() - 1;
  SFloatPair origin;
  polygon.GetShapeOrigin(origin);
  SFloatPair lastPlaced{0.0f, 0.0f};
  bool placed = false;
  for (std::uint32_t i = 0; i < corners; ++i) {
    const SFloatPair a = GetRingCorner(*shape, corners, origin, i, offset);
    const SFloatPair b = GetRingCorner(*shape, corners, origin, (i + 1) % corners, offset);
    if (placed) {
      PlaceWayPointsAlong(layer, lastPlaced, a, margin, lastPlaced, placed);
    }
    PlaceWayPointsAlong(layer, a, b, margin, lastPlaced, placed);
  }
}

void CWayPointMap::PlaceWayPointsAlong(CLayer* layer, const SFloatPair& segmentFrom, const SFloatPair& segmentTo,
                                       float margin, SFloatPair& lastPlaced, bool& placed)
{
  SFloatPair from = segmentFrom;
  SFloatPair to = segmentTo;
  if (layer != nullptr && !ClipToPlayArea(layer, from, to)) {
    return;
  }
  const float most = static_cast<float>(m_maxDistToConnect) * kStepOfConnectDistance;
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const SFloatPair direction = length != 0.0f ? SFloatPair{dx / length, dy / length} : SFloatPair{0.0f, 0.0f};
  const double wanted = most > 0.0f ? std::trunc(static_cast<double>(length) / most) + 1.0 : 1.0;
  const auto count = static_cast<std::uint32_t>(
      std::isfinite(wanted) && wanted < kMostCandidatesPerSegment ? wanted : kMostCandidatesPerSegment);
  const SFloatPair stride = Scaled(direction, length / static_cast<float>(count));
  SFloatPair candidate = from;
  for (std::uint32_t m = 0; m < count; ++m, candidate = Plus(candidate, stride)) {
    SIntPair pixel;
    if (IsPointObstructed(layer, candidate.x, candidate.y, margin) || !RoundToPixel(candidate, pixel) ||
        FindNearestWayPoint(pixel, m_minDistBetweenWayPoints, nullptr, nullptr, false)) {
      continue;
    }
    AddWayPoint(pixel);
    lastPlaced = candidate;
    placed = true;
  }
}

bool CWayPointMap::IsPointObstructed(CLayer* layer, float x, float y, float margin)
{
  if (layer == nullptr) {
    return false;
  }
  const auto pixel = [](float value) {
    return value > -2.0e9f && value < 2.0e9f ? static_cast<std::int32_t>(value)
                                             : (value > 0.0f ? 2000000000 : -2000000000);
  };
  // The box is one pixel up and left of the square around the point.
  const CRect box(pixel(x - margin - 1.0f), pixel(y - margin - 1.0f), pixel(x + margin - 1.0f),
                  pixel(y + margin - 1.0f));
  CObjectPointerList parts;
  layer->GetRecord().GetParts().Query(parts, &box, kShapeKind, kObstacleRequired, kObstacleExcluded, 0);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    CLayerPart* part = parts.GetPartAs<CLayerPart>(i);
    // Doors never keep way points away: paths are planned through them.
    if (part == nullptr || HasDoor(part) || !part->AllAIsAgree(nullptr, nullptr)) {
      continue;
    }
    const CPolygon2D* shape = part->GetShape();
    if (shape == nullptr) {
      continue;
    }
    SFloatPair origin;
    part->GetShapeOrigin(origin);
    if (shape->ContainsPointWithMargin(x - origin.x, y - origin.y, margin)) {
      return true;
    }
  }
  return false;
}
