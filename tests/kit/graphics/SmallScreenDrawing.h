#pragma once
// A loaded frame drawn as the game draws it, so that a frame whose header and
// pixels disagree is found by the sanitizers.

#include "graphics/BlitterRegistry.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"

namespace GraphicsTest
{

// Draws the frame at the corners and middle of a small 16-bit screen (and
// beyond its left edge) with the blitters a loaded frame is drawn with.
inline void DrawOnSmallScreen(CFrame& frame)
{
  CFrame screen;
  screen.Create(40, 30, 16);
  CBlitter* blitters[] = {&DefaultBlitter(), &TransparentMaskBlitter(), &BlendBlackBiasBlitter()};
  const int places[][2] = {{0, 0}, {-5, -3}, {35, 25}, {20, 12}, {-100, 5}};
  for (CBlitter* blitter : blitters) {
    for (const auto& place : places) {
      screen.DrawFrame(&frame, place[0], place[1], blitter);
    }
  }
}

} // namespace GraphicsTest
