#pragma once
// The category bit that marks the parts a player may select on the project's
// maps: the game's selectable mask, and what makes footsteps noisy.

#include <cstdint>

constexpr std::uint32_t kSelectableBit = 0x4000;
