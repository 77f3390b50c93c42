/*
 * Holds the arithmetic shared by the oval triggers and keeps unusable ratios out of it.
 */
#include "scripting/triggers/OvalArea.h"

#include "kernel/LayerPart.h"

#include <cmath>

namespace OvalArea
{
bool IsUsableRatio(float ratio)
{
  return std::isfinite(ratio) && ratio > 0.0f;
}

float InverseOf(float ratio)
{
  return IsUsableRatio(ratio) ? 1.0f / ratio : 0.0f;
}

bool Contains(const CLayerPart* part, const SFloatPair& centre, float radius, float ratio, float inverse)
{
  if (part == nullptr || !IsUsableRatio(ratio)) {
    return false;
  }
  // Callers without a stored inverse pass 0 and get one made here; a ratio of 0.5 gives 2.
  if (inverse == 0.0f || !std::isfinite(inverse)) {
    inverse = InverseOf(ratio);
  }
  return part->IsWithinRangeOfPoint(centre, radius, inverse);
}

int Round(float value)
{
  // Written as a negated comparison so that a value that is no number also ends up here.
  if (!(std::fabs(value) < 2.0e9f)) {
    return 0;
  }
  return static_cast<int>(std::lround(value));
}
} // namespace OvalArea
