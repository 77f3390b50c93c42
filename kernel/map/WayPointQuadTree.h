#pragma once
// CWayPointQuadTree: the point quad tree over a way-point map's way points.
// A point below a node goes to child 0 when x >= node x and y >= node y, to
// child 1 when x < node x and y >= node y, to child 2 when both are smaller
// and to child 3 when x >= node x and y < node y. The tree is never
// rebalanced, so its shape follows the order of insertion; a long straight
// outline makes a chain as deep as its point count. Every walk therefore
// runs with an explicit stack, never by recursion.
//
// Node n is way point n: way points are inserted in index order and only the
// last one is ever removed, so the nodes live in one array indexed like the
// way points.
//
// Range queries are answered from a grid of cells beside the tree whenever it
// is current: a path query asks three small squares around each end, and a
// walk down chains visits far more nodes than the squares hold. The grid
// keeps every node's pre-order rank, so its answers come in exactly the
// walk's order. Nodes added after the grid was made (a path query's temporary
// ends) are placed in that order from their parent's rank; once too many have
// been added the queries walk the tree until enough of them make renewing the
// grid worth its cost.

#include <cstdint>
#include <unordered_map>
#include <vector>

// A half-open rectangle [left, right) x [top, bottom); 64-bit, so that a
// square around any 32-bit position cannot overflow.
struct SQuadRect {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

bool RectContainsPoint(const SQuadRect& rect, std::int64_t x, std::int64_t y);

struct SQuadTreeNode {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t index = 0;
  std::uint32_t parent = kNone;
  std::uint32_t children[4] = {kNone, kNone, kNone, kNone};
};

class CWayPointQuadTree
{
public:
  static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;

  bool IsEmpty() const { return m_nodes.empty(); }
  std::uint32_t GetNodeCount() const { return static_cast<std::uint32_t>(m_nodes.size()); }
  const SQuadTreeNode& GetNode(std::uint32_t node) const { return m_nodes[node]; }
  // The root is node 0 whenever the tree has nodes.
  static constexpr std::uint32_t kRoot = 0;

  // Room for that many nodes, so that a map read grows the tree in place.
  void Reserve(std::uint32_t count)
  {
    m_nodes.reserve(count);
    m_firstAt.reserve(count);
  }
  // Adds the node of the next way point (index = node count).
  void Insert(std::int32_t x, std::int32_t y);
  // Appends the way-point indices of the nodes inside the rectangle, in
  // pre-order (node, then children 0, 1, 2, 3), to the list.
  void QueryQuadTree(const SQuadRect& rect, std::vector<std::uint32_t>& out);
  // The index of the way point at exactly that position, or kNotFound.
  std::uint32_t FindExact(std::int32_t x, std::int32_t y) const;
  // Unlinks the last node, a leaf, from its parent and deletes it; the root
  // alone empties the tree. False (nothing changes) for a node that is not
  // the last one or has children.
  bool DetachQuadTreeNode(std::uint32_t node);
  void Clear()
  {
    m_nodes.clear();
    m_firstAt.clear();
    DropIndex();
  }

private:
  struct SVisit {
    std::uint32_t node;
    SQuadRect rect;
  };
  // A found node with the pre-order rank its place sorts by: a node of the
  // grid sorts by its own rank; a later node sorts just before the ranked
  // node that follows it in pre-order (late = true).
  struct SHit {
    std::uint32_t rank;
    bool late;
    std::uint32_t node;
  };
  static int ChildFor(const SQuadTreeNode& node, std::int32_t x, std::int32_t y);
  static std::uint64_t PositionKey(std::int32_t x, std::int32_t y);

  void WalkQuadTree(const SQuadRect& rect, std::vector<std::uint32_t>& out);
  // False when the grid cannot answer (not current, too many later nodes, or
  // a rectangle over too many cells): the caller walks instead.
  bool QueryIndex(const SQuadRect& rect, std::vector<std::uint32_t>& out);
  void BuildIndex();
  void DropIndex();
  // The rank of the first ranked node after a later node in pre-order.
  std::uint32_t RankAfter(std::uint32_t node) const;
  // Whether node a comes before node b in pre-order, from their paths to the
  // root; only for two later nodes in the same place, which is rare.
  bool PrecedesInPreOrder(std::uint32_t a, std::uint32_t b);

  std::vector<SQuadTreeNode> m_nodes;
  // The first node inserted at each position, which is the one a descent
  // meets first: exact lookups come with every segment a path query joins,
  // and a descent of a chain is as deep as the chain.
  std::unordered_map<std::uint64_t, std::uint32_t> m_firstAt;
  // The walk's stack keeps its capacity between queries.
  std::vector<SVisit> m_stack;

  // The grid: nodes below m_ranked have a pre-order rank and the number of
  // ranked nodes in their subtree; each cell lists the ranks of its nodes.
  // A detached ranked node leaves its rank unused (kNone in m_nodeOfRank).
  std::uint32_t m_ranked = 0;
  std::vector<std::uint32_t> m_rank;
  std::vector<std::uint32_t> m_subtreeSize;
  std::vector<std::uint32_t> m_nodeOfRank;
  std::int64_t m_gridLeft = 0;
  std::int64_t m_gridTop = 0;
  std::int64_t m_cellSize = 1;
  std::int64_t m_columns = 0;
  std::int64_t m_rows = 0;
  std::vector<std::uint32_t> m_cellStart;
  std::vector<std::uint32_t> m_cellRanks;
  // Walks made since the grid last changed; they pay for renewing it.
  std::uint64_t m_walks = 0;
  std::vector<SHit> m_hits;
  std::vector<std::uint32_t> m_pathA;
  std::vector<std::uint32_t> m_pathB;
};
