#pragma once
// CPathSearch: the A* search over a way-point map. One program-wide state
// with a fixed pool of 300 nodes made at start-up, so that a search never
// allocates; a search that needs more nodes fails instead of searching on.
// Two singly linked lists share the pool, free and closed; the open nodes
// are a binary heap keyed on (f, order of entry), which pops them in the
// order of a list sorted by ascending f with equal f first in first out (a
// node whose f drops enters anew). Closed way points are never reopened.
// A segment's passability is asked of the checker once and kept in the
// segment for the life of the map; costs are asked at every expansion.

#include <cstdint>
#include <vector>

class CLayerPart;
class CPathCollideChecker;
class CPathWayPoint;
class CPointList;
class CWayPointMap;

class CPathSearch
{
public:
  static constexpr std::uint32_t kNodeCount = 300;

  CPathSearch();

  // A path from way point s to way point t; on success the positions of its
  // way points, from s to t, are appended to the list.
  bool FindWayPointPath(CLayerPart* entity, CWayPointMap& map, std::uint32_t s, std::uint32_t t, CPointList& out,
                        CPathCollideChecker& checker);
  // Whether the last search failed because every node was in use.
  bool RanOutOfNodes() const { return m_ranOut; }
  // FastSqrt of the squared integer distance.
  static float Distance(const CPathWayPoint& a, const CPathWayPoint& b);

private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  struct SNode {
    float g = 0.0f;
    float h = 0.0f;
    float f = 0.0f;
    std::uint32_t wayPoint = 0;
    std::uint32_t parent = kNone;
    std::uint32_t next = kNone;
    // When the node last entered the open heap, and where it is in it.
    std::uint32_t entry = 0;
    std::uint32_t heapPosition = kNone;
    bool closed = false;
  };
  // Which node a way point has in this search, open or closed: a fixed
  // open-addressed table beside the lists, so that asking does not walk
  // them. A way point keeps its one node until the search ends, so entries
  // are never removed; a new search starts a new stamp.
  struct SIndexEntry {
    std::uint32_t stamp = 0;
    std::uint32_t wayPoint = 0;
    std::uint32_t node = 0;
  };
  static constexpr std::uint32_t kIndexBits = 10;

  void ReturnAllNodes();
  std::uint32_t TakeNode();
  void GiveBack(std::uint32_t node);
  // Enters the node after every open node whose f is at most its own.
  void InsertIntoOpen(std::uint32_t node);
  // The open node that comes first, taken out of the heap.
  std::uint32_t PopOpen();
  // Moves a node whose f dropped to its new place, as if it entered anew.
  void ReinsertIntoOpen(std::uint32_t node);
  bool OpensBefore(std::uint32_t a, std::uint32_t b) const;
  void SiftUp(std::uint32_t position);
  void SiftDown(std::uint32_t position);
  std::uint32_t NodeOf(std::uint32_t wayPoint) const;
  void Record(std::uint32_t wayPoint, std::uint32_t node);
  // False when the pool ran out.
  bool ExpandNode(std::uint32_t node, CLayerPart* entity, CWayPointMap& map, std::uint32_t goal,
                  CPathCollideChecker& checker);
  void CollectPath(std::uint32_t node, const CWayPointMap& map, CPointList& out);

  std::vector<SNode> m_nodes;
  std::uint32_t m_free = kNone;
  std::vector<std::uint32_t> m_open;
  std::uint32_t m_entries = 0;
  std::uint32_t m_closed = kNone;
  std::vector<std::uint32_t> m_route;
  std::vector<SIndexEntry> m_index;
  std::uint32_t m_stamp = 1;
  bool m_ranOut = false;
};

// The search on the program-wide state.
CPathSearch& GetPathSearch();
bool FindWayPointPath(CLayerPart* entity, CWayPointMap& map, std::uint32_t s, std::uint32_t t, CPointList& out,
                      CPathCollideChecker& checker);
