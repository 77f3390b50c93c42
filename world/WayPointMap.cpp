/*
 * Builds a graph of way points along the outlines of a layer's way-point areas and searches it for
 * walkable paths. Build empties the map, takes over the distances and adds points outline by
 * outline; each added point is linked to its near neighbours at once, so the distances must be set
 * before points are added. FindPath tries the straight line first, then picks an entry and an exit
 * way point and runs A* between them. Links record nearness only; passability is asked of the
 * checker during the search.
 */
#include "world/WayPointMap.h"

#include "ai/PathCollideChecker.h"
#include "ai/WayPointPath.h"
#include "core/ClassRegistry.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Polygon2D.h"
#include "world/Layer.h"
#include "world/LayerPart.h"
#include "world/SortList2D.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace
{
// Points along an outline lie this fraction of the connect distance apart at
// most, so that neighbours are always joined.
constexpr float kStepOfConnectDistance = 0.9f;

SFloatPair ToFloat(const SIntPair& point)
{
  return SFloatPair{static_cast<float>(point.x), static_cast<float>(point.y)};
}

float Distance(const SFloatPair& a, const SFloatPair& b)
{
  return std::hypot(b.x - a.x, b.y - a.y);
}

// The coordinates are widened before subtracting, so the difference of two far-apart points cannot
// overflow an int.
std::int64_t IntDistanceSquared(const SIntPair& a, const SIntPair& b)
{
  const std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
  const std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// A closed polygon stores its first point again at the end.
std::uint32_t CornerCount(const CPolygon2D& polygon)
{
  std::uint32_t count = polygon.GetPointCount();
  if (count > 1) {
    const SFloatPair& first = polygon.GetPoint(0);
    const SFloatPair& last = polygon.GetPoint(count - 1);
    count -= first.x == last.x && first.y == last.y ? 1 : 0;
  }
  return count;
}

struct SOpenEntry {
  float estimate;
  std::uint32_t order;
  std::uint32_t index;
  // Lower estimates first; among equals the one opened first.
  bool operator<(const SOpenEntry& other) const
  {
    // std::priority_queue keeps its greatest entry on top, so the comparison is reversed to bring
    // the lowest estimate there.
    return estimate != other.estimate ? estimate > other.estimate : order > other.order;
  }
};
} // namespace

IMPLEMENT_PERSISTENT(CWayPointMap, 1.0f, CPersistentObject)

void CWayPointMap::DeclareProperties(CPropertyBuilder<CWayPointMap>&) {}

void CWayPointMap::Reset()
{
  m_builtWith = {};
  // Points and links share one index and must be cleared together.
  m_points.clear();
  m_links.clear();
}

void CWayPointMap::Build(CLayer* layer, const SWayPointParameters& parameters)
{
  Reset();
  m_builtWith = parameters;
  ++m_buildCount;
  if (parameters.spacing > 0.0f) {
    m_minDistBetweenWayPoints = static_cast<std::uint32_t>(parameters.spacing);
  }
  // A value below 1 would be cut to 0 and lead PlacePointsAlong to divide by zero, so the former
  // distance stays.
  if (parameters.connectDistance >= 1.0f) {
    m_maxDistToConnect = static_cast<std::uint32_t>(parameters.connectDistance);
  }
  const CClassInfo* areaClass = CClassRegistry::Get().FindClass("CWayPointsPolygon");
  if (layer == nullptr || areaClass == nullptr) {
    return;
  }
  CObjectPointerList areas;
  layer->GetRecord().GetParts().FindByClass(areas, areaClass, 0, 0, 0);
  for (std::uint32_t i = 0; i < areas.GetCount(); ++i) {
    AddOutline(areas.GetPartAs<CLayerPart>(i));
  }
}

void CWayPointMap::AddOutline(CLayerPart* area)
{
  const CPolygon2D* shape = area != nullptr ? area->GetShape() : nullptr;
  const std::uint32_t corners = shape != nullptr ? CornerCount(*shape) : 0;
  if (corners < 2) {
    return;
  }
  SFloatPair origin;
  area->GetShapeOrigin(origin);
  for (std::uint32_t i = 0; i < corners; ++i) {
    const SFloatPair& a = shape->GetPoint(i);
    // The modulo joins the last corner back to the first.
    const SFloatPair& b = shape->GetPoint((i + 1) % corners);
    PlacePointsAlong(SFloatPair{origin.x + a.x, origin.y + a.y}, SFloatPair{origin.x + b.x, origin.y + b.y});
  }
}

void CWayPointMap::PlacePointsAlong(const SFloatPair& from, const SFloatPair& to)
{
  const float length = Distance(from, to);
  const float most = static_cast<float>(m_maxDistToConnect) * kStepOfConnectDistance;
  // With a connect distance of 59 a step is at most 53.1, so an edge of 120 is cut into 3 steps of
  // 40. The end itself is left out, because the next edge starts there.
  const int count = static_cast<int>(length / most) + 1;
  for (int m = 0; m < count; ++m) {
    const float t = static_cast<float>(m) / static_cast<float>(count);
    const SIntPair point{static_cast<std::int32_t>(std::lround(from.x + t * (to.x - from.x))),
                         static_cast<std::int32_t>(std::lround(from.y + t * (to.y - from.y)))};
    // A point at exactly the spacing counts as too close. Points of earlier outlines count too, so
    // overlapping areas do not crowd each other.
    if (!HasWayPointWithin(point, m_minDistBetweenWayPoints)) {
      AddWayPoint(point);
    }
  }
}

bool CWayPointMap::HasWayPointWithin(const SIntPair& point, std::uint32_t distance) const
{
  const auto limit = static_cast<std::int64_t>(distance) * distance;
  return std::any_of(m_points.begin(), m_points.end(),
                     [&](const SIntPair& other) { return IntDistanceSquared(point, other) <= limit; });
}

std::uint32_t CWayPointMap::AddWayPoint(const SIntPair& point)
{
  const auto index = static_cast<std::uint32_t>(m_points.size());
  m_points.push_back(point);
  m_links.emplace_back();
  const auto limit = static_cast<std::int64_t>(m_maxDistToConnect) * m_maxDistToConnect;
  // Comparing with earlier points alone visits each pair once and never joins a point to itself;
  // the two pushes keep the links symmetric.
  for (std::uint32_t other = 0; other < index; ++other) {
    if (IntDistanceSquared(point, m_points[other]) <= limit) {
      m_links[index].push_back(other);
      m_links[other].push_back(index);
    }
  }
  return index;
}

bool CWayPointMap::FindNearestReachable(const SFloatPair& point, CLayerPart* entity, CPathCollideChecker& checker,
                                        bool toward, std::uint32_t& index) const
{
  std::vector<std::pair<float, std::uint32_t>> byDistance;
  byDistance.reserve(m_points.size());
  for (std::uint32_t i = 0; i < m_points.size(); ++i) {
    const float distance = Distance(point, ToFloat(m_points[i]));
    if (distance <= kLongestRequest) {
      byDistance.emplace_back(distance, i);
    }
  }
  // Pairs sort by distance, then index, so the first candidate that passes is the nearest and the
  // rest need no check.
  std::sort(byDistance.begin(), byDistance.end());
  for (const auto& [distance, candidate] : byDistance) {
    const SFloatPair wayPoint = ToFloat(m_points[candidate]);
    // The entity walks from the start to the first way point but from the last way point to the
    // end, and the checker is asked in that direction.
    const bool passes = toward ? checker.IsSegmentPassable(entity, point, wayPoint)
                               : checker.IsSegmentPassable(entity, wayPoint, point);
    if (passes) {
      index = candidate;
      return true;
    }
  }
  return false;
}

bool CWayPointMap::SearchBetween(std::uint32_t first, std::uint32_t last, CLayerPart* entity,
                                 CPathCollideChecker& checker, std::vector<std::uint32_t>& route) const
{
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  const std::size_t count = m_points.size();
  std::vector<float> cost(count, INFINITY);
  std::vector<std::uint32_t> cameFrom(count, kNone);
  std::vector<bool> closed(count, false);
  std::priority_queue<SOpenEntry> open;
  std::uint32_t order = 0;
  const SFloatPair goal = ToFloat(m_points[last]);
  cost[first] = 0.0f;
  open.push(SOpenEntry{Distance(ToFloat(m_points[first]), goal), order++, first});
  while (!open.empty()) {
    const std::uint32_t current = open.top().index;
    open.pop();
    // A point is pushed again whenever a cheaper way to it is found; the older entries left in the
    // queue are dropped here.
    if (closed[current]) {
      continue;
    }
    if (current == last) {
      // The first point has no predecessor, so the walk back ends there; the route is gathered
      // last to first and then reversed.
      for (std::uint32_t at = last; at != kNone; at = cameFrom[at]) {
        route.push_back(at);
      }
      std::reverse(route.begin(), route.end());
      return true;
    }
    closed[current] = true;
    const SFloatPair here = ToFloat(m_points[current]);
    for (const std::uint32_t next : m_links[current]) {
      const SFloatPair there = ToFloat(m_points[next]);
      if (closed[next] || !checker.IsSegmentPassable(entity, here, there)) {
        continue;
      }
      // The length is weighted by the checker's cost factor, while the estimate is the bare
      // distance: it stays a lower bound as long as that factor is not below 1.
      const float reached = cost[current] + Distance(here, there) * checker.GetSegmentCost(entity, here, there);
      if (reached < cost[next]) {
        cost[next] = reached;
        cameFrom[next] = current;
        open.push(SOpenEntry{reached + Distance(there, goal), order++, next});
      }
    }
  }
  return false;
}

bool CWayPointMap::FindPath(CWayPointPath& path, CLayerPart* entity, CPathPointListListCache*,
                            CPathCollideChecker& checker)
{
  path.Clear();
  // The ends are read after Clear, which must therefore leave them in place.
  const SFloatPair start = ToFloat(path.GetStart());
  const SFloatPair end = ToFloat(path.GetEnd());
  if (Distance(start, end) > kLongestRequest) {
    return false;
  }
  if (checker.IsSegmentPassable(entity, start, end)) {
    path.SetPoints({path.GetStart(), path.GetEnd()});
    return true;
  }
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::vector<std::uint32_t> route;
  // Each search runs only when the one before it succeeded, since SearchBetween needs both
  // indices; a failure leaves the path as Clear left it.
  if (!FindNearestReachable(start, entity, checker, true, first) ||
      !FindNearestReachable(end, entity, checker, false, last) || !SearchBetween(first, last, entity, checker, route)) {
    return false;
  }
  std::vector<SIntPair> points{path.GetStart()};
  for (const std::uint32_t index : route) {
    points.push_back(m_points[index]);
  }
  points.push_back(path.GetEnd());
  path.SetPoints(std::move(points));
  return true;
}
