#include "core/ReplacingFileStream.h"

#include <filesystem>
#include <system_error>

std::string TemporaryPathFor(const std::string& target)
{
  return target + ".tmp";
}

CReplacingFileStream::~CReplacingFileStream()
{
  // An owner that never closed did not finish its file: the old one stays.
  if (GetFile() != nullptr) {
    Abandon();
  }
}

bool CReplacingFileStream::OpenReplacing(const std::string& target)
{
  if (GetFile() != nullptr) {
    Abandon();
  }
  m_failed = false;
  m_discarded = false;
  m_target = target;
  m_temporary = TemporaryPathFor(target);
  return OpenPath(m_temporary.c_str(), "wb");
}

std::uint32_t CReplacingFileStream::Write(const void* buffer, std::uint32_t n)
{
  const std::uint32_t written = CStdioStream::Write(buffer, n);
  if (written != n) {
    m_failed = true;
  }
  return written;
}

bool CReplacingFileStream::Abandon()
{
  CStdioStream::Close();
  std::error_code error;
  std::filesystem::remove(m_temporary, error);
  return false;
}

bool CReplacingFileStream::Close()
{
  std::FILE* file = GetFile();
  if (file == nullptr) {
    return true;
  }
  if (m_failed || m_discarded || std::ferror(file) != 0) {
    return Abandon();
  }
  // The close writes what the runtime still buffers: on a full disk that is
  // where the failure shows.
  if (!CStdioStream::Close()) {
    return Abandon();
  }
  std::error_code error;
  std::filesystem::rename(m_temporary, m_target, error);
  if (error) {
    std::filesystem::remove(m_temporary, error);
    return false;
  }
  return true;
}
