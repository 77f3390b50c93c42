// The screen's brightness blitters and the choice among them.

#include "graphics/BrightnessBlitters.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/RunLengthEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Pixels are copied as bytes, so the frame's byte address need not be aligned for 16-bit access.
// The value comes back in the machine's own byte order, the same one Put16 writes.
std::uint16_t Pixel16(const CFrame& frame, int x, int y)
{
  std::uint16_t value;
  std::memcpy(&value, frame.GetPixelAddress(x, y), 2);
  return value;
}

void Put16(CFrame& frame, int x, int y, std::uint16_t value)
{
  std::memcpy(frame.GetPixelAddress(x, y), &value, 2);
}

// Both forms of one blitter over every 16-bit pixel.
template <class Check> void ForEveryPixel(const CBrightnessBlitter& blitter, Check check)
{
  // The counter is wider than a pixel on purpose: a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (std::uint32_t p = 0; p < 0x10000; ++p) {
    check(static_cast<std::uint16_t>(p), blitter.ApplyPlain(static_cast<std::uint16_t>(p)),
          blitter.ApplyMmx(static_cast<std::uint16_t>(p)));
  }
}

} // namespace

TEST(BrightnessBlitters, LevelIsClampedAndGivesItsShares)
{
  CBrightnessBlitter& blitter = BrightenBlitter565();
  // Levels are held to 0..255: 300 becomes 255 and -5 becomes 0, while 254, just inside the range,
  // is kept. At 255 the shares are the largest values of a 5-bit and a 6-bit channel, 31 and 63.
  blitter.SetBrightnessLevel(300);
  EXPECT_EQ(blitter.GetBrightnessLevel(), 255);
  EXPECT_EQ(blitter.GetShare5(), 31);
  EXPECT_EQ(blitter.GetShare6(), 63);
  blitter.SetBrightnessLevel(-5);
  EXPECT_EQ(blitter.GetBrightnessLevel(), 0);
  blitter.SetBrightnessLevel(254);
  EXPECT_EQ(blitter.GetBrightnessLevel(), 254);
}

TEST(BrightnessBlitters, Rgb565KnownAnswersInBothForms)
{
  CBrightnessBlitter& brighten = BrightenBlitter565();
  CBrightnessBlitter& darken = DarkenBlitter565();
  // On black the result is the added amount itself. Level 64 gives red 8, green 16 and blue 8, a
  // quarter of the 32 and 64 steps: 8 << 11 | 16 << 5 | 8 = 0x4208.
  brighten.SetBrightnessLevel(64);
  EXPECT_EQ(brighten.ApplyPlain(0x0000), 0x4208);
  EXPECT_EQ(brighten.ApplyMmx(0x0000), 0x4208);
  // White can't get brighter nor black darker, so at each level the channels must stop at their
  // ends and not wrap or carry into the neighbouring channel.
  for (const int level : {1, 64, 200, 255}) {
    brighten.SetBrightnessLevel(level);
    darken.SetBrightnessLevel(level);
    EXPECT_EQ(brighten.ApplyPlain(0xFFFF), 0xFFFF);
    EXPECT_EQ(darken.ApplyPlain(0x0000), 0x0000);
    // The two forms agree on RGB565 displays.
    ForEveryPixel(brighten,
                  [](std::uint16_t p, std::uint16_t plain, std::uint16_t mmx) { ASSERT_EQ(plain, mmx) << p; });
    ForEveryPixel(darken, [](std::uint16_t p, std::uint16_t plain, std::uint16_t mmx) { ASSERT_EQ(plain, mmx) << p; });
  }
  darken.SetBrightnessLevel(255);
  ForEveryPixel(darken, [](std::uint16_t p, std::uint16_t plain, std::uint16_t) { ASSERT_EQ(plain, 0) << p; });
}

TEST(BrightnessBlitters, Rgb555ConvertsAndDiffersOnlyInGreenBetweenForms)
{
  // The source pixel is 565 and the result 555: full green is 63 in bits 5-10 going in and 31 in
  // bits 5-9 coming out.
  EXPECT_EQ(NeutralScreenBlitter().ApplyPlain(0x07E0), 0x03E0);
  EXPECT_EQ(NeutralScreenBlitter().ApplyMmx(0x07E0), 0x03E0);
  for (CBrightnessBlitter* blitter : {&BrightenBlitter(), &DarkenBlitter()}) {
    blitter->SetBrightnessLevel(100);
    ForEveryPixel(*blitter, [](std::uint16_t p, std::uint16_t plain, std::uint16_t mmx) {
      // The mask 0x7C1F keeps red (bits 10-14) and blue (bits 0-4) of a 555 pixel; these must
      // match exactly. Green loses a bit on the way from 565, and there the two forms may end one
      // step apart.
      ASSERT_EQ(plain & 0x7C1F, mmx & 0x7C1F) << p;
      const int difference = ((plain >> 5) & 31) - ((mmx >> 5) & 31);
      ASSERT_LE(std::abs(difference), 1) << p;
    });
  }
  // Level 8 is one 5-bit step: black becomes 1 in each channel, 1 << 10 | 1 << 5 | 1 = 0x0421.
  BrightenBlitter().SetBrightnessLevel(8);
  EXPECT_EQ(BrightenBlitter().ApplyPlain(0x0000), 0x0421);
}

TEST(BrightnessBlitters, TwentyFourBitSourcesRoundToTheNearest555Level)
{
  // Every channel value in every channel: each lands on the nearest of the 31
  // steps, not the one below it.
  CFrame source;
  source.Create(256, 1, 24);
  for (int v = 0; v < 256; ++v) {
    std::uint8_t* p = source.GetPixelAddress(v, 0);
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(255 - v);
    // The cast wraps v * 7 at 256 (v = 37 gives 259, stored as 3). As 7 is odd, the 256 products
    // are all different, so red too takes every value, out of step with blue and green.
    p[2] = static_cast<std::uint8_t>(v * 7);
  }
  // For v = 5, 5 * 31 / 255 is about 0.61 and rounds to 1, where cutting the fraction off would
  // give 0.
  auto nearest = [](int v) { return static_cast<int>(std::lround(v * 31.0 / 255.0)); };
  for (CBrightnessBlitter* blitter : {&NeutralScreenBlitter(), &BrightenBlitter(), &DarkenBlitter()}) {
    CFrame dest;
    dest.Create(256, 1, 16);
    ASSERT_TRUE(dest.DrawFrame(&source, 0, 0, blitter));
    for (int v = 0; v < 256; ++v) {
      const std::uint8_t* p = source.GetPixelAddress(v, 0);
      // Bytes are stored blue, green, red, and red goes to the top of the pixel. No level enters
      // the expected value, so all three blitters must give the same result for 24-bit sources.
      const int expected = nearest(p[2]) << 10 | nearest(p[1]) << 5 | nearest(p[0]);
      ASSERT_EQ(Pixel16(dest, v, 0), expected) << v;
    }
  }
}

TEST(BrightnessBlitters, RowsUseTheMmxFormFromTheEightByteBoundary)
{
  CBrightnessBlitter& blitter = BrightenBlitter();
  blitter.SetBrightnessLevel(100);
  std::vector<std::uint8_t> source(2 * 20);
  for (std::size_t i = 0; i < source.size(); i += 2) {
    source[i] = 0x20; // green low bit set: the forms differ here
    source[i + 1] = static_cast<std::uint8_t>(i);
  }
  alignas(16) std::uint16_t dest[24] = {};
  // From here 6 bytes, or 3 pixels, remain to the boundary. Of the other 14, 12 go through the MMX
  // form (pixels 3 to 14) and the last 2 are plain again.
  std::uint16_t* start = dest + 1; // 2 bytes past an 8-byte boundary: 3 plain pixels first
  blitter.ApplyRow(start, source.data(), 17);
  int differing = 0;
  for (int i = 0; i < 17; ++i) {
    std::uint16_t p;
    std::memcpy(&p, source.data() + 2 * i, 2);
    const bool mmxPart = i >= 3 && i < 15; // one group of eight, one of four
    EXPECT_EQ(start[i], mmxPart ? blitter.ApplyMmx(p) : blitter.ApplyPlain(p)) << i;
    // If both forms gave equal results for all these pixels, the checks above would pass wherever
    // the row was split; this count rules that out.
    differing += blitter.ApplyMmx(p) != blitter.ApplyPlain(p);
  }
  EXPECT_GT(differing, 0) << "the row must tell the two forms apart";
}

TEST(BrightnessBlitters, ScreenChoosesByBrightnessTimesFade)
{
  // The expected levels fit (product - 1) * 128 above 1 and (1 - product) * 256 below it, cut to
  // whole numbers and held to 255: 1.5 gives 64, 1.07 gives 8, 0.96 gives 10. Products close to 1,
  // such as 1.05 or 0.99, count as no effect; RGB565 then uses the default blitter, while RGB555
  // still needs the neutral one to convert the pixels.
  struct {
    float brightness, fade;
    bool rgb565;
    CBlitter* expected;
    int level;
  } cases[] = {
      {1.0f, 1.0f, true, &DefaultBlitter(), 0},         {1.02f, 1.0f, true, &DefaultBlitter(), 0},
      {1.5f, 1.0f, true, &BrightenBlitter565(), 64},    {1.0f, 0.5f, true, &DarkenBlitter565(), 128},
      {1.0f, 0.0f, true, &DarkenBlitter565(), 255},     {1.0f, 1.0f, false, &NeutralScreenBlitter(), 0},
      {1.05f, 1.0f, false, &NeutralScreenBlitter(), 0}, {1.07f, 1.0f, false, &BrightenBlitter(), 8},
      {1.0f, 0.96f, false, &DarkenBlitter(), 10},       {1.0f, 0.99f, true, &DefaultBlitter(), 0},
  };
  for (const auto& c : cases) {
    CBlitter& chosen = ChooseScreenBlitter(c.brightness, c.fade, c.rgb565);
    EXPECT_EQ(&chosen, c.expected) << c.brightness << " x " << c.fade;
    // A row with level 0 expects a blitter without an effect, so the cast is made only where a
    // brightness blitter with a level is expected.
    if (c.level != 0) {
      EXPECT_EQ(static_cast<CBrightnessBlitter&>(chosen).GetBrightnessLevel(), c.level);
    }
  }
}

TEST(BrightnessBlitters, FramesDrawnThroughThemGetTheEffect)
{
  CFrame source;
  source.Create(3, 1, 16);
  Put16(source, 0, 0, 0x0000);
  Put16(source, 1, 0, 0x8410);
  Put16(source, 2, 0, 0xFFFF);
  CFrame dest;
  dest.Create(3, 1, 16);
  BrightenBlitter565().SetBrightnessLevel(64);
  ASSERT_TRUE(dest.DrawFrame(&source, 0, 0, &BrightenBlitter565()));
  EXPECT_EQ(Pixel16(dest, 0, 0), 0x4208);
  // Which form draws this pixel may depend on its address, but on RGB565 both give the same value,
  // so comparing with the plain one is enough.
  EXPECT_EQ(Pixel16(dest, 1, 0), BrightenBlitter565().ApplyPlain(0x8410));
  EXPECT_EQ(Pixel16(dest, 2, 0), 0xFFFF);

  // Byte runs: opaque pixels darkened, the transparent one leaves the destination.
  CFrame sprite;
  sprite.Create(3, 1, 16);
  Put16(sprite, 0, 0, 0xFFFF);
  Put16(sprite, 1, 0, 0x0000);
  Put16(sprite, 2, 0, 0xF800);
  ASSERT_TRUE(EncodeFrameRunLength(sprite, SRunLengthOptions{}));
  ASSERT_EQ(sprite.GetFormat() & FrameEncodingMask, FrameEncodingByteRuns);
  // Full darkening turns opaque pixels into 0x0000, so a nonzero value is put here to show that
  // the transparent pixel was skipped and not drawn black.
  Put16(dest, 1, 0, 0x1234);
  DarkenBlitter565().SetBrightnessLevel(255);
  ASSERT_TRUE(dest.DrawFrame(&sprite, 0, 0, &DarkenBlitter565()));
  EXPECT_EQ(Pixel16(dest, 0, 0), 0x0000);
  EXPECT_EQ(Pixel16(dest, 1, 0), 0x1234);
  EXPECT_EQ(Pixel16(dest, 2, 0), 0x0000);

  // 24-bit sources on an RGB555 display are packed to 555 without an effect.
  CFrame colours;
  colours.Create(1, 1, 24);
  // Full blue and red without green pack to 31 << 10 | 31 = 0x7C1F; brightening would show as a
  // green above 0.
  const std::uint8_t bgr[] = {255, 0, 255};
  std::memcpy(colours.GetPixelAddress(0, 0), bgr, 3);
  ASSERT_TRUE(dest.DrawFrame(&colours, 0, 0, &BrightenBlitter()));
  EXPECT_EQ(Pixel16(dest, 0, 0), 0x7C1F);
}
