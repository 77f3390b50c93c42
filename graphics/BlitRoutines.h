#pragma once
// Routines that several blitter kinds register, and the helpers of the
// routines. Every routine follows BlitRoutine (Blitter.h): both rectangles
// already lie inside their frames and have the same size (CFrame keeps them
// so), and run-length sources have been validated.

#include "graphics/Blitter.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"

#include <cstdint>
#include <cstring>

namespace BlitRoutines
{

// Default copy blitter routines.
void Copy8To8(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Convert8To16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Convert8To24(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Convert8To32(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Copy16To16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Convert16To24(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Convert24To8(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Convert24To16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Copy24To24(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Convert24To32(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Copy32To32(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void RunLength8To8(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void RunLength16To16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void RunLength16To16Mmx(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void RunLength16To24(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void RunLength24To24(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void RunLength24To32(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);

// Blend Black Bias routines (the packed-run pair is also the Transparent
// Mask blitter's).
void BlackBias8To8(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void BlackBiasRunLength8To8(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void CopyOrBlend16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void CopyOrBlend16Mmx(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void PackedRuns16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void PackedRuns16Mmx(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);

// Transparent Mask routines: the transparent value (0) leaves the destination.
void Transparent8To8(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Transparent8To16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Transparent8To24(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Transparent8To32(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Transparent16To16(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);
void Transparent16To24(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*);

// ---- Helpers ----

// Routines that find their blitter's alpha other than exactly 1.0 set the
// current level row; true when the alpha is exactly 1.0.
inline bool AtFullAlpha(CBlitter* blitter)
{
  if (blitter->GetAlpha() == 1.0f) {
    return true;
  }
  SetCurrentLevelRow(*blitter);
  return false;
}

// A packed-run source's main runs and row table as they are drawn at full
// alpha: a frame's drawing form (DrawingRuns.h), also behind a proxy that
// shows the frame's own main stream, else the stream the source shows.
struct SMainRuns {
  const std::uint8_t* block;
  const std::uint32_t* rowOffsets;
};
inline SMainRuns MainRunsToDraw(CFrameInterface* source)
{
  const auto* frame = dynamic_cast<const CFrame*>(source->GetRealFrame());
  if (frame != nullptr && frame->GetPixelData() == source->GetPixelData() &&
      frame->GetRowOffsets() == source->GetRowOffsets()) {
    return {frame->GetDrawingRuns(), frame->GetDrawingRunRowOffsets()};
  }
  return {source->GetPixelData(), source->GetRowOffsets()};
}

// A packed-run source's level form (LevelRuns.h), for drawing below full
// alpha; null when the source has none.
inline const CLevelRuns* LevelRunsToDraw(CFrameInterface* source)
{
  const auto* frame = dynamic_cast<const CFrame*>(source->GetRealFrame());
  if (frame != nullptr && frame->GetPixelData() == source->GetPixelData() &&
      frame->GetRowOffsets() == source->GetRowOffsets()) {
    return frame->GetLevelRuns();
  }
  return nullptr;
}

// Address of plain pixel (x, y).
inline std::uint8_t* PixelAt(CFrameInterface* frame, int x, int y, int bytesPerPixel)
{
  return frame->GetPixelData() + (static_cast<std::size_t>(frame->GetRowOffsets()[y]) + x) * bytesPerPixel;
}

// A plain frame's pixels and row table, taken once per draw: the per-row
// loops then cost no virtual calls. Same addresses as PixelAt.
template <int BytesPerPixel> class CPixelRows
{
public:
  explicit CPixelRows(CFrameInterface* frame) : m_pixels(frame->GetPixelData()), m_rowOffsets(frame->GetRowOffsets()) {}
  std::uint8_t* At(int x, int y) const
  {
    return m_pixels + (static_cast<std::size_t>(m_rowOffsets[y]) + x) * BytesPerPixel;
  }

private:
  std::uint8_t* m_pixels;
  const std::uint32_t* m_rowOffsets;
};

// The 16-bit to 24-bit rule: low bits stay zero.
inline void Convert16To24Pixel(std::uint16_t p, std::uint8_t* out)
{
  out[0] = static_cast<std::uint8_t>(p << 3);
  out[1] = static_cast<std::uint8_t>(((p >> 5) & 0x3F) << 2);
  out[2] = static_cast<std::uint8_t>((p >> 8) & 0xF8);
}

// Calls op(sourcePixel, destPixel) for every pixel of the rectangles.
template <int SourceBytes, int DestBytes, class Op>
void ForEachPixel(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, Op op)
{
  const int w = d.right - d.left;
  const CPixelRows<SourceBytes> sourceRows(source);
  const CPixelRows<DestBytes> destRows(dest);
  for (int row = 0; row < d.bottom - d.top; ++row) {
    const std::uint8_t* sp = sourceRows.At(s.left, s.top + row);
    std::uint8_t* dp = destRows.At(d.left, d.top + row);
    for (int i = 0; i < w; ++i) {
      op(sp + i * SourceBytes, dp + i * DestBytes);
    }
  }
}

// Walks one validated byte-run row clipped to [left, right): x0 is the
// destination column of source column 0. draw(x, pixels, count, alpha) gets
// each visible part of a run; alpha (may be null) advances one byte per pixel.
template <class Draw>
inline void WalkByteRunsClipped(const std::uint8_t* row, int x0, int left, int right, int pixelBytes,
                                const std::uint8_t* alpha, Draw&& draw)
{
  int x = x0;
  for (;;) {
    x += *row++;
    if (x >= right) {
      return;
    }
    int count = *row++;
    if (x < left) {
      const int drop = count < left - x ? count : left - x;
      row += drop * pixelBytes;
      if (alpha != nullptr) {
        alpha += drop;
      }
      x += drop;
      count -= drop;
    }
    const int visible = count < right - x ? count : right - x;
    if (visible > 0) {
      draw(x, row, visible, alpha);
    }
    row += count * pixelBytes;
    if (alpha != nullptr) {
      alpha += count;
    }
    x += count;
    if (x >= right) {
      return;
    }
  }
}

// Walks the main rows of a byte-run source, then the translucent rows with
// their alpha bytes. drawMain(destRow, x, pixels, count) and
// drawTranslucent(destRow, x, pixels, count, alpha).
template <class DrawMain, class DrawTranslucent>
void WalkByteRunSource(CFrameInterface* source, const CRect& s, const CRect& d, DrawMain&& drawMain,
                       DrawTranslucent&& drawTranslucent)
{
  const int pixelBytes = source->GetBytesPerPixel();
  const int x0 = d.left - s.left;
  const std::uint8_t* main = source->GetPixelData();
  const std::uint32_t* mainRows = source->GetRowOffsets();
  for (int y = s.top; y < s.bottom; ++y) {
    const int destY = d.top + (y - s.top);
    WalkByteRunsClipped(
        main + mainRows[y], x0, d.left, d.right, pixelBytes, nullptr,
        [&](int x, const std::uint8_t* pixels, int count, const std::uint8_t*) { drawMain(destY, x, pixels, count); });
  }
  const std::uint8_t* translucent = source->GetTranslucentData();
  const std::uint8_t* alpha = source->GetAlphaData();
  if (translucent == nullptr || alpha == nullptr) {
    return;
  }
  const std::uint32_t* translucentRows = source->GetTranslucentRowOffsets();
  const std::uint32_t* alphaRows = source->GetAlphaRowOffsets();
  for (int y = s.top; y < s.bottom; ++y) {
    const int destY = d.top + (y - s.top);
    WalkByteRunsClipped(translucent + translucentRows[y], x0, d.left, d.right, pixelBytes, alpha + alphaRows[y],
                        [&](int x, const std::uint8_t* pixels, int count, const std::uint8_t* alphaBytes) {
                          drawTranslucent(destY, x, pixels, count, alphaBytes);
                        });
  }
}

} // namespace BlitRoutines
