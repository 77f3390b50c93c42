#pragma once
// A movie file read through the file layer for the movie back end, so that
// movies inside the archives play like loose files.

#include "platform/MovieInput.h"

#include <memory>

class CFileHandle;

class CMovieFileInput : public CMovieInput
{
public:
  // Null when the file cannot be opened.
  static std::unique_ptr<CMovieFileInput> Open(const char* name, std::uint32_t openFlags);
  ~CMovieFileInput() override;

  int Read(std::uint8_t* buffer, int size) override;
  bool Seek(std::int64_t position) override;
  std::int64_t Tell() override;
  std::int64_t GetSize() override;

private:
  explicit CMovieFileInput(std::unique_ptr<CFileHandle> file);

  std::unique_ptr<CFileHandle> m_file;
};
