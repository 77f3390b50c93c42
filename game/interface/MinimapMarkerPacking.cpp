/*
 * Scales marker positions to single bytes, turning a list of points into a flat run of x, y pairs.
 */
#include "game/interface/MinimapMarkerPacking.h"

#include <cmath>

std::uint8_t PackMinimapCoordinate(float value, std::uint32_t size)
{
  if (size <= 1) {
    return 0;
  }
  // For a size of 129 the factor is 2: value 64 packs to 128, while 128 gives 256 and is held at
  // 255.
  const float factor = 256.0f / static_cast<float>(size - 1);
  const float scaled = std::trunc(value * factor);
  // Written as a negation so that a NaN, which fails every ordered comparison, ends here too.
  if (!(scaled > 0.0f)) {
    return 0;
  }
  // The limit comes before the cast, because converting a float that does not fit the byte is
  // undefined.
  return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(scaled);
}

void PackMinimapMarkers(const std::vector<SFloatPair>& points, std::uint32_t width, std::uint32_t height,
                        std::vector<std::uint8_t>& bytes)
{
  bytes.clear();
  for (const SFloatPair& point : points) {
    bytes.push_back(PackMinimapCoordinate(point.x, width));
    bytes.push_back(PackMinimapCoordinate(point.y, height));
  }
}
