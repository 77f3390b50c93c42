/*
 * Fills the view area's fan polygon by polygon, leaving out those with fewer than three points,
 * which enclose nothing.
 */
#include "entities/ViewAreaDrawItem.h"

#include "entities/EntityAnimatedViewArea.h"
#include "entities/ViewConePolygon.h"

void CViewAreaDrawItem::Draw(CFrameInterface* target)
{
  if (m_area == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < m_area->GetFanCount(); ++i) {
    const CViewConePolygon& polygon = m_area->GetFanPolygon(i);
    if (polygon.GetCount() > 2) {
      RasterizePolygon(polygon, target);
    }
  }
}
