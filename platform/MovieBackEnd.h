#pragma once
// The movie back ends, one chosen at start-up like the display and the sound
// output: "ffmpeg" decodes movies through FFmpeg's libraries, "null" opens
// none, so every caller shows its still picture instead.

#include "platform/MovieDecoder.h"
#include "platform/MovieInput.h"

#include <memory>

// The largest frame a movie may have; larger movies are refused before any
// buffer is sized for them.
constexpr int kMaximumMovieSide = 4096;

class CMovieBackEnd
{
public:
  virtual ~CMovieBackEnd() = default;
  // Opens a movie over the input; sound track n chooses its n-th audio stream
  // (-1 none). Null when the input is no movie this back end can play.
  virtual std::unique_ptr<CMovieDecoder> Open(std::unique_ptr<CMovieInput> input, int soundTrack) = 0;
};

// A new back end of the given name; an unknown name or null gives the null
// back end.
std::unique_ptr<CMovieBackEnd> CreateMovieBackEnd(const char* name);
