#pragma once
// Movies made by the ffmpeg command in a fresh current folder: a test
// pattern of 320 x 240 at 10 frames a second with a tone, and the frames the
// command itself decodes from them for comparison. Tests skip when the
// command is missing.

#include "core/ApplicationMovies.h"
#include "kit/core/FileTestSupport.h"

#include <cstdint>
#include <string>

class CMovieTest : public CFileTest
{
protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  static constexpr int kFrames = 10;

  void SetUp() override
  {
    CFileTest::SetUp();
    if (!Run("command -v ffmpeg")) {
      GTEST_SKIP() << "the ffmpeg command is missing";
    }
    SetMovieBackEnd("ffmpeg");
  }

  // The pattern (and a tone unless silent) as an AVI file, whatever its name.
  static void MakeMovie(const std::string& path, bool withSound = true, int frames = kFrames,
                        const std::string& size = "320x240")
  {
    std::filesystem::path file(path);
    if (file.has_parent_path()) {
      std::filesystem::create_directories(file.parent_path());
    }
    const std::string seconds = std::to_string(frames / 10.0);
    std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=" + size + ":rate=10:duration=" + seconds;
    if (withSound) {
      command += " -f lavfi -i sine=frequency=440:sample_rate=22050:duration=" + seconds + " -c:a pcm_s16le";
    }
    command += " -c:v mpeg4 -q:v 4 -f avi '" + path + "'";
    ASSERT_TRUE(Run(command)) << command;
  }

  // Every frame of the movie as the ffmpeg command decodes it in the pixel format.
  static std::string DecodeWithCommand(const std::string& path, const char* pixelFormat)
  {
    return Capture("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt " + pixelFormat + " -");
  }
};
