/*
 * Stores points in a quadtree kept in one vector and reports those inside a rectangle in the
 * tree's pre-order. Insert appends nodes, so a node's number is its slot and only the last one can
 * be detached. Queries walk the tree at first; after enough walks BuildIndex ranks the nodes in
 * pre-order and files them in a grid, from which QueryIndex gives the same answer in the same
 * order. Nodes from m_ranked on are not in the grid and are merged in by their place in the tree.
 * Queries also write to shared scratch vectors.
 */
#include "kernel/map/WayPointQuadTree.h"

#include <algorithm>

namespace
{
// Cells are about as wide as the squares path queries ask, so that a query
// reads a few cells.
constexpr std::int64_t kSmallestCell = 64;
// Sparse maps with far-flung points get wider cells, not more of them.
constexpr std::int64_t kMostColumns = 1024;
// More later nodes than this and the grid is no longer asked.
constexpr std::uint32_t kMostLateNodes = 8;
// A rectangle over more cells than this is answered by the walk.
constexpr std::int64_t kMostCellsAsked = 256;
// Walks needed before the grid is renewed: a share of the node count, so
// that growing a map point by point renews it a bounded number of times.
constexpr std::uint64_t kWalksBeforeRenewal = 32;
constexpr std::uint64_t kNodesPerRenewalWalk = 8;
} // namespace

// Left and top edges are inside, right and bottom edges outside: a span from 0 to 10 holds 0 but
// not 10. Quadrants that share an edge therefore never share a point.
bool RectContainsPoint(const SQuadRect& rect, std::int64_t x, std::int64_t y)
{
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

// Ties go to the greater side, so a repeated position lands in child 0. Around a node at (10, 10),
// the point (10, 10) goes to child 0, (9, 10) to 1, (9, 9) to 2 and (10, 9) to 3. WalkQuadTree
// cuts its rectangles by the same rule.
int CWayPointQuadTree::ChildFor(const SQuadTreeNode& node, std::int32_t x, std::int32_t y)
{
  if (y >= node.y) {
    return x >= node.x ? 0 : 1;
  }
  return x < node.x ? 2 : 3;
}

std::uint64_t CWayPointQuadTree::PositionKey(std::int32_t x, std::int32_t y)
{
  // The unsigned step keeps a negative y from spreading its sign bits over the x half.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

void CWayPointQuadTree::Insert(std::int32_t x, std::int32_t y)
{
  SQuadTreeNode added;
  added.x = x;
  added.y = y;
  added.index = static_cast<std::uint32_t>(m_nodes.size());
  if (!m_nodes.empty()) {
    std::uint32_t at = kRoot;
    for (;;) {
      const int child = ChildFor(m_nodes[at], x, y);
      const std::uint32_t next = m_nodes[at].children[child];
      if (next == SQuadTreeNode::kNone) {
        // The link names the slot that push_back is about to fill.
        m_nodes[at].children[child] = added.index;
        added.parent = at;
        break;
      }
      at = next;
    }
  }
  m_nodes.push_back(added);
  // An existing entry is left alone, so a repeated position keeps its first node.
  m_firstAt.emplace(PositionKey(x, y), added.index);
}

void CWayPointQuadTree::QueryQuadTree(const SQuadRect& rect, std::vector<std::uint32_t>& out)
{
  if (m_nodes.empty()) {
    return;
  }
  bool current = m_ranked > 0 && m_nodes.size() - m_ranked <= kMostLateNodes;
  // Only queries without a usable grid are counted. Starting from zero with 800 nodes, the 132nd
  // such query builds it.
  if (!current && ++m_walks >= kWalksBeforeRenewal + m_nodes.size() / kNodesPerRenewalWalk) {
    BuildIndex();
    current = true;
  }
  if (current && QueryIndex(rect, out)) {
    return;
  }
  WalkQuadTree(rect, out);
}

void CWayPointQuadTree::WalkQuadTree(const SQuadRect& rect, std::vector<std::uint32_t>& out)
{
  m_stack.clear();
  m_stack.push_back(SVisit{kRoot, rect});
  while (!m_stack.empty()) {
    // Copied, because the pushes below overwrite the popped slot.
    const SVisit visit = m_stack.back();
    m_stack.pop_back();
    const SQuadTreeNode& node = m_nodes[visit.node];
    const SQuadRect& r = visit.rect;
    if (RectContainsPoint(r, node.x, node.y)) {
      out.push_back(node.index);
    }
    // Pushed in reverse, so that child 0 is visited first.
    const std::int64_t x = node.x;
    const std::int64_t y = node.y;
    SVisit next[4];
    int count = 0;
    // Each child gets the rectangle cut at the node. With a node at (5, 8) and a rectangle from 0
    // to 20 both ways, child 0 gets x 5 to 20 and y 8 to 20, child 2 gets x 0 to 5 and y 0 to 8.
    if (r.right >= x && y >= r.top) {
      next[count++] = SVisit{node.children[3], {std::max(r.left, x), r.top, r.right, std::min(r.bottom, y)}};
    }
    if (x >= r.left && y >= r.top) {
      next[count++] = SVisit{node.children[2], {r.left, r.top, std::min(r.right, x), std::min(r.bottom, y)}};
    }
    if (x >= r.left && r.bottom >= y) {
      next[count++] = SVisit{node.children[1], {r.left, std::max(r.top, y), std::min(r.right, x), r.bottom}};
    }
    if (r.right >= x && r.bottom >= y) {
      next[count++] = SVisit{node.children[0], {std::max(r.left, x), std::max(r.top, y), r.right, r.bottom}};
    }
    for (int i = 0; i < count; ++i) {
      // A quadrant the rectangle only touches holds none of its points.
      const SQuadRect& part = next[i].rect;
      if (next[i].node != SQuadTreeNode::kNone && part.left < part.right && part.top < part.bottom) {
        m_stack.push_back(next[i]);
      }
    }
  }
}

std::uint32_t CWayPointQuadTree::FindExact(std::int32_t x, std::int32_t y) const
{
  const auto found = m_firstAt.find(PositionKey(x, y));
  return found != m_firstAt.end() ? m_nodes[found->second].index : kNotFound;
}

bool CWayPointQuadTree::DetachQuadTreeNode(std::uint32_t node)
{
  if (m_nodes.empty() || node != m_nodes.size() - 1) {
    return false;
  }
  const SQuadTreeNode& leaf = m_nodes[node];
  for (const std::uint32_t child : leaf.children) {
    if (child != SQuadTreeNode::kNone) {
      return false;
    }
  }
  if (node < m_ranked) {
    // The grid loses the leaf and stays current: the other ranks keep their
    // order, and the unused rank only leaves a gap. A node added later in
    // the leaf's place takes no rank.
    m_nodeOfRank[m_rank[node]] = SQuadTreeNode::kNone;
    // The node is in the last slot, so all nodes were ranked: with 100 of them, removing slot 99
    // leaves 99.
    m_ranked = node;
  }
  if (leaf.parent != SQuadTreeNode::kNone) {
    for (std::uint32_t& child : m_nodes[leaf.parent].children) {
      child = child == node ? SQuadTreeNode::kNone : child;
    }
  }
  const auto first = m_firstAt.find(PositionKey(leaf.x, leaf.y));
  // An earlier node at the same position keeps its entry.
  if (first != m_firstAt.end() && first->second == node) {
    m_firstAt.erase(first);
  }
  // The pop comes last because leaf refers into the vector.
  m_nodes.pop_back();
  return true;
}

void CWayPointQuadTree::DropIndex()
{
  // Zero is enough to retire the grid: QueryQuadTree leaves its arrays alone until BuildIndex
  // refills them.
  m_ranked = 0;
  m_walks = 0;
}

// Needs at least one node. The two path vectors serve as scratch here, which is possible because
// PrecedesInPreOrder does not run during a build.
void CWayPointQuadTree::BuildIndex()
{
  const auto count = static_cast<std::uint32_t>(m_nodes.size());
  m_rank.assign(count, 0);
  m_subtreeSize.assign(count, 0);
  m_nodeOfRank.assign(count, 0);
  std::vector<std::uint32_t>& pending = m_pathA;
  pending.clear();
  pending.push_back(kRoot);
  std::uint32_t rank = 0;
  while (!pending.empty()) {
    const std::uint32_t node = pending.back();
    pending.pop_back();
    m_rank[node] = rank;
    m_nodeOfRank[rank] = node;
    ++rank;
    // Pushed from 3 down so that child 0 is popped first, which matches the order of WalkQuadTree.
    for (int child = 3; child >= 0; --child) {
      if (m_nodes[node].children[child] != SQuadTreeNode::kNone) {
        pending.push_back(m_nodes[node].children[child]);
      }
    }
  }
  // Children rank after their parent, so sizes are summed from the last rank.
  for (std::uint32_t r = count; r-- > 0;) {
    const std::uint32_t node = m_nodeOfRank[r];
    std::uint32_t size = 1;
    for (const std::uint32_t child : m_nodes[node].children) {
      size += child != SQuadTreeNode::kNone ? m_subtreeSize[child] : 0;
    }
    // A subtree covers consecutive ranks, so its size tells RankAfter where the next one begins.
    m_subtreeSize[node] = size;
  }

  std::int64_t left = m_nodes[0].x;
  std::int64_t top = m_nodes[0].y;
  std::int64_t right = left;
  std::int64_t bottom = top;
  for (const SQuadTreeNode& node : m_nodes) {
    left = std::min<std::int64_t>(left, node.x);
    top = std::min<std::int64_t>(top, node.y);
    right = std::max<std::int64_t>(right, node.x);
    bottom = std::max<std::int64_t>(bottom, node.y);
  }
  const std::int64_t span = std::max(right - left, bottom - top) + 1;
  // Rounded up, so that neither side exceeds kMostColumns cells. A span of 100000 gives cells of
  // 98 and at most 1021 columns; a span of 1000 gives the smallest cell, 64, and at most 16
  // columns.
  m_cellSize = std::max(kSmallestCell, (span + kMostColumns - 1) / kMostColumns);
  m_gridLeft = left;
  m_gridTop = top;
  m_columns = (right - left) / m_cellSize + 1;
  m_rows = (bottom - top) / m_cellSize + 1;

  // A counting sort by cell, in rank order, so every cell lists ascending ranks.
  const auto cellOf = [this](const SQuadTreeNode& node) {
    return static_cast<std::size_t>(((node.y - m_gridTop) / m_cellSize) * m_columns +
                                    (node.x - m_gridLeft) / m_cellSize);
  };
  m_cellStart.assign(static_cast<std::size_t>(m_columns * m_rows) + 1, 0);
  for (const SQuadTreeNode& node : m_nodes) {
    // Counted one slot up, so that the running sum turns counts into starts: cells with 2, 0 and 3
    // nodes give 0, 2, 2, 5, where the entry after a cell's start is its end.
    ++m_cellStart[cellOf(node) + 1];
  }
  for (std::size_t cell = 1; cell < m_cellStart.size(); ++cell) {
    m_cellStart[cell] += m_cellStart[cell - 1];
  }
  m_cellRanks.assign(count, 0);
  std::vector<std::uint32_t>& fill = m_pathB;
  fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  for (std::uint32_t r = 0; r < count; ++r) {
    m_cellRanks[fill[cellOf(m_nodes[m_nodeOfRank[r]])]++] = r;
  }
  m_ranked = count;
  m_walks = 0;
}

bool CWayPointQuadTree::QueryIndex(const SQuadRect& rect, std::vector<std::uint32_t>& out)
{
  m_hits.clear();
  // Clamped to the grid with inclusive ends, so that the divisions below give cells that exist.
  const std::int64_t lowX = std::max(rect.left, m_gridLeft);
  const std::int64_t highX = std::min(rect.right - 1, m_gridLeft + m_columns * m_cellSize - 1);
  const std::int64_t lowY = std::max(rect.top, m_gridTop);
  const std::int64_t highY = std::min(rect.bottom - 1, m_gridTop + m_rows * m_cellSize - 1);
  if (lowX <= highX && lowY <= highY) {
    const std::int64_t firstColumn = (lowX - m_gridLeft) / m_cellSize;
    const std::int64_t lastColumn = (highX - m_gridLeft) / m_cellSize;
    const std::int64_t firstRow = (lowY - m_gridTop) / m_cellSize;
    const std::int64_t lastRow = (highY - m_gridTop) / m_cellSize;
    if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > kMostCellsAsked) {
      // Nothing has been added to out yet, so the caller can still walk the tree. A block of 16 by
      // 16 cells is read, one of 17 by 16 is not.
      return false;
    }
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
      for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
        const auto cell = static_cast<std::size_t>(row * m_columns + column);
        for (std::uint32_t at = m_cellStart[cell]; at < m_cellStart[cell + 1]; ++at) {
          const std::uint32_t node = m_nodeOfRank[m_cellRanks[at]];
          // A detached leaf still has its rank listed in the cell; the emptied m_nodeOfRank entry
          // skips it.
          if (node != SQuadTreeNode::kNone && RectContainsPoint(rect, m_nodes[node].x, m_nodes[node].y)) {
            m_hits.push_back(SHit{m_cellRanks[at], false, node});
          }
        }
      }
    }
  }
  bool anyLate = false;
  // Later nodes may lie outside the grid, so they are tested even when the rectangle misses it.
  for (auto node = m_ranked; node < m_nodes.size(); ++node) {
    if (RectContainsPoint(rect, m_nodes[node].x, m_nodes[node].y)) {
      m_hits.push_back(SHit{RankAfter(node), true, node});
      anyLate = true;
    }
  }
  if (anyLate) {
    std::sort(m_hits.begin(), m_hits.end(), [this](const SHit& a, const SHit& b) {
      if (a.rank != b.rank) {
        return a.rank < b.rank;
      }
      if (a.late != b.late) {
        // A late node carries the rank of the ranked node that follows it, so it goes first on a
        // tie.
        return a.late;
      }
      return a.late && PrecedesInPreOrder(a.node, b.node);
    });
  } else {
    // Ranks ascend within a cell but not from one cell to the next.
    std::sort(m_hits.begin(), m_hits.end(), [](const SHit& a, const SHit& b) { return a.rank < b.rank; });
  }
  for (const SHit& hit : m_hits) {
    out.push_back(m_nodes[hit.node].index);
  }
  return true;
}

// Climbs to the nearest ranked ancestor, then finds the rank the node must come before. If that
// ancestor has rank 4 and two ranked leaves, child 0 at 5 and child 2 at 6, a late child 1 gets 6
// and a late child 3 gets 4 + 3 = 7. The climb relies on the root being ranked.
std::uint32_t CWayPointQuadTree::RankAfter(std::uint32_t node) const
{
  // Later nodes below a later node share its place: they follow it directly.
  std::uint32_t below = node;
  std::uint32_t parent = m_nodes[node].parent;
  while (parent >= m_ranked) {
    below = parent;
    parent = m_nodes[parent].parent;
  }
  const SQuadTreeNode& ranked = m_nodes[parent];
  int slot = 0;
  while (ranked.children[slot] != below) {
    ++slot;
  }
  for (int child = slot + 1; child < 4; ++child) {
    // Late siblings fail this test and so do empty slots, which needs kNone to be greater than any
    // ranked node.
    if (ranked.children[child] < m_ranked) {
      return m_rank[ranked.children[child]];
    }
  }
  return m_rank[parent] + m_subtreeSize[parent];
}

// Compares the routes from the root; the first differing child decides. A node does not precede
// itself, as std::sort requires.
bool CWayPointQuadTree::PrecedesInPreOrder(std::uint32_t a, std::uint32_t b)
{
  const auto pathOf = [this](std::uint32_t node, std::vector<std::uint32_t>& path) {
    path.clear();
    for (std::uint32_t at = node; at != SQuadTreeNode::kNone; at = m_nodes[at].parent) {
      path.push_back(at);
    }
    std::reverse(path.begin(), path.end());
  };
  pathOf(a, m_pathA);
  pathOf(b, m_pathB);
  std::size_t depth = 0;
  while (depth < m_pathA.size() && depth < m_pathB.size() && m_pathA[depth] == m_pathB[depth]) {
    ++depth;
  }
  if (depth == m_pathA.size() || depth == m_pathB.size()) {
    // One is above the other, and a node comes before the nodes below it.
    return m_pathA.size() < m_pathB.size();
  }
  // Both routes start at the root, so depth is at least 1 here.
  const SQuadTreeNode& fork = m_nodes[m_pathA[depth - 1]];
  for (const std::uint32_t child : fork.children) {
    if (child == m_pathA[depth]) {
      return true;
    }
    if (child == m_pathB[depth]) {
      return false;
    }
  }
  return false;
}
