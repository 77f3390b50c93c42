// Run-length rows of 8-bit bitmap files: every code of the stream, a file
// that ImageMagick wrote (kept in tests/fixtures/graphics, made from the
// picture of RunsFixturePixel with
// `convert runs.ppm -type Palette -compress RLE BMP3:runs_rle8.bmp`), and
// damaged streams, which are refused before any frame is touched.

#include "kit/TestPaths.h"

#include "graphics/BmpImage.h"
#include "graphics/BmpRunLength.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using RunBytes = std::vector<std::uint8_t>;

constexpr int kRunsFixtureWidth = 262;
constexpr int kRunsFixtureHeight = 5;

// The fixture's picture, top row first: one run longer than 255, runs of 7,
// single pixels in turn, a stretch inside black and runs of mixed lengths.
std::uint16_t RunsFixturePixel(int x, int y)
{
  static const std::uint8_t colours[6][3] = {{200, 30, 30},   {30, 200, 30}, {30, 30, 200},
                                             {250, 250, 250}, {0, 0, 0},     {120, 60, 10}};
  int colour = 0;
  switch (y) {
  case 0:
    colour = 0;
    break;
  case 1:
    colour = (x / 7) % 3;
    break;
  case 2:
    colour = x % 2 + 3;
    break;
  case 3:
    colour = x >= 100 && x < 161 ? 5 : 4;
    break;
  default:
    colour = (x * x / 50) % 6;
    break;
  }
  return PackRGB565(colours[colour][0], colours[colour][1], colours[colour][2]);
}

RunBytes ReadRunsFixture()
{
  std::ifstream input(std::string(TAVREL_FIXTURES_DIR) + "/graphics/runs_rle8.bmp", std::ios::binary);
  return RunBytes(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

std::uint16_t RunsPixel16(const CFrame& frame, int x, int y)
{
  std::uint16_t value;
  std::memcpy(&value, frame.GetPixelAddress(x, y), 2);
  return value;
}

} // namespace

TEST(BmpRunLength, EveryCodeOfTheStream)
{
  // A 5 x 3 picture: rows of 8 bytes (padded), bottom row first.
  struct {
    const char* what;
    RunBytes runs;
    RunBytes rows; // 3 rows of 5 pixels; empty when the stream is damaged
  } cases[] = {
      {"runs and row ends", {3, 7, 2, 8, 0, 0, 5, 1, 0, 0, 0, 1}, {7, 7, 7, 8, 8, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
      {"literal pixels, odd count padded",
       {0, 3, 4, 5, 6, 0, 2, 9, 0, 1},
       {4, 5, 6, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a move right and up", {0, 2, 2, 1, 1, 7, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
      {"a run into the row's padding", {8, 3, 0, 1}, {3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"literal pixels into the padding",
       {0, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1},
       {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"every row ended, no end code",
       {5, 1, 0, 0, 5, 2, 0, 0, 5, 3, 0, 0},
       {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}},
      {"a run past the padding", {9, 3, 0, 1}, {}},
      {"literal pixels past the data", {0, 5, 1, 2}, {}},
      {"a move above the top row", {0, 2, 0, 3, 0, 1}, {}},
      {"a move past the padding", {0, 2, 9, 0, 0, 1}, {}},
      {"a move cut short", {0, 2, 1}, {}},
      {"no end code", {3, 7}, {}},
      {"an odd byte after the rows", {5, 1, 0, 0, 5, 2, 0, 0, 5, 3, 0, 0, 7}, {}},
      {"a run after the last row", {0, 0, 0, 0, 0, 0, 1, 7, 0, 1}, {}},
      {"a row end after the last row", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CBmpRunLength runs(c.runs.data(), c.runs.size(), 5, 3);
    EXPECT_EQ(runs.IsSound(), !c.rows.empty());
    RunBytes rows(24, 0xEE);
    const RunBytes before = rows;
    ASSERT_EQ(runs.Decode(rows, 8), !c.rows.empty());
    if (c.rows.empty()) {
      EXPECT_EQ(rows, before) << "a damaged stream writes nothing";
      continue;
    }
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(RunBytes(rows.begin() + 8 * y, rows.begin() + 8 * y + 5),
                RunBytes(c.rows.begin() + 5 * y, c.rows.begin() + 5 * y + 5))
          << "row " << y;
    }
  }
}

TEST(BmpRunLength, AStreamTooShortForThePictureIsALyingHeader)
{
  const RunBytes end = {0, 1};
  EXPECT_TRUE(CBmpRunLength(end.data(), end.size(), 16, 16).IsSound()) << "256 pixels for 2 bytes";
  EXPECT_FALSE(CBmpRunLength(end.data(), end.size(), 16, 17).IsSound());
  EXPECT_FALSE(CBmpRunLength(end.data(), end.size(), 65535, 65535).IsSound());
  EXPECT_FALSE(CBmpRunLength(nullptr, 0, 1, 1).IsSound());
}

TEST(BmpRunLength, ImageMagicksFileReadsAsItsPicture)
{
  const RunBytes file = ReadRunsFixture();
  ASSERT_GT(file.size(), 1078u) << "tests/fixtures/graphics/runs_rle8.bmp";
  SBmpHeader header;
  ASSERT_EQ(CheckBmpPixels(file.data(), file.size(), header), EBmpProblem::None);
  ASSERT_EQ(header.compression, kBmpRunLength8);
  ASSERT_EQ(header.bitsPerPixel, 8);
  // Through the colour table into a 16-bit frame of the picture's size.
  CFrame sixteen;
  sixteen.Create(kRunsFixtureWidth, kRunsFixtureHeight, 16);
  ASSERT_TRUE(ReadFrameBmp(sixteen, file.data(), file.size(), nullptr));
  for (int y = 0; y < kRunsFixtureHeight; ++y) {
    for (int x = 0; x < kRunsFixtureWidth; ++x) {
      ASSERT_EQ(RunsPixel16(sixteen, x, y), RunsFixturePixel(x, y)) << x << "," << y;
    }
  }
  // As indices into an 8-bit frame with the file's palette: the same colours.
  CFrame indexed;
  ASSERT_TRUE(ReadBmpPalette(indexed, file.data(), file.size()));
  ASSERT_TRUE(ReadFrameBmp(indexed, file.data(), file.size(), nullptr));
  ASSERT_EQ(indexed.GetBitDepth(), 8);
  for (int y = 0; y < kRunsFixtureHeight; ++y) {
    for (int x = 0; x < kRunsFixtureWidth; ++x) {
      std::uint8_t red, green, blue;
      indexed.GetPalette().GetEntry(*indexed.GetPixelAddress(x, y), red, green, blue);
      ASSERT_EQ(PackRGB565(red, green, blue), RunsFixturePixel(x, y)) << x << "," << y;
    }
  }
}

TEST(BmpRunLength, DamagedRunsOfARealFileAreRefusedAndTouchNothing)
{
  const RunBytes file = ReadRunsFixture();
  ASSERT_GT(file.size(), 1078u);
  SBmpHeader header;
  ASSERT_EQ(CheckBmpPixels(file.data(), file.size(), header), EBmpProblem::None);
  std::vector<RunBytes> damaged;
  // Cut at every length inside the stream but the one that keeps every row
  // and leaves out only the end code, which is a sound stream.
  for (std::size_t length = header.pixelOffset; length < file.size(); ++length) {
    if (length != file.size() - 2) {
      damaged.emplace_back(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    }
  }
  const std::size_t cuts = damaged.size();
  // Every byte of the stream turned into each code and the largest count.
  for (std::size_t at = header.pixelOffset; at < file.size(); ++at) {
    for (const std::uint8_t value : {0, 1, 2, 255}) {
      if (file[at] != value) {
        damaged.push_back(file);
        damaged.back()[at] = value;
      }
    }
  }
  int refused = 0;
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const RunBytes& bytes = damaged[i];
    SCOPED_TRACE(testing::Message() << "case " << i << " of " << bytes.size() << " bytes");
    SBmpHeader seen;
    const EBmpProblem problem = CheckBmpPixels(bytes.data(), bytes.size(), seen);
    ASSERT_TRUE(problem == EBmpProblem::None || problem == EBmpProblem::DamagedRuns) << DescribeBmpProblem(problem);
    if (i < cuts) {
      EXPECT_EQ(problem, EBmpProblem::DamagedRuns) << "a stream cut short";
    }
    CFrame frame;
    frame.Create(kRunsFixtureWidth, kRunsFixtureHeight, 16);
    std::memset(frame.GetPixelAddress(0, 0), 0x5A, static_cast<std::size_t>(kRunsFixtureWidth) * 2);
    EXPECT_EQ(ReadFrameBmp(frame, bytes.data(), bytes.size(), nullptr), problem == EBmpProblem::None);
    if (problem != EBmpProblem::None) {
      ++refused;
      EXPECT_EQ(RunsPixel16(frame, 0, 0), 0x5A5A) << "a refused file leaves the frame alone";
    }
  }
  EXPECT_GT(refused, static_cast<int>(cuts)) << "changed codes are refused too";
}
