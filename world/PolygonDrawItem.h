#pragma once
// CPolygonDrawItem: the draw item of a renderable polygon. It holds the
// raster polygon with its fill and texture and the polygon's bounds, and
// fills the polygon into whatever frame the layer draws it into (the view,
// or a cached terrain tile for a static polygon).

#include "graphics/RasterPolygon.h"
#include "kernel/DrawItem.h"

class CPolygonDrawItem : public CDrawItem
{
public:
  // Fills the polygon when it has more than two points.
  void Draw(CFrameInterface* target) override;
  void DrawOutline(CFrameInterface*, const CColor*) override {}
  void GetRect(CRect& rect) const override { rect = m_bounds; }
  // Polygons are picked by their part's own hit test, never by pixels.
  bool HitTest(int, int) override { return false; }
  // Its place, points, fill and texture: a polygon at rest leaves the frame
  // in play unchanged (a texture is told by its frame, as a sprite's image).
  // A texture redrawn in place (a water warp's ripples) cannot be told so.
  bool WriteSignature(CFrameSignature& signature) const override;

  CRasterPolygon& GetRasterPolygon() { return m_raster; }
  void SetBounds(const CRect& bounds) { m_bounds = bounds; }
  // Whether the texture's pixels change while it stays the same frame.
  void SetTextureRedrawnInPlace(bool redrawn) { m_textureRedrawnInPlace = redrawn; }

private:
  CRasterPolygon m_raster;
  CRect m_bounds;
  bool m_textureRedrawnInPlace = false;
};
