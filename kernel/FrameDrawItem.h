#pragma once
// CFrameDrawItem: the draw item that shows a clipped part of a frame image,
// the kind entities draw their frames with (one per strip of a frame cut by
// its sequence's cutting lines). It draws through its blitter at its opacity;
// when its effects flag is set and its owner is an entity, that entity's
// render effects wrap the blit, so a warp can alter the frame just while it
// is drawn.

#include "graphics/ProxyFrame.h"
#include "kernel/DrawItem.h"

class CBlitter;

class CFrameDrawItem : public CDrawItem
{
public:
  // The clipped frame's bounds moved by (x, y); the blend level is the
  // opacity during the blit and 1.0 after it.
  void Draw(CFrameInterface* target) override;
  void DrawOutline(CFrameInterface* target, const CColor* color) override;
  void GetRect(CRect& rect) const override;
  // False outside the clip rectangle, else the image's own pixel test.
  bool HitTest(int x, int y) override;
  // False when the owner's render effects wrap the drawing: they may change
  // the picture with time.
  bool WriteSignature(CFrameSignature& signature) const override;

  // Shows the image through the clip rectangle, given in the image's own
  // coordinates.
  void SetImage(CFrameInterface* image, const CRect& clip) { m_clippedFrame.Init(image, clip); }
  CFrameInterface* GetImage() const { return m_clippedFrame.GetFrame(); }
  const CClippingProxyFrame& GetClippedFrame() const { return m_clippedFrame; }
  CBlitter* GetBlitter() const { return m_blitter; }
  void SetBlitter(CBlitter* blitter) { m_blitter = blitter; }
  // 0..1: the blend level handed to the blitter.
  float GetOpacity() const { return m_opacity; }
  void SetOpacity(float opacity) { m_opacity = opacity; }
  // Set: the owner's render effects wrap the drawing.
  bool HasEffects() const { return m_effects; }
  void SetEffects(bool effects) { m_effects = effects; }

private:
  float m_opacity = 1.0f;
  bool m_effects = false;
  CBlitter* m_blitter = nullptr;
  CClippingProxyFrame m_clippedFrame;
};
