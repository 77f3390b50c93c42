#include "kernel/map/PlasmaFractal.h"

#include "core/Random.h"

namespace
{

// Midpoints of one cell are set only while still 0, so an edge two cells
// share is made once, by the first cell that reaches it.
void SetMidpointOnce(std::uint8_t& pixel, int mean, int amplitude)
{
  if (pixel == 0) {
    pixel = static_cast<std::uint8_t>(amplitude != 0 ? PlasmaJitter(mean, amplitude) : mean);
  }
}

// One level of the square pass over cells of cellWidth x cellHeight pixels;
// amplitude 0 makes a plain level.
void SubdivideCells(const SPlasmaImage& image, int cellWidth, int cellHeight, int amplitude)
{
  const int w = image.width - 1;
  const int h = image.height - 1;
  const int halfWidth = cellWidth / 2;
  const int halfHeight = cellHeight / 2;
  for (int y = 0; y + cellHeight <= h; y += cellHeight) {
    for (int x = 0; x + cellWidth <= w; x += cellWidth) {
      const int a = image.At(x, y);
      const int b = image.At(x + cellWidth, y);
      const int c = image.At(x, y + cellHeight);
      const int d = image.At(x + cellWidth, y + cellHeight);
      image.At(x + halfWidth, y + halfHeight) = static_cast<std::uint8_t>((a + b + c + d + 2) >> 2);
      SetMidpointOnce(image.At(x + cellWidth, y + halfHeight), (b + d) >> 1, amplitude);
      SetMidpointOnce(image.At(x, y + halfHeight), (a + c) >> 1, amplitude);
      SetMidpointOnce(image.At(x + halfWidth, y), (a + b) >> 1, amplitude);
      SetMidpointOnce(image.At(x + halfWidth, y + cellHeight), (c + d) >> 1, amplitude);
    }
  }
}

// The halving steps of a row or a column, the element at i being
// line[i * stride].
void SubdivideLine(std::uint8_t* line, int stride, int length)
{
  int amplitude = length / 8;
  for (int step = length; step > 1; step /= 2, amplitude /= 2) {
    // Lengths are powers of two in use; the bound keeps any other inside the line.
    for (int i = 0; i + step <= length; i += step) {
      const int mean = (line[i * stride] + line[(i + step) * stride]) >> 1;
      line[(i + step / 2) * stride] = static_cast<std::uint8_t>(amplitude != 0 ? PlasmaJitter(mean, amplitude) : mean);
    }
  }
}

} // namespace

int PlasmaJitter(int mean, int amplitude)
{
  const std::uint32_t r = GetSharedRandom().Next();
  const int value = mean + static_cast<int>(r & static_cast<std::uint32_t>(2 * amplitude - 1)) - amplitude;
  if (value > 255) {
    return 255;
  }
  return value < 0 ? 1 : value;
}

void PlasmaSubdivideRow(std::uint8_t* row, int length)
{
  SubdivideLine(row, 1, length);
}

void PlasmaSubdivideColumn(const SPlasmaImage& image, int column, int length)
{
  SubdivideLine(&image.At(column, 0), image.pitch, length);
}

void PlasmaSubdivideSquare(const SPlasmaImage& image)
{
  int cellWidth = image.width - 1;
  int cellHeight = image.height - 1;
  if (cellHeight >= 8) {
    for (int amplitude = cellHeight / 8;; amplitude /= 2) {
      SubdivideCells(image, cellWidth, cellHeight, amplitude);
      cellWidth /= 2;
      cellHeight /= 2;
      if (amplitude < 2) {
        break;
      }
      if (cellWidth < 2) {
        return;
      }
    }
  }
  for (; cellWidth > 1; cellWidth /= 2, cellHeight /= 2) {
    SubdivideCells(image, cellWidth, cellHeight, 0);
  }
}
