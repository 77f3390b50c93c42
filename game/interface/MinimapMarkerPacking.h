#pragma once
// Minimap markers as the host sends them: two bytes a marker, x and y spread
// over 0..255 across the map's pixel width and height.

#include "core/ScalarProperties.h"

#include <cstdint>
#include <vector>

// min(255, trunc(value x 256 / (size - 1))), with the factor a 32-bit float:
// a marker on the right or bottom edge keeps 255 instead of wrapping to 0.
// 0 for a map of size 1 or less (nothing is divided), for values at or before
// the left or top edge and for values that are not numbers.
std::uint8_t PackMinimapCoordinate(float value, std::uint32_t size);

// The markers' bytes, x then y of each, replacing what the buffer held.
void PackMinimapMarkers(const std::vector<SFloatPair>& points, std::uint32_t width, std::uint32_t height,
                        std::vector<std::uint8_t>& bytes);
