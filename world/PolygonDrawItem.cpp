#include "world/PolygonDrawItem.h"

void CPolygonDrawItem::Draw(CFrameInterface* target)
{
  if (m_raster.GetCount() > 2) {
    RasterizePolygon(m_raster, target);
  }
}
