#pragma once
// CUIntTreeNode: node of a small unbalanced binary search tree keyed by unsigned
// values, meant to be embedded in the records it sorts (no allocation of its
// own). Every tree hangs under a sentinel root node, so that every real node has
// a parent; the sentinel (key 0) is never itself an answer. Equal keys go to the
// greater side.

#include <cstdint>

class CUIntTreeNode
{
public:
  CUIntTreeNode() = default;
  CUIntTreeNode(const CUIntTreeNode&) = delete;
  CUIntTreeNode& operator=(const CUIntTreeNode&) = delete;

  // Sets the node's key, clears its children and hangs it at the first empty
  // place below the root (less side for smaller keys, else greater side).
  static void Insert(CUIntTreeNode* node, CUIntTreeNode* root, uint32_t key);
  // The node with the key; else the node with the smallest larger key on the
  // search path (the successor); else null.
  static CUIntTreeNode* Find(CUIntTreeNode* root, uint32_t key);
  // Takes the node out of its tree, keeping the order of the rest, and clears its
  // parent and children.
  static void Unlink(CUIntTreeNode* node);
  // Unlink, then Insert with the new key.
  static void Rekey(CUIntTreeNode* node, CUIntTreeNode* root, uint32_t key);

  uint32_t GetKey() const { return m_key; }
  CUIntTreeNode* GetParent() const { return m_parent; }
  CUIntTreeNode* GetGreater() const { return m_greater; }
  CUIntTreeNode* GetLess() const { return m_less; }

private:
  uint32_t m_key = 0;
  CUIntTreeNode* m_parent = nullptr;
  CUIntTreeNode* m_greater = nullptr; // keys >= m_key
  CUIntTreeNode* m_less = nullptr;    // keys < m_key
};
