#pragma once
// The movie back end of headless runs: every movie fails to open.

#include "platform/MovieBackEnd.h"

class CNullMovieBackEnd : public CMovieBackEnd
{
public:
  std::unique_ptr<CMovieDecoder> Open(std::unique_ptr<CMovieInput>, int) override { return nullptr; }
};
