/*
 * Checks that an effect lays a frame of a texture sequence over a sprite's stored pixels, lends
 * the sprite that changed copy, and gives it its own pixels back. The expected bytes come from a
 * slow reference written here, which walks the same streams pixel by pixel. The tests share one
 * order: build a frame, compute what is expected from its untouched streams, call SkinFrameAt,
 * look at the frame while it is skinned, then call RestoreFrame. The effect reads its sequence
 * from a cache file that the fixture writes, and skins share a scratch buffer that one holder has
 * at a time. Later tests cover the cache of kept skins and the effect's network message.
 */
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "graphics/Blitter.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/RunLengthRows.h"
#include "graphics/Sequence.h"
#include "kernel/effects/SimpleWarpEffect.h"
#include "kernel/effects/WarpScratchBuffer.h"
#include "kernel/effects/WarpSkinCache.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

// Both sizes have to be powers of two, because the reference wraps texture positions with size - 1
// as a bit mask.
constexpr int kSkinWidth = 8;
constexpr int kSkinHeight = 4;

// Skin texture n: a plain 8 x 4 frame whose pixels tell the frame, row and
// column apart.
std::uint16_t Texel(int n, int x, int y)
{
  // Texel(2, 3, 1) is 0x3000 + 0x0840 + 0x0189 = 0x39C9. The smallest value is 0x1000 and the
  // largest 0x6C55, so a texel is never 0, the see-through value of a plain frame, and nothing
  // overflows 16 bits.
  return static_cast<std::uint16_t>(0x1000 * (n + 1) + 0x0840 * y + 0x0083 * x);
}

// The caller gets a newly allocated frame and has to hand it on or delete it.
CFrame* MakeSkin(int n)
{
  auto* frame = new CFrame();
  frame->Create(kSkinWidth, kSkinHeight, 16);
  for (int y = 0; y < kSkinHeight; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(frame->GetPixelAddress(0, y));
    for (int x = 0; x < kSkinWidth; ++x) {
      row[x] = Texel(n, x, y);
    }
  }
  return frame;
}

// The blend of a stored pixel toward the texture, field by field as the
// terrain's mix does it, with the lowest bit set.
std::uint16_t ReferenceBlend(std::uint16_t a, std::uint16_t t, float level)
{
  // The level becomes a weight of 0 to 63 for green and half of that for red and blue. Level 0.5
  // rounds to 128, which gives 32 and 16; level 0.3 rounds to 77, which gives 19 and 9.
  const int l = static_cast<int>(std::lround(level * 255.0f)) >> 2;
  const int h = l >> 1;
  const int ra = a >> 11, ga = (a >> 5) & 63, ba = a & 31;
  const int rt = t >> 11, gt = (t >> 5) & 63, bt = t & 31;
  // One step of red is 2048, so h * 64 is h/32 of a step. With red 10, texture red 20 and h = 16
  // the sum grows by 10240, five steps, and red becomes 15. The low six bits kept from the pixel
  // stay below 64 and cannot carry into red, so the mask drops them without effect.
  const int red = ((a & 0xF83F) + (rt - ra) * h * 64) & 0xF800;
  // One step of green is 32, so l / 2 is l/64 of a step. A negative difference is shifted down,
  // not toward zero, and the mask then cuts off the fraction, so the order of shift, sum and mask
  // matters for an exact match.
  const int green = ((a & 0xFFE0) + (((gt - ga) * l) >> 1)) & 0x07E0;
  const int blue = (a & 0x1F) + (((bt - ba) * h) >> 5);
  // The set bit also keeps a blended pixel from becoming 0, which a plain frame would show as a
  // hole.
  return static_cast<std::uint16_t>((red + green + blue) | 1);
}

// The expected result for one skin: which texture frame, how strong, and where the sprite's corner
// lies on the texture.
struct SSkinRule {
  int skin;
  float level;
  int originX;
  int originY;

  std::uint16_t At(std::uint16_t pixel, int x, int y) const
  {
    // The mask wraps negative positions too: with origin -5, column 0 reads texel column -5 & 7 =
    // 3, and with origin -3, row 0 reads texel row -3 & 3 = 1.
    const std::uint16_t texel = Texel(skin, (x + originX) & (kSkinWidth - 1), (y + originY) & (kSkinHeight - 1));
    // At full level the stored pixel plays no part and the texel is taken exactly, without the
    // lowest bit being forced on.
    return level >= 1.0f ? texel : ReferenceBlend(pixel, texel, level);
  }
};

// Pixels are put together from two bytes, low byte first, because control bytes between the runs
// can leave a pixel at an odd offset.
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void Write16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// What a skinned copy of one valid stream holds: every stored pixel of every
// row passed through the rule.
std::vector<std::uint8_t> ReferenceSkin(const SRunStream& stream, int width, int height, bool packed,
                                        const SSkinRule& rule)
{
  // Starting from a full copy keeps the control bytes and everything else that is not a pixel as
  // stored. The walk has no bounds check of its own, so the stream must be valid.
  std::vector<std::uint8_t> bytes(stream.block, stream.block + stream.size);
  for (int y = 0; y < height; ++y) {
    std::size_t at = stream.rowOffsets[y];
    int x = 0;
    if (!packed) {
      // A byte-run row opens with the count of pixels to skip; after that, counts of stored pixels
      // and skips take turns.
      x = bytes[at++];
    }
    while (x < width) {
      if (packed) {
        const std::uint8_t control = bytes[at++];
        // In packed rows the top bit marks a skip, and bit 0x40 tells literal pixels from one
        // repeated pixel. The bytes 0x83, 0x42 with two pixels, and 0x05 with one pixel make a row
        // of 3 + 2 + 5 = 10 columns.
        if (control & 0x80) {
          x += control & 0x7F;
          continue;
        }
        const int count = control & 0x3F;
        // A repeat run stores a single pixel, so it takes the texel at its first column and shows
        // that colour over its whole length.
        const int stored = (control & 0x40) ? count : 1;
        for (int i = 0; i < stored; ++i, at += 2) {
          Write16(bytes, at, rule.At(Read16(bytes, at), x + i, y));
        }
        x += count;
      } else {
        const int count = bytes[at++];
        for (int i = 0; i < count; ++i, at += 2) {
          Write16(bytes, at, rule.At(Read16(bytes, at), x + i, y));
        }
        x += count + bytes[at++];
      }
    }
  }
  return bytes;
}

// An absent stream gives an empty vector, so streams can be compared before and after without
// asking first whether they exist.
std::vector<std::uint8_t> StreamBytes(const CFrame& frame, EFrameStream stream)
{
  const SRunStream view = frame.GetStream(stream);
  return view.Exists() ? std::vector<std::uint8_t>(view.block, view.block + view.size) : std::vector<std::uint8_t>();
}

// A 16-bit frame in alpha bands (encoding 1) without translucent pixels:
// the main band and an alpha band of pixels, each a byte-run block.
void MakeBandedSprite16(CFrame& frame, int width, int height, std::uint32_t seed)
{
  GraphicsTest::MakeByteRunSprite16(frame, width, height, seed);
  CFrame alpha;
  GraphicsTest::MakeByteRunSprite16(alpha, width, height, seed + 1);
  const SRunStream band = alpha.GetStream(EFrameStream::Main);
  // The band is copied into arrays of its own because the local frame it comes from is destroyed
  // on return. The row table is copied with at least two entries, even for a sprite one row high.
  auto* block = new std::uint8_t[band.size];
  std::memcpy(block, band.block, band.size);
  auto* rows = new std::uint32_t[static_cast<std::size_t>(std::max(height, 2))];
  std::memcpy(rows, band.rowOffsets, sizeof(std::uint32_t) * static_cast<std::size_t>(std::max(height, 2)));
  frame.SetStream(EFrameStream::Alpha, block, band.size, rows);
  frame.SetEncoding(FrameEncodingBandedRuns);
}

// Flat art as the load steps leave it: bands of one colour two to six
// pixels wide (short repeat runs) around see-through holes and a few
// half-transparent pixels, packed runs with their drawing form.
void MakeFlatSprite16(CFrame& frame, int width, int height)
{
  frame.Create(width, height, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = frame.GetPixelAddress(x, y);
      // In row 3 the bands are 2 + 3 = 5 pixels wide and shifted by one, so the colour changes at
      // x = 4, 9, 14. In a sprite 37 pixels wide, 40 * band passes 255 and wraps.
      const int band = (x + y / 3) / (2 + (y % 5));
      p[0] = static_cast<std::uint8_t>(40 * band);
      p[1] = static_cast<std::uint8_t>(90 + 7 * y);
      p[2] = static_cast<std::uint8_t>(200 - 9 * band);
      p[3] = (x * 7 + y * 3) % 23 == 0 ? 0 : (x + y) % 17 == 0 ? 120 : 255;
    }
  }
  SRunLengthOptions options;
  // The order counts: runs are encoded while the pixels are still 32-bit, which gives packed runs,
  // then converted to 16 bits, and the drawing form is derived from the finished runs.
  EncodeFrameRunLength(frame, options);
  ConvertFrameTo16(frame, false);
  frame.DeriveDrawingRuns();
}

// The sequence table's "Ripple": five skins at `rate` frames per second.
class SimpleWarpEffectTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // At rate 0 the intensity picks the texture frame, which the pixel tests rely on to know their
    // skin.
    WriteRipple(0.0f);
    m_effect.ResetProperties();
    m_effect.SetPropertyFromText("Warp Effect", "Ripple", nullptr);
  }

  static void WriteRipple(float rate)
  {
    CSequence ripple;
    ripple.ResetProperties();
    for (int n = 0; n < 5; ++n) {
      ripple.AddFrame(MakeSkin(n));
    }
    ripple.SetFramesPerSecond(rate);
    // A failed write ends this function only, since ASSERT_TRUE returns from the function it
    // stands in.
    ASSERT_TRUE(WriteCacheFile(&ripple, "Cache/Sequences/Ripple.seq16"));
    // "Ripple" gets index 1, the number the message test expects back. "Absent" is in the table
    // but no file is written for it here.
    const char* names[] = {"Absent", "Ripple"};
    GetSequenceTable().SetEntries(names, 2);
  }

  // Declared before the effect, so the 16-bit depth scope begins before the effect is constructed
  // and ends after it is destroyed.
  CScreenDepthScope m_screen{16};
  CSimpleWarpEffect m_effect;
};

TEST_F(SimpleWarpEffectTest, SkinAndLevelFollowIntensityOrFrameRate)
{
  struct SCase {
    float rate;
    float intensity;
    float gameTime;
    int skin;
    float level;
  };
  // At rate 0 the skin is trunc(4 x intensity + 0.5), so 0.5 gives 2, and the level is the
  // intensity. At rate 10 the results fit rate x time rounded to the nearest frame and wrapped at
  // five: 3.4 gives 3, 6.6 gives 7 and so 2, -1 gives 4. The level is then 0.6 whatever the
  // intensity.
  const SCase cases[] = {
      {0.0f, 0.5f, 3.0f, 2, 0.5f},   {0.0f, 1.0f, 3.0f, 4, 1.0f},   {0.0f, 0.0f, 3.0f, 0, 0.0f},
      {10.0f, 0.2f, 0.34f, 3, 0.6f}, {10.0f, 1.0f, 0.66f, 2, 0.6f}, {10.0f, 0.5f, -0.1f, 4, 0.6f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.intensity << " " << c.gameTime);
    // The effect keeps its property while the sequence is rewritten, so each case also shows that
    // the new rate is picked up.
    WriteRipple(c.rate);
    m_effect.SetIntensity(c.intensity);
    EXPECT_EQ(m_effect.GetTextureIndex(5, c.gameTime), c.skin);
    EXPECT_FLOAT_EQ(m_effect.GetLevel(), c.level);
  }
}

struct SEncodingCase {
  const char* name;
  void (*make)(CFrame&, int, int, std::uint32_t);
  // Picks how ReferenceSkin reads the rows: control bytes with flags, or plain skip and count
  // bytes.
  bool packed;
  // The stream beside the pixel block that the case is about.
  EFrameStream second;
};

const SEncodingCase kEncodings[] = {
    {"packed runs", &GraphicsTest::MakePackedSprite16, true, EFrameStream::Translucent},
    {"alpha bands", &MakeBandedSprite16, false, EFrameStream::Alpha},
    {"byte runs", &GraphicsTest::MakeByteRunSprite16, false, EFrameStream::Main},
};

TEST_F(SimpleWarpEffectTest, RunBlocksAreSkinnedPixelForPixel)
{
  for (const SEncodingCase& encoding : kEncodings) {
    for (const float intensity : {0.5f, 0.3f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << encoding.name << " at " << intensity);
      CFrame frame;
      encoding.make(frame, 21, 13, 7);
      frame.SetOffsets(-5, -3);
      ASSERT_TRUE(frame.ValidateRunLengthStreams());
      // Intensities 0.3, 0.5 and 1.0 select skins 1, 2 and 4. The origin is the same as the
      // frame's offsets.
      const SSkinRule rule{static_cast<int>(std::trunc(4 * intensity + 0.5f)), intensity, -5, -3};
      // Beside translucent pixels the alpha stream holds bare alpha bytes,
      // which stay; a banded frame without them keeps a band of pixels there.
      std::vector<std::uint8_t> expected[3];
      const EFrameStream streams[] = {EFrameStream::Main, EFrameStream::Translucent, EFrameStream::Alpha};
      // The reference has to be computed before SkinFrameAt, because afterwards GetStream shows
      // the skinned copy.
      for (int i = 0; i < 3; ++i) {
        const SRunStream view = frame.GetStream(streams[i]);
        const bool pixels = streams[i] != EFrameStream::Alpha || encoding.second == EFrameStream::Alpha;
        expected[i] = !view.Exists() ? std::vector<std::uint8_t>()
                      : pixels       ? ReferenceSkin(view, 21, 13, encoding.packed, rule)
                                     : StreamBytes(frame, streams[i]);
      }
      const int second = encoding.second == EFrameStream::Translucent ? 1
                         : encoding.second == EFrameStream::Alpha     ? 2
                                                                      : 0;
      // Without this check a sprite lacking the stream in question would compare empty with empty
      // and pass.
      ASSERT_FALSE(expected[second].empty());

      m_effect.SetIntensity(intensity);
      m_effect.SkinFrameAt(&frame, 0.0f);
      ASSERT_TRUE(m_effect.IsApplied());
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(StreamBytes(frame, streams[i]), expected[i]) << i;
      }
      // Frees the scratch buffer for the next case, and has to come before the frame goes out of
      // scope.
      m_effect.RestoreFrame(&frame);
    }
  }
}

TEST_F(SimpleWarpEffectTest, PlainFrameIsSkinnedPixelForPixel)
{
  for (const float intensity : {0.5f, 1.0f}) {
    SCOPED_TRACE(intensity);
    CFrame frame;
    // A width of 19 is not a multiple of the texture's 8 columns, so rows end partway through a
    // repeat of the texture.
    frame.Create(19, 6, 16);
    GraphicsTest::FillRandom(frame, 3);
    // Some see-through pixels among them, which stay see-through.
    auto* own = reinterpret_cast<std::uint16_t*>(frame.GetPixelData());
    for (int i = 0; i < 19 * 6; i += 5) {
      own[i] = 0;
    }
    frame.SetOffsets(2, 1);
    std::vector<std::uint16_t> pixels(19 * 6);
    // Keeps the original pixels, since the frame shows skinned ones while the rule is checked.
    std::memcpy(pixels.data(), frame.GetPixelData(), pixels.size() * 2);
    m_effect.SetIntensity(intensity);
    m_effect.SkinFrameAt(&frame, 0.0f);
    const SSkinRule rule{intensity >= 1.0f ? 4 : 2, intensity, 2, 1};
    const auto* skinned = reinterpret_cast<const std::uint16_t*>(frame.GetPixelData());
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 19; ++x) {
        const std::uint16_t pixel = pixels[static_cast<std::size_t>(y * 19 + x)];
        ASSERT_EQ(skinned[y * 19 + x], pixel == 0 ? 0 : rule.At(pixel, x, y)) << x << "," << y;
      }
    }
    m_effect.RestoreFrame(&frame);
  }
}

TEST_F(SimpleWarpEffectTest, RestoreLeavesTheFrameAsItWas)
{
  for (const SEncodingCase& encoding : kEncodings) {
    SCOPED_TRACE(encoding.name);
    CFrame frame;
    encoding.make(frame, 17, 9, 11);
    const std::uint8_t* ownMain = frame.GetPixelData();
    std::vector<std::uint8_t> before[3];
    const EFrameStream streams[] = {EFrameStream::Main, EFrameStream::Alpha, EFrameStream::Translucent};
    for (int i = 0; i < 3; ++i) {
      before[i] = StreamBytes(frame, streams[i]);
    }
    m_effect.SetIntensity(0.5f);
    m_effect.SkinFrameAt(&frame, 0.0f);
    // The skin is lent by switching the frame to another block. The address and the bytes are both
    // checked later, to show that the very same block comes back unwritten.
    EXPECT_NE(frame.GetPixelData(), ownMain);
    EXPECT_TRUE(IsScratchBufferInUse());
    m_effect.RestoreFrame(&frame);
    EXPECT_FALSE(m_effect.IsApplied());
    EXPECT_FALSE(IsScratchBufferInUse());
    EXPECT_EQ(frame.GetPixelData(), ownMain);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(StreamBytes(frame, streams[i]), before[i]);
    }
    // A restore without a skin before it changes nothing.
    m_effect.RestoreFrame(&frame);
    EXPECT_EQ(frame.GetPixelData(), ownMain);
  }
}

// A frame skinned again from the same pixels and texture frame is lent the
// skin left in the buffer; a pixel changed in place, another texture frame
// and level, or another holder of the buffer in between make a new skin.
TEST_F(SimpleWarpEffectTest, SkinIsMadeAgainWhenItsInputsOrTheBufferChange)
{
  CFrame frame;
  GraphicsTest::MakePackedSprite16(frame, 21, 13, 7);
  frame.SetOffsets(-5, -3);
  ASSERT_TRUE(frame.ValidateRunLengthStreams());
  const std::vector<std::uint8_t> own = StreamBytes(frame, EFrameStream::Main);
  // Skins, copies the bytes out and restores. The copy must be taken before the restore, which
  // puts the frame's own block back.
  const auto skinned = [&] {
    m_effect.SkinFrameAt(&frame, 0.0f);
    EXPECT_TRUE(m_effect.IsApplied());
    std::vector<std::uint8_t> bytes = StreamBytes(frame, EFrameStream::Main);
    m_effect.RestoreFrame(&frame);
    return bytes;
  };
  // Reads the frame's own stream, so it is valid only while no skin is applied. As skinned()
  // restores before returning, the two may be evaluated in either order inside EXPECT_EQ.
  const auto expected = [&](float intensity) {
    const SSkinRule rule{static_cast<int>(std::trunc(4 * intensity + 0.5f)), intensity, -5, -3};
    return ReferenceSkin(frame.GetStream(EFrameStream::Main), 21, 13, true, rule);
  };

  m_effect.SetIntensity(0.5f);
  EXPECT_EQ(skinned(), expected(0.5f));
  EXPECT_EQ(skinned(), expected(0.5f));
  EXPECT_EQ(StreamBytes(frame, EFrameStream::Main), own);

  const SRunStream main = frame.GetStream(EFrameStream::Main);
  std::uint8_t* pixel = nullptr;
  // The first rows may hold no pixels at all, so rows are walked until a run turns up. The view
  // was taken while the frame was restored, so the pointer leads into the frame's own block.
  for (int y = 0; y < 13 && pixel == nullptr; ++y) {
    WalkPackedRunRow(main, main.rowOffsets[y], 21, 2, [&](const SRunInfo& run) {
      if (pixel == nullptr) {
        pixel = const_cast<std::uint8_t*>(run.pixels);
      }
    });
  }
  ASSERT_NE(pixel, nullptr);
  // Flips bit 14, which moves red by 8 of its 31 steps.
  pixel[1] ^= 0x40; // another colour; the runs stay as they are
  EXPECT_EQ(skinned(), expected(0.5f));

  m_effect.SetIntensity(0.3f);
  EXPECT_EQ(skinned(), expected(0.3f));

  // Overwrites the buffer with a filler, so a skin wrongly taken from leftover bytes would not
  // match. It must be released first, or the next SkinFrameAt would find the buffer in use.
  std::memset(AcquireScratchBuffer(main.size), 0xA5, main.size);
  ReleaseScratchBuffer();
  EXPECT_EQ(skinned(), expected(0.3f));
}

TEST_F(SimpleWarpEffectTest, NoSkinWithoutFramesOrWhileAnotherFrameIsSkinned)
{
  CFrame first;
  CFrame second;
  GraphicsTest::MakePackedSprite16(first, 8, 8, 1);
  GraphicsTest::MakePackedSprite16(second, 8, 8, 2);
  const std::uint8_t* secondMain = second.GetPixelData();
  m_effect.SkinFrameAt(&first, 0.0f);
  ASSERT_TRUE(m_effect.IsApplied());
  CSimpleWarpEffect other;
  other.ResetProperties();
  other.SetPropertyFromText("Warp Effect", "Ripple", nullptr);
  // The first effect still holds the scratch buffer, so this call has to leave the second frame on
  // its own pixels.
  other.SkinFrameAt(&second, 0.0f);
  EXPECT_FALSE(other.IsApplied());
  EXPECT_EQ(second.GetPixelData(), secondMain);
  m_effect.RestoreFrame(&first);

  // The buffer is free again by now, so it is the sequence without frames that prevents the skin.
  other.SetPropertyFromText("Warp Effect", "Absent", nullptr);
  other.SkinFrameAt(&second, 0.0f);
  EXPECT_FALSE(other.IsApplied());
}

// A row whose runs run past the width or out of the block is skinned up to
// where it goes wrong; nothing outside the block is read or written.
TEST_F(SimpleWarpEffectTest, DamagedRowsAreNeverWalkedPastTheirBlock)
{
  CFrame frame;
  GraphicsTest::MakePackedSprite16(frame, 16, 6, 5);
  const SRunStream main = frame.GetStream(EFrameStream::Main);
  auto* block = const_cast<std::uint8_t*>(main.block);
  for (std::uint32_t at = main.rowOffsets[2]; at < main.size; ++at) {
    // 0x7F is 0x40 | 0x3F, and 63 pixels cannot fit a row of 16, so each of these rows is wrong at
    // its first run.
    block[at] = 0x7F; // a literal run of 63 pixels in every row from row 2
  }
  const std::vector<std::uint8_t> damaged = StreamBytes(frame, EFrameStream::Main);
  // Full level replaces pixels outright. No texel equals 0x7F7F, so a single pixel skinned in the
  // damaged rows would show up in the comparison.
  m_effect.SetIntensity(1.0f);
  m_effect.SkinFrameAt(&frame, 0.0f);
  const std::vector<std::uint8_t> skinned = StreamBytes(frame, EFrameStream::Main);
  ASSERT_EQ(skinned.size(), damaged.size());
  EXPECT_TRUE(std::equal(skinned.begin() + main.rowOffsets[2], skinned.end(), damaged.begin() + main.rowOffsets[2]));
  m_effect.RestoreFrame(&frame);
  EXPECT_EQ(StreamBytes(frame, EFrameStream::Main), damaged);
}

// The first draw of a skin walks its copy of the stored runs; the skin lent
// again is drawn from its drawing form, which must give the same pixels at
// full and partial alpha, whole or cut by the target's edges.
TEST_F(SimpleWarpEffectTest, AKeptSkinDrawsTheSamePixelsAsTheSkinFirstMade)
{
  struct SPlace {
    int x;
    int y;
  };
  CFrame frame;
  MakeFlatSprite16(frame, 37, 21);
  ASSERT_NE(frame.GetLevelRuns(), nullptr) << "flat art has a drawing form";
  const CLevelRuns* own = frame.GetLevelRuns();
  for (const float intensity : {0.5f, 1.0f}) {
    for (const float alpha : {1.0f, 0.5f, 0.3f}) {
      // The target is 48 x 30 and the sprite 37 x 21: the first place fits whole, the second is
      // cut at the left edge, the third at the top and right.
      for (const SPlace place : {SPlace{5, 4}, SPlace{-9, 3}, SPlace{30, -6}}) {
        SCOPED_TRACE(testing::Message() << "level " << intensity << ", alpha " << alpha << " at " << place.x << ","
                                        << place.y);
        // A new effect for each case starts without kept skins, so draw 0 makes the skin and draws
        // 1 and 2 are lent it.
        CSimpleWarpEffect effect;
        effect.ResetProperties();
        effect.SetPropertyFromText("Warp Effect", "Ripple", nullptr);
        effect.SetIntensity(intensity);
        CBlitter& blitter = TransparentMaskBlitter();
        // The blitter is shared, so its alpha is saved here and put back after the three draws.
        const float saved = blitter.GetAlpha();
        blitter.SetAlpha(alpha);
        std::vector<std::uint8_t> drawn[3];
        for (int draw = 0; draw < 3; ++draw) {
          CFrame target;
          target.Create(48, 30, 16);
          // The same background each time makes pixels the sprite leaves alone compare equal, and
          // lets the check below prove that something was drawn.
          target.FillBytes(0x5A);
          effect.SkinFrameAt(&frame, 0.0f);
          ASSERT_TRUE(effect.IsApplied());
          // Made at the first draw, lent with its drawing form after.
          EXPECT_EQ(frame.GetLevelRuns() != nullptr, draw > 0) << draw;
          target.DrawFrame(&frame, place.x, place.y, &blitter);
          effect.RestoreFrame(&frame);
          EXPECT_EQ(frame.GetLevelRuns(), own);
          drawn[draw].assign(target.GetPixelData(), target.GetPixelData() + 48 * 30 * 2);
        }
        blitter.SetAlpha(saved);
        EXPECT_NE(drawn[0], std::vector<std::uint8_t>(48 * 30 * 2, 0x5A));
        EXPECT_EQ(drawn[1], drawn[0]);
        EXPECT_EQ(drawn[2], drawn[0]);
      }
    }
  }
}

// Frames that take turns are each lent their own kept skin, while the
// frame, the texture frame and the level stay.
TEST_F(SimpleWarpEffectTest, FramesTakingTurnsKeepTheirSkins)
{
  CFrame frames[3];
  for (int i = 0; i < 3; ++i) {
    GraphicsTest::MakePackedSprite16(frames[i], 15 + i, 9, 20 + static_cast<std::uint32_t>(i));
  }
  m_effect.SetIntensity(0.5f);
  const std::uint8_t* lent[3] = {nullptr, nullptr, nullptr};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", frame " << i);
      CFrame& frame = frames[i];
      // The frames have no offsets set, so the texture starts at the sprite's corner; intensity
      // 0.5 gives skin 2.
      const SSkinRule rule{2, 0.5f, 0, 0};
      const std::vector<std::uint8_t> expected =
          ReferenceSkin(frame.GetStream(EFrameStream::Main), frame.GetWidth(), 9, true, rule);
      m_effect.SkinFrameAt(&frame, 0.0f);
      ASSERT_TRUE(m_effect.IsApplied());
      EXPECT_EQ(StreamBytes(frame, EFrameStream::Main), expected);
      if (round > 0) {
        // Round 1 compares with the address seen in round 0, so a skin stays where it was first
        // made while the other two frames are skinned in between.
        EXPECT_EQ(frame.GetPixelData(), lent[i]) << "the kept skin";
      }
      lent[i] = frame.GetPixelData();
      m_effect.RestoreFrame(&frame);
    }
  }
}

// A damaged frame skinned again gets no drawing form: its runs are never
// walked past their block to make one.
TEST_F(SimpleWarpEffectTest, ADamagedFrameLentItsSkinAgainGetsNoDrawingForm)
{
  CFrame frame;
  MakeFlatSprite16(frame, 16, 6);
  const SRunStream main = frame.GetStream(EFrameStream::Main);
  auto* block = const_cast<std::uint8_t*>(main.block);
  for (std::uint32_t at = main.rowOffsets[2]; at < main.size; ++at) {
    block[at] = 0x7F;
  }
  m_effect.SetIntensity(0.5f);
  // An intact frame would be lent a drawing form from the second draw on, so one draw would not be
  // enough to show that it is withheld.
  for (int draw = 0; draw < 3; ++draw) {
    m_effect.SkinFrameAt(&frame, 0.0f);
    ASSERT_TRUE(m_effect.IsApplied());
    EXPECT_EQ(frame.GetLevelRuns(), nullptr) << draw;
    m_effect.RestoreFrame(&frame);
  }
}

TEST(WarpSkinCacheTest, SkinsAreFoundByTheirNumbersAndBytes)
{
  std::vector<std::uint8_t> pixels{1, 2, 3, 4, 5, 6};
  CWarpSkinCache cache;
  CWarpSkinInputs inputs;
  inputs.Add(pixels.data(), pixels.size());
  // The braces zero all the numbers; they are part of the key, so two keys differ only where a
  // test sets them.
  CWarpSkinCache::SNumbers numbers{};
  numbers[3] = 128;
  EXPECT_EQ(cache.Find(numbers, inputs), nullptr);
  CWarpSkinCache::SSkin& skin = cache.Add(numbers, inputs, 8);
  EXPECT_EQ(skin.blocks.size(), 8u);
  EXPECT_EQ(cache.Find(numbers, inputs), &skin);

  CWarpSkinCache::SNumbers otherLevel = numbers;
  otherLevel[3] = 129;
  EXPECT_EQ(cache.Find(otherLevel, inputs), nullptr);
  // The inputs refer to the caller's bytes, so this change shows through them without another Add,
  // while the kept skin still answers to the bytes it was made from.
  pixels[5] = 7; // changed in place: the kept skin is not this one's
  EXPECT_EQ(cache.Find(numbers, inputs), nullptr);
  CWarpSkinInputs longer;
  longer.Add(pixels.data(), pixels.size());
  longer.Add(pixels.data(), 1);
  EXPECT_EQ(cache.Find(numbers, longer), nullptr);

  // A copied effect starts without skins.
  const CWarpSkinCache copy(cache);
  EXPECT_EQ(copy.GetCount(), 0u);
  EXPECT_EQ(cache.GetCount(), 1u);
}

TEST(WarpSkinCacheTest, TheLeastRecentlyLentSkinMakesRoom)
{
  CWarpSkinCache cache;
  const std::uint8_t bytes[4] = {9, 8, 7, 6};
  CWarpSkinInputs inputs;
  inputs.Add(bytes, sizeof(bytes));
  const auto numbersOf = [](std::size_t n) {
    CWarpSkinCache::SNumbers numbers{};
    numbers[0] = static_cast<std::uint32_t>(n);
    return numbers;
  };
  for (std::size_t n = 0; n < CWarpSkinCache::kCapacity; ++n) {
    // Each skin is stamped with its own number, so a later lookup can tell whether the right one
    // came back.
    cache.Add(numbersOf(n), inputs, 4).blocks[0] = static_cast<std::uint8_t>(n);
  }
  ASSERT_EQ(cache.GetCount(), CWarpSkinCache::kCapacity);
  // Find counts as a use. Without it skin 0 would be the oldest and make room; with it, skin 1 is
  // the one dropped by the next Add.
  ASSERT_NE(cache.Find(numbersOf(0), inputs), nullptr); // lent again: now the latest
  cache.Add(numbersOf(CWarpSkinCache::kCapacity), inputs, 4);
  EXPECT_EQ(cache.GetCount(), CWarpSkinCache::kCapacity);
  EXPECT_EQ(cache.Find(numbersOf(1), inputs), nullptr);
  ASSERT_NE(cache.Find(numbersOf(0), inputs), nullptr);
  EXPECT_EQ(cache.Find(numbersOf(0), inputs)->blocks[0], 0);
  EXPECT_NE(cache.Find(numbersOf(2), inputs), nullptr);
  EXPECT_NE(cache.Find(numbersOf(CWarpSkinCache::kCapacity), inputs), nullptr);
  cache.Clear();
  EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(SimpleWarpEffectTest, StateArrivesThroughItsMessage)
{
  // The effect is given no speed of its own, so the 12.5 that arrives comes from the sequence's
  // rate.
  WriteRipple(12.5f);
  m_effect.SetIntensity(0.7f);
  CNetPacket packet;
  CSimpleWarpEffect::RegisterNetMessage(packet);
  ASSERT_TRUE(m_effect.WriteNetState(packet, true));
  const std::vector<std::uint8_t> bytes = packet.GetBytes();
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(bytes[1], 178); // trunc(0.7 x 255)
  EXPECT_EQ(bytes[2], 100); // 12.5 x 8

  CNetMessage* message = packet.ReadMessageType();
  ASSERT_EQ(message, &CSimpleWarpEffect::GetNetMessage());
  ASSERT_TRUE(message->Receive(packet, 0));
  CRenderEffect* received = TakeReceivedRenderEffect();
  auto* warp = dynamic_cast<CSimpleWarpEffect*>(received);
  ASSERT_NE(warp, nullptr);
  // Intensity travels as one byte, so 0.7 arrives as 178 / 255, about 0.698. The rate travels in
  // eighths, and 100 / 8 gives 12.5 back exactly.
  EXPECT_FLOAT_EQ(warp->GetIntensity(), 178.0f / 255.0f);
  // The qualified name calls the base class version directly, past any override in the simple
  // effect.
  EXPECT_FLOAT_EQ(warp->CWarpEffect::GetSpeed(), 12.5f);
  EXPECT_EQ(warp->GetWarpEffect(), 1);
  // Taking the received effect passes it to the caller, who has to delete it.
  delete received;

  // Skips the type byte and tries bodies of 0, 1 and 2 bytes, where a full one has 3. Each must be
  // refused and leave no effect behind to be taken.
  for (std::size_t length = 0; length + 1 < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    CNetPacket shortPacket;
    shortPacket.SetBytes(bytes.data() + 1, length);
    EXPECT_FALSE(CSimpleWarpEffect::ReceiveNetMessage(shortPacket));
    EXPECT_EQ(TakeReceivedRenderEffect(), nullptr);
  }
}

} // namespace
