/*
 * Chooses the movie back end by exact, case-sensitive name, so the caller gets an object whatever
 * the name.
 */
#include "platform/MovieBackEnd.h"

#include "platform/FfmpegMovieBackEnd.h"
#include "platform/NullMovieBackEnd.h"

#include <cstring>

std::unique_ptr<CMovieBackEnd> CreateMovieBackEnd(const char* name)
{
  if (name != nullptr && std::strcmp(name, "ffmpeg") == 0) {
    return std::make_unique<CFfmpegMovieBackEnd>();
  }
  return std::make_unique<CNullMovieBackEnd>();
}
