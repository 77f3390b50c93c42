#pragma once
// The per-row record of which pixels of a span buffer frame are still free
// (not claimed by nearer pieces of a scene drawn front to back). Each row
// keeps its unclaimed intervals as a sorted list of [start, end) nodes, and a
// list over row numbers keeps the rows that still have any. Occlusion is
// decided per interval, never per pixel. Nodes other than the row heads come
// from a fixed pool (width x rows / 200 nodes) reused every frame; when the
// pool runs dry an interval is not split and stays unclaimed, which only
// means more is drawn than needed.

#include <cstdint>
#include <vector>

class CFrameInterface;

struct SSpanPart {
  std::int32_t start;
  std::int32_t end;
};

class CSpanCoverage
{
public:
  // The area is [left, right) x [top, bottom); rowCount rows are kept.
  void Init(int width, int rowCount, int left, int top, int right, int bottom);
  // Every row of the area free again, every pool node back in the free list.
  void Reset(bool perFrame);

  // The parts of [a, b) that row y still has free, into the result array;
  // returns how many. Rows outside the area have none.
  int QueryRow(int y, int a, int b);
  // The rows of [a, b) that still have free pixels (as parts of the row list).
  int QueryRows(int a, int b);
  // Claims the free parts of [a, b) in row y: returns how many there were
  // (they stay in the result array for the caller). A row left with nothing
  // free leaves the row list. 0 when a >= b.
  int ClaimRowSpan(int y, int a, int b);
  bool HasFreeRows() const;
  const SSpanPart* GetResults() const { return m_results.data(); }

  // Writes the value 1 into every free pixel of an 8- or 16-bit frame.
  void FillUncovered(CFrameInterface& frame) const;

  int GetTop() const { return m_top; }
  int GetBottom() const { return m_bottom; }
  int GetPoolSize() const { return m_poolSize; }

private:
  struct SNode {
    std::int32_t start;
    std::int32_t end;
    std::int32_t prev;
    std::int32_t next;
  };
  static constexpr std::int32_t kNone = -1;

  int Query(std::int32_t head, int a, int b);
  bool Cover(std::int32_t head, int a, int b);
  std::int32_t TakeNode();
  void FreeNode(std::int32_t node);
  std::int32_t RowHead(int y) const { return y - m_top; }
  std::int32_t RowListHead() const { return m_rowCount; }

  int m_width = 0;
  int m_rowCount = 0;
  int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  int m_poolSize = 0;
  // Row heads [0, rowCount), the row-list head, then the pool.
  std::vector<SNode> m_nodes;
  std::int32_t m_free = kNone;
  std::vector<SSpanPart> m_results;
};
