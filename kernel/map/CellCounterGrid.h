#pragma once
// CCellCounterGrid: an 8-bit frame with one byte per cell of a pixel area,
// where the layer marks the cells that per-frame items cover, so that the
// terrain shows those tiles without their baked depth-sorted statics.

#include "graphics/Frame.h"
#include "graphics/Rect.h"

#include <cstdint>

class CCellCounterGrid : public CFrame
{
public:
  CCellCounterGrid() { SetCellShift(5, 5); }

  // Cells across = ceil(width / cell width), down likewise; a grid of the
  // same size keeps its bytes, a new one is zero-filled.
  void SetSize(std::uint32_t pixelWidth, std::uint32_t pixelHeight);
  void SetCellShift(int xShift, int yShift);
  // The cell's byte; 0 outside the grid.
  std::uint8_t GetCell(int column, int row);
  // Every cell the rectangle (clipped to the grid) touches takes the value.
  void MarkRect(const CRect& rect, std::uint8_t value);
  // Every non-zero cell the rectangle (clipped to the grid) touches counts down by one.
  void CountDownRect(const CRect& rect);

  std::uint32_t GetPixelWidth() const { return m_pixelWidth; }
  std::uint32_t GetPixelHeight() const { return m_pixelHeight; }
  int GetCellWidth() const { return m_cellWidth; }
  int GetCellHeight() const { return m_cellHeight; }

private:
  // The cell range the rectangle touches; false when nothing of it lies inside.
  bool CellRange(const CRect& rect, int& first, int& last, int& top, int& bottom) const;

  std::uint32_t m_pixelWidth = 0;
  std::uint32_t m_pixelHeight = 0;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  int m_xShift = 0;
  int m_yShift = 0;
};
