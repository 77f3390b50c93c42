/*
 * Links caller-owned nodes into a binary search tree and takes them out again without rebalancing,
 * so the cost of a search grows with the tree's depth.
 */
#include "core/UIntTreeNode.h"

void CUIntTreeNode::Insert(CUIntTreeNode* node, CUIntTreeNode* root, uint32_t key)
{
  node->m_key = key;
  node->m_greater = nullptr;
  node->m_less = nullptr;
  node->m_parent = nullptr;
  if (!root) {
    return;
  }
  CUIntTreeNode* at = root;
  for (;;) {
    // A reference to the parent's own link, so the assignment below changes the tree.
    CUIntTreeNode*& child = key < at->m_key ? at->m_less : at->m_greater;
    if (!child) {
      child = node;
      node->m_parent = at;
      return;
    }
    at = child;
  }
}

CUIntTreeNode* CUIntTreeNode::Find(CUIntTreeNode* root, uint32_t key)
{
  if (!root) {
    return nullptr;
  }
  CUIntTreeNode* successor = nullptr;
  // The walk follows Insert's rule from the sentinel down.
  CUIntTreeNode* at = key < root->m_key ? root->m_less : root->m_greater;
  while (at) {
    if (at->m_key == key) {
      return at;
    }
    if (key < at->m_key) {
      // A larger key is remembered before going lower. With 20 above 10, a search for 15 notes 20,
      // passes 10 and answers 20.
      successor = at;
      at = at->m_less;
    } else {
      at = at->m_greater;
    }
  }
  return successor;
}

void CUIntTreeNode::Unlink(CUIntTreeNode* node)
{
  CUIntTreeNode* replacement = nullptr;
  if (node->m_less && node->m_greater) {
    // The less subtree takes the node's place; the greater subtree hangs below
    // the largest node of the less subtree, which keeps the order.
    replacement = node->m_less;
    CUIntTreeNode* largest = replacement;
    while (largest->m_greater) {
      largest = largest->m_greater;
    }
    largest->m_greater = node->m_greater;
    node->m_greater->m_parent = largest;
  } else {
    // A single child moves up; a leaf leaves null.
    replacement = node->m_less ? node->m_less : node->m_greater;
  }

  CUIntTreeNode* parent = node->m_parent;
  if (replacement) {
    replacement->m_parent = parent;
  }
  if (parent) {
    // A node that is not the greater child is taken to be the less one.
    if (parent->m_greater == node) {
      parent->m_greater = replacement;
    } else {
      parent->m_less = replacement;
    }
  }
  node->m_parent = nullptr;
  node->m_greater = nullptr;
  node->m_less = nullptr;
}

void CUIntTreeNode::Rekey(CUIntTreeNode* node, CUIntTreeNode* root, uint32_t key)
{
  // Insert clears the links without telling the old neighbours, so the node must be out first.
  Unlink(node);
  Insert(node, root, key);
}
