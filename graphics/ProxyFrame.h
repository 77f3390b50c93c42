#pragma once
// Frames that own no pixels: every operation goes to an inner frame, possibly
// after moving the coordinates by an offset and clipping them to a
// rectangle. They let a caller draw into a region of a larger surface (a map
// layer into the back buffer, a window into its parent's area) with its own
// origin and clip, without copying pixels. A proxy never owns, frees or
// locks its inner frame; one without an inner frame draws nothing.
//
// CProxyFrame is registered as "CProxyFrame", version 1.0, base
// "CFrameInterface", no properties. The offset and clipping proxies (and the
// recording frame) are not registered: their class info is CProxyFrame's.

#include "graphics/FrameInterface.h"
#include "graphics/PersistentFrame.h"

// Forwards everything unchanged; the base of the other proxies.
class CProxyFrame : public CPersistentFrameInterface, public CFrameInterface
{
  DECLARE_PERSISTENT(CProxyFrame)
public:
  CProxyFrame() = default;
  explicit CProxyFrame(CFrameInterface* frame) : m_frame(frame) {}
  CProxyFrame(const CProxyFrame&) = delete;
  CProxyFrame& operator=(const CProxyFrame&) = delete;

  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override;
  void ClearRect(const CRect& rect) override;
  void Clear() override;
  void Fill(const CColor* color) override;
  void FillBytes(std::uint8_t value) override;
  bool FillRect(const CRect& rect, const CColor* color) override;
  int GetBitDepth() const override;
  int GetBytesPerPixel() const override;
  std::uint8_t* GetPixelData() const override;
  std::uint8_t* GetAlphaData() const override;
  std::uint8_t* GetTranslucentData() const override;
  void GetBounds(CRect& bounds) const override;
  CFrameInterface* GetRealFrame() override;
  std::uint32_t GetFormat() const override;
  int GetHeight() const override;
  std::size_t GetMemoryUsage() const override;
  int GetPitch() const override;
  int GetWidthBits() const override;
  int GetHeightBits() const override;
  int GetOffsetX() const override;
  int GetOffsetY() const override;
  int GetWidth() const override;
  const std::uint32_t* GetRowOffsets() const override;
  const std::uint32_t* GetAlphaRowOffsets() const override;
  const std::uint32_t* GetTranslucentRowOffsets() const override;
  void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) override;
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override;
  void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                  const CRect& clip) override;
  bool GetPixelColor(int x, int y, CColor* color) override;
  std::uint32_t GetPixelIndex(int x, int y) override;
  void PutPixel(int x, int y, const CColor* color) override;
  bool IsPixelSet(int x, int y) override;
  void RemapRect(const CRect& rect, const CPaletteValue* map) override;

  virtual void SetFrame(CFrameInterface* frame) { m_frame = frame; }
  CFrameInterface* GetFrame() const { return m_frame; }

protected:
  CFrameInterface* m_frame = nullptr;
};

// A point (x, y) given to the proxy is the point (x - offset x, y - offset y)
// of the inner frame.
class COffsetProxyFrame : public CProxyFrame
{
public:
  COffsetProxyFrame() = default;

  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override;
  void ClearRect(const CRect& rect) override;
  bool FillRect(const CRect& rect, const CColor* color) override;
  void GetBounds(CRect& bounds) const override;
  int GetOffsetX() const override { return m_offsetX; }
  int GetOffsetY() const override { return m_offsetY; }
  void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) override;
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override;
  void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                  const CRect& clip) override;
  bool GetPixelColor(int x, int y, CColor* color) override;
  std::uint32_t GetPixelIndex(int x, int y) override;
  void PutPixel(int x, int y, const CColor* color) override;
  bool IsPixelSet(int x, int y) override;
  void RemapRect(const CRect& rect, const CPaletteValue* map) override;

  void SetOffset(int x, int y)
  {
    m_offsetX = x;
    m_offsetY = y;
  }

private:
  int m_offsetX = 0;
  int m_offsetY = 0;
};

// Clips every drawing call to a clip rectangle in the inner frame's
// coordinates. Clear, Fill and FillBytes are not clipped.
class CClippingProxyFrame : public CProxyFrame
{
public:
  CClippingProxyFrame() = default;

  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override;
  void ClearRect(const CRect& rect) override;
  bool FillRect(const CRect& rect, const CColor* color) override;
  // The clip intersected with the inner frame's bounds; when they do not
  // meet, a rectangle of zero width and height at the clip's corner.
  void GetBounds(CRect& bounds) const override;
  int GetHeight() const override { return m_clip.bottom - m_clip.top; }
  int GetWidth() const override { return m_clip.right - m_clip.left; }
  void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) override;
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override;
  void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                  const CRect& clip) override;
  bool GetPixelColor(int x, int y, CColor* color) override;
  std::uint32_t GetPixelIndex(int x, int y) override;
  void PutPixel(int x, int y, const CColor* color) override;
  bool IsPixelSet(int x, int y) override;
  void RemapRect(const CRect& rect, const CPaletteValue* map) override;

  // Sets the inner frame and resets the clip to the frame's bounds.
  void SetFrame(CFrameInterface* frame) override;
  // Sets the inner frame and the clip together (the clip is kept as given).
  void Init(CFrameInterface* frame, const CRect& clip)
  {
    m_frame = frame;
    m_clip = clip;
  }
  void SetClipRect(const CRect& clip) { m_clip = clip; }
  const CRect& GetClipRect() const { return m_clip; }

private:
  bool Contains(int x, int y) const
  {
    return x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom;
  }

  CRect m_clip;
};
