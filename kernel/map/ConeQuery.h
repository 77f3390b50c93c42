#pragma once
// Grid queries for what a vision cone sees. The searches for targets query
// the box their range fixes; a cone sees a sector of it, and walking only the
// sector's box saves most of the cells. Such a search must still choose as
// the query of the whole box would: these are the two pieces it needs.

#include "graphics/Rect.h"

class CLayerPart;
class CSortList2D;
struct SFloatPair;

// Narrows a query box around the centre to the bounding box, with room for
// rounding, of the sector a cone sees: points within the radius (y
// differences times yFactor) whose bearing (y differences times yFactor too)
// lies within the half angle of the facing. The box stays as it is for a
// half angle near pi or beyond, a facing beyond two turns, or values that are
// not finite.
void ClipQueryToCone(CRect& area, const SFloatPair& centre, float radius, float yFactor, float facing, float halfAngle);

// Whether a query of the grid over the rectangle lists the first part before
// the second (false when it meets neither): ties found through a smaller box
// are settled in the order of the larger one.
bool QueryListsBefore(const CSortList2D& grid, const CRect& rect, const CLayerPart* first, const CLayerPart* second);
