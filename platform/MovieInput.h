#pragma once
// The bytes of a movie file as a movie back end reads them. The sound
// subsystem implements it over the file layer, so that movies inside the
// archives play like loose files.

#include <cstdint>

class CMovieInput
{
public:
  virtual ~CMovieInput() = default;
  // Up to size bytes; 0 at the end of the file.
  virtual int Read(std::uint8_t* buffer, int size) = 0;
  // Moves to an absolute position; false when it lies outside the file.
  virtual bool Seek(std::int64_t position) = 0;
  virtual std::int64_t Tell() = 0;
  virtual std::int64_t GetSize() = 0;
};
