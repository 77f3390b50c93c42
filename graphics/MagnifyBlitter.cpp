/*
 * Draws a lens by moving the destination's own pixels and then laying the source image over them.
 * BuildLensMap gives the index to show for a lens pixel, SMagnifyState keeps the maps and the
 * scratch square, MagnifyUnder copies and redraws the pixels, and Magnify ends with the
 * Transparent Mask routine. The state is one shared static object without a lock, so two draws
 * must not run at once.
 */
#include "graphics/MagnifyBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/BlitterRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

std::vector<std::int32_t> BuildLensMap(int c)
{
  std::vector<std::int32_t> map(static_cast<std::size_t>(c) * c);
  const int b = c / 2;
  const int a = 15 * c / 40;
  for (int i = 0; i < c; ++i) {
    for (int j = 0; j < c; ++j) {
      const int di = i - b, dj = j - b;
      const int r2 = di * di + dj * dj;
      int mi = di, mj = dj;
      if (r2 <= b * b) {
        // The root is at least a while r2 <= b * b, so t stays below one half. For c = 40, b is 20
        // and a is 15; a pixel at di = 10, dj = 0 gets 15 / (15 + 22.9 + 1), about 0.39, and shows
        // the pixel 3 from the centre. The 1.0 keeps the divisor above zero when a is 0.
        const double t = a / (a + std::sqrt(static_cast<double>(a) * a - (r2 - b * b)) + 1.0);
        mi = static_cast<int>(t * di);
        mj = static_cast<int>(t * dj);
      }
      if (mj < -b) {
        mj = dj;
      }
      if (mi < -b) {
        mi = di;
      }
      // Offsets count from the centre, so b is added to both row and column before they make one
      // index.
      const int index = (mj < b ? mj : dj) + c * (b + (mi < b ? mi : di)) + b;
      map[static_cast<std::size_t>(j + c * i)] = std::clamp(index, 0, c * c - 1);
    }
  }
  return map;
}

namespace
{

struct SLensMap {
  int side;
  std::vector<std::int32_t> map;
};

// Lens maps met so far and the scratch square, kept until exit.
struct SMagnifyState {
  std::vector<SLensMap> maps;
  std::vector<std::uint16_t> scratch;

  const std::vector<std::int32_t>& MapFor(int side)
  {
    for (const SLensMap& lens : maps) {
      if (lens.side == side) {
        return lens.map;
      }
    }
    maps.push_back({side, BuildLensMap(side)});
    // The reference points into maps and can be ended by a later push_back; MagnifyUnder uses it
    // within one call.
    return maps.back().map;
  }
};

SMagnifyState& GetMagnifyState()
{
  static SMagnifyState state;
  return state;
}

void MagnifyUnder(const CRect& s, CFrameInterface* dest, const CRect& d, int c)
{
  SMagnifyState& state = GetMagnifyState();
  const std::vector<std::int32_t>& map = state.MapFor(c);
  // Sized for the lens at hand, whatever its side.
  state.scratch.assign(static_cast<std::size_t>(c) * c, 0);
  const int w = s.right - s.left;
  for (int y = s.top; y < s.bottom; ++y) {
    const std::uint8_t* row = BlitRoutines::PixelAt(dest, d.left, d.top + (y - s.top), 2);
    // The pixels are copied before the second loop overwrites them, as a lens pixel may show one
    // already redrawn. Scratch pixels outside the clipped rectangle s stay 0.
    std::memcpy(&state.scratch[static_cast<std::size_t>(s.left + c * y)], row, static_cast<std::size_t>(w) * 2);
  }
  for (int y = s.top; y < s.bottom; ++y) {
    std::uint8_t* row = BlitRoutines::PixelAt(dest, d.left, d.top + (y - s.top), 2);
    for (int x = s.left; x < s.right; ++x) {
      const std::uint16_t value = state.scratch[static_cast<std::size_t>(map[static_cast<std::size_t>(x + c * y)])];
      std::memcpy(row + 2 * (x - s.left), &value, 2);
    }
  }
}

void Magnify(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  const int c = source->GetWidth();
  if (c > 0 && c == source->GetHeight() && dest->GetBitDepth() == 16) {
    MagnifyUnder(s, dest, d, c);
  }
  CBlitter& mask = TransparentMaskBlitter();
  if (BlitRoutine routine = mask.FindRoutine(*source, *dest); routine != nullptr) {
    // The routine belongs to the mask blitter, so it gets that blitter rather than the one Magnify
    // was called with.
    routine(source, s, dest, d, &mask);
  }
}

} // namespace

CMagnifyBlitter::CMagnifyBlitter()
{
  // One function serves all these pairs because it leaves the source's encoding to the mask
  // blitter's lookup.
  AddRoutine(16, FrameEncodingPackedRuns, 16, FrameEncodingPlain, Magnify);
  AddRoutine(16, FrameEncodingByteRuns, 16, FrameEncodingPlain, Magnify);
  AddRoutine(8, FrameEncodingByteRuns, 16, FrameEncodingPlain, Magnify);
  AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingPlain, Magnify);
  AddRoutine(8, FrameEncodingPlain, 16, FrameEncodingPlain, Magnify);
  AddRoutine(16, FrameEncodingBandedRuns, 16, FrameEncodingPlain, Magnify);
  AddRoutine(8, FrameEncodingBandedRuns, 16, FrameEncodingPlain, Magnify);
}

CMagnifyBlitter::~CMagnifyBlitter() = default;
