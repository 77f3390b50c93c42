/*
 * Checks a binary search tree whose nodes belong to the caller and are linked in place. The tree
 * hangs on the greater side of the sentinel m_root, which is passed to Insert, Find and Rekey;
 * Unlink needs only the node. Small hand-built trees check exact links, and a long random run
 * compares the tree with a std::multiset. Keys() walks the tree in order and checks the parent
 * links and key order on its way.
 */
#include "core/UIntTreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace
{

class UIntTreeTest : public testing::Test
{
protected:
  CUIntTreeNode m_root; // the sentinel
  CUIntTreeNode m_nodes[16];

  void Insert(int index, uint32_t key) { CUIntTreeNode::Insert(&m_nodes[index], &m_root, key); }

  // The keys in order, checking the links on the way.
  void Collect(const CUIntTreeNode* node, std::vector<uint32_t>& keys) const
  {
    if (!node) {
      return;
    }
    if (node->GetLess()) {
      EXPECT_EQ(node->GetLess()->GetParent(), node);
      EXPECT_LT(node->GetLess()->GetKey(), node->GetKey());
    }
    if (node->GetGreater()) {
      EXPECT_EQ(node->GetGreater()->GetParent(), node);
      // Equal keys are allowed on this side only; the less side is strictly smaller.
      EXPECT_GE(node->GetGreater()->GetKey(), node->GetKey());
    }
    // Less side, node, greater side: this order yields the keys ascending.
    Collect(node->GetLess(), keys);
    keys.push_back(node->GetKey());
    Collect(node->GetGreater(), keys);
  }
  std::vector<uint32_t> Keys() const
  {
    std::vector<uint32_t> keys;
    // The walk starts below the sentinel, so its own key never shows up in the result.
    Collect(m_root.GetGreater(), keys);
    EXPECT_EQ(m_root.GetLess(), nullptr);
    return keys;
  }
};

TEST_F(UIntTreeTest, FindGivesTheKeyOrItsSuccessor)
{
  Insert(0, 10);
  Insert(1, 5);
  Insert(2, 20);
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 10), &m_nodes[0]);
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 5), &m_nodes[1]);
  // There is no 7, so the smallest key above it is the answer, 10. For 25 nothing is larger and
  // the result is null.
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 7), &m_nodes[0]);
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 11), &m_nodes[2]);
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 25), nullptr);
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 0), &m_nodes[1]); // the sentinel is never an answer
}

TEST_F(UIntTreeTest, AnEmptyTreeFindsNothing)
{
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 0), nullptr);
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 99), nullptr);
}

TEST_F(UIntTreeTest, EqualKeysGoToTheGreaterSide)
{
  Insert(0, 10);
  Insert(1, 10);
  EXPECT_EQ(m_nodes[0].GetGreater(), &m_nodes[1]);
  // With duplicates the search stops at the upper node, the one inserted first.
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 10), &m_nodes[0]);
}

TEST_F(UIntTreeTest, UnlinkALeafAndANodeWithOneChild)
{
  Insert(0, 10);
  Insert(1, 5);
  Insert(2, 20);
  Insert(3, 25);
  CUIntTreeNode::Unlink(&m_nodes[1]);
  EXPECT_EQ(m_nodes[0].GetLess(), nullptr);
  EXPECT_EQ(m_nodes[1].GetParent(), nullptr);
  CUIntTreeNode::Unlink(&m_nodes[2]); // one child: 25 takes its place
  EXPECT_EQ(m_nodes[0].GetGreater(), &m_nodes[3]);
  EXPECT_EQ(m_nodes[3].GetParent(), &m_nodes[0]);
  EXPECT_EQ(Keys(), (std::vector<uint32_t>{10, 25}));
}

TEST_F(UIntTreeTest, UnlinkANodeWithTwoChildrenHangsTheGreaterSideBelowTheLargestLesser)
{
  Insert(0, 50);
  Insert(1, 30);
  Insert(2, 70);
  Insert(3, 20);
  Insert(4, 40);
  Insert(5, 60);
  // 50 has 30 (with 20 and 40) and 70 (with 60) below it. 30 moves up into its place, and 70 with
  // its 60 goes to the greater side of 40, the largest key on the lesser side, so the order still
  // holds.
  CUIntTreeNode::Unlink(&m_nodes[0]);
  EXPECT_EQ(m_root.GetGreater(), &m_nodes[1]);
  EXPECT_EQ(m_nodes[4].GetGreater(), &m_nodes[2]); // 70's subtree below 40
  EXPECT_EQ(m_nodes[2].GetParent(), &m_nodes[4]);
  // All links of the removed node are cleared, so it no longer points into the tree.
  EXPECT_EQ(m_nodes[0].GetParent(), nullptr);
  EXPECT_EQ(m_nodes[0].GetLess(), nullptr);
  EXPECT_EQ(m_nodes[0].GetGreater(), nullptr);
  EXPECT_EQ(Keys(), (std::vector<uint32_t>{20, 30, 40, 60, 70}));
}

TEST_F(UIntTreeTest, RekeyMovesTheNode)
{
  Insert(0, 10);
  Insert(1, 5);
  Insert(2, 20);
  // The node keeps its address but changes its place: key 5 becomes 30, so the search for 21 now
  // ends at this node.
  CUIntTreeNode::Rekey(&m_nodes[1], &m_root, 30);
  EXPECT_EQ(Keys(), (std::vector<uint32_t>{10, 20, 30}));
  EXPECT_EQ(CUIntTreeNode::Find(&m_root, 21), &m_nodes[1]);
}

TEST_F(UIntTreeTest, UnlinkingANodeOutsideAnyTreeIsHarmless)
{
  CUIntTreeNode loose;
  CUIntTreeNode::Unlink(&loose);
  EXPECT_EQ(loose.GetParent(), nullptr);
}

// A random sequence of inserts, unlinks and rekeys against a reference multimap.
TEST_F(UIntTreeTest, MatchesAnOrderedMapOverRandomEdits)
{
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937 random(1234);
  std::vector<std::unique_ptr<CUIntTreeNode>> pool;
  // The pool owns every node until the test ends, while this list holds just those now in the
  // tree.
  std::vector<CUIntTreeNode*> linked;
  std::multiset<uint32_t> reference;
  for (int step = 0; step < 2000; ++step) {
    const int action = static_cast<int>(random() % 3);
    const uint32_t key = 1 + random() % 200;
    if (action == 0 || linked.empty()) {
      pool.push_back(std::make_unique<CUIntTreeNode>());
      CUIntTreeNode::Insert(pool.back().get(), &m_root, key);
      linked.push_back(pool.back().get());
      reference.insert(key);
    } else {
      const size_t pick = random() % linked.size();
      CUIntTreeNode* node = linked[pick];
      // Erasing through an iterator removes a single entry; erasing by key would drop all
      // duplicates, although only one node leaves the tree.
      reference.erase(reference.find(node->GetKey()));
      if (action == 1) {
        CUIntTreeNode::Unlink(node);
        linked.erase(linked.begin() + static_cast<std::ptrdiff_t>(pick));
      } else {
        CUIntTreeNode::Rekey(node, &m_root, key);
        reference.insert(key);
      }
    }
    // Probes run from 1 to 220 but keys only to 200, so the case without a successor occurs too.
    const uint32_t probe = 1 + random() % 220;
    const CUIntTreeNode* found = CUIntTreeNode::Find(&m_root, probe);
    const auto expected = reference.lower_bound(probe);
    if (expected == reference.end()) {
      ASSERT_EQ(found, nullptr) << "probe " << probe;
    } else if (*expected == probe) {
      ASSERT_NE(found, nullptr);
      // Only the key is compared, since several nodes may share it.
      ASSERT_EQ(found->GetKey(), probe);
    } else {
      // Without an exact match the answer is the successor on the search path,
      // which is the true successor in a search tree.
      ASSERT_NE(found, nullptr);
      ASSERT_EQ(found->GetKey(), *expected) << "probe " << probe;
    }
  }
  const std::vector<uint32_t> keys = Keys();
  EXPECT_EQ(keys, std::vector<uint32_t>(reference.begin(), reference.end()));
}

} // namespace
