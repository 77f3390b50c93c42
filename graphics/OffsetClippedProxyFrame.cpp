/*
 * Passes drawing calls on to a target frame after moving them by the offset and cutting them to
 * the clip. A call first subtracts the offset, then clips in the target's coordinates, then calls
 * the target directly instead of going through the embedded proxies. The embedded clipping proxy
 * holds the clip in target coordinates, and the offset proxy supplies the offset. Values that go
 * back to the caller, such as the bounds, have the offset added again. Without a target, drawing
 * does nothing and the pixel queries answer false or 0.
 */
#include "graphics/OffsetClippedProxyFrame.h"

#include "core/PropertyBuilder.h"
#include "graphics/ProxyGeometry.h"

#include <cstdint>

using ProxyGeometry::MovedRect;
using ProxyGeometry::MovedValue;

IMPLEMENT_PERSISTENT(COffsetClippedProxyFrame, 1.0f, CProxyFrame)

void COffsetClippedProxyFrame::DeclareProperties(CPropertyBuilder<COffsetClippedProxyFrame>&) {}

COffsetClippedProxyFrame::COffsetClippedProxyFrame()
{
  InitEmpty();
}

COffsetClippedProxyFrame::COffsetClippedProxyFrame(CFrameInterface* target)
{
  InitEmpty();
  SetFrame(target);
}

// Links the offset proxy to the clipping proxy of this same object, and leaves both the clipping
// proxy and m_frame without a target.
void COffsetClippedProxyFrame::InitEmpty()
{
  m_frame = nullptr;
  m_offset.SetOffset(0, 0);
  m_offset.SetFrame(&m_clipping);
  m_clipping.Init(nullptr, CRect());
}

// The target is held twice: the clipping proxy needs it to work out the effective clip, and
// m_frame receives the calls. Both must change together, or clipping would follow a different
// frame than the one drawn to.
void COffsetClippedProxyFrame::SetFrame(CFrameInterface* frame)
{
  m_offset.SetFrame(&m_clipping);
  m_clipping.SetFrame(frame);
  m_frame = frame;
}

// With an offset of 100, a left edge of 120 is stored as 20 in the target.
void COffsetClippedProxyFrame::SetClipRect(const CRect& rect)
{
  m_clipping.SetClipRect(MovedRect(rect, -m_offset.GetOffsetX(), -m_offset.GetOffsetY()));
}

CRect COffsetClippedProxyFrame::EffectiveClip() const
{
  CRect clip;
  m_clipping.GetBounds(clip);
  return clip;
}

// x and y are moved in place even when the answer is false. The right and bottom edges are
// outside: with offset 10 and a clip from 0 to 50, x = 59 becomes 49 and passes, while x = 60
// becomes 50 and fails.
bool COffsetClippedProxyFrame::ToTarget(int& x, int& y) const
{
  if (m_frame == nullptr) {
    return false;
  }
  x = MovedValue(x, -m_offset.GetOffsetX());
  y = MovedValue(y, -m_offset.GetOffsetY());
  const CRect clip = EffectiveClip();
  return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

bool COffsetClippedProxyFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
                                    CBlitter* blitter)
{
  if (m_frame == nullptr) {
    return false;
  }
  CRect s = sourceRect;
  CRect d = MovedRect(destRect, -m_offset.GetOffsetX(), -m_offset.GetOffsetY());
  // Source and destination are cut together so that they still match. False here means that
  // nothing was left to draw.
  if (!ClipBlitRects(EffectiveClip(), s, d)) {
    return false;
  }
  return m_frame->Blit(source, s, d, blitter);
}

void COffsetClippedProxyFrame::DrawFrames(const SFramePlacement* run, int count, CBlitter* blitter)
{
  if (m_frame == nullptr) {
    return;
  }
  // The clip and offset are looked up once for the run, not once a frame.
  const CRect clip = EffectiveClip();
  // Widened before the sign is changed, so that neither the negation nor the sums below can
  // overflow an int.
  const std::int64_t dx = -std::int64_t(m_offset.GetOffsetX());
  const std::int64_t dy = -std::int64_t(m_offset.GetOffsetY());
  constexpr int kInsideRun = 32;
  SFramePlacement inside[kInsideRun];
  int insideCount = 0;
  for (int i = 0; i < count; ++i) {
    CFrameInterface* frame = run[i].frame;
    // An empty placement is skipped without ending the run collected so far.
    if (frame == nullptr) {
      continue;
    }
    CRect source;
    frame->GetBounds(source);
    // Where DrawFrame and Blit would place it, without their clamps: a frame
    // whose every step stays inside the int range and which lies wholly
    // inside the clip lands there alike when the target places it again.
    const std::int64_t left = std::int64_t(source.left) + run[i].x;
    const std::int64_t top = std::int64_t(source.top) + run[i].y;
    const std::int64_t right = std::int64_t(source.right) + run[i].x;
    const std::int64_t bottom = std::int64_t(source.bottom) + run[i].y;
    // Sums past the int range take the single path below. A right edge of 100 at x = 2147483600
    // gives 2147483700, above the largest int of 2147483647.
    const bool inRange = left >= INT32_MIN && top >= INT32_MIN && right <= INT32_MAX && bottom <= INT32_MAX;
    const bool wholly = left + dx >= clip.left && top + dy >= clip.top && right + dx <= clip.right &&
                        bottom + dy <= clip.bottom && left < right && top < bottom;
    if (inRange && wholly) {
      // What goes on is the placement, not the rectangle, as the target adds the frame's bounds
      // itself: x = 30 with offset 10 is passed as 20, and bounds starting at -4 then land at 16.
      inside[insideCount++] = {frame, static_cast<int>(run[i].x + dx), static_cast<int>(run[i].y + dy)};
      if (insideCount == kInsideRun) {
        m_frame->DrawFrames(inside, insideCount, blitter);
        insideCount = 0;
      }
      continue;
    }
    // Drawn in order: the frames before it go first.
    if (insideCount > 0) {
      m_frame->DrawFrames(inside, insideCount, blitter);
      insideCount = 0;
    }
    // Moved in two steps, first by the placement and then by the offset, so that each move clamps
    // separately.
    CRect dest = MovedRect(MovedRect(source, run[i].x, run[i].y), dx, dy);
    if (ClipBlitRects(clip, source, dest)) {
      m_frame->Blit(frame, source, dest, blitter);
    }
  }
  // The last run is rarely full and still has to be sent.
  if (insideCount > 0) {
    m_frame->DrawFrames(inside, insideCount, blitter);
  }
}

// A cut rectangle is still an ordinary rectangle, so unlike a cut frame in DrawFrames it can stay
// in the run. Rectangles wholly outside the clip are dropped, and the order of the others is kept.
void COffsetClippedProxyFrame::RemapRects(const SRectRemap* run, int count)
{
  if (m_frame == nullptr) {
    return;
  }
  const CRect clip = EffectiveClip();
  constexpr int kInsideRun = 16;
  SRectRemap inside[kInsideRun];
  int insideCount = 0;
  for (int i = 0; i < count; ++i) {
    CRect r = MovedRect(run[i].rect, -m_offset.GetOffsetX(), -m_offset.GetOffsetY());
    if (!IntersectRect(clip, r)) {
      continue;
    }
    inside[insideCount++] = {r, run[i].map};
    if (insideCount == kInsideRun) {
      m_frame->RemapRects(inside, insideCount);
      insideCount = 0;
    }
  }
  if (insideCount > 0) {
    m_frame->RemapRects(inside, insideCount);
  }
}

void COffsetClippedProxyFrame::ClearRect(const CRect& rect)
{
  CRect r = MovedRect(rect, -m_offset.GetOffsetX(), -m_offset.GetOffsetY());
  if (m_frame != nullptr && IntersectRect(EffectiveClip(), r)) {
    m_frame->ClearRect(r);
  }
}

// False means no target, nothing inside the clip, or a refusal by the target.
bool COffsetClippedProxyFrame::FillRect(const CRect& rect, const CColor* color)
{
  CRect r = MovedRect(rect, -m_offset.GetOffsetX(), -m_offset.GetOffsetY());
  return m_frame != nullptr && IntersectRect(EffectiveClip(), r) && m_frame->FillRect(r, color);
}

void COffsetClippedProxyFrame::GetBounds(CRect& bounds) const
{
  bounds = MovedRect(EffectiveClip(), m_offset.GetOffsetX(), m_offset.GetOffsetY());
}

std::size_t COffsetClippedProxyFrame::GetMemoryUsage() const
{
  return (m_frame != nullptr ? m_frame->GetMemoryUsage() : 0) + 4;
}

// Adds up the offsets along the chain: a target reporting 5 under an own offset of 10 gives 15.
// The drawing methods subtract only the own offset.
int COffsetClippedProxyFrame::GetOffsetX() const
{
  return (m_frame != nullptr ? m_frame->GetOffsetX() : 0) + m_offset.GetOffsetX();
}

int COffsetClippedProxyFrame::GetOffsetY() const
{
  return (m_frame != nullptr ? m_frame->GetOffsetY() : 0) + m_offset.GetOffsetY();
}

void COffsetClippedProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  if (m_frame == nullptr) {
    return;
  }
  const int ox = m_offset.GetOffsetX(), oy = m_offset.GetOffsetY();
  x1 = MovedValue(x1, -ox);
  x2 = MovedValue(x2, -ox);
  y1 = MovedValue(y1, -oy);
  y2 = MovedValue(y2, -oy);
  const CRect clip = EffectiveClip();
  // ClipLine moves the end points to the clip's edge, so the target receives only the visible
  // part.
  if (!clip.IsEmpty() && ClipLine(clip, x1, y1, x2, y2)) {
    m_frame->DrawLine(x1, y1, x2, y2, color);
  }
}

// The bounds must be in this frame's coordinates here, because the call below subtracts the offset
// from its clip as well as from the line.
void COffsetClippedProxyFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  CRect bounds; // the effective clip in this frame's coordinates
  GetBounds(bounds);
  DrawLineAntialiasedClipped(x1, y1, x2, y2, color, bounds);
}

void COffsetClippedProxyFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                                          const CRect& clip)
{
  if (m_frame == nullptr) {
    return;
  }
  const auto ox = static_cast<float>(m_offset.GetOffsetX()), oy = static_cast<float>(m_offset.GetOffsetY());
  x1 -= ox;
  x2 -= ox;
  y1 -= oy;
  y2 -= oy;
  CRect inside = MovedRect(clip, -m_offset.GetOffsetX(), -m_offset.GetOffsetY());
  // The caller's clip can only narrow the effective clip. The narrowed rectangle goes on with the
  // shortened line, since an antialiased line can also colour pixels beside its path.
  if (IntersectRect(EffectiveClip(), inside) && ClipLineFloat(inside, x1, y1, x2, y2)) {
    m_frame->DrawLineAntialiasedClipped(x1, y1, x2, y2, color, inside);
  }
}

bool COffsetClippedProxyFrame::GetPixelColor(int x, int y, CColor* color)
{
  // ToTarget must run first, as it changes x and y to the target's coordinates. When it fails,
  // color is left untouched.
  return ToTarget(x, y) && m_frame->GetPixelColor(x, y, color);
}

// A point outside the clip answers 0, which a caller cannot tell from a pixel whose index is 0.
std::uint32_t COffsetClippedProxyFrame::GetPixelIndex(int x, int y)
{
  return ToTarget(x, y) ? m_frame->GetPixelIndex(x, y) : 0;
}

void COffsetClippedProxyFrame::PutPixel(int x, int y, const CColor* color)
{
  if (ToTarget(x, y)) {
    m_frame->PutPixel(x, y, color);
  }
}

bool COffsetClippedProxyFrame::IsPixelSet(int x, int y)
{
  return ToTarget(x, y) && m_frame->IsPixelSet(x, y);
}

void COffsetClippedProxyFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  CRect r = MovedRect(rect, -m_offset.GetOffsetX(), -m_offset.GetOffsetY());
  if (m_frame != nullptr && IntersectRect(EffectiveClip(), r)) {
    m_frame->RemapRect(r, map);
  }
}
