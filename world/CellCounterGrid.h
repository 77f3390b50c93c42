#pragma once
// CCellCounterGrid: an 8-bit frame with one byte per cell of a pixel area,
// where the layer marks the cells that per-frame items cover. A first
// version: sizing and reading the cells; marking rectangles and counting
// them down come with terrain drawing.

#include "graphics/Frame.h"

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

  std::uint32_t GetPixelWidth() const { return m_pixelWidth; }
  std::uint32_t GetPixelHeight() const { return m_pixelHeight; }
  int GetCellWidth() const { return m_cellWidth; }
  int GetCellHeight() const { return m_cellHeight; }

private:
  std::uint32_t m_pixelWidth = 0;
  std::uint32_t m_pixelHeight = 0;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  int m_xShift = 0;
  int m_yShift = 0;
};
