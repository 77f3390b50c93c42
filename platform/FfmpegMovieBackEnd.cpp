/*
 * Refuses a missing input and otherwise passes its ownership on to the FFmpeg decoder.
 */
#include "platform/FfmpegMovieBackEnd.h"

#include "platform/FfmpegMovieDecoder.h"

std::unique_ptr<CMovieDecoder> CFfmpegMovieBackEnd::Open(std::unique_ptr<CMovieInput> input, int soundTrack)
{
  if (input == nullptr) {
    return nullptr;
  }
  return CFfmpegMovieDecoder::Open(std::move(input), soundTrack);
}
