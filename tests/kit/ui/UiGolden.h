#pragma once
// Golden pictures of the toolkit's frames, kept as TGAs in tests/fixtures/ui/.

#include "kit/TestPaths.h"
#include "kit/graphics/GoldenImage.h"

#include <string>

// Compares a frame of any depth, as 24-bit pixels, with tests/fixtures/ui/<name>.tga.
inline void CompareWithUiGolden(CFrame& frame, const std::string& name)
{
  CFrame rgb;
  GoldenImage::ToRgb24(frame, rgb);
  GoldenImage::CompareWithGolden(rgb, std::string(TAVREL_FIXTURES_DIR) + "/ui/" + name + ".tga");
}
