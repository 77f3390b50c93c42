// Long stretches of one colour in packed-run frames (a gradient's rows, a
// panel's flat face): the encoder stores them as chains of repeat runs, and
// full-alpha drawing paints each chain as one fill. Every pixel must come out
// as the runs say, also where the stretch is cut by a column of another
// colour, a transparent gap, or the clip.

#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/Frame.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/TransparentMaskBlitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kStretchWidth = 300;
constexpr int kStretchHeight = 6;
constexpr int kStretchScreenWidth = 360;
constexpr int kStretchScreenHeight = 20;

// Row 0: one colour across; row 1: a column of another colour at 130;
// row 2: a transparent gap of 5 at 200; row 3: a colour change at 63 (one
// whole run) and at 64; row 4: black, a value that is also transparent in
// plain frames; row 5: one colour across again.
void FillStretches(CFrame& frame)
{
  frame.Create(kStretchWidth, kStretchHeight, 32);
  for (int y = 0; y < kStretchHeight; ++y) {
    for (int x = 0; x < kStretchWidth; ++x) {
      std::uint8_t* p = frame.GetPixelAddress(x, y);
      const bool black = y == 4;
      p[0] = black ? 0 : static_cast<std::uint8_t>(40 + 30 * y);
      p[1] = black ? 0 : static_cast<std::uint8_t>(200 - 20 * y);
      p[2] = black ? 0 : 96;
      p[3] = 255;
      if ((y == 1 && x == 130) || (y == 3 && x >= 63)) {
        p[1] = static_cast<std::uint8_t>(x == 63 ? 10 : 250);
      }
      if (y == 2 && x >= 200 && x < 205) {
        std::memset(p, 0, 4);
      }
    }
  }
}

// The frame's pixels at 16 bits, plain; transparent pixels are marked in
// the mask.
void ExpectedPixels(std::vector<std::uint16_t>& pixels, std::vector<bool>& opaque)
{
  CFrame plain;
  FillStretches(plain);
  opaque.assign(static_cast<std::size_t>(kStretchWidth) * kStretchHeight, false);
  for (int y = 0; y < kStretchHeight; ++y) {
    for (int x = 0; x < kStretchWidth; ++x) {
      opaque[static_cast<std::size_t>(y) * kStretchWidth + x] = plain.GetPixelAddress(x, y)[3] != 0;
    }
  }
  ConvertFrameTo16(plain, false);
  pixels.resize(opaque.size());
  for (int y = 0; y < kStretchHeight; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y) * kStretchWidth], plain.GetPixelAddress(0, y), 2 * kStretchWidth);
  }
}

struct SStretchDraw {
  const char* name;
  int x;
  int y;
};

TEST(FlatStretchDraw, EveryPixelIsDrawnAsTheRunsSay)
{
  CFrame sprite;
  FillStretches(sprite);
  SRunLengthOptions options;
  ASSERT_TRUE(EncodeFrameRunLength(sprite, options));
  ConvertFrameTo16(sprite, false);
  sprite.DeriveDrawingRuns();
  std::vector<std::uint16_t> expected;
  std::vector<bool> opaque;
  ExpectedPixels(expected, opaque);

  const SStretchDraw draws[] = {
      {"whole", 30, 7}, {"clippedLeft", -70, 3}, {"clippedRight", 150, 10}, {"clippedBothSides", -20, 0}};
  CTransparentMaskBlitter blitter;
  for (const SStretchDraw& draw : draws) {
    CFrame screen;
    screen.Create(kStretchScreenWidth, kStretchScreenHeight, 16);
    GraphicsTest::FillRandom(screen, 9);
    CFrame before;
    before.Create(kStretchScreenWidth, kStretchScreenHeight, 16);
    std::memcpy(before.GetPixelData(), screen.GetPixelData(), 2u * kStretchScreenWidth * kStretchScreenHeight);
    screen.DrawFrame(&sprite, draw.x, draw.y, &blitter);
    for (int y = 0; y < kStretchScreenHeight; ++y) {
      for (int x = 0; x < kStretchScreenWidth; ++x) {
        const int sx = x - draw.x;
        const int sy = y - draw.y;
        std::uint16_t want;
        std::memcpy(&want, before.GetPixelAddress(x, y), 2);
        if (sx >= 0 && sx < kStretchWidth && sy >= 0 && sy < kStretchHeight &&
            opaque[static_cast<std::size_t>(sy) * kStretchWidth + sx]) {
          want = expected[static_cast<std::size_t>(sy) * kStretchWidth + sx];
        }
        std::uint16_t got;
        std::memcpy(&got, screen.GetPixelAddress(x, y), 2);
        ASSERT_EQ(got, want) << draw.name << " at " << x << ", " << y;
      }
    }
  }
}

} // namespace
