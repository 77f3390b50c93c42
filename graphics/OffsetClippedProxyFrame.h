#pragma once
// Offset and clip together: the frame through which a map layer draws into
// the back buffer and the window toolkit draws each window. It keeps an
// embedded offset proxy over an embedded clipping proxy over the target, but
// its own operations apply the offset and the effective clip (the clip
// intersected with the target's bounds) directly and call the target.
//
// Registered as "COffsetClippedProxyFrame", version 1.0, base "CProxyFrame",
// no properties; the base of map layers.

#include "graphics/ProxyFrame.h"

class COffsetClippedProxyFrame : public CProxyFrame
{
  DECLARE_PERSISTENT(COffsetClippedProxyFrame)
public:
  // InitEmpty: no target; SetFrame must follow before drawing.
  COffsetClippedProxyFrame();
  // The chain over a target; offsets 0; clip = the target's bounds.
  explicit COffsetClippedProxyFrame(CFrameInterface* target);

  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override;
  // The frames wholly inside the clip go on to the target as runs; a frame
  // the clip cuts goes alone, clipped as Blit clips it.
  void DrawFrames(const SFramePlacement* run, int count, CBlitter* blitter) override;
  // The rectangles, moved and clipped as RemapRect does, go on as one run.
  void RemapRects(const SRectRemap* run, int count) override;
  void ClearRect(const CRect& rect) override;
  bool FillRect(const CRect& rect, const CColor* color) override;
  // The effective clip plus the offset (this frame's coordinates).
  void GetBounds(CRect& bounds) const override;
  int GetHeight() const override { return m_clipping.GetHeight(); }
  int GetWidth() const override { return m_clipping.GetWidth(); }
  std::size_t GetMemoryUsage() const override;
  int GetOffsetX() const override;
  int GetOffsetY() const override;
  void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) override;
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override;
  void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                  const CRect& clip) override;
  bool GetPixelColor(int x, int y, CColor* color) override;
  std::uint32_t GetPixelIndex(int x, int y) override;
  void PutPixel(int x, int y, const CColor* color) override;
  bool IsPixelSet(int x, int y) override;
  void RemapRect(const CRect& rect, const CPaletteValue* map) override;

  void SetFrame(CFrameInterface* frame) override;
  void InitEmpty();
  void SetOffset(int x, int y) { m_offset.SetOffset(x, y); }
  // Takes a rectangle in this frame's coordinates and stores it less the
  // offset in force now; a later SetOffset does not move it in the target.
  void SetClipRect(const CRect& rect);

private:
  CRect EffectiveClip() const;
  // Moves a point from this frame's coordinates to the target's; false when
  // it lies outside the effective clip.
  bool ToTarget(int& x, int& y) const;

  COffsetProxyFrame m_offset;
  CClippingProxyFrame m_clipping;
};
