#include "graphics/ImageFileIo.h"

#include "core/FileHandle.h"
#include "core/PathResolver.h"
#include "core/Paths.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace
{

// The disk path behind a name as the file layer writes it.
std::string DiskPathOf(const char* name, std::uint32_t flags)
{
  if ((flags & kOpenAsIs) != 0) {
    return ResolveDiskPath(name);
  }
  char joined[kMaxPathLength + 1];
  if (!JoinPath(joined, sizeof(joined), GetBaseFolder(), name)) {
    return std::string();
  }
  return ResolveDiskPath(joined);
}

} // namespace

bool ReadWholeFile(const char* path, std::uint32_t flags, std::vector<std::uint8_t>& bytes)
{
  bytes.clear();
  CFileHandle handle;
  if (path == nullptr || !handle.Open(path, flags | kOpenRead)) {
    return false;
  }
  const std::int32_t size = handle.GetSize();
  if (size < 0) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  return size == 0 || handle.Read(bytes.data(), static_cast<std::uint32_t>(size)) == static_cast<std::uint32_t>(size);
}

bool ReplaceFileContent(const char* path, std::uint32_t flags, const std::vector<std::uint8_t>& bytes)
{
  if (path == nullptr || path[0] == '\0') {
    return false;
  }
  const std::uint32_t asIs = flags & kOpenAsIs;
  if (asIs == 0 && !IsContainedName(path)) {
    return false;
  }
  const std::string temporary = std::string(path) + ".tmp";
  const std::uint32_t writeFlags = kOpenCreate | kOpenWrite | asIs | (flags & kOpenMakeFolders);
  bool written = false;
  {
    CFileHandle handle;
    if (!handle.Open(temporary.c_str(), writeFlags)) {
      return false;
    }
    const auto size = static_cast<std::uint32_t>(bytes.size());
    written = size == 0 || handle.Write(bytes.data(), size) == size;
    written = handle.Close() && written;
  }
  const std::string from = DiskPathOf(temporary.c_str(), asIs);
  const std::string to = DiskPathOf(path, asIs);
  std::error_code error;
  if (!written || from.empty() || to.empty()) {
    std::filesystem::remove(from, error);
    return false;
  }
  std::filesystem::rename(from, to, error);
  if (error) {
    std::filesystem::remove(from, error);
    return false;
  }
  return true;
}

CFrame* PlainFrameOf(CFrame& frame, std::unique_ptr<CFrame>& holder)
{
  if ((frame.GetFormat() & FrameEncodingMask) == FrameEncodingPlain) {
    return &frame;
  }
  holder = std::make_unique<CFrame>();
  holder->Create(frame.GetWidth(), frame.GetHeight(), frame.GetBitDepth());
  if (frame.HasPalette()) {
    holder->SetPalette(frame.GetPalette());
  }
  if (!holder->DrawFrame(&frame, -frame.GetOffsetX(), -frame.GetOffsetY(), &DefaultBlitter())) {
    return nullptr;
  }
  return holder.get();
}
