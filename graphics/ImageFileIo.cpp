/*
 * Loads whole files into byte vectors, stores byte vectors as whole files, and hands image writers
 * a frame with plain rows. Both file functions work through CFileHandle and report failure by
 * returning false; an encoded frame is redrawn into a holder that the caller owns.
 */
#include "graphics/ImageFileIo.h"

#include "core/FileHandle.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"

#include <string>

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
  // A size of 0 succeeds without a read; otherwise a short read counts as failure, though bytes
  // then keeps its full size.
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
  // A created file replaces the old one only when it is stored whole.
  CFileHandle handle;
  if (!handle.Open(path, kOpenCreate | kOpenWrite | asIs | (flags & kOpenMakeFolders))) {
    return false;
  }
  const auto size = static_cast<std::uint32_t>(bytes.size());
  if (size != 0) {
    handle.Write(bytes.data(), size);
  }
  return handle.Close();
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
  // The holder has the frame's exact size, so the draw position is the negated offset: offset (5,
  // 3) draws at (-5, -3).
  if (!holder->DrawFrame(&frame, -frame.GetOffsetX(), -frame.GetOffsetY(), &DefaultBlitter())) {
    return nullptr;
  }
  return holder.get();
}
