#pragma once
// CBlockSizeTree: the free blocks of a CCompactingBlockHeap sorted by size, for
// best-fit search. The nodes live inside the free blocks themselves (key,
// parent, greater child, less child), linked by 32-bit arena offsets so that a
// node takes 16 bytes on every host and fits the smallest block's data. The
// tree is unbalanced; equal keys go to the greater side; it hangs below a
// sentinel root of its own (key 0, never an answer), as CUIntTreeNode's trees do.

#include <cstdint>
#include <vector>

class CBlockSizeTree
{
public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr std::uint32_t kNodeSize = 16;

  // Nodes are arena offsets; the arena may be set later (or moved) while the
  // tree is empty.
  explicit CBlockSizeTree(std::uint8_t* arena = nullptr) : m_arena(arena) {}
  void SetArena(std::uint8_t* arena) { m_arena = arena; }
  void Clear();
  bool IsEmpty() const { return m_root[Greater] == kNone; }

  // Sets the node's key and hangs it at the first empty place below the root.
  void Insert(std::uint32_t node, std::uint32_t key);
  // The node with the key; else the node with the smallest larger key; else kNone.
  std::uint32_t Find(std::uint32_t key) const;
  // Takes the node out, keeping the order of the rest.
  void Unlink(std::uint32_t node);
  void Rekey(std::uint32_t node, std::uint32_t key);
  std::uint32_t GetKey(std::uint32_t node) const { return Get(node, Key); }

  // The nodes in key order; false when a link or the order does not hold
  // (consistency checks of the heap).
  bool CollectInOrder(std::vector<std::uint32_t>& nodes) const;

private:
  enum EField { Key, Parent, Greater, Less };
  static constexpr std::uint32_t kRoot = 0xFFFFFFFEu;

  std::uint32_t Get(std::uint32_t node, EField field) const;
  void Set(std::uint32_t node, EField field, std::uint32_t value);
  bool CollectBelow(std::uint32_t node, std::vector<std::uint32_t>& nodes, std::size_t limit) const;

  std::uint8_t* m_arena;
  // The sentinel: key 0, so every real node hangs on its greater side.
  std::uint32_t m_root[4] = {0, kNone, kNone, kNone};
};
