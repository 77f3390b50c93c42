/*
 * Keeps one byte per cell in the pixels of a grid, where a cell covers a power-of-two block of map
 * pixels. MarkRect writes a value into the cells a rectangle touches and CountDownRect lowers them
 * one at a time; both rely on CellRange to clip.
 */
#include "kernel/map/CellCounterGrid.h"

#include <algorithm>
#include <cstdint>

void CCellCounterGrid::SetSize(std::uint32_t pixelWidth, std::uint32_t pixelHeight)
{
  m_pixelWidth = pixelWidth;
  m_pixelHeight = pixelHeight;
  // Rounded up so that a partial cell counts: 100 pixels at shift 5 give (100 + 31) >> 5 = 4
  // cells.
  const std::uint32_t across = (pixelWidth + static_cast<std::uint32_t>(m_cellWidth) - 1) >> m_xShift;
  const std::uint32_t down = (pixelHeight + static_cast<std::uint32_t>(m_cellHeight) - 1) >> m_yShift;
  if (across > 0 && down > 0) {
    Create(static_cast<int>(across), static_cast<int>(down), 8);
  }
}

void CCellCounterGrid::SetCellShift(int xShift, int yShift)
{
  m_xShift = xShift;
  m_yShift = yShift;
  // The cell sizes must be set before SetSize, which rounds with them.
  m_cellWidth = 1 << xShift;
  m_cellHeight = 1 << yShift;
  SetSize(m_pixelWidth, m_pixelHeight);
}

// Read straight from the cells: the terrain asks once for every tile it draws.
std::uint8_t CCellCounterGrid::GetCell(int column, int row)
{
  if (column < 0 || row < 0 || column >= GetWidth() || row >= GetHeight() || GetPixelData() == nullptr) {
    return 0;
  }
  return *GetPixelAddress(column, row);
}

bool CCellCounterGrid::CellRange(const CRect& rect, int& first, int& last, int& top, int& bottom) const
{
  if (GetPixelData() == nullptr) {
    return false;
  }
  // 64 bits: a grid's pixel extent and a far rectangle stay exact.
  const std::int64_t extentX = static_cast<std::int64_t>(GetWidth()) << m_xShift;
  const std::int64_t extentY = static_cast<std::int64_t>(GetHeight()) << m_yShift;
  const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
  const std::int64_t right = std::min<std::int64_t>(rect.right, extentX);
  const std::int64_t upper = std::max<std::int64_t>(rect.top, 0);
  const std::int64_t lower = std::min<std::int64_t>(rect.bottom, extentY);
  // An empty or wholly outside rectangle leaves the outputs unset, so callers must test the
  // result.
  if (left >= right || upper >= lower) {
    return false;
  }
  first = static_cast<int>(left >> m_xShift);
  // The right edge is exclusive but the last cell is inclusive: at shift 5, pixels 30 to 64 cover
  // cells 0 to 1, not 2.
  last = static_cast<int>((right - 1) >> m_xShift);
  top = static_cast<int>(upper >> m_yShift);
  bottom = static_cast<int>((lower - 1) >> m_yShift);
  return true;
}

void CCellCounterGrid::MarkRect(const CRect& rect, std::uint8_t value)
{
  int first, last, top, bottom;
  if (!CellRange(rect, first, last, top, bottom)) {
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    // Overwrites instead of adding, so where rectangles overlap the latest value stands.
    std::fill_n(GetPixelAddress(first, row), last - first + 1, value);
  }
}

void CCellCounterGrid::CountDownRect(const CRect& rect)
{
  int first, last, top, bottom;
  if (!CellRange(rect, first, last, top, bottom)) {
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    std::uint8_t* cell = GetPixelAddress(first, row);
    for (int column = first; column <= last; ++column, ++cell) {
      // A cell at 0 stays there; counting on would wrap it to 255.
      if (*cell != 0) {
        --*cell;
      }
    }
  }
}
