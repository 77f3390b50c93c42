/*
 * Keeps the free intervals as linked lists threaded by index through one vector, m_nodes, and
 * decides occlusion by cutting claimed ranges out of them. Init sizes the vectors and ends with a
 * Reset, which rebuilds the lists for a new frame. In ClaimRowSpan, Query copies the free parts
 * into m_results, Cover cuts each part from the row's list, and a row left empty is cut from the
 * row list in the same way. The queries share m_results, so a caller must finish with the parts
 * before asking again.
 */
#include "graphics/SpanCoverage.h"

#include "graphics/FrameInterface.h"

#include <algorithm>
#include <cstring>

void CSpanCoverage::Init(int width, int rowCount, int left, int top, int right, int bottom)
{
  m_width = std::max(width, 0);
  m_rowCount = std::max(rowCount, 0);
  m_left = left;
  m_top = top;
  m_right = right;
  m_bottom = std::min(bottom, top + m_rowCount); // never more rows than kept
  // The product is taken in 64 bits so that large sizes do not overflow. A 640 x 480 area gets
  // 307200 / 200 = 1536 nodes, and a tiny one still gets 1.
  m_poolSize = std::max(static_cast<int>(static_cast<std::int64_t>(m_width) * m_rowCount / 200), 1);
  m_nodes.assign(static_cast<std::size_t>(m_rowCount) + 1 + m_poolSize, SNode{0, 0, kNone, kNone});
  // A row has at most one more free interval than claimed ones; the parts of
  // one query are at most half the width plus one.
  m_results.assign(static_cast<std::size_t>(std::max(m_width, m_bottom - m_top)) + 2, SSpanPart{0, 0});
  Reset(false);
}

void CSpanCoverage::Reset(bool)
{
  // Both forms end in the same state; rebuilding it whole costs one pass over
  // the rows and the pool, which is small next to drawing a frame.
  for (int i = 0; i < m_rowCount; ++i) {
    m_nodes[static_cast<std::size_t>(i)] = SNode{m_left, m_right, kNone, kNone};
  }
  m_nodes[static_cast<std::size_t>(RowListHead())] = SNode{m_top, m_bottom, kNone, kNone};
  m_free = kNone;
  // Going down from the last node leaves the lowest pool index at the front of the free list.
  for (int i = static_cast<int>(m_nodes.size()) - 1; i > RowListHead(); --i) {
    m_nodes[static_cast<std::size_t>(i)].next = m_free;
    m_free = i;
  }
}

std::int32_t CSpanCoverage::TakeNode()
{
  const std::int32_t node = m_free;
  if (node != kNone) {
    m_free = m_nodes[static_cast<std::size_t>(node)].next;
  }
  return node;
}

void CSpanCoverage::FreeNode(std::int32_t node)
{
  m_nodes[static_cast<std::size_t>(node)].next = m_free;
  m_free = node;
}

int CSpanCoverage::Query(std::int32_t head, int a, int b)
{
  int n = 0;
  for (std::int32_t i = head; i != kNone; i = m_nodes[static_cast<std::size_t>(i)].next) {
    const SNode& node = m_nodes[static_cast<std::size_t>(i)];
    // The list is sorted by start, so no later node can reach into [a, b).
    if (node.start >= b) {
      break;
    }
    const int start = std::max(node.start, a), end = std::min(node.end, b);
    if (start < end && n < static_cast<int>(m_results.size())) {
      m_results[static_cast<std::size_t>(n++)] = SSpanPart{start, end};
    }
  }
  return n;
}

// Cuts [a, b) out of the list at head by dropping, splitting or trimming the nodes it overlaps.
// Returns false only when a split finds the pool empty; that node is then left as it was.
bool CSpanCoverage::Cover(std::int32_t head, int a, int b)
{
  std::int32_t i = head;
  while (i != kNone) {
    SNode& node = m_nodes[static_cast<std::size_t>(i)];
    if (node.start >= b) {
      break;
    }
    if (node.end <= a || node.start >= node.end) {
      i = node.next;
      continue;
    }
    if (node.start >= a && node.end <= b) { // wholly claimed: drop it
      const std::int32_t next = node.next;
      if (i == head) {
        if (next == kNone) {
          // Heads are found by position and must never go to the free list, so an empty list is a
          // head with start equal to end.
          node.start = node.end = 0;
          return true;
        }
        // The head takes over its successor's interval and links, and the successor's node is
        // freed in its place.
        SNode& taken = m_nodes[static_cast<std::size_t>(next)];
        node.start = taken.start;
        node.end = taken.end;
        node.next = taken.next;
        if (taken.next != kNone) {
          m_nodes[static_cast<std::size_t>(taken.next)].prev = head;
        }
        FreeNode(next);
        continue; // the head holds the next interval now: look at it again
      }
      m_nodes[static_cast<std::size_t>(node.prev)].next = next;
      if (next != kNone) {
        m_nodes[static_cast<std::size_t>(next)].prev = node.prev;
      }
      FreeNode(i);
      i = next;
      continue;
    }
    // Claiming [10, 20) from [0, 50) leaves [0, 10) in this node and puts [20, 50) in the new one.
    // Nothing later can overlap, so the work ends here.
    if (node.start < a && node.end > b) { // split around [a, b)
      const std::int32_t added = TakeNode();
      if (added == kNone) {
        return false;
      }
      SNode& right = m_nodes[static_cast<std::size_t>(added)];
      SNode& left = m_nodes[static_cast<std::size_t>(i)];
      right = SNode{b, left.end, i, left.next};
      if (left.next != kNone) {
        m_nodes[static_cast<std::size_t>(left.next)].prev = added;
      }
      left.end = a;
      left.next = added;
      return true;
    }
    if (node.start < a) {
      node.end = a;
    } else {
      node.start = b;
    }
    i = node.next;
  }
  return true;
}

int CSpanCoverage::QueryRow(int y, int a, int b)
{
  if (y < m_top || y >= m_bottom || a >= b) {
    return 0;
  }
  return Query(RowHead(y), a, b);
}

int CSpanCoverage::QueryRows(int a, int b)
{
  return a < b ? Query(RowListHead(), a, b) : 0;
}

// Looking at the head is enough, because Cover moves the next interval into it whenever its own is
// used up. Init must have run, since m_nodes is indexed unchecked.
bool CSpanCoverage::HasFreeRows() const
{
  const SNode& head = m_nodes[static_cast<std::size_t>(RowListHead())];
  return head.start < head.end;
}

int CSpanCoverage::ClaimRowSpan(int y, int a, int b)
{
  if (a >= b || y < m_top || y >= m_bottom) {
    return 0;
  }
  const std::int32_t head = RowHead(y);
  const int n = Query(head, a, b);
  if (n == 0) {
    return 0;
  }
  // Cover leaves m_results alone, so the parts can be read while the list changes.
  bool covered = true;
  for (int k = 0; k < n; ++k) {
    covered = Cover(head, m_results[static_cast<std::size_t>(k)].start, m_results[static_cast<std::size_t>(k)].end) &&
              covered;
  }
  const SNode& row = m_nodes[static_cast<std::size_t>(head)];
  // After a failed split the row still has free pixels and must stay listed.
  if (covered && row.next == kNone && (row.end <= m_left || row.start >= m_right || row.start >= row.end)) {
    Cover(RowListHead(), y, y + 1); // leaves the row's parts in the results
  }
  return n;
}

void CSpanCoverage::FillUncovered(CFrameInterface& frame) const
{
  const int depth = frame.GetBitDepth();
  std::uint8_t* pixels = frame.GetPixelData();
  const std::uint32_t* rows = frame.GetRowOffsets();
  if ((depth != 8 && depth != 16) || pixels == nullptr || rows == nullptr) {
    return;
  }
  const int bytes = depth / 8;
  const int width = frame.GetWidth();
  const int bottom = std::min(m_bottom, frame.GetHeight());
  for (int y = std::max(m_top, 0); y < bottom; ++y) {
    for (std::int32_t i = RowHead(y); i != kNone; i = m_nodes[static_cast<std::size_t>(i)].next) {
      const SNode& node = m_nodes[static_cast<std::size_t>(i)];
      // The area may reach outside the frame, so the interval is clipped to its width before
      // writing.
      const int start = std::max(node.start, 0), end = std::min(node.end, width);
      std::uint8_t* p = pixels + static_cast<std::size_t>(rows[y]) * bytes;
      for (int x = start; x < end; ++x) {
        if (bytes == 1) {
          p[x] = 1;
        } else {
          const std::uint16_t one = 1;
          std::memcpy(p + 2 * x, &one, 2);
        }
      }
    }
  }
}
