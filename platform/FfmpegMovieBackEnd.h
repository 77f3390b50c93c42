#pragma once
// The movie back end over FFmpeg's libraries (libavformat, libavcodec,
// libswscale): any container and codec they know, read through the caller's
// input.

#include "platform/MovieBackEnd.h"

class CFfmpegMovieBackEnd : public CMovieBackEnd
{
public:
  std::unique_ptr<CMovieDecoder> Open(std::unique_ptr<CMovieInput> input, int soundTrack) override;
};
