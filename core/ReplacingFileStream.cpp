#include "core/ReplacingFileStream.h"

#include "platform/PlatformFile.h"

#include <filesystem>
#include <system_error>

std::string TemporaryPathFor(const std::string& target)
{
  return target + ".tmp";
}

namespace
{
// The folder whose entries a rename of the path changes.
std::string FolderOf(const std::string& path)
{
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}
} // namespace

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
  // The bytes reach the disk before the name does: renamed first, a power
  // loss could leave the target naming a file whose bytes were never stored.
  // A full disk shows here too, where the runtime's buffer is written out.
  if (!SyncPlatformFile(file) || !CStdioStream::Close()) {
    return Abandon();
  }
  std::error_code error;
  std::filesystem::rename(m_temporary, m_target, error);
  if (error) {
    std::filesystem::remove(m_temporary, error);
    return false;
  }
  // The rename itself lives in the folder's entries. The new file is already
  // in place whatever this answers, so a folder that cannot be synced does not
  // turn a stored file into a failed write.
  SyncPlatformFolder(FolderOf(m_target).c_str());
  return true;
}
