#pragma once
// Long fills of one 16-bit pixel with the widest stores the processor has. A
// full-screen picture with large flat areas (a gradient's rows) is drawn at
// the speed of its stores, and 32-byte stores paint it in about half the time
// of the 16-byte ones every processor here has.

#include <cstdint>

// Paints count pixels of the value from dest on; count is at least
// kWideFillMinimum.
void FillPixels16Wide(std::uint16_t* dest, std::uint16_t pixel, std::uint32_t count);

// Shorter fills gain nothing from the call.
constexpr std::uint32_t kWideFillMinimum = 64;
