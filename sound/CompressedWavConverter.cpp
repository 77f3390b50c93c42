/*
 * Lets libsndfile decode a sound that is read through a CFileHandle: the callbacks here turn the
 * library's length, seek, read, write and tell requests into calls on the handle passed as the
 * user pointer. Open has to succeed first; it rewinds the handle, starts the decoder and keeps the
 * format it reports. ReadFrames then carries on from wherever the decoder stands, and the
 * destructor closes the decoder but not the file.
 */
#include "sound/CompressedWavConverter.h"

#include "core/FileHandle.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace
{
CFileHandle& FileOf(void* user)
{
  return *static_cast<CFileHandle*>(user);
}

sf_count_t FileLength(void* user)
{
  return FileOf(user).GetSize();
}

sf_count_t FileSeek(sf_count_t offset, int whence, void* user)
{
  CFileHandle& file = FileOf(user);
  sf_count_t target = offset;
  // SEEK_SET needs no branch, as the offset is then already absolute. From the end, size 1000 and
  // offset -10 give 990.
  if (whence == SEEK_CUR) {
    target += file.Tell();
  } else if (whence == SEEK_END) {
    target += file.GetSize();
  }
  // The range is checked before the cast, which would otherwise wrap a negative or huge target
  // into a valid-looking position.
  if (target < 0 || target > std::numeric_limits<std::uint32_t>::max() ||
      !file.Seek(static_cast<std::uint32_t>(target))) {
    return -1;
  }
  return file.Tell();
}

sf_count_t FileRead(void* buffer, sf_count_t count, void* user)
{
  if (count <= 0) {
    return 0;
  }
  const auto n = static_cast<std::uint32_t>(std::min<sf_count_t>(count, std::numeric_limits<std::uint32_t>::max()));
  return FileOf(user).Read(buffer, n);
}

sf_count_t FileWrite(const void*, sf_count_t, void*)
{
  return 0;
}

sf_count_t FileTell(void* user)
{
  return FileOf(user).Tell();
}

// libsndfile fixes this order: length, seek, read, write, tell.
SF_VIRTUAL_IO g_fileLayerIo = {FileLength, FileSeek, FileRead, FileWrite, FileTell};
} // namespace

CCompressedWavConverter::~CCompressedWavConverter()
{
  if (m_sound != nullptr) {
    sf_close(m_sound);
  }
}

bool CCompressedWavConverter::Open(CFileHandle& file)
{
  // A second Open is refused, since it would overwrite and leak the first decoder.
  if (m_sound != nullptr || !file.Seek(0)) {
    return false;
  }
  SF_INFO info = {};
  m_sound = sf_open_virtual(&g_fileLayerIo, SFM_READ, &info, &file);
  if (m_sound == nullptr) {
    return false;
  }
  if (info.channels <= 0 || info.channels > std::numeric_limits<std::uint16_t>::max() || info.samplerate <= 0 ||
      info.frames < 0) {
    return false;
  }
  m_channels = static_cast<std::uint16_t>(info.channels);
  m_rate = static_cast<std::uint32_t>(info.samplerate);
  m_frames = info.frames;
  return true;
}

std::uint32_t CCompressedWavConverter::ReadFrames(std::int16_t* out, std::uint32_t frames)
{
  if (m_sound == nullptr || frames == 0) {
    return 0;
  }
  const sf_count_t got = sf_readf_short(m_sound, out, frames);
  // The count is in frames, so one stereo frame fills two values of out.
  return got > 0 ? static_cast<std::uint32_t>(got) : 0;
}
