/*
 * Relays drawing calls and queries to an inner frame reached through the borrowed pointer m_frame.
 * The forwarding base holds the null test, so the offset and clipping proxies only adjust the
 * arguments and then call the base version by its qualified name. Offsets are subtracted from
 * coordinates on the way in and added back to the bounds on the way out, while clipping trims
 * coordinates without moving them. Since the target is itself a frame interface, proxies can be
 * stacked, and the inner frame must outlive its use here.
 */
#include "graphics/ProxyFrame.h"

#include "core/PropertyBuilder.h"
#include "graphics/ProxyGeometry.h"

IMPLEMENT_PERSISTENT(CProxyFrame, 1.0f, CPersistentFrameInterface)

void CProxyFrame::DeclareProperties(CPropertyBuilder<CProxyFrame>&) {}

// ---- CProxyFrame: forward everything ----

bool CProxyFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter)
{
  // Without an inner frame the result is false, which a caller cannot tell from a blit the inner
  // frame refused.
  return m_frame != nullptr && m_frame->Blit(source, sourceRect, destRect, blitter);
}

void CProxyFrame::ClearRect(const CRect& rect)
{
  if (m_frame != nullptr) {
    m_frame->ClearRect(rect);
  }
}

// Neither the offset nor the clipping proxy overrides this, Fill or FillBytes, so through them too
// the call reaches the inner frame as a whole.
void CProxyFrame::Clear()
{
  if (m_frame != nullptr) {
    m_frame->Clear();
  }
}

void CProxyFrame::Fill(const CColor* color)
{
  if (m_frame != nullptr) {
    m_frame->Fill(color);
  }
}

void CProxyFrame::FillBytes(std::uint8_t value)
{
  if (m_frame != nullptr) {
    m_frame->FillBytes(value);
  }
}

bool CProxyFrame::FillRect(const CRect& rect, const CColor* color)
{
  return m_frame != nullptr && m_frame->FillRect(rect, color);
}

int CProxyFrame::GetBitDepth() const
{
  return m_frame != nullptr ? m_frame->GetBitDepth() : 0;
}
int CProxyFrame::GetBytesPerPixel() const
{
  return m_frame != nullptr ? m_frame->GetBytesPerPixel() : 0;
}
std::uint8_t* CProxyFrame::GetPixelData() const
{
  return m_frame != nullptr ? m_frame->GetPixelData() : nullptr;
}
std::uint8_t* CProxyFrame::GetAlphaData() const
{
  return m_frame != nullptr ? m_frame->GetAlphaData() : nullptr;
}

std::uint8_t* CProxyFrame::GetTranslucentData() const
{
  return m_frame != nullptr ? m_frame->GetTranslucentData() : nullptr;
}

// The output is written on both paths, so a caller need not initialise it. COffsetProxyFrame
// relies on this, because it moves whatever rectangle comes back.
void CProxyFrame::GetBounds(CRect& bounds) const
{
  if (m_frame != nullptr) {
    m_frame->GetBounds(bounds);
  } else {
    bounds = CRect();
  }
}

// Passes the question down a stack of proxies until a frame that is not a CProxyFrame answers, or
// gives null where the chain ends without one. RasterizePolygon needs this to find a span buffer
// behind a proxy.
CFrameInterface* CProxyFrame::GetRealFrame()
{
  return m_frame != nullptr ? m_frame->GetRealFrame() : nullptr;
}
std::uint32_t CProxyFrame::GetFormat() const
{
  return m_frame != nullptr ? m_frame->GetFormat() : 0;
}
int CProxyFrame::GetHeight() const
{
  return m_frame != nullptr ? m_frame->GetHeight() : 0;
}

std::size_t CProxyFrame::GetMemoryUsage() const
{
  // Adds a fixed 4 for the proxy itself, so an empty proxy reports 4, and two proxies stacked on a
  // frame reporting 1000 give 1008.
  return (m_frame != nullptr ? m_frame->GetMemoryUsage() : 0) + 4;
}

int CProxyFrame::GetPitch() const
{
  return m_frame != nullptr ? m_frame->GetPitch() : 0;
}
int CProxyFrame::GetWidthBits() const
{
  return m_frame != nullptr ? m_frame->GetWidthBits() : 0;
}
int CProxyFrame::GetHeightBits() const
{
  return m_frame != nullptr ? m_frame->GetHeightBits() : 0;
}
int CProxyFrame::GetOffsetX() const
{
  return m_frame != nullptr ? m_frame->GetOffsetX() : 0;
}
int CProxyFrame::GetOffsetY() const
{
  return m_frame != nullptr ? m_frame->GetOffsetY() : 0;
}
int CProxyFrame::GetWidth() const
{
  return m_frame != nullptr ? m_frame->GetWidth() : 0;
}

const std::uint32_t* CProxyFrame::GetRowOffsets() const
{
  return m_frame != nullptr ? m_frame->GetRowOffsets() : nullptr;
}

const std::uint32_t* CProxyFrame::GetAlphaRowOffsets() const
{
  return m_frame != nullptr ? m_frame->GetAlphaRowOffsets() : nullptr;
}

const std::uint32_t* CProxyFrame::GetTranslucentRowOffsets() const
{
  return m_frame != nullptr ? m_frame->GetTranslucentRowOffsets() : nullptr;
}

void CProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  if (m_frame != nullptr) {
    m_frame->DrawLine(x1, y1, x2, y2, color);
  }
}

void CProxyFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  if (m_frame != nullptr) {
    m_frame->DrawLineAntialiased(x1, y1, x2, y2, color);
  }
}

void CProxyFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                             const CRect& clip)
{
  if (m_frame != nullptr) {
    m_frame->DrawLineAntialiasedClipped(x1, y1, x2, y2, color, clip);
  }
}

bool CProxyFrame::GetPixelColor(int x, int y, CColor* color)
{
  return m_frame != nullptr && m_frame->GetPixelColor(x, y, color);
}

std::uint32_t CProxyFrame::GetPixelIndex(int x, int y)
{
  return m_frame != nullptr ? m_frame->GetPixelIndex(x, y) : 0;
}

void CProxyFrame::PutPixel(int x, int y, const CColor* color)
{
  if (m_frame != nullptr) {
    m_frame->PutPixel(x, y, color);
  }
}

bool CProxyFrame::IsPixelSet(int x, int y)
{
  return m_frame != nullptr && m_frame->IsPixelSet(x, y);
}

void CProxyFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  if (m_frame != nullptr) {
    m_frame->RemapRect(rect, map);
  }
}

// ---- COffsetProxyFrame: subtract the offset ----

using ProxyGeometry::MovedRect;
using ProxyGeometry::MovedValue;

bool COffsetProxyFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter)
{
  // Only the destination is moved, because sourceRect is in the source frame's own coordinates.
  // With offset (100, 50), a destination corner (120, 60) becomes (20, 10) inside.
  return CProxyFrame::Blit(source, sourceRect, MovedRect(destRect, -m_offsetX, -m_offsetY), blitter);
}

void COffsetProxyFrame::ClearRect(const CRect& rect)
{
  CProxyFrame::ClearRect(MovedRect(rect, -m_offsetX, -m_offsetY));
}

bool COffsetProxyFrame::FillRect(const CRect& rect, const CColor* color)
{
  return CProxyFrame::FillRect(MovedRect(rect, -m_offsetX, -m_offsetY), color);
}

// Goes the other way from the drawing calls: inner bounds 0 to 640 with an x offset of 100 are
// reported as 100 to 740, the range a caller may draw in.
void COffsetProxyFrame::GetBounds(CRect& bounds) const
{
  CProxyFrame::GetBounds(bounds);
  bounds = MovedRect(bounds, m_offsetX, m_offsetY);
}

void COffsetProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  // Both ends go through the clamping move, so a far end stops at the int32 limit instead of
  // wrapping round to the opposite side.
  CProxyFrame::DrawLine(MovedValue(x1, -m_offsetX), MovedValue(y1, -m_offsetY), MovedValue(x2, -m_offsetX),
                        MovedValue(y2, -m_offsetY), color);
}

void COffsetProxyFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  const auto ox = static_cast<float>(m_offsetX), oy = static_cast<float>(m_offsetY);
  CProxyFrame::DrawLineAntialiased(x1 - ox, y1 - oy, x2 - ox, y2 - oy, color);
}

void COffsetProxyFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                                   const CRect& clip)
{
  const auto ox = static_cast<float>(m_offsetX), oy = static_cast<float>(m_offsetY);
  // The clip is given in the same coordinates as the line, so it has to move by the same offset or
  // it would cut the wrong part.
  CProxyFrame::DrawLineAntialiasedClipped(x1 - ox, y1 - oy, x2 - ox, y2 - oy, color,
                                          MovedRect(clip, -m_offsetX, -m_offsetY));
}

bool COffsetProxyFrame::GetPixelColor(int x, int y, CColor* color)
{
  return CProxyFrame::GetPixelColor(MovedValue(x, -m_offsetX), MovedValue(y, -m_offsetY), color);
}

std::uint32_t COffsetProxyFrame::GetPixelIndex(int x, int y)
{
  return CProxyFrame::GetPixelIndex(MovedValue(x, -m_offsetX), MovedValue(y, -m_offsetY));
}

void COffsetProxyFrame::PutPixel(int x, int y, const CColor* color)
{
  CProxyFrame::PutPixel(MovedValue(x, -m_offsetX), MovedValue(y, -m_offsetY), color);
}

bool COffsetProxyFrame::IsPixelSet(int x, int y)
{
  return CProxyFrame::IsPixelSet(MovedValue(x, -m_offsetX), MovedValue(y, -m_offsetY));
}

void COffsetProxyFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  CProxyFrame::RemapRect(MovedRect(rect, -m_offsetX, -m_offsetY), map);
}

// ---- CClippingProxyFrame: clip to the clip rectangle ----

bool CClippingProxyFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
                               CBlitter* blitter)
{
  // Works on copies, since the arguments are const and both rectangles must be trimmed together to
  // keep source and destination matched.
  CRect s = sourceRect, d = destRect;
  if (!ClipBlitRects(m_clip, s, d)) {
    return false;
  }
  return CProxyFrame::Blit(source, s, d, blitter);
}

void CClippingProxyFrame::ClearRect(const CRect& rect)
{
  // IntersectRect leaves its result in the second argument, hence the copy. When nothing is left
  // the inner frame is not called.
  CRect r = rect;
  if (IntersectRect(m_clip, r)) {
    CProxyFrame::ClearRect(r);
  }
}

bool CClippingProxyFrame::FillRect(const CRect& rect, const CColor* color)
{
  CRect r = rect;
  return IntersectRect(m_clip, r) && CProxyFrame::FillRect(r, color);
}

void CClippingProxyFrame::GetBounds(CRect& bounds) const
{
  CRect inner;
  CProxyFrame::GetBounds(inner);
  // The clip is copied in first because IntersectRect narrows bounds in place, with inner as the
  // other operand.
  bounds = m_clip;
  if (!IntersectRect(inner, bounds)) {
    bounds.right = bounds.left;
    bounds.bottom = bounds.top;
  }
}

void CClippingProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  // The ends are by-value parameters that ClipLine shortens in place, so the caller's values stay
  // as they were. An empty clip is refused before ClipLine runs.
  if (!m_clip.IsEmpty() && ClipLine(m_clip, x1, y1, x2, y2)) {
    CProxyFrame::DrawLine(x1, y1, x2, y2, color);
  }
}

void CClippingProxyFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  // Uses the proxy's own clip as the caller's clip, so both antialiased forms share one clipping
  // path and the inner frame receives the clipped call.
  DrawLineAntialiasedClipped(x1, y1, x2, y2, color, m_clip);
}

void CClippingProxyFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                                     const CRect& clip)
{
  CRect inside = clip;
  if (IntersectRect(m_clip, inside) && ClipLineFloat(inside, x1, y1, x2, y2)) {
    // The common rectangle is still handed on after the ends are cut, because an antialiased line
    // also touches pixels beside its path.
    CProxyFrame::DrawLineAntialiasedClipped(x1, y1, x2, y2, color, inside);
  }
}

bool CClippingProxyFrame::GetPixelColor(int x, int y, CColor* color)
{
  // Outside the clip the result is false and color is left untouched.
  return Contains(x, y) && CProxyFrame::GetPixelColor(x, y, color);
}

std::uint32_t CClippingProxyFrame::GetPixelIndex(int x, int y)
{
  // A point outside the clip gives 0, which looks the same as a pixel whose index is 0.
  return Contains(x, y) ? CProxyFrame::GetPixelIndex(x, y) : 0;
}

void CClippingProxyFrame::PutPixel(int x, int y, const CColor* color)
{
  if (Contains(x, y)) {
    CProxyFrame::PutPixel(x, y, color);
  }
}

bool CClippingProxyFrame::IsPixelSet(int x, int y)
{
  return Contains(x, y) && CProxyFrame::IsPixelSet(x, y);
}

void CClippingProxyFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  CRect r = rect;
  if (IntersectRect(m_clip, r)) {
    CProxyFrame::RemapRect(r, map);
  }
}

// Replaces a clip set earlier, so SetClipRect has to come after this call. The bounds are read
// once, and later changes to the inner frame's bounds are not followed. A null frame leaves the
// old clip in place, but the forwarding base then draws nothing.
void CClippingProxyFrame::SetFrame(CFrameInterface* frame)
{
  m_frame = frame;
  if (frame != nullptr) {
    frame->GetBounds(m_clip);
  }
}
