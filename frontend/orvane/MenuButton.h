#pragma once
// SMenuButton: one data-laid-out button of a screen definition: "<X>Button
// Pos", "Text Pos", "Text", "Font", "Press Sound" and "Hover Sound" in the
// group "Buttons". The screens keep pointers to these fields and read them
// whenever they lay out, draw or sound, so they show the current values.

#include "core/RefString.h"
#include "core/ScalarProperties.h"

#include <cstdint>

struct SMenuButton {
  SIntPair pos{0, 0};
  SIntPair textPos{0, 0};
  CRefString text;
  // Index into the font table.
  std::int32_t font = 0;
  // Indices into the sound bank; 0 is no sound.
  std::int32_t pressSound = 0;
  std::int32_t hoverSound = 0;
};
