/*
 * Exercises the run-length encoders at two levels. Single rows go straight to the row encoders and
 * are compared byte for byte, which pins down the count bytes and the limits of a run. Whole
 * frames go through EncodeFrameRunLength, which replaces the frame's contents, so the later tests
 * read the streams back with GetStream, cut out rows with RowOf and let the frame validate itself.
 */
#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/Frame.h"
#include "graphics/RunLengthEncoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// The bytes are in the order of a 32-bit frame's memory: blue first, alpha at offset 3.
std::vector<std::uint8_t> Pixel32(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
  return {b, g, r, a};
}

// Flattens the pixels into one contiguous row, since the encoder takes raw bytes; the length it is
// given counts pixels, not bytes.
Bytes PackedRow(const std::vector<std::vector<std::uint8_t>>& pixels, EPackedRunRules rules)
{
  Bytes row;
  for (const auto& p : pixels) {
    row.insert(row.end(), p.begin(), p.end());
  }
  Bytes out;
  EncodePackedRunRow(row.data(), static_cast<int>(pixels.size()), rules, out);
  return out;
}

// A stream stores only where each row starts, so a row ends at the next row's offset, and the last
// row ends at the stream's size. The height must be that of the encoded frame, and the stream must
// exist.
Bytes RowOf(const SRunStream& stream, int y, int height)
{
  const std::uint32_t end = y + 1 < height ? stream.rowOffsets[y + 1] : stream.size;
  return Bytes(stream.block + stream.rowOffsets[y], stream.block + end);
}

TEST(ByteRunRows, AnOpaqueRowOf300Pixels)
{
  const Bytes row(300, 7);
  Bytes out;
  EncodeByteRunRow(row.data(), 8, 300, out);
  // Counts of skipped and of stored pixels alternate, beginning with a skip, and each is one byte.
  // 300 pixels therefore split into 255 and 45, with a skip of 0 before each part; one more 0
  // closes the row.
  Bytes expected = {0, 255};
  expected.insert(expected.end(), 255, 7);
  expected.insert(expected.end(), {0, 45});
  expected.insert(expected.end(), 45, 7);
  expected.push_back(0);
  EXPECT_EQ(out, expected);
}

TEST(ByteRunRows, ATransparentRowOf300Pixels)
{
  const Bytes row(300, 0);
  Bytes out;
  EncodeByteRunRow(row.data(), 8, 300, out);
  // The same split for skips: 255 skipped, 0 stored, 45 skipped. Here no closing 0 follows.
  EXPECT_EQ(out, (Bytes{255, 0, 45}));
}

TEST(PackedRunRows, TwoHundredTransparentPixels)
{
  const std::vector<std::vector<std::uint8_t>> pixels(200, Pixel32(1, 2, 3, 0));
  // A skip has the top bit set and its count in the low seven bits: 0xFF is 127 and 0xC9 is 73,
  // together 200. The colour 1, 2, 3 is not stored, as alpha 0 alone makes the pixel a skip.
  EXPECT_EQ(PackedRow(pixels, EPackedRunRules::Main), (Bytes{0xFF, 0xC9}));
}

TEST(PackedRunRows, RepeatRunsStopAt63)
{
  const std::vector<std::vector<std::uint8_t>> pixels(100, Pixel32(10, 20, 30, 255));
  // A repeat count is followed by one pixel of four bytes; 100 pixels become 63 and 37.
  EXPECT_EQ(PackedRow(pixels, EPackedRunRules::Main), (Bytes{63, 10, 20, 30, 255, 37, 10, 20, 30, 255}));
}

TEST(PackedRunRows, APairFollowedByOtherPixelsIsARepeatOfTwo)
{
  const auto a = Pixel32(8, 8, 8, 255), b = Pixel32(80, 80, 80, 255), c = Pixel32(160, 160, 160, 255);
  // The 0x40 bit marks a literal run, so 0x42 announces two pixels stored in full.
  EXPECT_EQ(PackedRow({a, a, b, c}, EPackedRunRules::Main),
            (Bytes{2, 8, 8, 8, 255, 0x42, 80, 80, 80, 255, 160, 160, 160, 255}));
}

TEST(PackedRunRows, LiteralRunsStopBeforeAPairFollowedByAPair)
{
  const auto a = Pixel32(8, 8, 8, 255), b = Pixel32(80, 80, 80, 255);
  const auto c = Pixel32(160, 160, 160, 255), d = Pixel32(240, 240, 240, 255);
  const Bytes main = PackedRow({a, b, c, c, d, d}, EPackedRunRules::Main);
  ASSERT_GE(main.size(), 1u);
  EXPECT_EQ(main[0], 0x42); // A B, then the pairs
  const Bytes translucent = PackedRow({a, b, c, c}, EPackedRunRules::Translucent);
  EXPECT_EQ(translucent[0], 0x42);
  // Byte 9 is the next count: one count byte plus two literal pixels of four bytes come before it.
  // It is a repeat of 2, although nothing follows the pair in this row.
  EXPECT_EQ(translucent[9], 2);
}

TEST(PackedRunRows, PixelsEqualIn565FormARepeat)
{
  // Differ only in the bits the 16-bit conversion drops.
  const auto a = Pixel32(0xF8, 0xFC, 0xF8, 255), b = Pixel32(0xFF, 0xFF, 0xFF, 252);
  // Both pixels reduce to 31, 63, 31 in 565 form. Their alphas, 255 and 252, differ too and do not
  // prevent the repeat.
  EXPECT_EQ(PackedRow({a, b}, EPackedRunRules::Main)[0], 2);
}

TEST(Encoder, FullyTransparentMaskFrameHasSkipRowsOnly)
{
  CFrame frame;
  // No pixel is written, so the test relies on a created frame starting out with alpha 0.
  frame.Create(20, 3, 32);
  SRunLengthOptions options;
  options.variant = ERunLengthVariant::Mask;
  ASSERT_TRUE(EncodeFrameRunLength(frame, options));
  EXPECT_EQ(frame.GetFormat() & 0x200F, 0x2001u);
  const SRunStream main = frame.GetStream(EFrameStream::Main);
  for (int y = 0; y < 3; ++y) {
    // The whole row is a single skip count of 20, with no stored run after it.
    EXPECT_EQ(RowOf(main, y, 3), Bytes{20});
  }
  EXPECT_EQ(frame.GetTranslucentData(), nullptr);
  EXPECT_EQ(frame.GetAlphaData(), nullptr);
  EXPECT_TRUE(frame.ValidateRunLengthStreams());
}

TEST(Encoder, DepthsGiveTheirEncodings)
{
  for (const auto& [depth, encoding] : {std::pair{8, 1u}, std::pair{16, 2u}, std::pair{24, 2u}}) {
    CFrame frame;
    frame.Create(5, 2, depth);
    frame.SetOffsets(-3, 4);
    SRunLengthOptions options;
    // With a target of 24 the 24-bit frame keeps encoding 2; the next test shows that a target of
    // 16 gives it another one.
    options.targetDepth = 24;
    ASSERT_TRUE(EncodeFrameRunLength(frame, options));
    EXPECT_EQ(frame.GetFormat() & 0xF, encoding) << depth;
    EXPECT_EQ(frame.GetOffsetX(), -3);
    EXPECT_EQ(frame.GetOffsetY(), 4);
    EXPECT_EQ(frame.GetTranslucentData(), nullptr);
    EXPECT_TRUE(frame.ValidateRunLengthStreams());
  }
}

TEST(Encoder, TwentyFourBitsForSixteenBecomePackedRunsWithVisibleBlack)
{
  CFrame frame;
  frame.Create(4, 1, 24);
  SRunLengthOptions options;
  options.targetDepth = 16;
  ASSERT_TRUE(EncodeFrameRunLength(frame, options));
  EXPECT_EQ(frame.GetFormat() & 0xFF, 0x84u);
  EXPECT_EQ(frame.GetTranslucentData(), nullptr);
  // A repeat of four black pixels with alpha 255. A 24-bit source has no alpha, so black counts as
  // opaque here instead of becoming a skip.
  EXPECT_EQ(RowOf(frame.GetStream(EFrameStream::Main), 0, 1), (Bytes{4, 0, 0, 0, 255}));
}

TEST(Encoder, AlphaBandsOfBothVariants)
{
  struct SCase {
    ERunLengthVariant variant;
    std::uint8_t alpha;
    EFrameStream stream; // where the pixel must land
    // When set, the pixel must appear in no stream at all, and the stream field has no effect.
    bool dropped;
  };
  // The values sit at the edges of the bands: for Alpha 250 is still translucent and 251 is
  // opaque, for Mask the same step lies between 229 and 230.
  const SCase cases[] = {
      {ERunLengthVariant::Alpha, 250, EFrameStream::Translucent, false},
      {ERunLengthVariant::Alpha, 251, EFrameStream::Main, false},
      {ERunLengthVariant::Alpha, 5, EFrameStream::Main, true},
      {ERunLengthVariant::Mask, 229, EFrameStream::Translucent, false},
      {ERunLengthVariant::Mask, 230, EFrameStream::Main, false},
      {ERunLengthVariant::Mask, 178, EFrameStream::Alpha, false},
      {ERunLengthVariant::Mask, 127, EFrameStream::Main, true},
  };
  for (const SCase& c : cases) {
    CFrame frame;
    frame.Create(1, 1, 32);
    frame.GetPixelData()[3] = c.alpha;
    frame.GetPixelData()[0] = 9;
    SRunLengthOptions options;
    options.variant = c.variant;
    ASSERT_TRUE(EncodeFrameRunLength(frame, options));
    bool found = false;
    for (EFrameStream which : {EFrameStream::Main, EFrameStream::Translucent, EFrameStream::Alpha}) {
      const SRunStream stream = frame.GetStream(which);
      if (!stream.Exists()) {
        continue;
      }
      const Bytes row = RowOf(stream, 0, 1);
      // A row that only skips its one pixel needs just a count, while a stored pixel adds its own
      // data and passes two bytes.
      const bool holdsPixel = row.size() > 2;
      if (which == c.stream && !c.dropped) {
        found = holdsPixel;
      } else if (c.variant == ERunLengthVariant::Alpha && c.stream == EFrameStream::Translucent &&
                 which == EFrameStream::Alpha) {
        EXPECT_TRUE(holdsPixel); // the copy of the translucent stream
      } else {
        EXPECT_FALSE(holdsPixel) << int(c.alpha);
      }
    }
    // If the expected stream does not exist, the loop passes over it and found stays false, so the
    // absence is caught here.
    EXPECT_EQ(found, !c.dropped) << int(c.alpha);
  }
}

TEST(Encoder, AlphaBytesAfterConversionToSixteenBits)
{
  // A literal run of 3 then a repeat run of 10 in the translucent band.
  CFrame frame;
  frame.Create(13, 1, 32);
  std::uint8_t* p = frame.GetPixelData();
  for (int x = 0; x < 13; ++x) {
    // The first three shades are 8, 48 and 88, which stay different in 16 bits and so cannot merge
    // into a repeat; the ten pixels of 200 do.
    const std::uint8_t shade = x < 3 ? static_cast<std::uint8_t>(40 * x + 8) : 200;
    p[4 * x] = p[4 * x + 1] = p[4 * x + 2] = shade;
    p[4 * x + 3] = 100;
  }
  SRunLengthOptions options;
  ASSERT_TRUE(EncodeFrameRunLength(frame, options));
  ASSERT_TRUE(ConvertFrameTo16(frame, false));
  EXPECT_EQ(frame.GetBitDepth(), 16);
  const SRunStream alpha = frame.GetStream(EFrameStream::Alpha);
  ASSERT_TRUE(alpha.Exists());
  EXPECT_EQ(alpha.size, 4u + 4u);
  EXPECT_TRUE(frame.ValidateRunLengthStreams());
}

TEST(Encoder, AnEncodedFrameIsNotEncodedAgain)
{
  CFrame frame;
  frame.Create(3, 3, 16);
  SRunLengthOptions options;
  ASSERT_TRUE(EncodeFrameRunLength(frame, options));
  const std::uint8_t* before = frame.GetPixelData();
  EXPECT_FALSE(EncodeFrameRunLength(frame, options));
  // The refused call must also leave the pixel block where it was, hence the comparison of
  // pointers.
  EXPECT_EQ(frame.GetPixelData(), before);
}

TEST(Encoder, RandomSpritesValidate)
{
  // Seeds 1 to 19 give packed sprites from 12 x 4 to 138 x 22. The banded sprite is 300 wide, more
  // than a one-byte count can hold.
  for (std::uint32_t seed = 1; seed < 20; ++seed) {
    CFrame packed;
    GraphicsTest::MakePackedSprite16(packed, 5 + seed * 7, 3 + seed, seed);
    EXPECT_TRUE(packed.ValidateRunLengthStreams()) << seed;
    CFrame banded;
    GraphicsTest::FillSprite32(banded, 300, 4, seed);
    SRunLengthOptions options;
    options.variant = ERunLengthVariant::Mask;
    ASSERT_TRUE(EncodeFrameRunLength(banded, options));
    EXPECT_TRUE(banded.ValidateRunLengthStreams()) << seed;
  }
}

} // namespace
