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

  CRasterPolygon& GetRasterPolygon() { return m_raster; }
  void SetBounds(const CRect& bounds) { m_bounds = bounds; }

private:
  CRasterPolygon m_raster;
  CRect m_bounds;
};
