/*
 * Fills a destination rectangle by repeating a source tile, with one template per method
 * instantiated for 1, 2 and 3 bytes a pixel. The constructors register these routines under depth
 * and encoding pairs, and the two accessors hand out one shared instance of each blitter. Nothing
 * here clips, so the destination rectangle must already lie inside its frame.
 */
#include "graphics/TileBlitters.h"

#include "graphics/BlitRoutines.h"

#include <algorithm>
#include <cstring>

namespace
{

// The source pixel of row r, column c (plain layout).
inline const std::uint8_t* SourcePixel(CFrameInterface* source, int column, int row, int bytes)
{
  return BlitRoutines::PixelAt(source, column, row, bytes);
}

// The % operator keeps the dividend's sign, so the size is added back to a negative remainder: -3
// with size 8 gives -3, then 5. The size must not be 0, which WrapTile checks first.
int Modulo(int value, int size)
{
  const int m = value % size;
  return m < 0 ? m + size : m;
}

template <int Bytes>
void WrapTile(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
  if (sourceWidth <= 0 || sourceHeight <= 0) {
    return; // nothing to repeat
  }
  const int w = d.right - d.left;
  const int startColumn = Modulo(s.left, sourceWidth);
  int row = Modulo(s.top, sourceHeight);
  for (int y = d.top; y < d.bottom; ++y) {
    std::uint8_t* out = BlitRoutines::PixelAt(dest, d.left, y, Bytes);
    const std::uint8_t* sourceRow = SourcePixel(source, 0, row, Bytes);
    // Whole runs of the source row at a time: a window face repeats a
    // texture a few dozen pixels wide across the screen.
    int column = startColumn;
    for (int done = 0; done < w;) {
      // With a 10-pixel source, start column 7 and 25 pixels to fill, the runs are 3, 10, 10 and
      // 2; after the first run each one starts at column 0.
      const int run = std::min(sourceWidth - column, w - done);
      std::memcpy(out + done * Bytes, sourceRow + column * Bytes, static_cast<std::size_t>(run) * Bytes);
      done += run;
      column = 0;
    }
    if (++row >= sourceHeight) {
      row = 0;
    }
  }
}

template <int Bytes>
void MaskedTile(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  // Width bits of 6 give the mask 63, so column 64 reads column 0 again. The source must really
  // hold 2^bits columns and rows, as its actual size is not consulted.
  const std::uint32_t columnMask = (1u << source->GetWidthBits()) - 1;
  const std::uint32_t rowMask = (1u << source->GetHeightBits()) - 1;
  const int w = d.right - d.left;
  for (int k = 0; k < d.bottom - d.top; ++k) {
    std::uint8_t* out = BlitRoutines::PixelAt(dest, d.left, d.top + k, Bytes);
    const auto row = static_cast<int>((static_cast<std::uint32_t>(s.top) + k) & rowMask);
    const std::uint8_t* sourceRow = SourcePixel(source, 0, row, Bytes);
    for (int m = 0; m < w; ++m) {
      // Unsigned arithmetic makes a negative left wrap properly: -1 masks to 63 for a 64-pixel
      // tile, and the next pixel to 0.
      const std::uint32_t column = (static_cast<std::uint32_t>(s.left) + m) & columnMask;
      std::memcpy(out + m * Bytes, sourceRow + column * Bytes, Bytes);
    }
  }
}

} // namespace

CWrapTileBlitter::CWrapTileBlitter()
{
  AddRoutine(8, FrameEncodingPlain, 8, FrameEncodingPlain, WrapTile<1>);
  AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingPlain, WrapTile<2>);
  AddRoutine(24, FrameEncodingPlain, 24, FrameEncodingPlain, WrapTile<3>);
}

CWrapTileBlitter::~CWrapTileBlitter() = default;

CMaskedTileBlitter::CMaskedTileBlitter()
{
  AddRoutine(8, FrameEncodingPlain, 8, FrameEncodingPlain, MaskedTile<1>);
  AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingPlain, MaskedTile<2>);
  AddRoutine(24, FrameEncodingPlain, 24, FrameEncodingPlain, MaskedTile<3>);
}

CMaskedTileBlitter::~CMaskedTileBlitter() = default;

CBlitter& WrapTileBlitter()
{
  // Built on the first call, so its routines are registered before anyone can draw with it,
  // whatever the order of static initialisation.
  static CWrapTileBlitter blitter;
  return blitter;
}

CBlitter& MaskedTileBlitter()
{
  static CMaskedTileBlitter blitter;
  return blitter;
}
