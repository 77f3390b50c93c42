/*
 * Stretches a source frame onto a destination rectangle by picking one source pixel for each
 * destination pixel, without blending. The constructor registers one routine for each supported
 * pair of depths, and these routines share the Scale template, differing in how they convert a
 * single pixel. Scale takes its steps from ScaleStep, works out the source columns once, then
 * fills the rectangle row by row.
 */
#include "graphics/NormalScaleBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/ColorTables.h"

#include <algorithm>
#include <cstring>
#include <vector>

// size must not be 0, since it divides. Rounding down keeps the last output inside the source: 4
// inputs over 6 outputs give 262144 / 6 = 43690, and outputs 0 to 5 read inputs 0, 0, 1, 1, 2, 3.
std::uint32_t ScaleStep(int sourceSize, int size)
{
  auto step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(sourceSize) << 16) / size);
  while (((static_cast<std::uint64_t>(size) * step) >> 16) > static_cast<std::uint64_t>(sourceSize) && step >= 2) {
    step -= 2;
  }
  return step;
}

namespace
{

// Calls put(destPixel, sourcePixel) for every destination pixel.
template <int SourceBytes, int DestBytes, class Put>
void Scale(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter, Put put)
{
  // Nothing is cut here: a rectangle that reaches outside the destination draws nothing at all. An
  // empty one leaves too, so w and h are at least 1 when ScaleStep divides by them.
  if (d.IsEmpty() || d.left < 0 || d.top < 0 || d.right > dest->GetWidth() || d.bottom > dest->GetHeight()) {
    return;
  }
  BlitRoutines::AtFullAlpha(blitter); // only sets the level row; the drawing is the same
  const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
  if (sourceWidth <= 0 || sourceHeight <= 0) {
    return;
  }
  const int w = d.right - d.left, h = d.bottom - d.top;
  // The steps come from the size of the whole source frame, not from the size of s.
  const std::uint32_t stepX = ScaleStep(sourceWidth, w);
  const std::uint32_t stepY = ScaleStep(sourceHeight, h);
  // A source rectangle moved right by clipping would make the last columns
  // fall past the row: they repeat the row's last pixel instead. The
  // columns are the same for every row: worked out once.
  const std::int64_t lastColumn = sourceWidth - 1;
  std::vector<std::int64_t> columns(static_cast<std::size_t>(w));
  for (int m = 0; m < w; ++m) {
    columns[m] = std::min<std::int64_t>(
                     s.left + static_cast<std::int64_t>((static_cast<std::uint64_t>(m) * stepX) >> 16), lastColumn) *
                 SourceBytes;
  }
  const std::uint8_t* previousSourceRow = nullptr;
  const std::uint8_t* previousOut = nullptr;
  for (int k = 0; k < h; ++k) {
    const auto row = static_cast<int>(std::min<std::uint64_t>((static_cast<std::uint64_t>(k) * stepY) >> 16,
                                                              static_cast<std::uint64_t>(sourceHeight - 1)));
    const std::uint8_t* sourceRow = BlitRoutines::PixelAt(source, 0, row, SourceBytes);
    std::uint8_t* out = BlitRoutines::PixelAt(dest, d.left, d.top + k, DestBytes);
    // A row scaled up repeats the row above it: copied whole.
    if (sourceRow == previousSourceRow) {
      std::memmove(out, previousOut, static_cast<std::size_t>(w) * DestBytes);
      continue;
    }
    for (int m = 0; m < w; ++m) {
      put(out + m * DestBytes, sourceRow + columns[m]);
    }
    previousSourceRow = sourceRow;
    // Both pointers stay on the last row that was really converted, so further repeats copy from
    // that one.
    previousOut = out;
  }
}

void Scale8To8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  Scale<1, 1>(source, s, dest, d, blitter, [](std::uint8_t* out, const std::uint8_t* in) { *out = *in; });
}

void Scale8To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  // Fetched once for the whole draw; the lambda keeps the pointer and uses the low 16 bits of an
  // entry.
  const std::uint32_t* table = GetPalette16Table();
  Scale<1, 2>(source, s, dest, d, blitter, [table](std::uint8_t* out, const std::uint8_t* in) {
    const auto value = static_cast<std::uint16_t>(table[*in]);
    std::memcpy(out, &value, 2);
  });
}

void Scale16To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  Scale<2, 2>(source, s, dest, d, blitter, [](std::uint8_t* out, const std::uint8_t* in) { std::memcpy(out, in, 2); });
}

} // namespace

CNormalScaleBlitter::CNormalScaleBlitter()
{
  AddRoutine(8, FrameEncodingPlain, 8, FrameEncodingPlain, Scale8To8);
  AddRoutine(8, FrameEncodingPlain, 16, FrameEncodingPlain, Scale8To16);
  AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingPlain, Scale16To16);
}

CNormalScaleBlitter::~CNormalScaleBlitter() = default;
