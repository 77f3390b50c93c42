// Every sprite routine against a straightforward per-pixel reference on
// random sprites: plain and "MMX" forms, full alpha and a level, clipped and
// unclipped.

#include "kit/graphics/BlendReference.h"
#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/BlendBlackBiasBlitter.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/TransparentMaskBlitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{

using BlendReference::Mmx;
using BlendReference::Plain;

// Pixels in the run streams follow single control bytes, so they can start at an odd address.
// Copying the two bytes avoids an unaligned 16-bit read.
std::uint16_t Read16(const std::uint8_t* p)
{
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The reference points into the frame's own memory, so assigning to it paints the pixel. It fits
// 16-bit frames only, and x and y must lie inside the frame.
std::uint16_t& DestPixel(CFrame& frame, int x, int y)
{
  return *reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(x, y));
}

// One decoded run of a source row: destination columns [start, start + count).
struct SRun {
  // Counted from the sprite's column 0; PaintReference adds x0 to get the column in the frame.
  int start;
  int count;
  std::vector<std::uint16_t> pixels; // one per pixel
  // Opaque runs fill this with zeros, so it has as many entries as pixels. PaintReference reads it
  // only when told the runs are translucent.
  std::vector<std::uint8_t> alpha;   // one per pixel (translucent runs)
  // True when the stream stored one pixel for the whole run. The decoder has already expanded it,
  // but PaintReference still needs to know, because the form decides how alpha and level are
  // combined.
  bool repeat;
};

// Each control byte is either a skip or a run. With the top bit set, the low seven bits are
// transparent columns; otherwise the low six bits are the count, and bit 0x40 marks a literal run.
// So 0x83 skips 3 columns, 0x45 is followed by five pixels (10 bytes), and 0x05 by one pixel (2
// bytes) painted five times. Only the width ends the loop, so the stream must describe the whole
// row; callers assert ValidateRunLengthStreams first.
std::vector<SRun> DecodePackedRow(const CFrame& frame, bool translucent, int y)
{
  const std::uint8_t* block = translucent ? frame.GetTranslucentData() : frame.GetPixelData();
  const std::uint32_t* rows = translucent ? frame.GetTranslucentRowOffsets() : frame.GetRowOffsets();
  const std::uint8_t* p = block + rows[y];
  // Alpha values lie in a separate block with its own row offsets, so this pointer advances
  // independently of p.
  const std::uint8_t* a = translucent ? frame.GetAlphaData() + frame.GetAlphaRowOffsets()[y] : nullptr;
  std::vector<SRun> runs;
  int x = 0;
  while (x < frame.GetWidth()) {
    const std::uint8_t c = *p++;
    if (c & 0x80) {
      x += c & 0x7F;
      continue;
    }
    SRun run{x, c & 0x3F, {}, {}, (c & 0x40) == 0};
    // A repeat run has one alpha byte for all its pixels, taken here once; a literal run takes one
    // per pixel in the loop below. Mixing these up would shift the alpha of every later run in the
    // row.
    const std::uint8_t alpha = a != nullptr && run.repeat ? *a++ : 0;
    for (int i = 0; i < run.count; ++i) {
      run.pixels.push_back(Read16(p + (run.repeat ? 0 : 2 * i)));
      run.alpha.push_back(a == nullptr ? 0 : run.repeat ? alpha : *a++);
    }
    p += run.repeat ? 2 : 2 * run.count;
    x += run.count;
    runs.push_back(run);
  }
  return runs;
}

// Here a row is a leading skip byte, then groups of a count byte, that many pixels and another
// skip byte. In a row 10 wide, the bytes 2, 3, six pixel bytes and 5 give one run at column 2; x
// then becomes 2 + 3 + 5 = 10 and the loop ends. The skip after the last run must therefore bring
// x up to the width.
std::vector<SRun> DecodeByteRunRow(const CFrame& frame, bool translucent, int y)
{
  const std::uint8_t* block = translucent ? frame.GetTranslucentData() : frame.GetPixelData();
  const std::uint32_t* rows = translucent ? frame.GetTranslucentRowOffsets() : frame.GetRowOffsets();
  const std::uint8_t* p = block + rows[y];
  const std::uint8_t* a = translucent ? frame.GetAlphaData() + frame.GetAlphaRowOffsets()[y] : nullptr;
  std::vector<SRun> runs;
  int x = *p++;
  while (x < frame.GetWidth()) {
    SRun run{x, *p++, {}, {}, false};
    for (int i = 0; i < run.count; ++i) {
      run.pixels.push_back(Read16(p + 2 * i));
      run.alpha.push_back(a == nullptr ? 0 : *a++);
    }
    // p has to pass the pixels before the next line reads the skip byte behind them.
    p += 2 * run.count;
    x += run.count + *p++;
    runs.push_back(run);
  }
  return runs;
}

// Paints the runs of one row as the routine must: each visible part of a run
// is one span, whose first 4 * floor(n / 4) pixels take the MMX form.
void PaintReference(CFrame& dest, const std::vector<SRun>& runs, int destY, int x0, int left, int right,
                    bool translucent, int level, bool full, bool mmx, bool groupsUseProduct)
{
  for (const SRun& run : runs) {
    // Clips the run to [left, right). A run wholly outside gives to <= from and paints nothing.
    // For a run of 20 at x0 = -10 and left = 0, from is 0 and to is 10, and k below starts at 10,
    // the first visible source pixel.
    const int from = std::max(run.start + x0, left);
    const int to = std::min(run.start + x0 + run.count, right);
    for (int x = from; x < to; ++x) {
      const int k = x - (run.start + x0);
      // Counted from the clipped start, not the run's start, so clipping on the left moves the
      // groups of four. With 11 visible pixels, 11 & ~3 is 8: the first 8 take the MMX form and
      // the last 3 the plain one.
      const int j = x - from;
      const bool group = mmx && j < ((to - from) & ~3);
      std::uint16_t& d = DestPixel(dest, x, destY);
      const std::uint16_t s = run.pixels[k];
      int weight;
      if (!translucent) {
        if (full) {
          d = s;
          continue;
        }
        weight = level;
      } else if (full) {
        weight = run.alpha[k];
      } else {
        // The two roundings differ: alpha 255 at level 128 gives 32640 >> 8 = 127 in a group of a
        // literal run, but 32640 / 255 = 128 elsewhere. Repeat runs use the division even inside
        // groups.
        weight = group && groupsUseProduct && !run.repeat ? (run.alpha[k] * level) >> 8 : run.alpha[k] * level / 255;
      }
      d = group ? Mmx(d, s, weight) : Plain(d, s, weight);
    }
  }
}

// alpha is compared with 1.0f exactly to choose between copying and blending, which holds because
// the cases are given as literals.
struct SBlitCase {
  bool mmx;
  float alpha;
};

// Holds no state: each test reads its case and calls OverrideHasMmx itself before drawing, then
// hands the same flag to the reference.
class SpriteRoutineTest : public testing::TestWithParam<SBlitCase>
{
};

// Rectangles: whole sprite inside, clipped on every side, partly outside.
const int kPositions[][2] = {{10, 10}, {-7, 5}, {50, -9}, {60, 40}, {-3, -3}, {0, 0}};

// Twelve sprites, from 14 x 10 up to 69 x 43 pixels, are drawn by both blitters at each position.
// The expected frame starts as a copy of the random background, so pixels that should stay
// untouched are compared too.
TEST_P(SpriteRoutineTest, PackedRunsMatchTheReference)
{
  const SBlitCase c = GetParam();
  OverrideHasMmx(c.mmx);
  auto blitter = std::make_unique<CTransparentMaskBlitter>();
  auto blackBias = std::make_unique<CBlendBlackBiasBlitter>();
  blitter->SetAlpha(c.alpha);
  blackBias->SetAlpha(c.alpha);
  // This one level serves the reference for both blitters, so they must derive the same level from
  // the same alpha.
  const int level = blitter->GetLevel();
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    CFrame sprite;
    GraphicsTest::MakePackedSprite16(sprite, 9 + static_cast<int>(seed) * 5, 7 + static_cast<int>(seed) * 3, seed);
    ASSERT_TRUE(sprite.ValidateRunLengthStreams());
    // DecodePackedRow reads the translucent stream without a null check, so the sprite must have
    // one.
    ASSERT_NE(sprite.GetTranslucentData(), nullptr) << seed;
    for (const auto& position : kPositions) {
      for (CBlitter* which : {static_cast<CBlitter*>(blitter.get()), static_cast<CBlitter*>(blackBias.get())}) {
        CFrame dest, expected;
        dest.Create(72, 48, 16);
        GraphicsTest::FillRandom(dest, seed * 31);
        expected.Create(72, 48, 16);
        std::memcpy(expected.GetPixelData(), dest.GetPixelData(), 72 * 48 * 2);
        // Also a source rectangle narrower than the sprite.
        for (int narrow = 0; narrow < 2; ++narrow) {
          // The second round takes columns 1 to width - 4 and leaves out the last row. The frames
          // are not reset between the rounds, so it blends over the first round's result in both
          // of them.
          CRect source(0, 0, sprite.GetWidth() - narrow * 3, sprite.GetHeight() - narrow);
          source.left = narrow;
          CRect target(position[0], position[1], position[0] + static_cast<int>(source.Width()),
                       position[1] + static_cast<int>(source.Height()));
          dest.Blit(&sprite, source, target, which);
          // The reference clips as the frame does.
          CRect s = source, d = target;
          // Trims both rectangles together. The 10-row sprite of seed 1 at y = -9 shows one row;
          // its narrow form has only 9 rows, so nothing is left and the comparison is skipped.
          if (!CFrameInterface::ClipBlitRects(CRect(0, 0, 72, 48), s, d)) {
            continue;
          }
          for (int y = s.top; y < s.bottom; ++y) {
            const int destY = d.top + (y - s.top);
            // The frame column of the sprite's column 0, which may be negative: at position -7
            // clipping gives d.left = 0 and s.left = 7, so x0 is -7.
            const int x0 = d.left - s.left;
            PaintReference(expected, DecodePackedRow(sprite, false, y), destY, x0, d.left, d.right, false, level,
                           c.alpha == 1.0f, c.mmx, true);
          }
          for (int y = s.top; y < s.bottom; ++y) {
            const int destY = d.top + (y - s.top);
            const int x0 = d.left - s.left;
            PaintReference(expected, DecodePackedRow(sprite, true, y), destY, x0, d.left, d.right, true, level,
                           c.alpha == 1.0f, c.mmx, true);
          }
          ASSERT_EQ(std::memcmp(dest.GetPixelData(), expected.GetPixelData(), 72 * 48 * 2), 0)
              << "seed " << seed << " at " << position[0] << "," << position[1] << " narrow " << narrow;
        }
      }
    }
  }
}

// Widths run from 57 to 316, so the largest sprites are wider than a count byte can express and
// the last is wider than the frame. Only the opaque stream is checked.
TEST_P(SpriteRoutineTest, ByteRunsMatchTheReference)
{
  const SBlitCase c = GetParam();
  OverrideHasMmx(c.mmx);
  CDefaultBlitter blitter;
  blitter.SetAlpha(c.alpha);
  const int level = blitter.GetLevel();
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    CFrame sprite;
    GraphicsTest::MakeByteRunSprite16(sprite, 20 + static_cast<int>(seed) * 37, 6, seed);
    ASSERT_TRUE(sprite.ValidateRunLengthStreams());
    for (const auto& position : kPositions) {
      CFrame dest, expected;
      dest.Create(300, 20, 16);
      GraphicsTest::FillRandom(dest, seed);
      expected.Create(300, 20, 16);
      std::memcpy(expected.GetPixelData(), dest.GetPixelData(), 300 * 20 * 2);
      dest.DrawFrame(&sprite, position[0], position[1], &blitter);
      CRect s(0, 0, sprite.GetWidth(), sprite.GetHeight());
      CRect d(position[0], position[1], position[0] + sprite.GetWidth(), position[1] + sprite.GetHeight());
      // The sprites have 6 rows and the frame 20, so the positions with y = -9 and y = 40 miss it
      // entirely and end here.
      if (!CFrameInterface::ClipBlitRects(CRect(0, 0, 300, 20), s, d)) {
        continue;
      }
      for (int y = s.top; y < s.bottom; ++y) {
        PaintReference(expected, DecodeByteRunRow(sprite, false, y), d.top + (y - s.top), d.left - s.left, d.left,
                       d.right, false, level, c.alpha == 1.0f, c.mmx, true);
      }
      ASSERT_EQ(std::memcmp(dest.GetPixelData(), expected.GetPixelData(), 300 * 20 * 2), 0) << seed;
    }
  }
}

// The source has no runs, so every pixel is painted, zeros included. Placed at x = 9 in a frame 20
// wide, 11 of its 13 columns show: columns 9 to 16 form the MMX groups and 17 to 19 are the plain
// remainder.
TEST_P(SpriteRoutineTest, PlainSixteenBitBlendOfTheBlackBiasBlitter)
{
  const SBlitCase c = GetParam();
  OverrideHasMmx(c.mmx);
  CBlendBlackBiasBlitter blitter;
  blitter.SetAlpha(c.alpha);
  CFrame sprite, dest, expected;
  sprite.Create(13, 5, 16);
  GraphicsTest::FillRandom(sprite, 5);
  dest.Create(20, 8, 16);
  GraphicsTest::FillRandom(dest, 6);
  expected.Create(20, 8, 16);
  std::memcpy(expected.GetPixelData(), dest.GetPixelData(), 20 * 8 * 2);
  dest.DrawFrame(&sprite, 9, 2, &blitter);
  for (int y = 2; y < 7; ++y) {
    for (int x = 9; x < 20; ++x) {
      const std::uint16_t s = Read16(sprite.GetPixelAddress(x - 9, y - 2));
      std::uint16_t& d = DestPixel(expected, x, y);
      const bool group = c.mmx && (x - 9) < (11 & ~3);
      d = c.alpha == 1.0f ? s : group ? Mmx(d, s, blitter.GetLevel()) : Plain(d, s, blitter.GetLevel());
    }
  }
  EXPECT_EQ(std::memcmp(dest.GetPixelData(), expected.GetPixelData(), 20 * 8 * 2), 0);
}

// A packed-run sprite 256 pixels wide whose row n (0..63) holds, each after
// one transparent pixel, an opaque repeat run of n pixels, an opaque literal
// run of n, a translucent repeat run of n and a translucent literal run of n:
// every run length the format has, in both streams.
void MakeEveryRunLengthSprite(CFrame& sprite)
{
  // Drawn at 32 bits because the encoder needs the alpha byte to tell opaque pixels from
  // translucent ones.
  sprite.Create(256, 64, 32);
  auto put = [&](int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    std::uint8_t* p = sprite.GetPixelAddress(x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
  };
  for (int n = 0; n < 64; ++n) {
    for (int i = 0; i < n; ++i) {
      // The four runs start at columns 1, 65, 129 and 193. Even the longest, 63 pixels, ends one
      // column before the next run's transparent pixel is passed, so runs never merge.
      put(1 + i, n, 40, 200, 10, 255);
      // Neighbours differ in their top five blue bits: no repeats form.
      put(65 + i, n, static_cast<std::uint8_t>(i * 8), static_cast<std::uint8_t>(100 + i * 2), 200, 255);
      put(129 + i, n, 90, 30, 160, 100);
      // The blue value wraps to 0 at i = 32, but neighbours still differ by 8, so the run stays
      // literal. Alpha is constant; the colours alone prevent a repeat.
      put(193 + i, n, static_cast<std::uint8_t>(i * 8), 60, static_cast<std::uint8_t>(250 - i), 120);
    }
  }
  SRunLengthOptions options;
  options.variant = ERunLengthVariant::Alpha;
  // Encoding comes before the conversion, since 16-bit pixels no longer carry the alpha that sorts
  // them into the two streams.
  ASSERT_TRUE(EncodeFrameRunLength(sprite, options));
  ASSERT_TRUE(ConvertFrameTo16(sprite, false));
}

TEST_P(SpriteRoutineTest, EveryRunLengthAtEveryClipMatchesTheReference)
{
  const SBlitCase c = GetParam();
  OverrideHasMmx(c.mmx);
  auto blitter = std::make_unique<CTransparentMaskBlitter>();
  blitter->SetAlpha(c.alpha);
  const int level = blitter->GetLevel();
  CFrame sprite;
  MakeEveryRunLengthSprite(sprite);
  ASSERT_TRUE(sprite.ValidateRunLengthStreams());
  for (const bool translucent : {false, true}) {
    // Row 0 is empty and a single pixel looks the same as a repeat or a literal, so the form is
    // checked from 2 up. The drawing below still covers rows 0 and 1.
    for (int n = 2; n < 64; ++n) {
      const std::vector<SRun> runs = DecodePackedRow(sprite, translucent, n);
      ASSERT_EQ(runs.size(), 2u) << n;
      EXPECT_TRUE(runs[0].repeat && runs[0].count == n && !runs[1].repeat && runs[1].count == n) << n;
    }
  }
  // Into a frame 300 wide: every run of the first 70 columns cut on the left,
  // the right edge cut by up to 6 columns, cuts through the later runs from
  // the right. Into a frame 100 wide: cuts on both sides.
  std::vector<std::pair<int, int>> places; // frame width, x
  for (int x = -70; x <= 50; ++x) {
    places.emplace_back(300, x);
  }
  // Negative places cut into the translucent runs from the left. The others move the right edge
  // back through the sprite: 75 shows columns 0 to 224, and 299 only the transparent column 0.
  for (int x : {-130, -190, -250, 75, 110, 139, 170, 203, 236, 270, 299}) {
    places.emplace_back(300, x);
  }
  // The last place is -154, where the sprite ends at 102, still past the right edge of 100.
  for (int x = -10; x > -160; x -= 9) {
    places.emplace_back(100, x);
  }
  CFrame backgrounds[2];
  backgrounds[0].Create(300, 70, 16);
  backgrounds[1].Create(100, 70, 16);
  GraphicsTest::FillRandom(backgrounds[0], 300);
  GraphicsTest::FillRandom(backgrounds[1], 100);
  for (const auto& [width, x] : places) {
    const CFrame& background = backgrounds[width == 300 ? 0 : 1];
    CFrame dest, expected;
    dest.Create(width, 70, 16);
    expected.Create(width, 70, 16);
    const std::size_t bytes = static_cast<std::size_t>(width) * 70 * 2;
    std::memcpy(dest.GetPixelData(), background.GetPixelData(), bytes);
    std::memcpy(expected.GetPixelData(), background.GetPixelData(), bytes);
    dest.DrawFrame(&sprite, x, 3, blitter.get());
    // All 64 rows fit between 3 and 67 in a frame 70 high, so only horizontal clipping is at work.
    CRect s(0, 0, 256, 64), d(x, 3, x + 256, 67);
    ASSERT_TRUE(CFrameInterface::ClipBlitRects(CRect(0, 0, width, 70), s, d));
    for (const bool translucent : {false, true}) {
      for (int y = s.top; y < s.bottom; ++y) {
        PaintReference(expected, DecodePackedRow(sprite, translucent, y), d.top + (y - s.top), d.left - s.left, d.left,
                       d.right, translucent, level, c.alpha == 1.0f, c.mmx, true);
      }
    }
    ASSERT_EQ(std::memcmp(dest.GetPixelData(), expected.GetPixelData(), bytes), 0) << "at " << x << " into " << width;
  }
}

INSTANTIATE_TEST_SUITE_P(FormsAndAlphas, SpriteRoutineTest,
                         testing::Values(SBlitCase{false, 1.0f}, SBlitCase{true, 1.0f}, SBlitCase{false, 0.5f},
                                         SBlitCase{true, 0.5f}, SBlitCase{false, 0.25f}, SBlitCase{true, 0.8f}),
                         [](const testing::TestParamInfo<SBlitCase>& info) {
                           // Test names allow no decimal point, so alpha appears as a percentage:
                           // 0.25 without MMX becomes "PlainAlpha25". Each pair of form and
                           // percentage must be unique.
                           return std::string(info.param.mmx ? "Mmx" : "Plain") + "Alpha" +
                                  std::to_string(static_cast<int>(info.param.alpha * 100));
                         });

TEST(SpriteRoutines, ClippedRepeatRunStartsAtTheLeftEdge)
{
  // A repeat run of 20 clipped by 10 on the left paints 10 pixels from x = 0.
  CFrame sprite;
  sprite.Create(20, 1, 32);
  for (int x = 0; x < 20; ++x) {
    std::uint8_t* p = sprite.GetPixelAddress(x, 0);
    p[0] = 0;
    p[1] = 0;
    p[2] = 255;
    p[3] = 255;
  }
  SRunLengthOptions options;
  ASSERT_TRUE(EncodeFrameRunLength(sprite, options));
  ASSERT_TRUE(ConvertFrameTo16(sprite, false));
  CFrame dest;
  dest.Create(30, 1, 16);
  dest.DrawFrame(&sprite, -10, 0, &TransparentMaskBlitter());
  for (int x = 0; x < 30; ++x) {
    // 0xF800 is full red in 5-6-5. Columns from 10 on are not painted, so they keep the 0 the new
    // frame holds.
    EXPECT_EQ(DestPixel(dest, x, 0), x < 10 ? 0xF800 : 0) << x;
  }
}

TEST(SpriteRoutines, TransparentPlainRoutines)
{
  CPaletteValue palette;
  palette.SetKind(PaletteKindPalette);
  palette.SetEntry(5, 255, 0, 0);
  BuildPalette16Table(palette);
  CFrame sprite, dest;
  sprite.Create(4, 4, 8);
  *sprite.GetPixelAddress(2, 1) = 5;
  dest.Create(8, 8, 16);
  dest.Fill(&kColorWhite);
  // The expected colour below is the unblended palette entry, so this level must have no effect on
  // an 8-bit source. The blitter is a shared object; its alpha goes back to 1 after the draw so
  // that later users get full alpha.
  TransparentMaskBlitter().SetAlpha(0.25f);
  dest.DrawFrame(&sprite, 3, 3, &TransparentMaskBlitter());
  TransparentMaskBlitter().SetAlpha(1.0f);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Source pixel (2, 1) drawn at (3, 3) lands on (5, 4). The other source pixels are index 0,
      // which is transparent.
      EXPECT_EQ(DestPixel(dest, x, y), (x == 5 && y == 4) ? GetPalette16Table()[5] : 0xFFFF) << x << "," << y;
    }
  }
  // The value 0 is transparent in a plain 16-bit source as well, so the white below stays.
  CFrame zeros;
  zeros.Create(3, 3, 16);
  dest.DrawFrame(&zeros, 0, 0, &TransparentMaskBlitter());
  EXPECT_EQ(DestPixel(dest, 0, 0), 0xFFFF);
}

TEST(SpriteRoutines, DefaultConversions)
{
  CFrame source, dest;
  source.Create(1, 1, 24);
  // Bytes are in the order blue, green, red. Blue 255 >> 3 is 0x1F, green 128 >> 2 is 32, which
  // shifted by 5 is 0x400, and red is 0: together 0x041F.
  source.GetPixelData()[0] = 255;
  source.GetPixelData()[1] = 128;
  source.GetPixelData()[2] = 0;
  dest.Create(1, 1, 16);
  dest.DrawFrame(&source, 0, 0, &DefaultBlitter());
  EXPECT_EQ(DestPixel(dest, 0, 0), 0x041F);
  CFrame white, wide;
  white.Create(1, 1, 16);
  DestPixel(white, 0, 0) = 0xFFFF;
  wide.Create(1, 1, 24);
  wide.DrawFrame(&white, 0, 0, &DefaultBlitter());
  // Widening shifts the 5- and 6-bit channels up and leaves the low bits zero, so white comes back
  // as 31 << 3 = 0xF8 and 63 << 2 = 0xFC, not 255.
  EXPECT_EQ(wide.GetPixelData()[0], 0xF8);
  EXPECT_EQ(wide.GetPixelData()[1], 0xFC);
  EXPECT_EQ(wide.GetPixelData()[2], 0xF8);
}

TEST(SpriteRoutines, ByteRunsIntoTwentyFourBitsOnlyAtFullAlpha)
{
  CFrame sprite;
  GraphicsTest::MakeByteRunSprite16(sprite, 10, 3, 4);
  CFrame dest;
  dest.Create(10, 3, 24);
  CDefaultBlitter blitter;
  blitter.SetAlpha(0.5f);
  dest.DrawFrame(&sprite, 0, 0, &blitter);
  // 10 x 3 pixels of 3 bytes make 90; at half alpha the draw must leave them all at 0.
  for (int i = 0; i < 90; ++i) {
    ASSERT_EQ(dest.GetPixelData()[i], 0);
  }
}

} // namespace

// Unlike the mask blitter, the default one copies every pixel, zeros included, so the reference is
// a bounds-checked copy pixel by pixel.
TEST(SpriteRoutines, PlainCopiesOfEveryDepthMatchTheReference)
{
  // Copies into another frame at clipped and unclipped places, and a frame
  // drawn onto itself one pixel to the right (each row overlaps itself).
  for (const int depth : {8, 16, 24, 32}) {
    CFrame source, dest, expected;
    source.Create(23, 17, depth);
    GraphicsTest::FillRandom(source, static_cast<std::uint32_t>(depth));
    const int bytes = source.GetBytesPerPixel();
    for (const auto& position : kPositions) {
      dest.Create(40, 30, depth);
      GraphicsTest::FillRandom(dest, static_cast<std::uint32_t>(depth + 7));
      expected.Create(40, 30, depth);
      std::memcpy(expected.GetPixelData(), dest.GetPixelData(), static_cast<std::size_t>(40) * 30 * bytes);
      dest.DrawFrame(&source, position[0], position[1], &DefaultBlitter());
      for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
          const int dx = position[0] + x, dy = position[1] + y;
          if (dx >= 0 && dx < 40 && dy >= 0 && dy < 30) {
            std::memcpy(expected.GetPixelAddress(dx, dy), source.GetPixelAddress(x, y), bytes);
          }
        }
      }
      ASSERT_EQ(std::memcmp(dest.GetPixelData(), expected.GetPixelData(), static_cast<std::size_t>(40) * 30 * bytes), 0)
          << depth << " at " << position[0] << "," << position[1];
    }
    // Keeps the original pixels, because the next draw overwrites its own source.
    expected.CopyFrom(&source);
    // Columns 0 to 21 move to 1 to 22. A simple copy from left to right would read pixels it had
    // just written and smear column 0 across the row.
    source.Blit(&source, CRect(0, 0, 22, 17), CRect(1, 0, 23, 17), &DefaultBlitter());
    for (int y = 0; y < 17; ++y) {
      for (int x = 1; x < 23; ++x) {
        ASSERT_EQ(std::memcmp(source.GetPixelAddress(x, y), expected.GetPixelAddress(x - 1, y), bytes), 0)
            << depth << " at " << x << "," << y;
      }
    }
  }
}
