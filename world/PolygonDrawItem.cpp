/*
 * Fills the held polygon into a frame and records the values that tell whether its picture
 * changed.
 */
#include "world/PolygonDrawItem.h"

#include "graphics/FrameSignature.h"

void CPolygonDrawItem::Draw(CFrameInterface* target)
{
  if (m_raster.GetCount() > 2) {
    RasterizePolygon(m_raster, target);
  }
}

bool CPolygonDrawItem::WriteSignature(CFrameSignature& signature) const
{
  if (m_textureRedrawnInPlace) {
    return false;
  }
  WriteCommonSignature(signature);
  signature.AppendValue(m_bounds);
  signature.AppendValue(m_raster.fillType);
  signature.AppendValue(m_raster.texture);
  signature.AppendValue(m_raster.GetCount());
  // The count appended just before tells how many raw points these bytes hold.
  signature.Append(m_raster.GetPoints(), m_raster.GetCount() * sizeof(SRasterPoint));
  return true;
}
