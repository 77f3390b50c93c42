// Loading pictures from damaged files: the frame a picture is drawn from is
// sized from the file's header only after the header has been checked against
// the file, so a lying header costs nothing.

#include "kit/core/FileTestSupport.h"

#include "frontend/screens/LoadingPictures.h"
#include "graphics/BmpImage.h"
#include "graphics/Frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace
{

// Arrays (frame pixels among them) larger than this fail as they would on a
// machine without the memory, and the largest one asked for is noted.
constexpr std::size_t kLargestArrayGranted = std::size_t(64) << 20;
std::size_t g_largestArrayAsked = 0;

} // namespace

void* operator new[](std::size_t size)
{
  g_largestArrayAsked = std::max(g_largestArrayAsked, size);
  if (size <= kLargestArrayGranted) {
    if (void* block = std::malloc(size != 0 ? size : 1)) {
      return block;
    }
  }
  throw std::bad_alloc();
}

void operator delete[](void* block) noexcept
{
  std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
  std::free(block);
}

namespace
{

using LoadingPictures = CFileTest;

using Bytes = std::vector<std::uint8_t>;

Bytes GoodPicture()
{
  CFrame picture;
  picture.Create(9, 4, 8);
  picture.CreateDefaultPalette();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) {
      *picture.GetPixelAddress(x, y) = static_cast<std::uint8_t>(x * 17 + y);
    }
  }
  Bytes bytes;
  EXPECT_TRUE(EncodeFrameBmp(picture, bytes));
  return bytes;
}

void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int width)
{
  for (int i = 0; i < width; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

TEST_F(LoadingPictures, DamagedPicturesAreRefusedBeforeAnyFrameIsSized)
{
  const Bytes good = GoodPicture();
  std::vector<Bytes> cases;
  for (std::size_t length = 0; length <= good.size(); ++length) {
    cases.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
  }
  // Every field of both headers, at the edges of its range and beyond.
  const std::pair<std::size_t, int> fields[] = {{0, 2},  {2, 4},  {6, 4},  {10, 4}, {14, 4}, {18, 4}, {22, 4}, {26, 2},
                                                {28, 2}, {30, 4}, {34, 4}, {38, 4}, {42, 4}, {46, 4}, {50, 4}};
  const std::uint32_t values[] = {0, 1, 24, 0x7FFF, 0xFFFF, 60000, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (const auto& [at, width] : fields) {
    for (const std::uint32_t value : values) {
      Bytes damaged = good;
      Put(damaged, at, value, width);
      cases.push_back(damaged);
    }
  }
  Bytes huge = good;
  Put(huge, 18, 60000, 4);
  Put(huge, 22, 60000, 4);
  cases.push_back(huge);
  const std::string text = "This file is not a picture at all, only some words in a row.\n";
  cases.emplace_back(text.begin(), text.end());
  Bytes noise(4096);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    noise[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
  }
  cases.push_back(noise);

  int shown = 0;
  for (const Bytes& bytes : cases) {
    SCOPED_TRACE(testing::Message() << "case of " << bytes.size() << " bytes, " << &bytes - cases.data());
    WriteFile("Picture.bmp", std::string(bytes.begin(), bytes.end()));
    SBmpHeader header;
    const bool readable = CheckBmpPixels(bytes.data(), bytes.size(), header) == EBmpProblem::None;
    CLoadingPictures pictures;
    g_largestArrayAsked = 0;
    ASSERT_NO_THROW(pictures.ShowPicture("Picture.bmp"));
    EXPECT_EQ(pictures.GetShownCount(), readable ? 1 : 0);
    // At most two bytes of frame for every bit of the file, whatever it claims.
    EXPECT_LE(g_largestArrayAsked, 16 * bytes.size() + 4096);
    shown += pictures.GetShownCount();
  }
  EXPECT_GT(shown, 20) << "sound pictures among the cases are shown";
}

} // namespace
