#pragma once
// CPlasmaTileMap: a layer's fractal tile terrain. A first version: only the
// tile-cache invalidation that filing and moving parts ask for; the terrain
// itself comes with the terrain work.

#include "graphics/Rect.h"

class CPlasmaTileMap
{
public:
  // Drops the cached tiles under the rectangle (pixels, right and bottom
  // exclusive). The first version counts the calls so tests can see them.
  void InvalidateRect(const CRect& rect)
  {
    m_lastInvalidatedRect = rect;
    ++m_invalidateCount;
  }

  int GetInvalidateCount() const { return m_invalidateCount; }
  const CRect& GetLastInvalidatedRect() const { return m_lastInvalidatedRect; }

private:
  CRect m_lastInvalidatedRect;
  int m_invalidateCount = 0;
};
