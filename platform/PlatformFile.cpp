/*
 * Works on the descriptor beneath a C stream. Resizing and syncing flush the stream first, since
 * the descriptor calls cannot see bytes still in its buffer.
 */
#include "platform/PlatformFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::size_t ReadPlatformFileAt(std::FILE* file, std::uint64_t offset, void* buffer, std::size_t n)
{
  const int descriptor = fileno(file);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got =
        pread(descriptor, static_cast<char*>(buffer) + done, n - done, static_cast<off_t>(offset + done));
    // Interrupted before any byte arrived: the same read is tried again.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // End of file and errors both end the loop, so the caller sees only a short count.
    if (got <= 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool SetPlatformFileLength(std::FILE* file, std::uint64_t length)
{
  if (std::fflush(file) != 0) {
    return false;
  }
  return ftruncate(fileno(file), static_cast<off_t>(length)) == 0;
}

bool SyncPlatformFile(std::FILE* file)
{
  if (std::fflush(file) != 0) {
    return false;
  }
  return fsync(fileno(file)) == 0;
}

bool SyncPlatformFolder(const char* path)
{
  const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return false;
  }
  const bool synced = fsync(folder) == 0;
  close(folder);
  return synced;
}
