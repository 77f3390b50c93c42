#pragma once
// Where things are on the project's map "Doorway": a wall across the map
// with a doorway's gap in it, and a trooper west of the wall.

#include "core/ScalarProperties.h"

// The wall runs from x 400 to 432; the doorway's gap from y 208 to 272.
constexpr float kDoorwayWallWest = 400.0f;
constexpr float kDoorwayWallEast = 432.0f;
constexpr float kDoorwayGapTop = 208.0f;
constexpr float kDoorwayGapBottom = 272.0f;

// East of the wall, level with the doorway and the trooper.
constexpr SFloatPair kBeyondTheDoorway{560.0f, 240.0f};
