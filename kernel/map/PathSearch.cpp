/*
 * Finds a cheap route between two way points by A*, with nodes addressed by their index in a fixed
 * pool. Each search first recycles the nodes of the one before, then repeatedly pops the open node
 * with the lowest f, expands its neighbours and moves it to the closed list, until the goal is at
 * the front. The heap, the way-point table and the parent links all hold pool indices, so a node
 * must keep its index while the search runs. CollectPath follows the parent links back to write
 * the route.
 */
#include "kernel/map/PathSearch.h"

#include "core/FastMath.h"
#include "kernel/map/PathCollideChecker.h"
#include "kernel/map/PathLineSegment.h"
#include "kernel/map/PathWayPoint.h"
#include "kernel/map/PointList.h"
#include "kernel/map/WayPointMap.h"

#include <cstdlib>

namespace
{
// The g of a node fresh from the free list: farther than any real path.
constexpr float kUnreached = 1.0e9f;
} // namespace

CPathSearch::CPathSearch() : m_nodes(kNodeCount), m_index(std::size_t{1} << kIndexBits)
{
  m_route.reserve(kNodeCount);
  m_open.reserve(kNodeCount);
  for (std::uint32_t i = 0; i < kNodeCount; ++i) {
    m_nodes[i].next = i + 1 < kNodeCount ? i + 1 : kNone;
  }
  m_free = 0;
}

float CPathSearch::Distance(const CPathWayPoint& a, const CPathWayPoint& b)
{
  const SIntPair pa = a.GetPosition();
  const SIntPair pb = b.GetPosition();
  const double dx = static_cast<double>(pa.x) - pb.x;
  const double dy = static_cast<double>(pa.y) - pb.y;
  return FastSqrt(static_cast<float>(dx * dx + dy * dy));
}

// Runs at the start of a search, since the last one leaves its nodes in the heap and closed list.
// Raising the stamp empties the way-point table without touching it; only when the stamp wraps to
// 0 are the entries cleared, or very old ones would look current.
void CPathSearch::ReturnAllNodes()
{
  if (++m_stamp == 0) {
    for (SIndexEntry& entry : m_index) {
      entry.stamp = 0;
    }
    m_stamp = 1;
  }
  for (const std::uint32_t node : m_open) {
    GiveBack(node);
  }
  m_open.clear();
  m_entries = 0;
  while (m_closed != kNone) {
    const std::uint32_t node = m_closed;
    m_closed = m_nodes[node].next;
    GiveBack(node);
  }
}

// The free list must not be empty. ExpandNode ends the search as soon as it is, which keeps this
// true.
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

bool CPathSearch::OpensBefore(std::uint32_t a, std::uint32_t b) const
{
  const SNode& x = m_nodes[a];
  const SNode& y = m_nodes[b];
  // Equal f falls back to the entry number, so of two nodes with f 120 the one entered earlier
  // opens first.
  return x.f < y.f || (!(y.f < x.f) && x.entry < y.entry);
}

// Shifts later-opening parents down and places the node once at the end. Every move updates
// heapPosition, which ReinsertIntoOpen needs to find a node inside the heap.
void CPathSearch::SiftUp(std::uint32_t position)
{
  const std::uint32_t node = m_open[position];
  while (position > 0) {
    const std::uint32_t parent = (position - 1) / 2;
    if (!OpensBefore(node, m_open[parent])) {
      break;
    }
    m_open[position] = m_open[parent];
    m_nodes[m_open[position]].heapPosition = position;
    position = parent;
  }
  m_open[position] = node;
  m_nodes[node].heapPosition = position;
}

void CPathSearch::SiftDown(std::uint32_t position)
{
  const std::uint32_t node = m_open[position];
  const auto count = static_cast<std::uint32_t>(m_open.size());
  for (;;) {
    std::uint32_t child = position * 2 + 1;
    if (child >= count) {
      break;
    }
    // The child that opens first must move up, or it would end below its sibling and break the
    // heap order.
    if (child + 1 < count && OpensBefore(m_open[child + 1], m_open[child])) {
      ++child;
    }
    if (!OpensBefore(m_open[child], node)) {
      break;
    }
    m_open[position] = m_open[child];
    m_nodes[m_open[position]].heapPosition = position;
    position = child;
  }
  m_open[position] = node;
  m_nodes[node].heapPosition = position;
}

void CPathSearch::InsertIntoOpen(std::uint32_t node)
{
  m_nodes[node].entry = m_entries++;
  m_open.push_back(node);
  SiftUp(static_cast<std::uint32_t>(m_open.size() - 1));
}

void CPathSearch::ReinsertIntoOpen(std::uint32_t node)
{
  // Only ever for a lower f and a later entry, so the node can only rise.
  m_nodes[node].entry = m_entries++;
  SiftUp(m_nodes[node].heapPosition);
}

std::uint32_t CPathSearch::PopOpen()
{
  const std::uint32_t first = m_open.front();
  m_nodes[first].heapPosition = kNone;
  // The last node fills the gap at the root and sinks to its place; with a single node this is a
  // harmless self-assignment.
  m_open.front() = m_open.back();
  m_open.pop_back();
  if (!m_open.empty()) {
    SiftDown(0);
  }
  return first;
}

namespace
{
std::uint32_t Slot(std::uint32_t wayPoint, std::uint32_t bits)
{
  // Multiplicative hashing that keeps the top bits: with 10 bits, way points 0, 1 and 2 go to
  // slots 0, 632 and 241. The product is meant to wrap at 32 bits.
  return (wayPoint * 2654435761u) >> (32 - bits);
}
} // namespace

std::uint32_t CPathSearch::NodeOf(std::uint32_t wayPoint) const
{
  const std::uint32_t mask = (1u << kIndexBits) - 1;
  // The first slot with an older stamp ends the probe. That is valid only because entries are not
  // removed during a search, so no gap can open before a recorded way point.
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
  InsertIntoOpen(first);
  while (!m_open.empty()) {
    // Taken out before its expansion: the nodes entered meanwhile are placed
    // among the others exactly as they would be with it still in.
    const std::uint32_t node = m_open.front();
    // The goal is accepted at the front of the heap, not when first reached, so a cheaper way to
    // it can still replace its parent. With s equal to t the path is that single point.
    if (m_nodes[node].wayPoint == t) {
      CollectPath(node, map, out);
      return true;
    }
    PopOpen();
    const bool expanded = ExpandNode(node, entity, map, t, checker);
    // Closed even when the expansion failed, so that ReturnAllNodes finds the popped node again.
    m_nodes[node].closed = true;
    m_nodes[node].next = m_closed;
    m_closed = node;
    if (!expanded) {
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
    // The first entity to come here settles the answer for both directions and for later entities,
    // while GetCost below is asked anew for each.
    if (!segment.IsPassabilityKnown()) {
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
    // A segment of length 100 adds 100 to g at cost 1, but 500 at cost 5.
    fresh.g = m_nodes[node].g + segment.GetLength() * cost;
    fresh.h = Distance(there, target);
    fresh.f = fresh.g + fresh.h;
    fresh.parent = node;
    fresh.wayPoint = j;
    const std::uint32_t open = known;
    if (open != kNone) {
      // A way point keeps its one node: a lower f overwrites its values and parent in place and
      // the spare node goes back. On equal f the earlier parent stays.
      if (m_nodes[open].f > fresh.f) {
        m_nodes[open].g = fresh.g;
        m_nodes[open].h = fresh.h;
        m_nodes[open].f = fresh.f;
        m_nodes[open].parent = node;
        ReinsertIntoOpen(open);
      }
      GiveBack(taken);
      continue;
    }
    InsertIntoOpen(taken);
    Record(j, taken);
    // Checked after the insertion, so taking the last of the 300 nodes fails the search, even if
    // that node is the goal.
    if (m_free == kNone) {
      return false;
    }
  }
  return true;
}

// The parent links run from goal to start, hence the reversed walk. Points are added behind any
// that the list already holds.
void CPathSearch::CollectPath(std::uint32_t node, const CWayPointMap& map, CPointList& out)
{
  m_route.clear();
  // Parents are always closed nodes, so the chain ends; the pool bounds it.
  for (std::uint32_t at = node; at != kNone && m_route.size() < kNodeCount; at = m_nodes[at].parent) {
    m_route.push_back(m_nodes[at].wayPoint);
  }
  for (auto it = m_route.rbegin(); it != m_route.rend(); ++it) {
    out.AddPoint(map.GetWayPoint(*it).GetPosition());
  }
}

// Built on the first call and shared by all callers, so one search must finish before another
// starts.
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
