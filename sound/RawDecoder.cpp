/*
 * Treats a file's whole content as sound data, with its size as the PCM size and a format filled
 * in from constants.
 */
#include "sound/RawDecoder.h"

#include "core/FileHandle.h"

#include <algorithm>

namespace
{
constexpr std::uint32_t kRawRate = 22050;
constexpr std::uint16_t kRawBlockAlign = 2;
} // namespace

CRawDecoder::~CRawDecoder() = default;

bool CRawDecoder::Open(std::unique_ptr<CFileHandle> file)
{
  Close();
  if (!file) {
    return false;
  }
  // Read before TakeFile, because the move leaves the pointer null; a negative size counts as 0.
  const std::uint32_t size = static_cast<std::uint32_t>(std::max(file->GetSize(), 0));
  TakeFile(std::move(file));
  SetPcmSize(size);
  m_dataSize = size;
  SSoundFormat& format = MakeFormat();
  format.formatTag = kSoundFormatPcm;
  format.channels = 1;
  format.samplesPerSecond = kRawRate;
  format.bitsPerSample = 16;
  format.blockAlign = kRawBlockAlign;
  format.averageBytesPerSecond = kRawRate * kRawBlockAlign;
  return true;
}
