#pragma once
// Golden pictures of the toolkit's frames, kept as TGAs in tests/fixtures/ui/.

#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"
#include "ui/WindowResources.h"

#include "kit/TestPaths.h"
#include "kit/graphics/GoldenImage.h"

#include <cstdint>

#include <string>

// Compares a frame of any depth, as 24-bit pixels, with tests/fixtures/ui/<name>.tga.
inline void CompareWithUiGolden(CFrame& frame, const std::string& name)
{
  CFrame rgb;
  GoldenImage::ToRgb24(frame, rgb);
  GoldenImage::CompareWithGolden(rgb, std::string(TAVREL_FIXTURES_DIR) + "/ui/" + name + ".tga");
}

// A grey ramp as the game palette, so that the shading tables scale the grey.
inline void UseGreyRampPalette()
{
  CPaletteValue& palette = GetGamePalette();
  palette.SetKind(PaletteKindPalette);
  for (int i = 0; i < 256; ++i) {
    palette.SetEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i));
  }
  GetWindowResources().BuildShadingTables();
}

// A 4 x 4 checker of two blues as the shared window texture.
inline void UseCheckerWindowTexture()
{
  CFrame& texture = GetWindowResources().GetFrame(CWindowResources::WindowTexture);
  texture.Create(4, 4, 16);
  const CColor light(80, 120, 220, 255);
  const CColor dark(30, 50, 120, 255);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      texture.PutPixel(x, y, (x + y) % 2 == 0 ? &light : &dark);
    }
  }
}
