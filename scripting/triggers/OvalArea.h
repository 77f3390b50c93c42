#pragma once
// The ellipse of the oval area triggers: "X Radius" across, "YX Ratio" times
// that down. A ratio of 0 or less, or one that is no number, makes the area
// empty, so that nothing ever divides by it.

#include "core/ScalarProperties.h"

struct CRect;
class CLayerPart;

namespace OvalArea
{
bool IsUsableRatio(float ratio);
// 1 / ratio, 0 for an unusable ratio.
float InverseOf(float ratio);
// Whether the part's centre lies in the ellipse around the centre.
bool Contains(const CLayerPart* part, const SFloatPair& centre, float radius, float ratio, float inverse);
// The nearest integer, 0 for values no int holds.
int Round(float value);
} // namespace OvalArea
