#pragma once
// Pictures compared with TGAs kept in tests/fixtures. Set
// TAVREL_UPDATE_GOLDEN=1 to rewrite a TGA after a change that is meant to
// change its picture. The TGAs are stored bottom row first; ImageMagick
// keeps that as an orientation tag instead of turning the rows, so look at
// one with `convert x.tga -auto-orient x.png` (without it the picture shows
// upside down).

#include "core/FileHandle.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace GoldenImage
{

// A 24-bit copy of a frame of any depth the default blitter converts.
inline void ToRgb24(CFrame& frame, CFrame& rgb)
{
  const CRect all(0, 0, frame.GetWidth(), frame.GetHeight());
  rgb.Create(frame.GetWidth(), frame.GetHeight(), 24);
  rgb.Blit(&frame, all, all, &DefaultBlitter());
}

// Beside the test program's working folder, "<name>.diff.tga": differing
// pixels red, the others the golden picture darkened, so that a failure
// shows where it lies. Answers the file written.
inline std::string WriteDiffImage(CFrame& golden, CFrame& picture, const std::string& goldenPath)
{
  CFrame diff;
  diff.Create(picture.GetWidth(), picture.GetHeight(), 24);
  for (int y = 0; y < picture.GetHeight(); ++y) {
    const std::uint8_t* expected = golden.GetPixelAddress(0, y);
    const std::uint8_t* actual = picture.GetPixelAddress(0, y);
    std::uint8_t* out = diff.GetPixelAddress(0, y);
    for (int x = 0; x < picture.GetWidth() * 3; x += 3) {
      const bool differs = std::memcmp(expected + x, actual + x, 3) != 0;
      for (int channel = 0; channel < 3; ++channel) {
        // The channels are stored blue, green, red.
        out[x + channel] = differs ? (channel == 2 ? 255 : 0) : static_cast<std::uint8_t>(expected[x + channel] / 4);
      }
    }
  }
  const std::string diffPath = std::filesystem::path(goldenPath).stem().string() + ".diff.tga";
  WriteRleTga(diff, diffPath.c_str(), kOpenAsIs);
  return std::filesystem::absolute(diffPath).string();
}

// Call last in a test: when rewriting, the test is skipped. A picture that
// differs leaves a diff image (WriteDiffImage).
inline void CompareWithGolden(CFrame& picture, const std::string& path)
{
  const char* update = std::getenv("TAVREL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(WriteRleTga(picture, path.c_str(), kOpenAsIs));
    GTEST_SKIP() << "rewrote " << path;
  }
  CFrame golden;
  ASSERT_EQ(ReadTgaFile(golden, path.c_str(), kOpenAsIs, nullptr, 24), 24)
      << "missing " << path << " (TAVREL_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(golden.GetWidth(), picture.GetWidth());
  ASSERT_EQ(golden.GetHeight(), picture.GetHeight());
  const auto rowBytes = static_cast<std::size_t>(picture.GetWidth()) * 3;
  int differing = 0;
  for (int y = 0; y < picture.GetHeight(); ++y) {
    differing += std::memcmp(golden.GetPixelAddress(0, y), picture.GetPixelAddress(0, y), rowBytes) != 0;
  }
  if (differing != 0) {
    ADD_FAILURE() << differing << " rows differ from " << path << "; diff image "
                  << WriteDiffImage(golden, picture, path);
  }
}

} // namespace GoldenImage
