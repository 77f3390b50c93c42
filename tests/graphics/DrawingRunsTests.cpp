// The drawing form of packed-run sprites: derived once at load, it draws
// every pixel as the stored runs do (each routine, alpha, clip and strip),
// while frame files keep the stored runs. A form derived from a copy of the
// stream lent to the frame is drawn only while that copy is its main stream.

#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/BlitRoutines.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/DrawingRuns.h"
#include "graphics/DrawingRunsLoan.h"
#include "graphics/Frame.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RunLengthEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace
{

enum class ESpriteArt { Shaded, FlatStriped, RandomPatches };

// A 32-bit sprite: an oval with holes; shaded art varies every pixel, flat
// art has stripes 1 to 6 pixels wide (repeat runs of every short length and
// literal chains longer than a run holds), a few pixels translucent.
void FillSprite(CFrame& frame, ESpriteArt art, int width, int height)
{
  if (art == ESpriteArt::RandomPatches) {
    GraphicsTest::FillSprite32(frame, width, height, 11);
    return;
  }
  frame.Create(width, height, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = frame.GetPixelAddress(x, y);
      const float dx = (x - width / 2.0f) / (width / 2.0f), dy = (y - height / 2.0f) / (height / 2.0f);
      if (dx * dx + dy * dy >= 1.0f || (x / 7 + y / 5) % 6 == 0) {
        std::memset(p, 0, 4);
        continue;
      }
      if (art == ESpriteArt::Shaded) {
        p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
        p[1] = static_cast<std::uint8_t>(x * 5 + y * 53);
        p[2] = static_cast<std::uint8_t>(x * 91 ^ y * 7);
      } else {
        const int stripeWidth = 1 + (y % 6);
        const int stripe = x / stripeWidth;
        p[0] = static_cast<std::uint8_t>(stripe % 2 == 0 ? 200 : 40);
        p[1] = static_cast<std::uint8_t>(60 + 8 * (stripe % 3));
        p[2] = static_cast<std::uint8_t>(30 + 16 * y);
      }
      p[3] = (x + 3 * y) % 17 == 0 ? 128 : 255;
    }
  }
}

void MakeSprite(CFrame& frame, ESpriteArt art, int width, int height)
{
  FillSprite(frame, art, width, height);
  SRunLengthOptions options;
  EncodeFrameRunLength(frame, options);
  ConvertFrameTo16(frame, false);
}

std::vector<std::uint8_t> FrameRecord(const CFrame& frame)
{
  CFileHandle file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite);
  EXPECT_TRUE(frame.WriteFrameFile(file));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.GetSize()));
  file.Seek(0);
  file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

// The main stream's runs as the routines walk them.
struct SRunCounts {
  int runs = 0;
  int shortRepeats = 0;
};

SRunCounts CountDrawnRuns(const CFrame& frame)
{
  SRunCounts counts;
  const SRunStream stream{frame.GetDrawingRuns(), ReadBlockSize(frame.GetDrawingRuns()),
                          frame.GetDrawingRunRowOffsets()};
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const std::uint32_t end =
        WalkPackedRunRow(stream, stream.rowOffsets[y], frame.GetWidth(), 2, [&](const SRunInfo& run) {
          ++counts.runs;
          counts.shortRepeats += run.repeat && run.count <= CDrawingRuns::kLongestInlinedRepeat ? 1 : 0;
        });
    EXPECT_NE(end, 0u) << "row " << y << " does not cover the width";
  }
  return counts;
}

// A blitter of one packed-run routine, so that the plain and the "MMX" forms
// both run whatever the processor.
class CRoutineBlitter : public CBlitter
{
public:
  explicit CRoutineBlitter(BlitRoutine routine)
  {
    AddRoutine(16, FrameEncodingPackedRuns, 16, FrameEncodingPlain, routine);
  }
};

struct SDrawCase {
  const char* name;
  CRect sourceRect; // in sprite pixels; wider than the sprite means all of it
  int x;
  int y;
};

constexpr int kWidth = 150;
constexpr int kHeight = 40;
constexpr int kScreenWidth = 200;
constexpr int kScreenHeight = 120;

const SDrawCase kDrawCases[] = {
    {"whole", CRect(0, 0, kWidth, kHeight), 20, 30},
    {"wholeInTheBottomRightCorner", CRect(0, 0, kWidth, kHeight), kScreenWidth - kWidth, kScreenHeight - kHeight},
    {"clippedLeftAndBottom", CRect(0, 0, kWidth, kHeight), -37, 95},
    {"clippedRightAndTop", CRect(0, 0, kWidth, kHeight), 131, -9},
    {"leftStrip", CRect(0, 0, 41, kHeight), 10, 10},
    {"middleStrip", CRect(41, 0, 97, kHeight), 51, 10},
    {"rightStrip", CRect(97, 0, kWidth, kHeight), 107, 10},
    {"stripClippedLeft", CRect(41, 0, 97, kHeight), -20, 60},
    {"oneColumnStrip", CRect(63, 0, 64, kHeight), 5, 5},
};

std::vector<std::uint8_t> Draw(CFrame& sprite, const SDrawCase& draw, CBlitter& blitter, float alpha)
{
  CFrame screen;
  screen.Create(kScreenWidth, kScreenHeight, 16);
  GraphicsTest::FillRandom(screen, 5);
  blitter.SetAlpha(alpha);
  const CRect& s = draw.sourceRect;
  screen.BlitWithBlitter(&sprite, s, CRect(draw.x, draw.y, draw.x + s.Width(), draw.y + s.Height()), &blitter);
  blitter.SetAlpha(1.0f);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 2);
  std::memcpy(pixels.data(), screen.GetPixelData(), pixels.size());
  return pixels;
}

class DrawingRunsArt : public ::testing::TestWithParam<ESpriteArt>
{
};

TEST_P(DrawingRunsArt, DrawsEveryPixelAsTheStoredRunsDo)
{
  CFrame stored, derived;
  MakeSprite(stored, GetParam(), kWidth, kHeight);
  MakeSprite(derived, GetParam(), kWidth, kHeight);
  derived.DeriveDrawingRuns();
  CRoutineBlitter plain(BlitRoutines::PackedRuns16);
  CRoutineBlitter mmx(BlitRoutines::PackedRuns16Mmx);
  const struct {
    const char* name;
    CBlitter* blitter;
  } blitters[] = {{"plain", &plain},
                  {"mmx", &mmx},
                  {"Transparent Mask", &TransparentMaskBlitter()},
                  {"Blend Black Bias", &BlendBlackBiasBlitter()},
                  {"Overlap Blit", &OverlapBlitBlitter()}};
  for (const auto& [name, blitter] : blitters) {
    for (const float alpha : {1.0f, 0.5f, 0.4f, 0.2f}) {
      for (const SDrawCase& draw : kDrawCases) {
        EXPECT_EQ(Draw(derived, draw, *blitter, alpha), Draw(stored, draw, *blitter, alpha))
            << name << " at alpha " << alpha << ", " << draw.name;
      }
    }
  }
}

TEST_P(DrawingRunsArt, FrameFilesKeepTheStoredRuns)
{
  CFrame stored, derived;
  MakeSprite(stored, GetParam(), kWidth, kHeight);
  MakeSprite(derived, GetParam(), kWidth, kHeight);
  derived.DeriveDrawingRuns();
  EXPECT_EQ(FrameRecord(derived), FrameRecord(stored));
}

INSTANTIATE_TEST_SUITE_P(Sprites, DrawingRunsArt,
                         ::testing::Values(ESpriteArt::Shaded, ESpriteArt::FlatStriped, ESpriteArt::RandomPatches));

TEST(DrawingRuns, FlatArtDrawsWithoutShortRepeatsAndFewerRuns)
{
  CFrame frame;
  MakeSprite(frame, ESpriteArt::FlatStriped, kWidth, kHeight);
  const SRunCounts before = CountDrawnRuns(frame);
  ASSERT_GT(before.shortRepeats, 0);
  const std::size_t storedUsage = frame.GetMemoryUsage();
  frame.DeriveDrawingRuns();
  ASSERT_NE(frame.GetDrawingRuns(), frame.GetPixelData());
  const SRunCounts after = CountDrawnRuns(frame);
  EXPECT_EQ(after.shortRepeats, 0);
  EXPECT_LT(after.runs, before.runs);
  // The drawing form is counted with the frame's memory.
  EXPECT_GT(frame.GetMemoryUsage(), storedUsage);
}

TEST(DrawingRuns, ShadedArtWithoutShortRepeatsKeepsOnlyTheStoredRuns)
{
  CFrame frame;
  frame.Create(8, 3, 32);
  for (int i = 0; i < 8 * 3; ++i) {
    std::uint8_t* p = frame.GetPixelData() + 4 * i;
    p[0] = static_cast<std::uint8_t>(8 * i);
    p[1] = p[2] = 0;
    p[3] = 255;
  }
  SRunLengthOptions options;
  EncodeFrameRunLength(frame, options);
  ConvertFrameTo16(frame, false);
  const std::size_t usage = frame.GetMemoryUsage();
  frame.DeriveDrawingRuns();
  EXPECT_EQ(frame.GetDrawingRuns(), frame.GetPixelData());
  EXPECT_EQ(frame.GetDrawingRunRowOffsets(), frame.GetRowOffsets());
  EXPECT_EQ(frame.GetMemoryUsage(), usage);
}

TEST(DrawingRuns, ReadingAFrameFileDerivesTheFormAndReplacingTheStreamDropsIt)
{
  CFrame source;
  MakeSprite(source, ESpriteArt::FlatStriped, kWidth, kHeight);
  const std::vector<std::uint8_t> record = FrameRecord(source);
  CFileHandle file;
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(record.size()));
  std::memcpy(buffer, record.data(), record.size());
  file.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(record.size())), kOpenRead);
  CFrame frame;
  ASSERT_TRUE(frame.ReadFrameFile(file));
  EXPECT_NE(frame.GetDrawingRuns(), frame.GetPixelData());
  EXPECT_EQ(FrameRecord(frame), record);
  frame.Create(4, 4, 16);
  EXPECT_EQ(frame.GetDrawingRuns(), frame.GetPixelData());
  EXPECT_EQ(frame.GetDrawingRunRowOffsets(), frame.GetRowOffsets());
}

// A copy of the main stream is lent with the form derived from it: the
// frame draws from that form while the copy is its main stream, from its own
// form again once its block is back, and a frame that goes ends its loan.
TEST(DrawingRuns, ALentFormIsDrawnOnlyWhileItsBlockIsTheMainStream)
{
  CFrame frame;
  MakeSprite(frame, ESpriteArt::FlatStriped, kWidth, kHeight);
  frame.DeriveDrawingRuns();
  const CLevelRuns* own = frame.GetLevelRuns();
  ASSERT_NE(own, nullptr);
  const SRunStream main = frame.GetStream(EFrameStream::Main);
  std::vector<std::uint8_t> copy(main.block, main.block + main.size);
  CDrawingRuns lent;
  ASSERT_TRUE(lent.Derive(SRunStream{copy.data(), main.size, main.rowOffsets}, kWidth, kHeight));

  EXPECT_EQ(LendDrawingRuns(frame, &lent), nullptr);
  EXPECT_EQ(frame.GetLevelRuns(), own) << "its own block is still the main stream";
  std::uint8_t* ownBlock = frame.ExchangeStreamBlock(EFrameStream::Main, copy.data());
  EXPECT_EQ(frame.GetLevelRuns(), &lent.GetLevelRuns());
  EXPECT_EQ(frame.GetDrawingRuns(), lent.GetBlock());
  EXPECT_EQ(frame.GetDrawingRunRowOffsets(), lent.GetRowOffsets());
  EXPECT_EQ(LendDrawingRuns(frame, nullptr), &lent);
  EXPECT_EQ(frame.GetLevelRuns(), nullptr) << "a copy lent without a form is drawn as it is";
  EXPECT_EQ(frame.GetDrawingRuns(), copy.data());
  frame.ExchangeStreamBlock(EFrameStream::Main, ownBlock);
  EXPECT_EQ(frame.GetLevelRuns(), own);

  // A frame made where one that went was lent a form finds no loan.
  alignas(CFrame) unsigned char place[sizeof(CFrame)];
  auto* other = new (place) CFrame;
  LendDrawingRuns(*other, &lent);
  EXPECT_EQ(FindLentDrawingRuns(*other), &lent);
  other->~CFrame();
  auto* again = new (place) CFrame;
  EXPECT_EQ(FindLentDrawingRuns(*again), nullptr);
  again->~CFrame();
}

} // namespace
