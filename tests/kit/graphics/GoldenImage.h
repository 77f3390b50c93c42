#pragma once
// Pictures compared with TGAs kept in tests/fixtures. Set
// TAVREL_UPDATE_GOLDEN=1 to rewrite a TGA after a change that is meant to
// change its picture.

#include "core/FileHandle.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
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

// Call last in a test: when rewriting, the test is skipped.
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
  EXPECT_EQ(differing, 0) << "rows differ from " << path;
}

} // namespace GoldenImage
