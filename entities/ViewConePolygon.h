#pragma once
// CViewConePolygon: one triangle of a view cone's fan, filled with the
// blue tint over whatever lies beneath.

#include "graphics/RasterPolygon.h"

class CViewConePolygon : public CRasterPolygon
{
public:
  CViewConePolygon() { fillType = RasterFillBlueTint; }
};
