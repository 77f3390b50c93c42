#pragma once
// The categories of the two sides that the tests of actions and AIs set
// against each other: the player's and the enemy's.

#include <cstdint>

constexpr std::uint32_t kPlayerSide = 0x1;
constexpr std::uint32_t kEnemySide = 0x2;
