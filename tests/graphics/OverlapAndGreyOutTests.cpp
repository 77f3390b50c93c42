/*
 * Checks two 16-bit drawing effects against known values and pixel-by-pixel references. The
 * overlap blitter replaces each covered pixel through a step table, so repeated draws walk a chain
 * of colours. The grey-out effect turns its level into a saturation and a brightness, which
 * FindRoutine or a blit leaves in shared state for the getters to read. Tests that compare with
 * GreyOutColor or GreyOutBlend must therefore read those values after the draw they belong to.
 */
#include "core/Stream.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/GreyOutEffect.h"
#include "graphics/OverlapBlitBlitter.h"
#include "graphics/RunLengthEncoder.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace RasterTest;

namespace
{

TEST(OverlapBlit, StepTableKnownAnswers)
{
  CFrame a, b;
  a.Create(1, 1, 16);
  b.Create(1, 1, 16);
  // Called for its side effect: the table is read only after a routine has been looked up.
  OverlapBlitBlitter().FindRoutine(a, b);
  const std::uint16_t* table = GetOverlapStepTable16();
  // The entries form a chain, as the low byte of each result is the next index: 0x00 gives 0x04A2,
  // 0xA2 gives 0x07C1, 0xC1 gives 0xC7C3, and so on to 0xFFFF, which maps to itself.
  EXPECT_EQ(table[0x00], 0x04A2);
  EXPECT_EQ(table[0xA2], 0x07C1);
  EXPECT_EQ(table[0xC1], 0xC7C3);
  EXPECT_EQ(table[0xC3], 0xF504);
  EXPECT_EQ(table[0x04], 0xF025);
  EXPECT_EQ(table[0x25], 0xFFFF);
  EXPECT_EQ(table[0xFF], 0xFFFF);
  EXPECT_EQ(table[0x18], 0x0018);
  EXPECT_EQ(table[0x55], 0x00C8);
}

TEST(OverlapBlit, RepeatedCoversWalkTheChainAtAnyAlpha)
{
  CFrame source, dest;
  source.Create(4, 4, 16);
  Fill16(source, 0); // transparent pixels still step
  dest.Create(4, 4, 16);
  Fill16(dest, 0);
  const std::uint16_t chain[] = {0x04A2, 0x07C1, 0xC7C3, 0xF504, 0xF025, 0xFFFF, 0xFFFF};
  CBlitter& overlap = OverlapBlitBlitter();
  for (int i = 0; i < 7; ++i) {
    // Alpha switches between 1 and 0.5 while the expected chain stays the same, so alpha must have
    // no influence on the step.
    overlap.SetAlpha(i % 2 == 0 ? 1.0f : 0.5f);
    dest.Blit(&source, CRect(0, 0, 4, 4), CRect(0, 0, 4, 4), &overlap);
    EXPECT_EQ(Get16(dest, 2, 3), chain[i]) << i;
  }
  overlap.SetAlpha(1.0f);
  // A start value off the chain: one step from 0x1234 gives 0x00C8.
  Fill16(dest, 0x1234);
  dest.Blit(&source, CRect(0, 0, 4, 4), CRect(0, 0, 4, 4), &overlap);
  EXPECT_EQ(Get16(dest, 0, 0), 0x00C8);
}

TEST(OverlapBlit, RunLengthSourcesStepOnlyUnderTheirRuns)
{
  for (bool packed : {true, false}) {
    CFrame sprite, reference, dest;
    if (packed) {
      GraphicsTest::MakePackedSprite16(sprite, 20, 12, 5);
    } else {
      GraphicsTest::MakeByteRunSprite16(sprite, 20, 12, 5);
    }
    dest.Create(24, 16, 16);
    Fill16(dest, 0);
    dest.Blit(&sprite, CRect(0, 0, 20, 12), CRect(2, 2, 22, 14), &OverlapBlitBlitter());
    // Where the sprite shows anything the pixel stepped once, elsewhere not.
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool covered = sprite.IsPixelSet(x, y);
        const std::uint16_t value = Get16(dest, x + 2, y + 2);
        // Starting from 0, one step gives 0x04A2 and a second gives 0x07C1. A pixel still at 0 was
        // not stepped, so the sprite must show nothing there.
        ASSERT_TRUE(value == 0x04A2 || value == 0x07C1 || value == 0) << x << "," << y;
        if (value == 0) {
          ASSERT_FALSE(covered) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(Get16(dest, 0, 0), 0);
    // Clipped at the left and right, nothing leaves the rectangle.
    Fill16(dest, 0);
    // The first five sprite columns fall off the left edge and the rectangle ends before column
    // 15, so that column must stay 0 in each row.
    dest.Blit(&sprite, CRect(0, 0, 20, 12), CRect(-5, 0, 15, 12), &OverlapBlitBlitter());
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(Get16(dest, 15, y), 0);
    }
  }
}

TEST(GreyOut, KnownColours)
{
  // The arguments are pixel, saturation and brightness. At saturation 0, pure red and pure green
  // end up as almost the same grey: fields 8, 15, 9 and 8, 16, 9. White at brightness 128 gives
  // 15, 31, 15, about half of each field.
  EXPECT_EQ(GreyOutColor(0xF800, 0, 128), 0x41E9);
  EXPECT_EQ(GreyOutColor(0xFFFF, 0, 128), 0x7BEF);
  EXPECT_EQ(GreyOutColor(0x07E0, 0, 128), 0x4209);
  EXPECT_EQ(GreyOutColor(0x0000, 0, 128), 0x0001);
  EXPECT_EQ(GreyOutColor(0xF800, 128, 191), 0x8967);
  EXPECT_EQ(GreyOutColor(0xFFFF, 255, 255), 0xF7DF);
}

TEST(GreyOut, LevelsGiveSaturationAndBrightness)
{
  CFrame sprite, dest;
  GraphicsTest::MakePackedSprite16(sprite, 8, 8, 1);
  dest.Create(8, 8, 16);
  CGreyOutEffect effect(0.0f, 4.0f);
  effect.FindRoutine(sprite, dest);
  EXPECT_EQ(GetGreyOutSaturation(), 0);
  EXPECT_EQ(GetGreyOutBrightness(), 128);
  CGreyOutEffect half(0.5f, 4.0f);
  half.FindRoutine(sprite, dest);
  EXPECT_EQ(GetGreyOutSaturation(), 128);
  // Level 0 gives brightness 128 and level 1 would give 255, so level 0.5 lies halfway: 0.75 * 255
  // = 191.25, hence 191.
  EXPECT_EQ(GetGreyOutBrightness(), 191);
  CGreyOutEffect almost(0.999f, 4.0f);
  almost.FindRoutine(sprite, dest);
  EXPECT_EQ(GetGreyOutSaturation(), 255);
  EXPECT_EQ(GetGreyOutBrightness(), 255);
}

TEST(GreyOut, BlendEvenAtAlphaZeroRepacks)
{
  // 5-bit fields 19..31 drop by one, green 43..63 by one, blue's low bit set.
  EXPECT_EQ(GreyOutBlend(0x0000, 0xFFFF, 0, 0, 128), 0xF7DF);
  EXPECT_EQ(GreyOutBlend(0x0000, 0x0000, 0, 0, 128), 0x0001);
}

TEST(GreyOut, FullLevelDrawsLikeTransparentMask)
{
  CFrame sprite, a, b;
  GraphicsTest::MakePackedSprite16(sprite, 24, 16, 3);
  a.Create(30, 20, 16);
  b.Create(30, 20, 16);
  GraphicsTest::FillRandom(a, 8);
  // The same seed gives both targets the same background.
  GraphicsTest::FillRandom(b, 8);
  // At full level the result must equal the plain masked draw exactly. The grey-out arithmetic
  // would not do, as it turns 0xFFFF into 0xF7DF even at 255, 255.
  CGreyOutEffect effect(1.0f, 4.0f);
  a.Blit(&sprite, CRect(0, 0, 24, 16), CRect(3, 2, 27, 18), &effect);
  b.Blit(&sprite, CRect(0, 0, 24, 16), CRect(3, 2, 27, 18), &TransparentMaskBlitter());
  EXPECT_TRUE(SamePixels(a, b));
}

// What a run-length sprite holds at each pixel: -1 nothing, 256 an opaque
// main-stream pixel, 0..255 a translucent pixel's alpha.
struct SDecodedSprite {
  int width = 0;
  std::vector<std::uint16_t> pixels;
  std::vector<int> alphas;
};

// Expands the run streams into one pixel and one alpha per position, row by row. The main stream
// goes first, so a translucent run would win where both cover a position. Positions that no run
// covers keep alpha -1.
SDecodedSprite Decode(const CFrame& sprite, bool packed)
{
  SDecodedSprite out;
  out.width = sprite.GetWidth();
  out.pixels.assign(static_cast<std::size_t>(sprite.GetWidth() * sprite.GetHeight()), 0);
  out.alphas.assign(out.pixels.size(), -1);
  const SRunStream alpha = sprite.GetStream(EFrameStream::Alpha);
  for (EFrameStream which : {EFrameStream::Main, EFrameStream::Translucent}) {
    const SRunStream stream = sprite.GetStream(which);
    if (!stream.Exists()) {
      continue;
    }
    for (int y = 0; y < sprite.GetHeight(); ++y) {
      const std::uint8_t* alphaBytes = which == EFrameStream::Translucent ? alpha.block + alpha.rowOffsets[y] : nullptr;
      auto visit = [&](const SRunInfo& run) {
        for (int i = 0; i < run.count; ++i) {
          std::uint16_t p;
          // A repeat run stores a single pixel for its whole length, so the offset stays 0.
          std::memcpy(&p, run.pixels + (run.repeat ? 0 : 2 * i), 2);
          const std::size_t at = static_cast<std::size_t>(y * out.width + run.start + i);
          out.pixels[at] = p;
          out.alphas[at] = alphaBytes == nullptr ? 256 : alphaBytes[run.repeat ? 0 : i];
        }
        if (alphaBytes != nullptr) {
          // Alpha bytes follow the translucent runs: one for a repeat run, otherwise one per
          // pixel. A plain run of 3 followed by a repeat run of 5 uses 3 + 1 = 4 bytes. The
          // pointer moves only after the run's pixels have read from it.
          alphaBytes += run.repeat ? 1 : run.count;
        }
      };
      if (packed) {
        WalkPackedRunRow(stream, stream.rowOffsets[y], sprite.GetWidth(), 2, visit);
      } else {
        WalkByteRunRow(stream, stream.rowOffsets[y], sprite.GetWidth(), 2, visit);
      }
    }
  }
  return out;
}

// The grey-out draw against a pixel-by-pixel reference over the decoded
// sprite, for whole and clipped rectangles.
TEST(GreyOut, PackedAndByteRunDrawsMatchAReference)
{
  for (bool packed : {true, false}) {
    CFrame sprite;
    if (packed) {
      GraphicsTest::MakePackedSprite16(sprite, 40, 12, 21);
    } else {
      GraphicsTest::MakeByteRunSprite16(sprite, 40, 12, 21);
    }
    const SDecodedSprite decoded = Decode(sprite, packed);
    for (const CRect& sourceRect : {CRect(0, 0, 40, 12), CRect(7, 2, 33, 11)}) {
      CFrame dest, background;
      dest.Create(48, 16, 16);
      GraphicsTest::FillRandom(dest, 4);
      background.Create(48, 16, 16);
      // Filled with the same seed as the target, this keeps the pixels as they were before the
      // draw.
      GraphicsTest::FillRandom(background, 4);
      CGreyOutEffect effect(0.25f, 4.0f);
      effect.SetParams(0.0f, 0.3f);
      // Same size as the source rectangle, so nothing is scaled: 7, 2, 33, 11 becomes 4, 2, 30,
      // 11.
      const CRect destRect(4, 2, 4 + sourceRect.right - sourceRect.left, 2 + sourceRect.bottom - sourceRect.top);
      ASSERT_TRUE(dest.Blit(&sprite, sourceRect, destRect, &effect));
      const int s = GetGreyOutSaturation(), v = GetGreyOutBrightness();
      for (int y = sourceRect.top; y < sourceRect.bottom; ++y) {
        for (int x = sourceRect.left; x < sourceRect.right; ++x) {
          const int dx = destRect.left + x - sourceRect.left, dy = destRect.top + y - sourceRect.top;
          const std::uint16_t before = Get16(background, dx, dy);
          const std::size_t at = static_cast<std::size_t>(y * decoded.width + x);
          const std::uint16_t pixel = decoded.pixels[at];
          const int alpha = decoded.alphas[at];
          std::uint16_t expected = before;
          // In a byte-run sprite a main-stream pixel of 0 is transparent and leaves the
          // background; in a packed sprite it is drawn.
          if (alpha == 256 && (packed || pixel != 0)) {
            expected = GreyOutColor(pixel, s, v);
          } else if (alpha >= 0 && alpha < 256) {
            expected = GreyOutBlend(pixel, before, alpha, s, v);
          }
          ASSERT_EQ(Get16(dest, dx, dy), expected) << packed << " " << x << "," << y;
        }
      }
    }
  }
}

TEST(GreyOut, UpdateGlidesAndClampsAtTheTarget)
{
  CGreyOutEffect effect(1.0f, 4.0f);
  effect.SetTarget(0.0f);
  effect.Update(0.1f);
  EXPECT_EQ(effect.GetLevel(), 1.0f - 0.1f * 4.0f);
  EXPECT_EQ(effect.GetLevel(), 0.6f);
  // This step would be 0.2 * 4 = 0.8 with only 0.6 left, so the level stops at the target instead
  // of passing it. The rise further down is cut off at 1 in the same way.
  effect.Update(0.2f);
  EXPECT_EQ(effect.GetLevel(), 0.0f);
  effect.Update(0.2f);
  EXPECT_EQ(effect.GetLevel(), 0.0f);
  effect.SetTarget(1.0f);
  effect.Update(1.0f);
  EXPECT_EQ(effect.GetLevel(), 1.0f);
}

TEST(GreyOut, AlphaRecordRoundTripsWithoutTheTarget)
{
  CGreyOutEffect effect(0.25f, 4.0f);
  effect.SetAlpha(0.5f);
  effect.SetParams(0.75f, 0.3f);
  CMemoryStream stream;
  effect.WriteAlpha(stream);
  // Starts at another level and with its own target, so that the level checked below must come
  // from the record and the target must not.
  CGreyOutEffect other(1.0f, 2.0f);
  other.SetTarget(0.0f);
  // Writing left the position at the end of the record.
  stream.Seek(0);
  other.ReadAlpha(stream);
  EXPECT_EQ(other.GetAlpha(), 0.5f);
  EXPECT_EQ(other.GetLevel(), 0.25f);
  EXPECT_EQ(other.GetParameter(), 0.75f);
  EXPECT_EQ(other.GetMinimumBrightness(), 0.3f);
  EXPECT_EQ(other.GetTarget(), 0.0f);
}

} // namespace
