// The path query of a way-point map: the straight line when it is free, else
// an A* search between the way points nearest to the two ends.
#include "kernel/map/WayPointMap.h"

#include "kernel/map/PathCollideChecker.h"
#include "kernel/map/PathPointListListCache.h"
#include "kernel/map/PathSearch.h"
#include "kernel/map/PointList.h"
#include "kernel/map/WayPointPath.h"

#include <algorithm>

namespace
{
// An end this close to a way point uses it as it is.
constexpr std::uint32_t kSnapRadius = 4;
// Beyond the connect distance an end uses the nearest way point within this
// many connect distances, without a temporary way point.
constexpr std::uint32_t kFarthestReach = 4;
} // namespace

bool CWayPointMap::FindQueryEnd(const SIntPair& point, std::uint32_t& index, bool& temporary)
{
  temporary = false;
  if (FindNearestWayPoint(point, kSnapRadius, &index, nullptr, false)) {
    return true;
  }
  if (FindNearestWayPoint(point, m_maxDistToConnect, &index, nullptr, false)) {
    index = AddWayPoint(point);
    temporary = true;
    return true;
  }
  const std::uint64_t farthest = static_cast<std::uint64_t>(m_maxDistToConnect) * kFarthestReach;
  return FindNearestWayPoint(point, static_cast<std::uint32_t>(std::min<std::uint64_t>(farthest, 0xFFFFFFFF)), &index,
                             nullptr, false);
}

bool CWayPointMap::FindPath(CWayPointPath& path, CLayerPart* entity, CPathPointListListCache* cache,
                            CPathCollideChecker& checker, bool* straight)
{
  ++m_pathQueryCount;
  if (straight != nullptr) {
    *straight = false;
  }
  if (cache == nullptr) {
    path.ReleaseList();
    return false;
  }
  CPointList& list = cache->AttachList(path);
  if (path.GetLength() > kLongestRequest) {
    return false;
  }
  const SIntPair start = path.GetStartPoint();
  const SIntPair end = path.GetEndPoint();
  if (!IsPathLineBlocked(start, end, entity)) {
    list.AddPoint(start);
    list.AddPoint(end);
    if (straight != nullptr) {
      *straight = true;
    }
    return true;
  }
  const std::uint32_t segmentsBeforeStart = GetSegmentCount();
  std::uint32_t first = 0;
  bool startTemporary = false;
  if (!FindQueryEnd(start, first, startTemporary)) {
    return false;
  }
  const std::uint32_t segmentsBeforeEnd = GetSegmentCount();
  std::uint32_t last = 0;
  bool endTemporary = false;
  bool found = false;
  if (FindQueryEnd(end, last, endTemporary) && first != last) {
    found = FindWayPointPath(entity, *this, first, last, list, checker);
  }
  RemoveTemporaryPoints(startTemporary, start, segmentsBeforeStart, endTemporary, end, segmentsBeforeEnd);
  return found;
}

void CWayPointMap::RemoveTemporaryPoints(bool startTemporary, const SIntPair& start, std::uint32_t segmentsBeforeStart,
                                         bool endTemporary, const SIntPair& end, std::uint32_t segmentsBeforeEnd)
{
  // The end point was added last, so it goes first: only the last way point
  // can be removed.
  if (endTemporary) {
    RemoveWayPointAt(end);
    DeleteSegmentsFrom(segmentsBeforeEnd);
  }
  if (startTemporary) {
    RemoveWayPointAt(start);
    DeleteSegmentsFrom(segmentsBeforeStart);
  }
}
