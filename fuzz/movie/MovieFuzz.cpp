// Movies through the file layer: the bytes as a movie file, opened by the
// movie player and its first frames decoded into a 16-bit picture.

#include "FuzzHarness.h"

#include "platform/MovieDecoder.h"
#include "sound/MoviePlayer.h"

#include <algorithm>

// The kept corpus holds a small movie with a sound track (made with ffmpeg).
TAVREL_FUZZ_TARGET(movie, nullptr, EFuzzFatal::Finding)
{
  WriteWorkFile("Movies/Fuzz.bik", bytes);
  CMoviePlayer& player = GetMoviePlayer();
  const int index = player.Open("Movies/Fuzz.bik", CMoviePlayer::kDecodeToPixels, 0);
  if (index < 0) {
    return;
  }
  SMovieSummary summary;
  if (player.GetSummary(index, summary)) {
    // The picture is the screen's, not the movie's: a movie larger than it is clipped.
    constexpr int kWidth = 64, kHeight = 48;
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
    for (int frame = 0; frame < std::min(summary.frameCount, 4) && !player.IsDone(index); ++frame) {
      player.DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
    }
  }
  player.Close(index);
}
