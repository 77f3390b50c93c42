/*
 * Keeps the pieces in one contiguous block that Add fills in order and replaces when it is full;
 * Holds relies on that contiguity to test a pointer against the block's two ends.
 */
#include "entities/AnimatedLinePieceArray.h"

#include <algorithm>
#include <functional>

void CAnimatedLinePieceArray::Add(const CAnimatedLinePiece& piece)
{
  if (m_count == m_capacity) {
    const auto grown = static_cast<std::uint32_t>(static_cast<double>(m_capacity) * 1.2);
    // Truncation alone would stall a small array: 1.2 times 4 gives 4, so count + 1 raises it to
    // 5, while a capacity of 10 grows to 12.
    const std::uint32_t capacity = std::max(m_count + 1, grown);
    auto items = std::make_unique<CAnimatedLinePiece[]>(capacity);
    for (std::uint32_t i = 0; i < m_count; ++i) {
      items[i].CopyFrom(m_items[i]);
    }
    // The old block is freed here, so references from GetAt do not outlive a growing Add.
    m_items = std::move(items);
    m_capacity = capacity;
  }
  m_items[m_count++].CopyFrom(piece);
}

bool CAnimatedLinePieceArray::Holds(const CDrawItem* item) const
{
  if (m_capacity == 0) {
    return false;
  }
  // Compared through std::less: the item may belong to another block.
  const std::less<const CDrawItem*> before;
  const CDrawItem* first = &m_items[0];
  const CDrawItem* last = &m_items[m_capacity - 1];
  return !before(item, first) && !before(last, item);
}
