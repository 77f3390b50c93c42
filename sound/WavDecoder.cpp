/*
 * Reads WAV sound as plain PCM. Open walks the chunks into an SLayout, then picks OpenPcm, which
 * leaves the file at the data for direct reads, or OpenCompressed, which sets up a converter to
 * 16-bit samples. Whether m_converter is set decides the path of each later Read. m_pcmProduced
 * counts the bytes handed out on both paths and keeps reads within the PCM size.
 */
#include "sound/WavDecoder.h"

#include "core/FileHandle.h"
#include "core/LittleEndian.h"
#include "sound/CompressedWavConverter.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Ids are compared as little-endian numbers, so the first letter sits in the lowest byte.
constexpr std::uint32_t kFormatId = 0x20746d66; // "fmt "
constexpr std::uint32_t kDataId = 0x61746164;   // "data"
constexpr std::uint32_t kFactId = 0x74636166;   // "fact"
constexpr std::uint32_t kRiffHeaderSize = 12;
constexpr std::uint32_t kChunkHeaderSize = 8;
// The format fields up to and including the extra size.
constexpr std::uint32_t kFormatFieldsSize = 18;
constexpr std::uint32_t kFormatWithoutExtraSize = 16;

// Chunk ids are four printable characters; a pad byte never starts one.
bool IsChunkId(const std::uint8_t* id)
{
  return std::all_of(id, id + 4, [](std::uint8_t c) { return c >= 0x20 && c <= 0x7E; });
}

bool HasChunkIdAt(CFileHandle& file, std::uint64_t position, std::uint64_t end)
{
  std::uint8_t id[4];
  // The range test comes first: it keeps the position within the file size, so the narrowing cast
  // loses nothing. The call moves the file position, and callers must seek again.
  return position + kChunkHeaderSize <= end && file.Seek(static_cast<std::uint32_t>(position)) &&
         file.Read(id, sizeof(id)) == sizeof(id) && IsChunkId(id);
}
} // namespace

// What the chunk walk found.
struct CWavDecoder::SLayout {
  std::uint8_t format[kFormatFieldsSize] = {};
  std::uint32_t formatSize = 0;
  bool hasFormat = false;
  std::uint32_t dataStart = 0;
  std::uint32_t dataSize = 0;
  bool hasData = false;
  std::uint32_t factSamples = 0;

  bool Walk(CFileHandle& file);
  SSoundFormat ParseFormat() const;

private:
  void ReadChunk(CFileHandle& file, std::uint32_t id, std::uint32_t body, std::uint32_t size, std::uint64_t end);
};

bool CWavDecoder::SLayout::Walk(CFileHandle& file)
{
  std::uint8_t header[kRiffHeaderSize];
  if (!file.Seek(0) || file.Read(header, sizeof(header)) != sizeof(header)) {
    return false;
  }
  // The RIFF size counts from the byte after it; a size larger than the file
  // must not send the walk past its end.
  const std::uint64_t fileSize = static_cast<std::uint64_t>(std::max(file.GetSize(), 0));
  // Positions are 64-bit because a damaged chunk size near 4 GB would wrap a 32-bit sum and send
  // the walk back into the file. A failed size query counts as 0, so no chunk is read.
  const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t(ReadLittle32(header + 4)) + 8, fileSize);
  std::uint64_t position = kRiffHeaderSize;
  // Stops once both needed chunks are found. Running out of chunks is no failure here; Open checks
  // the two flags.
  while (!(hasFormat && hasData) && position + kChunkHeaderSize <= end) {
    std::uint8_t chunk[kChunkHeaderSize];
    if (!file.Seek(static_cast<std::uint32_t>(position)) || file.Read(chunk, sizeof(chunk)) != sizeof(chunk)) {
      break;
    }
    const std::uint32_t size = ReadLittle32(chunk + 4);
    const std::uint64_t body = position + kChunkHeaderSize;
    ReadChunk(file, ReadLittle32(chunk), static_cast<std::uint32_t>(body), size, fileSize);
    position = body + size;
    // Odd chunks are followed by a pad byte, which some writers leave out.
    if ((size & 1) != 0 && HasChunkIdAt(file, position + 1, end)) {
      ++position;
    }
  }
  return true;
}

void CWavDecoder::SLayout::ReadChunk(CFileHandle& file, std::uint32_t id, std::uint32_t body, std::uint32_t size,
                                     std::uint64_t fileSize)
{
  if (id == kFormatId) {
    // Relies on Walk having just read the chunk header, which leaves the file at the body. A
    // 16-byte format fills the first 16 bytes and the rest stay zero; a 40-byte one is read only
    // up to the extra size.
    const std::uint32_t wanted = std::min(size, kFormatFieldsSize);
    hasFormat = file.Read(format, wanted) == wanted;
    formatSize = size;
  } else if (id == kDataId) {
    dataStart = body;
    // A data size of 5000 at offset 44 in a 1044-byte file becomes 1000. The subtraction cannot
    // wrap, since Walk has checked that the header ends within the file.
    dataSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, fileSize - body));
    hasData = true;
  } else if (id == kFactId) {
    std::uint8_t samples[4];
    if (size >= sizeof(samples) && file.Read(samples, sizeof(samples)) == sizeof(samples)) {
      factSamples = ReadLittle32(samples);
    }
  }
}

SSoundFormat CWavDecoder::SLayout::ParseFormat() const
{
  SSoundFormat parsed;
  parsed.formatTag = ReadLittle16(format);
  parsed.channels = ReadLittle16(format + 2);
  parsed.samplesPerSecond = ReadLittle32(format + 4);
  parsed.averageBytesPerSecond = ReadLittle32(format + 8);
  parsed.blockAlign = ReadLittle16(format + 12);
  parsed.bitsPerSample = ReadLittle16(format + 14);
  // A format chunk shorter than 18 bytes has no complete extra size, so it counts as 0.
  parsed.extraSize = formatSize < kFormatFieldsSize ? 0 : ReadLittle16(format + kFormatWithoutExtraSize);
  return parsed;
}

CWavDecoder::CWavDecoder() = default;

CWavDecoder::~CWavDecoder()
{
  Close();
}

bool CWavDecoder::Open(std::unique_ptr<CFileHandle> file)
{
  Close();
  if (!file) {
    return false;
  }
  TakeFile(std::move(file));
  SLayout layout;
  if (!layout.Walk(*GetFile()) || !layout.hasFormat || !layout.hasData) {
    Close();
    return false;
  }
  const SSoundFormat format = layout.ParseFormat();
  // A zero channel count or block size is refused before either open path runs.
  const bool opened = format.channels != 0 && format.blockAlign != 0 &&
                      (format.formatTag == kSoundFormatPcm ? OpenPcm(layout) : OpenCompressed(layout));
  if (!opened) {
    Close();
  }
  return opened;
}

bool CWavDecoder::OpenPcm(const SLayout& layout)
{
  const SSoundFormat format = layout.ParseFormat();
  // The walk left the file elsewhere, so it is moved back to the first sample for the reads that
  // follow.
  if ((format.bitsPerSample != 8 && format.bitsPerSample != 16) || !GetFile()->Seek(layout.dataStart)) {
    return false;
  }
  MakeFormat() = format;
  m_dataSize = layout.dataSize;
  SetPcmSize(layout.dataSize);
  return true;
}

bool CWavDecoder::OpenCompressed(const SLayout& layout)
{
  auto converter = std::make_unique<CCompressedWavConverter>();
  if (!converter->Open(*GetFile())) {
    return false;
  }
  // The "fact" count is the file's word; the converter's count of what the
  // data really holds bounds it, so a damaged count allocates nothing extra.
  const std::uint64_t frames = std::min<std::uint64_t>(layout.factSamples, converter->GetFrames());
  const std::uint32_t frameBytes = converter->GetChannels() * 2u;
  const std::uint64_t pcmSize = frames * frameBytes;
  // The product is formed in 64 bits so that a size too large for the 32-bit PCM size is refused
  // instead of wrapping.
  if (pcmSize > std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  SSoundFormat& format = MakeFormat();
  format.formatTag = kSoundFormatPcm;
  format.channels = converter->GetChannels();
  format.samplesPerSecond = converter->GetRate();
  format.bitsPerSample = 16;
  format.blockAlign = static_cast<std::uint16_t>(frameBytes);
  format.averageBytesPerSecond = frameBytes * converter->GetRate();
  m_dataSize = layout.dataSize;
  SetPcmSize(static_cast<std::uint32_t>(pcmSize));
  // Handed over last, so a failed open never leaves Read on the converter path.
  m_converter = std::move(converter);
  return true;
}

std::uint32_t CWavDecoder::Read(void* buffer, std::uint32_t n)
{
  if (m_converter) {
    return ReadConverted(buffer, n);
  }
  // Chunks after "data" (tags, cue points) are not sound.
  const std::uint32_t got = CSoundDecoder::Read(buffer, std::min(n, GetPcmSize() - m_pcmProduced));
  m_pcmProduced += got;
  return got;
}

std::uint32_t CWavDecoder::ReadConverted(void* buffer, std::uint32_t n)
{
  n = std::min(n, GetPcmSize() - m_pcmProduced);
  const std::uint32_t frameBytes = GetFormatPointer()->blockAlign;
  // Only whole frames are delivered: 1002 bytes at 4 a frame give 250 frames and 1000 bytes. A
  // request smaller than one frame returns 0, just as the end does.
  const std::uint32_t frames = n / frameBytes;
  if (frames == 0) {
    return 0;
  }
  const std::uint32_t wanted = frames * frameBytes;
  const std::uint32_t produced = m_converter->ReadFrames(static_cast<std::int16_t*>(buffer), frames) * frameBytes;
  // Data that ends before the "fact" count is made up with silence, so the
  // sound still lasts as long as its header says.
  std::memset(static_cast<std::uint8_t*>(buffer) + produced, 0, wanted - produced);
  m_pcmProduced += wanted;
  return wanted;
}

void CWavDecoder::Close()
{
  // The converter was opened on the file held by the base class, so it goes before the base class
  // closes.
  m_converter.reset();
  m_dataSize = 0;
  m_pcmProduced = 0;
  CSoundDecoder::Close();
}
