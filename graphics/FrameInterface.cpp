/*
 * Supplies the drawing helpers of CFrameInterface that reduce to a few basic calls: frames end in
 * Blit, outlines and bevels in DrawLine, rectangles in FillRect or RemapRect. Rectangles are
 * half-open, with right and bottom one past the last pixel, so border lines are computed at right
 * - 1 and bottom - 1. The clipping functions work in place on the caller's rectangles or line ends
 * and return false when nothing is left to draw. Coordinates are moved through Moved, which
 * saturates, so extreme positions cannot wrap around. DrawFrameOutline first collects a left and
 * right extent for each row from the run streams, then joins neighbouring rows with lines.
 */
#include "graphics/FrameInterface.h"

#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/RunLengthRows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// v + delta, kept inside int32 so that moving huge rectangles never overflows.
std::int32_t Moved(std::int32_t v, std::int64_t delta)
{
  // The sum is formed in 64 bits and only then clamped: 2147483647 moved by 10 stays 2147483647
  // instead of turning negative.
  const std::int64_t result = static_cast<std::int64_t>(v) + delta;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Cuts the fraction off toward zero and saturates, because converting a float outside the int
// range is undefined behaviour in C++.
int TruncToInt(float v)
{
  // Written as a negated comparison so that NaN, for which every ordered comparison is false, also
  // ends here and becomes the lowest int.
  if (!(v > -2147483648.0f)) {
    return std::numeric_limits<int>::min();
  }
  // The largest int has no exact float value, so the test is against 2147483648, the first float
  // that no longer fits.
  if (v >= 2147483648.0f) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(v);
}

// One bit for each border, so that codes of two points can be combined: OR is 0 when both are
// inside, AND is nonzero when both lie beyond the same border.
enum EOutcode { OutTop = 1, OutRight = 2, OutBottom = 4, OutLeft = 8 };

// Tells which borders of r the point lies beyond. Right and bottom are exclusive: for the
// rectangle 0, 0, 10, 10 the point (10, -1) gives OutTop | OutRight = 3, while (9, 0) gives 0.
int Outcode(const CRect& r, int x, int y)
{
  int code = 0;
  if (y < r.top) {
    code |= OutTop;
  }
  if (x >= r.right) {
    code |= OutRight;
  }
  if (y >= r.bottom) {
    code |= OutBottom;
  }
  if (x < r.left) {
    code |= OutLeft;
  }
  return code;
}

bool Inside(const CRect& r, int x, int y)
{
  return Outcode(r, x, y) == 0;
}

CRect MovedRect(const CRect& r, std::int64_t dx, std::int64_t dy)
{
  return CRect(Moved(r.left, dx), Moved(r.top, dy), Moved(r.right, dx), Moved(r.bottom, dy));
}

} // namespace

// Cuts dest to clip and moves the matching source edge by the same number of pixels, which assumes
// one source pixel for each destination pixel. With clip.left 0, dest.left -3 and source.left 0,
// the source starts at 3 afterwards. On false both rectangles may already be partly changed, so
// callers must not go on using them.
bool CFrameInterface::ClipBlitRects(const CRect& clip, CRect& source, CRect& dest)
{
  if (dest.top < clip.top) {
    // The source edge has to move first: its distance is taken from the old dest.top, which the
    // next line overwrites. The other three edges follow the same order.
    source.top = Moved(source.top, static_cast<std::int64_t>(clip.top) - dest.top);
    dest.top = clip.top;
  }
  if (dest.top >= dest.bottom) {
    return false;
  }
  if (dest.bottom > clip.bottom) {
    source.bottom = Moved(source.bottom, static_cast<std::int64_t>(clip.bottom) - dest.bottom);
    dest.bottom = clip.bottom;
  }
  if (dest.top >= dest.bottom) {
    return false;
  }
  if (dest.left < clip.left) {
    source.left = Moved(source.left, static_cast<std::int64_t>(clip.left) - dest.left);
    dest.left = clip.left;
  }
  if (dest.left >= dest.right) {
    return false;
  }
  if (dest.right > clip.right) {
    source.right = Moved(source.right, static_cast<std::int64_t>(clip.right) - dest.right);
    dest.right = clip.right;
  }
  return dest.left < dest.right;
}

// ClipBlitRects' steps on the destination alone: every draw call clips
// through several proxies, so this stays free of the source's arithmetic.
bool CFrameInterface::IntersectRect(const CRect& clip, CRect& rect)
{
  // Keeps the order and the early returns of ClipBlitRects, so the result and even the values left
  // behind on false are the same as for its dest.
  rect.top = std::max(rect.top, clip.top);
  if (rect.top >= rect.bottom) {
    return false;
  }
  rect.bottom = std::min(rect.bottom, clip.bottom);
  if (rect.top >= rect.bottom) {
    return false;
  }
  rect.left = std::max(rect.left, clip.left);
  if (rect.left >= rect.right) {
    return false;
  }
  rect.right = std::min(rect.right, clip.right);
  return rect.left < rect.right;
}

// Shortens a line to the pixels inside rect, using y = s * x + d. For the rectangle 0, 0, 10, 10
// and the line (-5, 0) to (5, 10), s is 1 and d is 5: the first end moves to the left border at
// (0, 5), the second to the bottom row at (4, 9). The four coordinates are written only on
// success; on false they keep their values.
bool CFrameInterface::ClipLine(const CRect& rect, int& x1, int& y1, int& x2, int& y2)
{
  const int code1 = Outcode(rect, x1, y1);
  const int code2 = Outcode(rect, x2, y2);
  if ((code1 | code2) == 0) {
    return true;
  }
  // Both ends lie beyond the same border, so no point between them can be inside.
  if ((code1 & code2) != 0) {
    return false;
  }
  int px[2] = {x1, x2};
  int py[2] = {y1, y2};
  const int codes[2] = {code1, code2};
  const bool vertical = x1 == x2;
  const bool horizontal = y1 == y2;
  // A vertical line has no slope; the 0 only avoids the division, as such lines are handled in the
  // loop before s is used.
  const float s = vertical ? 0.0f : (float(y1) - float(y2)) / (float(x1) - float(x2));
  const float d = float(y1) - s * float(x1);
  for (int i = 0; i < 2; ++i) {
    const int code = codes[i];
    if (code == 0) {
      continue;
    }
    // An outside end of a vertical line can only be above or below here, since a column left or
    // right of the rectangle was refused by the shared code.
    if (vertical) {
      py[i] = (code & OutTop) != 0 ? rect.top : rect.bottom - 1;
      continue;
    }
    if (horizontal) {
      px[i] = (code & OutLeft) != 0 ? rect.left : rect.right - 1;
      continue;
    }
    // An end beyond a corner carries two bits. The crossing with one border counts only if it lies
    // inside the rectangle; otherwise the next border is tried.
    if ((code & OutTop) != 0) {
      const int x = TruncToInt((float(rect.top) - d) / s);
      if (Inside(rect, x, rect.top)) {
        px[i] = x;
        py[i] = rect.top;
        continue;
      }
    }
    if ((code & OutRight) != 0) {
      const int y = TruncToInt(d + s * float(rect.right - 1));
      if (Inside(rect, rect.right - 1, y)) {
        px[i] = rect.right - 1;
        py[i] = y;
        continue;
      }
    }
    if ((code & OutBottom) != 0) {
      const int x = TruncToInt((float(rect.bottom - 1) - d) / s);
      if (Inside(rect, x, rect.bottom - 1)) {
        px[i] = x;
        py[i] = rect.bottom - 1;
        continue;
      }
    }
    // Being the last border, this one is taken without a test; the check after the loop refuses a
    // crossing outside the rectangle.
    if ((code & OutLeft) != 0) {
      px[i] = rect.left;
      py[i] = TruncToInt(d + s * float(rect.left));
    }
  }
  // A line can pass a corner without touching the rectangle although its ends share no border. An
  // end that found no valid crossing is still outside and is caught here.
  if (!Inside(rect, px[0], py[0]) || !Inside(rect, px[1], py[1])) {
    return false;
  }
  x1 = px[0];
  y1 = py[0];
  x2 = px[1];
  y2 = py[1];
  return true;
}

// Follows ClipLine step by step but keeps fractions. The limits are the last pixel's coordinates
// and count as inside, so a rectangle from 0 to 10 accepts x up to 9.0 and treats 9.5 as beyond
// the right border.
bool CFrameInterface::ClipLineFloat(const CRect& rect, float& x1, float& y1, float& x2, float& y2)
{
  const float left = float(rect.left), top = float(rect.top);
  const float right = float(rect.right) - 1.0f, bottom = float(rect.bottom) - 1.0f;
  auto code = [&](float x, float y) {
    return (y < top ? OutTop : 0) | (x > right ? OutRight : 0) | (y > bottom ? OutBottom : 0) |
           (x < left ? OutLeft : 0);
  };
  const int code1 = code(x1, y1), code2 = code(x2, y2);
  if ((code1 | code2) == 0) {
    return true;
  }
  if ((code1 & code2) != 0) {
    return false;
  }
  float px[2] = {x1, x2}, py[2] = {y1, y2};
  const int codes[2] = {code1, code2};
  const bool vertical = x1 == x2, horizontal = y1 == y2;
  const float s = vertical ? 0.0f : (y1 - y2) / (x1 - x2);
  const float d = y1 - s * x1;
  for (int i = 0; i < 2; ++i) {
    const int c = codes[i];
    if (c == 0) {
      continue;
    }
    if (vertical) {
      py[i] = (c & OutTop) != 0 ? top : bottom;
      continue;
    }
    if (horizontal) {
      px[i] = (c & OutLeft) != 0 ? left : right;
      continue;
    }
    if ((c & OutTop) != 0) {
      const float x = (top - d) / s;
      if (code(x, top) == 0) {
        px[i] = x;
        py[i] = top;
        continue;
      }
    }
    if ((c & OutRight) != 0) {
      const float y = d + s * right;
      if (code(right, y) == 0) {
        px[i] = right;
        py[i] = y;
        continue;
      }
    }
    if ((c & OutBottom) != 0) {
      const float x = (bottom - d) / s;
      if (code(x, bottom) == 0) {
        px[i] = x;
        py[i] = bottom;
        continue;
      }
    }
    if ((c & OutLeft) != 0) {
      px[i] = left;
      py[i] = d + s * left;
    }
  }
  if (code(px[0], py[0]) != 0 || code(px[1], py[1]) != 0) {
    return false;
  }
  x1 = px[0];
  y1 = py[0];
  x2 = px[1];
  y2 = py[1];
  return true;
}

// The destination is the frame's own bounds moved by x and y, so source and destination have equal
// size. frame must not be null.
bool CFrameInterface::DrawFrame(CFrameInterface* frame, int x, int y, CBlitter* blitter)
{
  CRect bounds;
  frame->GetBounds(bounds);
  return Blit(frame, bounds, MovedRect(bounds, x, y), blitter);
}

// Draws in array order, so later entries land on top. Null frames are skipped, and the result of
// each draw is dropped, so one that fails does not stop the rest.
void CFrameInterface::DrawFrames(const SFramePlacement* run, int count, CBlitter* blitter)
{
  for (int i = 0; i < count; ++i) {
    if (run[i].frame != nullptr) {
      DrawFrame(run[i].frame, run[i].x, run[i].y, blitter);
    }
  }
}

void CFrameInterface::RemapRects(const SRectRemap* run, int count)
{
  for (int i = 0; i < count; ++i) {
    RemapRect(run[i].rect, run[i].map);
  }
}

// Clips before calling Blit. False can simply mean that the frame lies wholly outside clip, not
// that drawing failed.
bool CFrameInterface::DrawFrameClipped(CFrameInterface* frame, int x, int y, const CRect& clip, CBlitter* blitter)
{
  CRect source;
  frame->GetBounds(source);
  CRect dest = MovedRect(source, x, y);
  if (!ClipBlitRects(clip, source, dest)) {
    return false;
  }
  return Blit(frame, source, dest, blitter);
}

bool CFrameInterface::DrawFrameRect(CFrameInterface* frame, const CRect& sourceRect, int x, int y, CBlitter* blitter)
{
  return Blit(frame, sourceRect, MovedRect(sourceRect, x, y), blitter);
}

void CFrameInterface::DrawRectOutline(const CRect& r, const CColor* color)
{
  DrawBevel(r, color, color);
}

void CFrameInterface::DrawRectOutlineEdges(int left, int top, int right, int bottom, const CColor* color)
{
  DrawRectOutline(CRect(left, top, right, bottom), color);
}

// Draws the top and left edges in color1, the bottom and right edges in color2. The lines run on
// the last pixels inside r: a right edge of 10 is drawn at x = 9.
void CFrameInterface::DrawBevel(const CRect& r, const CColor* color1, const CColor* color2)
{
  const int right = Moved(r.right, -1);
  const int bottom = Moved(r.bottom, -1);
  DrawLine(r.left, r.top, right, r.top, color1);
  DrawLine(r.left, bottom, right, bottom, color2);
  DrawLine(r.left, r.top, r.left, bottom, color1);
  DrawLine(right, r.top, right, bottom, color2);
}

bool CFrameInterface::FillRectCoords(int left, int top, int right, int bottom, const CColor* color)
{
  return FillRect(CRect(left, top, right, bottom), color);
}

// Inverted rectangles are dropped here; one with equal edges is still passed on to RemapRect.
void CFrameInterface::RemapRectCoords(int left, int top, int right, int bottom, const CPaletteValue* map)
{
  if (right < left || bottom < top) {
    return;
  }
  RemapRect(CRect(left, top, right, bottom), map);
}

namespace
{

// Horizontal extent of one row, gathered over several streams. The maximum is one past the last
// pixel, and a maximum still at 0 marks a row without pixels, whose minimum is then not used.
struct SRowExtent {
  int minimum = 999;
  int maximum = 0;
};

// Lowers the minimum and raises the maximum of each row by one stream.
void AddStreamExtents(const CFrameInterface& frame, const SRunStream& stream, bool packed,
                      std::vector<SRowExtent>& rows)
{
  if (!stream.Exists()) {
    return;
  }
  const int width = frame.GetWidth();
  const int pixelBytes = frame.GetBytesPerPixel();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    SRowExtent& extent = rows[row];
    const std::uint32_t offset = stream.rowOffsets[row];
    // Stays negative until the first run is visited, so that only that run sets the left edge.
    int leading = -1;
    auto visit = [&](const SRunInfo& run) {
      if (leading < 0) {
        leading = run.start;
      }
      extent.maximum = std::max(extent.maximum, run.start + run.count);
    };
    if (packed) {
      WalkPackedRunRow(stream, offset, width, pixelBytes, visit);
      // A row without runs offers the full width, which cannot push aside a smaller minimum from
      // another stream.
      extent.minimum = std::min(extent.minimum, leading < 0 ? width : leading);
    } else if (offset >= 4 && offset < stream.size) {
      // In this form the left edge comes from the row's first byte, not from the visited runs. The
      // byte is read before the walker runs, hence the offset check above.
      extent.minimum = std::min<int>(extent.minimum, stream.block[offset]);
      WalkByteRunRow(stream, offset, width, pixelBytes, visit);
    }
  }
}

} // namespace

// Draws lines around the visible shape of a frame. Encoding 0 gets a plain box; run-length frames
// are traced row by row from their extents, and an encoding other than 0, 1, 2 or 4 draws nothing.
void CFrameInterface::DrawFrameOutline(CFrameInterface* frame, int x, int y, const CColor* color)
{
  // Because Moved saturates, an extreme x ends up beyond kFar and is refused below instead of
  // wrapping back into view.
  const int originX = Moved(x, frame->GetOffsetX());
  const int originY = Moved(y, frame->GetOffsetY());
  // Frames are at most 65535 pixels from a 16-bit offset: an outline this far
  // away touches no frame (and its coordinates would overflow).
  constexpr int kFar = 1 << 30;
  if (originX < -kFar || originX > kFar || originY < -kFar || originY > kFar) {
    return;
  }
  const int w = frame->GetWidth();
  const int h = frame->GetHeight();
  const std::uint32_t encoding = frame->GetFormat() & 0x0F;
  if (encoding == 0) {
    DrawLine(originX, originY, originX + w, originY, color);
    DrawLine(originX + w, originY, originX + w, originY + h, color);
    DrawLine(originX + w, originY + h, originX, originY + h, color);
    DrawLine(originX, originY + h, originX, originY, color);
    return;
  }
  if (frame->GetPixelData() == nullptr || (encoding != 1 && encoding != 2 && encoding != 4)) {
    return;
  }
  // Streams are read through the frame that owns them, which knows their
  // sizes; the walkers check every row against its block.
  const auto* owner = dynamic_cast<const CFrame*>(frame->GetRealFrame());
  if (owner == nullptr) {
    return;
  }
  std::vector<SRowExtent> rows(static_cast<std::size_t>(h));
  const bool packed = encoding == 4;
  AddStreamExtents(*frame, owner->GetStream(EFrameStream::Main), packed, rows);
  AddStreamExtents(*frame, owner->GetStream(EFrameStream::Translucent), packed, rows);
  // For encoding 1 the alpha stream widens the extents only at 32 bits or when there is no
  // translucent data.
  if (encoding == 1 && (frame->GetBitDepth() == 32 || frame->GetTranslucentData() == nullptr)) {
    AddStreamExtents(*frame, owner->GetStream(EFrameStream::Alpha), false, rows);
  }
  SRowExtent previous;
  for (int row = 0; row < h; ++row) {
    const SRowExtent current = rows[static_cast<std::size_t>(row)];
    const int rowY = originY + row;
    // An empty row below a filled one ends that part of the shape with a line across the previous
    // extent. Resetting previous lets the next filled row start a new part.
    if (current.maximum == 0) {
      if (previous.maximum != 0) {
        DrawLine(originX + previous.minimum, rowY, originX + previous.maximum, rowY, color);
        previous = SRowExtent();
      }
      continue;
    }
    // First filled row after a gap or at the top: its whole extent is the upper edge.
    if (previous.maximum == 0) {
      DrawLine(originX + current.minimum, rowY, originX + current.maximum, rowY, color);
    } else {
      // Joins the left edges of two rows. If the edge moves inward, the step is drawn on this row,
      // otherwise on the row above plus one pixel here. Going from 4..10 to 6..12, the left step
      // runs from 4 to 6 on this row, and the right one from 10 to 12 on the row above with a
      // pixel at 12 here.
      if (previous.minimum < current.minimum) {
        DrawLine(originX + previous.minimum, rowY, originX + current.minimum, rowY, color);
      } else {
        DrawLine(originX + current.minimum, rowY - 1, originX + previous.minimum, rowY - 1, color);
        PutPixel(originX + current.minimum, rowY, color);
      }
      if (previous.maximum < current.maximum) {
        DrawLine(originX + previous.maximum, rowY - 1, originX + current.maximum, rowY - 1, color);
        PutPixel(originX + current.maximum, rowY, color);
      } else {
        DrawLine(originX + current.maximum, rowY, originX + previous.maximum, rowY, color);
      }
    }
    previous = current;
  }
}
