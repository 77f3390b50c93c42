#pragma once
// Image tests against ImageMagick: a temporary folder made current (and the
// file layer's base folder), images made by `convert` from raw RGBA pixels,
// and what `convert` reads back from a file, as RGBA rows top first.

#include "core/FileHandle.h"
#include "core/PathResolver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace ImageTest
{

inline bool HaveConvert()
{
  static const bool present = std::system("convert -version 2>/dev/null | grep -q 'Version: ImageMagick'") == 0;
  return present;
}

// RGBA pixels of an image, rows top first.
struct SRgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* At(int x, int y) const { return rgba.data() + 4 * (static_cast<std::size_t>(y) * width + x); }
};

// Random pixels with runs of equal colours, so that encoders meet both
// packets; alpha 255 unless withAlpha.
inline SRgbaImage MakeNoiseImage(int width, int height, bool withAlpha, std::uint32_t seed)
{
  SRgbaImage image{width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height)};
  std::mt19937 random(seed);
  std::uint8_t colour[4] = {10, 20, 30, 255};
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    if (random() % 3 != 0) {
      for (int c = 0; c < 4; ++c) {
        colour[c] = static_cast<std::uint8_t>(random());
      }
      if (random() % 5 == 0) {
        colour[0] = colour[1] = colour[2] = 0; // black matters to several readers
      }
    }
    std::copy(colour, colour + 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    if (!withAlpha) {
      image.rgba[i + 3] = 255;
    }
  }
  return image;
}

class CImageFileTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_previous = std::filesystem::current_path();
    std::random_device device;
    m_folder = std::filesystem::temp_directory_path() / ("tavrel-images-" + std::to_string(device()));
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
    SetBaseFolder(".");
    ForgetResolvedPaths();
  }

  void TearDown() override
  {
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  // Makes an image file from RGBA pixels with `convert`, the options placed
  // before the output name (compression, type, orientation).
  static bool MakeImage(const SRgbaImage& image, const std::string& options, const std::string& output)
  {
    std::ofstream("source.rgba", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
    return Run("convert -size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " -depth 8 rgba:source.rgba " + options + " " + output);
  }

  // What ImageMagick sees in a file, orientation applied.
  static SRgbaImage ReadBack(const std::string& path, int width, int height)
  {
    SRgbaImage image{width, height, {}};
    if (FILE* pipe = popen(("convert '" + path + "' -auto-orient -depth 8 rgba:- 2>/dev/null").c_str(), "r")) {
      char buffer[4096];
      std::size_t got;
      while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        image.rgba.insert(image.rgba.end(), buffer, buffer + got);
      }
      pclose(pipe);
    }
    return image;
  }

  static std::vector<std::uint8_t> ReadBytes(const std::string& path)
  {
    std::ifstream input(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
  }

  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
  {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path m_previous;
  std::filesystem::path m_folder;
};

} // namespace ImageTest

#define SKIP_WITHOUT_CONVERT()                                                                                         \
  do {                                                                                                                 \
    if (!ImageTest::HaveConvert()) {                                                                                   \
      GTEST_SKIP() << "ImageMagick's convert is not installed (Debian package imagemagick)";                           \
    }                                                                                                                  \
  } while (false)
