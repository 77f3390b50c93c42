// The learnt replay of a drawing over a 16-bit frame: what it brings back
// equals replaying the drawing over any pixels, drawn-over pixels keep their
// colour, untouched ones stay as they are, and a drawing whose channels mix
// is refused.

#include "ui/ReplayPixelCache.h"

#include "graphics/Blend16.h"
#include "graphics/Frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace
{
// The frame is larger than the learnt area on all four sides, so writes that spill past that area
// land on pixels the tests compare.
constexpr int kCacheFrameWidth = 40;
constexpr int kCacheFrameHeight = 30;
const CRect kLearnt(5, 4, 35, 26);

std::uint16_t& PixelOf(CFrame& frame, int x, int y)
{
  return reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(x, y))[0];
}

// The generator's sequence is fixed by its seed, so scrambling twice with one seed gives the same
// picture. The tests use this to put a frame back to its start after drawing on it.
void Scramble(CFrame& frame, std::uint32_t seed)
{
  std::mt19937 random(seed);
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      PixelOf(frame, x, y) = static_cast<std::uint16_t>(random());
    }
  }
}

std::vector<std::uint16_t> PixelsOf(CFrame& frame)
{
  std::vector<std::uint16_t> pixels;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      pixels.push_back(PixelOf(frame, x, y));
    }
  }
  return pixels;
}

// A drawing of three parts inside the learnt area: an opaque block, two
// translucent layers over the block's right edge and beyond, and columns
// left untouched.
void DrawLayers(CFrame& frame)
{
  for (int y = kLearnt.top; y < kLearnt.bottom; ++y) {
    for (int x = kLearnt.left; x < kLearnt.right; ++x) {
      std::uint16_t& pixel = PixelOf(frame, x, y);
      // Columns 5 to 11 end up opaque only, 12 to 14 opaque under one layer, 15 to 19 one layer
      // over the old pixel, 20 to 29 two layers, and 30 to 34 untouched.
      if (x < 15) {
        pixel = static_cast<std::uint16_t>(0x1234 + x * 7 + y);
      }
      if (x >= 12 && x < 30) {
        pixel = BlendPlain16(pixel, 0xF81Fu, static_cast<std::uint32_t>(x * 9));
      }
      if (x >= 20 && x < 30) {
        // y stays below 32 here (4 to 25), so adding it changes only the low five bits of the
        // colour and never carries into green.
        pixel = BlendMmxScalar16(pixel, 0x07E0u + static_cast<std::uint32_t>(y), 100);
      }
    }
  }
}

class ReplayPixelCacheTest : public testing::Test
{
protected:
  ReplayPixelCacheTest()
  {
    m_scratch.Create(kCacheFrameWidth, kCacheFrameHeight, 16);
    m_screen.Create(kCacheFrameWidth, kCacheFrameHeight, 16);
  }

  bool Learn(const std::function<void(CFrame&)>& draw)
  {
    // The drawing must go into the same frame that Learn is given. It is captured by reference, so
    // it may be called only until Learn returns.
    return m_cache.Learn(m_scratch, kLearnt, [this, &draw] { draw(m_scratch); });
  }

  CReplayPixelCache m_cache;
  CFrame m_scratch;
  CFrame m_screen;
};

TEST_F(ReplayPixelCacheTest, WhatItBringsBackIsTheDrawingOverAnyPixels)
{
  ASSERT_TRUE(Learn(DrawLayers));
  EXPECT_TRUE(m_cache.IsReady());
  EXPECT_EQ(m_cache.GetArea(), kLearnt);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    Scramble(m_screen, seed);
    DrawLayers(m_screen);
    const std::vector<std::uint16_t> drawn = PixelsOf(m_screen);
    // Both ways must start from identical pixels, because the translucent columns depend on what
    // lies under them.
    Scramble(m_screen, seed);
    m_cache.Apply(m_screen, CRect(0, 0, kCacheFrameWidth, kCacheFrameHeight));
    EXPECT_EQ(PixelsOf(m_screen), drawn) << "seed " << seed;
  }
}

// Learns share their working memory: what one learnt must not show in the
// next, whether it was kept, refused half-way, or over a larger area.
TEST_F(ReplayPixelCacheTest, ALearnKeepsNothingOfTheLearnsBeforeIt)
{
  ASSERT_TRUE(Learn(DrawLayers));
  CReplayPixelCache refused;
  EXPECT_FALSE(refused.Learn(m_scratch, kLearnt, [this] {
    DrawLayers(m_scratch);
    std::uint16_t& pixel = PixelOf(m_scratch, 32, 8); // a column DrawLayers leaves
    // Bits 5 to 9, which belong to green, flip the blue bits: 0x0020 becomes 0x0021. Blue then
    // depends on green, and one such pixel is enough to refuse the whole drawing.
    pixel = static_cast<std::uint16_t>(pixel ^ ((pixel >> 5) & 31));
  }));
  // This is (7, 7, 31, 21), inside the area of the two learns before it. An empty drawing over it
  // would show anything they left behind.
  const CRect smaller(kLearnt.left + 2, kLearnt.top + 3, kLearnt.right - 4, kLearnt.bottom - 5);
  CReplayPixelCache untouched;
  ASSERT_TRUE(untouched.Learn(m_scratch, smaller, [] {}));
  Scramble(m_screen, 11);
  const std::vector<std::uint16_t> before = PixelsOf(m_screen);
  untouched.Apply(m_screen, smaller);
  EXPECT_EQ(PixelsOf(m_screen), before) << "nothing drawn leaves every pixel";

  DrawLayers(m_screen);
  const std::vector<std::uint16_t> drawn = PixelsOf(m_screen);
  Scramble(m_screen, 11);
  m_cache.Apply(m_screen, kLearnt);
  EXPECT_EQ(PixelsOf(m_screen), drawn) << "the first learn still holds";
}

TEST_F(ReplayPixelCacheTest, OnlyTheGivenRectangleInsideTheLearntAreaChanges)
{
  ASSERT_TRUE(Learn(DrawLayers));
  Scramble(m_screen, 7);
  const std::vector<std::uint16_t> before = PixelsOf(m_screen);
  const CRect part(0, 10, 25, 12);
  m_cache.Apply(m_screen, part);
  for (int y = 0; y < kCacheFrameHeight; ++y) {
    for (int x = 0; x < kCacheFrameWidth; ++x) {
      // The given rectangle starts at x 0 but the learnt area at x 5, so only their overlap may
      // change: x 5 to 24, y 10 and 11.
      const bool drawnOver = x >= kLearnt.left && x < 25 && y >= 10 && y < 12;
      const std::uint16_t old = before[static_cast<std::size_t>(y) * kCacheFrameWidth + x];
      if (!drawnOver) {
        EXPECT_EQ(PixelOf(m_screen, x, y), old) << x << ", " << y;
      } else if (x < 12) {
        EXPECT_EQ(PixelOf(m_screen, x, y), 0x1234 + x * 7 + y) << "opaque at " << x << ", " << y;
      }
    }
  }
}

TEST_F(ReplayPixelCacheTest, DrawingsItCannotKeepAreRefused)
{
  const struct {
    const char* name;
    // A std::function can hold state between calls. The last case needs that: its counter writes 1
    // on the first replay and 2 on the next.
    std::function<void(CFrame&)> draw;
  } cases[] = {
      {"red and blue swapped",
       [](CFrame& frame) {
         std::uint16_t& pixel = PixelOf(frame, 10, 10);
         pixel = static_cast<std::uint16_t>((pixel >> 11) | (pixel & 0x07E0) | ((pixel & 31) << 11));
       }},
      {"green darkened by red",
       [](CFrame& frame) {
         std::uint16_t& pixel = PixelOf(frame, 6, 5);
         // Red's five bits are moved onto bits 5 to 9 and cleared there, so a full red of 0xF800
         // wipes 0x03E0 out of green.
         pixel = static_cast<std::uint16_t>(pixel & ~((pixel >> 11) << 5));
       }},
      {"blue lightened by green",
       [](CFrame& frame) {
         std::uint16_t& pixel = PixelOf(frame, 30, 20);
         pixel = static_cast<std::uint16_t>(pixel | ((pixel >> 6) & 31));
       }},
      {"a different answer each replay",
       [count = 0](CFrame& frame) mutable { PixelOf(frame, 20, 20) = static_cast<std::uint16_t>(++count); }},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Learn(c.draw)) << c.name;
    // One cache serves the whole table, so a refusal must also leave it not ready.
    EXPECT_FALSE(m_cache.IsReady()) << c.name;
  }
  CFrame deep;
  deep.Create(kCacheFrameWidth, kCacheFrameHeight, 32);
  EXPECT_FALSE(m_cache.Learn(deep, kLearnt, [] {})) << "32 bits";
  EXPECT_FALSE(m_cache.Learn(m_scratch, CRect(30, 20, 50, 40), [] {})) << "an area past the frame";
}
} // namespace
