/*
 * Stores points in a tree whose every node is itself a point splitting the plane into four
 * quadrants, and answers rectangle and exact-position queries. Nodes sit in one array and refer to
 * each other by index, so points are only appended and only the last can be detached. A position
 * lookup kept beside the tree must change with it on insert and detach.
 */
#include "world/WayPointQuadTree.h"

#include <algorithm>

bool RectContainsPoint(const SQuadRect& rect, std::int64_t x, std::int64_t y)
{
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

// A coordinate equal to the node's goes to the greater side: for a node at (10, 10), point (10, 5)
// goes to child 3.
int CWayPointQuadTree::ChildFor(const SQuadTreeNode& node, std::int32_t x, std::int32_t y)
{
  if (y >= node.y) {
    return x >= node.x ? 0 : 1;
  }
  return x < node.x ? 2 : 3;
}

std::uint64_t CWayPointQuadTree::PositionKey(std::int32_t x, std::int32_t y)
{
  // Casting y to unsigned first keeps a negative y from spreading its sign bits over x's half.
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
        m_nodes[at].children[child] = added.index;
        added.parent = at;
        break;
      }
      at = next;
    }
  }
  m_nodes.push_back(added);
  // emplace leaves an existing key alone, so the earliest point at a position stays the one
  // FindExact returns.
  m_firstAt.emplace(PositionKey(x, y), added.index);
}

void CWayPointQuadTree::QueryQuadTree(const SQuadRect& rect, std::vector<std::uint32_t>& out)
{
  if (m_nodes.empty()) {
    return;
  }
  m_stack.clear();
  m_stack.push_back(SVisit{kRoot, rect});
  while (!m_stack.empty()) {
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
    // Each quadrant gets the rectangle clipped at the node: for a node at (10, 10), a rectangle
    // from 0 to 20 both ways passes 10 to 20 to child 0.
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
  // Removing a node further forward would shift the indices held by other nodes and the lookup.
  if (m_nodes.empty() || node != m_nodes.size() - 1) {
    return false;
  }
  const SQuadTreeNode& leaf = m_nodes[node];
  for (const std::uint32_t child : leaf.children) {
    if (child != SQuadTreeNode::kNone) {
      return false;
    }
  }
  if (leaf.parent != SQuadTreeNode::kNone) {
    for (std::uint32_t& child : m_nodes[leaf.parent].children) {
      child = child == node ? SQuadTreeNode::kNone : child;
    }
  }
  const auto first = m_firstAt.find(PositionKey(leaf.x, leaf.y));
  // With duplicates the lookup names an earlier node, whose entry must stay.
  if (first != m_firstAt.end() && first->second == node) {
    m_firstAt.erase(first);
  }
  m_nodes.pop_back();
  return true;
}
