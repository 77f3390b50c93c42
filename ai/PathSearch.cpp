/*
 * Finds a route between two way points with an A* search: the open list is sorted by f, the cost
 * so far plus the straight-line distance to the goal. Nodes come from a fixed pool and are linked
 * by index into the free, open or closed list. A hash index leads from a way point to its node and
 * is emptied by changing a stamp. A search first takes back the nodes of the one before, then
 * expands the head of the open list until the goal is there, the list is empty or the pool runs
 * out.
 */
#include "ai/PathSearch.h"

#include "ai/PathCollideChecker.h"
#include "core/FastMath.h"
#include "world/PathLineSegment.h"
#include "world/PathWayPoint.h"
#include "world/PointList.h"
#include "world/WayPointMap.h"

#include <cstdlib>

namespace
{
// The g of a node fresh from the free list: farther than any real path.
constexpr float kUnreached = 1.0e9f;
} // namespace

// Chains the whole pool into the free list, 0 to 1 to 2 and so on, with kNone after the last. The
// pool does not grow later, so indices and references to nodes stay valid during a search.
CPathSearch::CPathSearch() : m_nodes(kNodeCount), m_index(std::size_t{1} << kIndexBits)
{
  m_route.reserve(kNodeCount);
  for (std::uint32_t i = 0; i < kNodeCount; ++i) {
    m_nodes[i].next = i + 1 < kNodeCount ? i + 1 : kNone;
  }
  m_free = 0;
}

float CPathSearch::Distance(const CPathWayPoint& a, const CPathWayPoint& b)
{
  const SIntPair pa = a.GetPosition();
  const SIntPair pb = b.GetPosition();
  // The subtraction is done in double because the difference of two far apart int coordinates
  // could overflow.
  const double dx = static_cast<double>(pa.x) - pb.x;
  const double dy = static_cast<double>(pa.y) - pb.y;
  return FastSqrt(static_cast<float>(dx * dx + dy * dy));
}

void CPathSearch::ReturnAllNodes()
{
  // An index entry counts only if its stamp is the current one, so raising the stamp empties the
  // table at once. When the stamp wraps to 0 the entries are cleared and counting restarts at 1,
  // or very old entries would match again.
  if (++m_stamp == 0) {
    for (SIndexEntry& entry : m_index) {
      entry.stamp = 0;
    }
    m_stamp = 1;
  }
  for (std::uint32_t* head : {&m_open, &m_closed}) {
    while (*head != kNone) {
      const std::uint32_t node = *head;
      *head = m_nodes[node].next;
      GiveBack(node);
    }
  }
}

// The free list must not be empty, as nothing is checked here. ExpandNode keeps to this by
// stopping the search as soon as the last free node is in use.
std::uint32_t CPathSearch::TakeNode()
{
  const std::uint32_t node = m_free;
  m_free = m_nodes[node].next;
  m_nodes[node] = SNode{};
  m_nodes[node].g = kUnreached;
  return node;
}

void CPathSearch::GiveBack(std::uint32_t node)
{
  m_nodes[node].next = m_free;
  m_free = node;
}

void CPathSearch::InsertIntoOpen(std::uint32_t node)
{
  const float f = m_nodes[node].f;
  std::uint32_t* link = &m_open;
  // Equal values are passed over, so a new 7 in 5, 7, 7, 9 goes just before the 9. Walking by link
  // rather than by node lets the head be replaced like any other position.
  while (*link != kNone && m_nodes[*link].f <= f) {
    link = &m_nodes[*link].next;
  }
  m_nodes[node].next = *link;
  *link = node;
}

void CPathSearch::RemoveFromOpen(std::uint32_t wayPoint)
{
  // Compares way points and not f, so a node is still found after its f has changed; a way point
  // that is not listed changes nothing.
  std::uint32_t* link = &m_open;
  while (*link != kNone && m_nodes[*link].wayPoint != wayPoint) {
    link = &m_nodes[*link].next;
  }
  if (*link != kNone) {
    *link = m_nodes[*link].next;
  }
}

namespace
{
std::uint32_t Slot(std::uint32_t wayPoint, std::uint32_t bits)
{
  // Multiplies modulo 2^32 and keeps the top bits, which spreads neighbouring numbers: with 12
  // bits, way points 1 and 2 go to slots 2531 and 966.
  return (wayPoint * 2654435761u) >> (32 - bits);
}
} // namespace

std::uint32_t CPathSearch::NodeOf(std::uint32_t wayPoint) const
{
  const std::uint32_t mask = (1u << kIndexBits) - 1;
  // Probes from the home slot, wrapping at the table's end, until an entry of another stamp shows
  // that the way point is unknown. This works because entries are not removed during a search.
  for (std::uint32_t slot = Slot(wayPoint, kIndexBits); m_index[slot].stamp == m_stamp; slot = (slot + 1) & mask) {
    if (m_index[slot].wayPoint == wayPoint) {
      return m_index[slot].node;
    }
  }
  return kNone;
}

void CPathSearch::Record(std::uint32_t wayPoint, std::uint32_t node)
{
  // At most kNodeCount entries in a table of more than three times that:
  // a free slot is always found.
  const std::uint32_t mask = (1u << kIndexBits) - 1;
  std::uint32_t slot = Slot(wayPoint, kIndexBits);
  while (m_index[slot].stamp == m_stamp) {
    slot = (slot + 1) & mask;
  }
  m_index[slot] = SIndexEntry{m_stamp, wayPoint, node};
}

// Adds points to out only on success. On false, m_ranOut tells an exhausted pool from a goal that
// cannot be reached or an index out of range.
bool CPathSearch::FindWayPointPath(CLayerPart* entity, CWayPointMap& map, std::uint32_t s, std::uint32_t t,
                                   CPointList& out, CPathCollideChecker& checker)
{
  m_ranOut = false;
  ReturnAllNodes();
  if (s >= map.GetWayPointCount() || t >= map.GetWayPointCount()) {
    return false;
  }
  const std::uint32_t first = TakeNode();
  SNode& start = m_nodes[first];
  start.g = 0.0f;
  start.h = Distance(map.GetWayPoint(s), map.GetWayPoint(t));
  start.f = start.g + start.h;
  start.wayPoint = s;
  Record(s, first);
  m_open = first;
  while (m_open != kNone) {
    const std::uint32_t node = m_open;
    if (m_nodes[node].wayPoint == t) {
      CollectPath(node, map, out);
      return true;
    }
    const bool expanded = ExpandNode(node, entity, map, t, checker);
    // Expansion may have put a node with a smaller f in front, so this node is removed by its way
    // point and not simply popped as the head.
    RemoveFromOpen(m_nodes[node].wayPoint);
    m_nodes[node].closed = true;
    m_nodes[node].next = m_closed;
    m_closed = node;
    if (!expanded) {
      // The node is already on the closed list here, so the next search gets it back with the
      // others.
      m_ranOut = true;
      return false;
    }
  }
  return false;
}

bool CPathSearch::ExpandNode(std::uint32_t node, CLayerPart* entity, CWayPointMap& map, std::uint32_t goal,
                             CPathCollideChecker& checker)
{
  const std::uint32_t i = m_nodes[node].wayPoint;
  const CPathWayPoint& here = map.GetWayPoint(i);
  const CPathWayPoint& target = map.GetWayPoint(goal);
  for (const std::int32_t segmentIndex : here.GetSegments()) {
    CPathLineSegment& segment = map.GetSegment(static_cast<std::uint32_t>(segmentIndex));
    const std::uint32_t j = segment.GetOtherEnd(i);
    // A segment from a way point to itself leads nowhere.
    if (j == i || j >= map.GetWayPointCount()) {
      continue;
    }
    const std::uint32_t known = NodeOf(j);
    if (known != kNone && m_nodes[known].closed) {
      continue;
    }
    const CPathWayPoint& there = map.GetWayPoint(j);
    if (!segment.IsPassabilityKnown()) {
      // The answer is kept in the map's segment, so the checker is asked just while none is
      // recorded.
      segment.SetPassability(!checker.IsLineBlocked(entity, here.GetPosition(), there.GetPosition()));
    }
    if (!segment.IsPassable()) {
      continue;
    }
    const float cost = checker.GetCost(entity, here.GetPosition(), there.GetPosition());
    const std::uint32_t taken = TakeNode();
    if (cost <= 0.0f) {
      GiveBack(taken);
      continue;
    }
    SNode& fresh = m_nodes[taken];
    // With g 10 here, length 20 and cost 1.5 the new g is 40; an h of 30 makes f 70, which
    // replaces an open node's f only if that is above 70.
    fresh.g = m_nodes[node].g + segment.GetLength() * cost;
    fresh.h = Distance(there, target);
    fresh.f = fresh.g + fresh.h;
    fresh.parent = node;
    fresh.wayPoint = j;
    const std::uint32_t open = known;
    if (open != kNone) {
      if (m_nodes[open].f > fresh.f) {
        // The better values go into the node already open, so its index entry stays right; it is
        // then taken out and inserted again to keep the list sorted.
        m_nodes[open].g = fresh.g;
        m_nodes[open].h = fresh.h;
        m_nodes[open].f = fresh.f;
        m_nodes[open].parent = node;
        RemoveFromOpen(j);
        InsertIntoOpen(open);
      }
      GiveBack(taken);
      continue;
    }
    InsertIntoOpen(taken);
    Record(j, taken);
    // Stops even if the goal has just been opened, since the next TakeNode would have nothing to
    // take.
    if (m_free == kNone) {
      return false;
    }
  }
  return true;
}

void CPathSearch::CollectPath(std::uint32_t node, const CWayPointMap& map, CPointList& out)
{
  m_route.clear();
  // Parents are always closed nodes, so the chain ends; the pool bounds it.
  for (std::uint32_t at = node; at != kNone && m_route.size() < kNodeCount; at = m_nodes[at].parent) {
    m_route.push_back(m_nodes[at].wayPoint);
  }
  // The parent chain runs from goal to start, so it is read backwards. Points are appended to what
  // out already holds; equal start and goal give one point.
  for (auto it = m_route.rbegin(); it != m_route.rend(); ++it) {
    out.AddPoint(map.GetWayPoint(*it).GetPosition());
  }
}

// Callers share one pool and its lists, so a search must finish before another begins.
CPathSearch& GetPathSearch()
{
  static CPathSearch s_search;
  return s_search;
}

bool FindWayPointPath(CLayerPart* entity, CWayPointMap& map, std::uint32_t s, std::uint32_t t, CPointList& out,
                      CPathCollideChecker& checker)
{
  return GetPathSearch().FindWayPointPath(entity, map, s, t, out, checker);
}
