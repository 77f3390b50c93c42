#include "sound/OggDecoder.h"

#include "core/FileHandle.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace
{
// libvorbisfile asks for at most this much per call.
constexpr std::uint32_t kMaxBytesPerCall = 4096;
// A Vorbis packet of one byte decodes to at most half the largest block
// (8192) of samples per channel: no stream holds more samples than that per
// byte, whatever its last granule position claims.
constexpr std::uint64_t kMostSamplesPerByte = 4096;
// Holes and damaged packets skipped in one Read before it gives up.
constexpr int kMaxFailedCalls = 20;
constexpr int kLittleEndian = 0;
constexpr int kSixteenBits = 2;
constexpr int kSigned = 1;

CFileHandle& FileOf(void* source)
{
  return *static_cast<CFileHandle*>(source);
}

std::size_t ReadFile(void* buffer, std::size_t size, std::size_t count, void* source)
{
  if (size == 0 || count == 0) {
    return 0;
  }
  const std::size_t bytes = std::min<std::size_t>(size * count, std::numeric_limits<std::uint32_t>::max());
  return FileOf(source).Read(buffer, static_cast<std::uint32_t>(bytes)) / size;
}

// libvorbisfile takes any non-zero answer as a failure, so a seek answers
// 0 or -1 and never the file layer's true.
int SeekFile(void* source, ogg_int64_t offset, int whence)
{
  CFileHandle& file = FileOf(source);
  ogg_int64_t target = offset;
  if (whence == SEEK_CUR) {
    target += file.Tell();
  } else if (whence == SEEK_END) {
    target += file.GetSize();
  } else if (whence != SEEK_SET) {
    return -1;
  }
  if (target < 0 || target > std::numeric_limits<std::uint32_t>::max()) {
    return -1;
  }
  return file.Seek(static_cast<std::uint32_t>(target)) ? 0 : -1;
}

int CloseFile(void* source)
{
  FileOf(source).Close();
  return 0;
}

long TellFile(void* source)
{
  return FileOf(source).Tell();
}

const ov_callbacks kFileLayerCallbacks = {ReadFile, SeekFile, CloseFile, TellFile};
} // namespace

COggDecoder::COggDecoder() = default;

COggDecoder::~COggDecoder()
{
  Close();
}

bool COggDecoder::Open(std::unique_ptr<CFileHandle> file)
{
  Close();
  if (!file) {
    return false;
  }
  TakeFile(std::move(file));
  m_stream = std::make_unique<OggVorbis_File>();
  if (ov_open_callbacks(GetFile(), m_stream.get(), nullptr, 0, kFileLayerCallbacks) != 0) {
    Close();
    return false;
  }
  m_opened = true;
  if (!ReadStreamFormat() || !RewindChain()) {
    Close();
    return false;
  }
  m_compressedSize = static_cast<std::uint32_t>(std::max(GetFile()->GetSize(), 0));
  return true;
}

bool COggDecoder::ReadStreamFormat()
{
  const vorbis_info* info = ov_info(m_stream.get(), -1);
  const ogg_int64_t samples = ov_pcm_total(m_stream.get(), -1);
  const std::uint64_t fileSize = static_cast<std::uint64_t>(std::max(GetFile()->GetSize(), 0));
  if (info == nullptr || info->channels <= 0 || info->rate <= 0 || samples < 0 ||
      static_cast<std::uint64_t>(samples) > fileSize * kMostSamplesPerByte) {
    return false;
  }
  const std::uint32_t blockAlign = 2u * static_cast<std::uint32_t>(info->channels);
  const std::uint64_t pcmSize = static_cast<std::uint64_t>(samples) * blockAlign;
  if (blockAlign > std::numeric_limits<std::uint16_t>::max() || pcmSize > std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  SSoundFormat& format = MakeFormat();
  format.formatTag = kSoundFormatPcm;
  format.channels = static_cast<std::uint16_t>(info->channels);
  format.samplesPerSecond = static_cast<std::uint32_t>(info->rate);
  format.bitsPerSample = 16;
  format.blockAlign = static_cast<std::uint16_t>(blockAlign);
  format.averageBytesPerSecond = blockAlign * format.samplesPerSecond;
  SetPcmSize(static_cast<std::uint32_t>(pcmSize));
  return true;
}

// libvorbisfile leaves a chained file positioned at its second link after
// the open; the sound starts with the first, as its PCM size counts it.
bool COggDecoder::RewindChain()
{
  return ov_pcm_tell(m_stream.get()) == 0 || ov_raw_seek(m_stream.get(), 0) == 0;
}

std::uint32_t COggDecoder::Read(void* buffer, std::uint32_t n)
{
  if (!m_opened || m_inRead) {
    return 0;
  }
  m_inRead = true;
  auto* bytes = static_cast<char*>(buffer);
  std::uint32_t total = 0;
  int failedCalls = 0;
  while (total < n && failedCalls < kMaxFailedCalls) {
    const int ask = static_cast<int>(std::min(n - total, kMaxBytesPerCall));
    int link = 0;
    const long result = ov_read(m_stream.get(), bytes + total, ask, kLittleEndian, kSixteenBits, kSigned, &link);
    if (result == OV_EBADLINK || result == 0) {
      break;
    }
    if (result < 0) {
      ++failedCalls;
      continue;
    }
    total += static_cast<std::uint32_t>(result);
  }
  m_inRead = false;
  return total;
}

void COggDecoder::Close()
{
  if (m_opened) {
    ov_clear(m_stream.get());
    m_opened = false;
  }
  m_stream.reset();
  m_compressedSize = 0;
  CSoundDecoder::Close();
}
