/*
 * Sizes a grid of byte cells over a pixel area, with cell sides that are powers of two.
 */
#include "world/CellCounterGrid.h"

void CCellCounterGrid::SetSize(std::uint32_t pixelWidth, std::uint32_t pixelHeight)
{
  m_pixelWidth = pixelWidth;
  m_pixelHeight = pixelHeight;
  // Adding the cell size less one rounds up: 100 pixels at shift 5 give (100 + 31) >> 5 = 4 cells.
  const std::uint32_t across = (pixelWidth + static_cast<std::uint32_t>(m_cellWidth) - 1) >> m_xShift;
  const std::uint32_t down = (pixelHeight + static_cast<std::uint32_t>(m_cellHeight) - 1) >> m_yShift;
  // With an empty area, as during construction, no frame is created.
  if (across > 0 && down > 0) {
    Create(static_cast<int>(across), static_cast<int>(down), 8);
  }
}

void CCellCounterGrid::SetCellShift(int xShift, int yShift)
{
  m_xShift = xShift;
  m_yShift = yShift;
  m_cellWidth = 1 << xShift;
  m_cellHeight = 1 << yShift;
  // Shifts and cell sizes must both be set by now, as SetSize reads them together.
  SetSize(m_pixelWidth, m_pixelHeight);
}

std::uint8_t CCellCounterGrid::GetCell(int column, int row)
{
  return static_cast<std::uint8_t>(GetPixelIndex(column, row));
}
