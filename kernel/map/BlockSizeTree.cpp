/*
 * Keeps a binary search tree whose links all go through Get and Set, so that the sentinel in
 * m_root and the nodes in the arena share the same code. Insert and Find walk down from the
 * sentinel, and Unlink joins the subtrees again without rebalancing. The key of a linked node must
 * change through Rekey, since its place depends on it.
 */
#include "kernel/map/BlockSizeTree.h"

#include "kernel/map/ArenaWord.h"

std::uint32_t CBlockSizeTree::Get(std::uint32_t node, EField field) const
{
  if (node == kRoot) {
    return m_root[field];
  }
  // The fields follow the order of EField: key at byte 0, parent at 4, greater at 8, less at 12.
  return LoadArenaWord(m_arena + node + 4 * field);
}

void CBlockSizeTree::Set(std::uint32_t node, EField field, std::uint32_t value)
{
  if (node == kRoot) {
    m_root[field] = value;
    return;
  }
  StoreArenaWord(m_arena + node + 4 * field, value);
}

void CBlockSizeTree::Clear()
{
  m_root[Parent] = m_root[Greater] = m_root[Less] = kNone;
}

void CBlockSizeTree::Insert(std::uint32_t node, std::uint32_t key)
{
  Set(node, Key, key);
  Set(node, Greater, kNone);
  Set(node, Less, kNone);
  std::uint32_t at = kRoot;
  for (;;) {
    const EField side = key < Get(at, Key) ? Less : Greater;
    const std::uint32_t child = Get(at, side);
    if (child == kNone) {
      Set(at, side, node);
      Set(node, Parent, at);
      return;
    }
    at = child;
  }
}

// With keys 24, 40 and 64, a search for 30 passes 40 as a candidate, goes less to 24, then greater
// to nothing, and answers 40. A search for 70 finds none.
std::uint32_t CBlockSizeTree::Find(std::uint32_t key) const
{
  std::uint32_t successor = kNone;
  std::uint32_t at = Get(kRoot, Greater);
  while (at != kNone) {
    const std::uint32_t atKey = Get(at, Key);
    if (atKey == key) {
      return at;
    }
    if (key < atKey) {
      successor = at;
      at = Get(at, Less);
    } else {
      at = Get(at, Greater);
    }
  }
  return successor;
}

// Taking out 50 with 30 (whose greater child is 40) and 70 below it puts 30 in its place and hangs
// 70 under 40.
void CBlockSizeTree::Unlink(std::uint32_t node)
{
  const std::uint32_t less = Get(node, Less);
  const std::uint32_t greater = Get(node, Greater);
  std::uint32_t replacement = less != kNone ? less : greater;
  if (less != kNone && greater != kNone) {
    // The less subtree takes the node's place; the greater subtree hangs below
    // the largest node of the less subtree, which keeps the order.
    std::uint32_t largest = less;
    while (Get(largest, Greater) != kNone) {
      largest = Get(largest, Greater);
    }
    Set(largest, Greater, greater);
    Set(greater, Parent, largest);
  }
  const std::uint32_t parent = Get(node, Parent);
  if (replacement != kNone) {
    Set(replacement, Parent, parent);
  }
  if (parent != kNone) {
    Set(parent, Get(parent, Greater) == node ? Greater : Less, replacement);
  }
  Set(node, Parent, kNone);
  Set(node, Greater, kNone);
  Set(node, Less, kNone);
}

void CBlockSizeTree::Rekey(std::uint32_t node, std::uint32_t key)
{
  Unlink(node);
  Insert(node, key);
}

bool CBlockSizeTree::CollectInOrder(std::vector<std::uint32_t>& nodes) const
{
  nodes.clear();
  const std::uint32_t top = Get(kRoot, Greater);
  if (top == kNone) {
    // No key is below the sentinel's 0, so a node on its less side means a broken tree.
    return Get(kRoot, Less) == kNone;
  }
  // A cycle would never end: no tree holds more nodes than the arena has
  // room for, so a walk that passes that many has gone round.
  return Get(top, Parent) == kRoot && CollectBelow(top, nodes, 1u << 26);
}

bool CBlockSizeTree::CollectBelow(std::uint32_t node, std::vector<std::uint32_t>& nodes, std::size_t limit) const
{
  if (nodes.size() > limit) {
    return false;
  }
  const std::uint32_t key = Get(node, Key);
  const std::uint32_t less = Get(node, Less);
  const std::uint32_t greater = Get(node, Greater);
  if (less != kNone) {
    if (Get(less, Parent) != node || Get(less, Key) >= key || !CollectBelow(less, nodes, limit)) {
      return false;
    }
  }
  // The child tests compare only direct neighbours; this one also catches a deeper node, such as a
  // 60 under the 30 on the less side of 50.
  if (!nodes.empty() && GetKey(nodes.back()) > key) {
    return false;
  }
  nodes.push_back(node);
  if (greater != kNone) {
    if (Get(greater, Parent) != node || Get(greater, Key) < key || !CollectBelow(greater, nodes, limit)) {
      return false;
    }
  }
  return true;
}
