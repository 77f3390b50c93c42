/*
 * Adapts a file handle to the input interface that the movie back end reads from. Open returns an
 * object only around a handle that has opened, so the other methods use m_file without checking
 * it.
 */
#include "sound/MovieFileInput.h"

#include "core/FileHandle.h"

CMovieFileInput::CMovieFileInput(std::unique_ptr<CFileHandle> file) : m_file(std::move(file)) {}

CMovieFileInput::~CMovieFileInput() = default;

std::unique_ptr<CMovieFileInput> CMovieFileInput::Open(const char* name, std::uint32_t openFlags)
{
  auto file = std::make_unique<CFileHandle>();
  if (name == nullptr || !file->Open(name, openFlags | kOpenRead)) {
    return nullptr;
  }
  return std::unique_ptr<CMovieFileInput>(new CMovieFileInput(std::move(file)));
}

int CMovieFileInput::Read(std::uint8_t* buffer, int size)
{
  return size > 0 ? static_cast<int>(m_file->Read(buffer, static_cast<std::uint32_t>(size))) : 0;
}

bool CMovieFileInput::Seek(std::int64_t position)
{
  // The end position itself is allowed. The check precedes the cast, which would wrap larger
  // values.
  if (position < 0 || position > GetSize()) {
    return false;
  }
  return m_file->Seek(static_cast<std::uint32_t>(position));
}

std::int64_t CMovieFileInput::Tell()
{
  return m_file->Tell();
}

std::int64_t CMovieFileInput::GetSize()
{
  return m_file->GetSize();
}
