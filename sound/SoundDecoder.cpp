/*
 * Opens a sound file, picks a decoder from its first 12 bytes and gives the decoders their common
 * base: the owned file, the PCM format and the PCM size. A subclass fills in format and size while
 * it opens, and GetFormat and GetDuration answer from them until Close. ReadSplit builds on the
 * virtual Read, so it serves any decoder.
 */
#include "sound/SoundDecoder.h"

#include "core/FileHandle.h"
#include "core/LittleEndian.h"
#include "sound/OggDecoder.h"
#include "sound/WavDecoder.h"

#include <algorithm>
#include <cstring>

CSoundDecoder::CSoundDecoder() = default;

// The call is qualified because virtual dispatch no longer reaches a subclass from here.
CSoundDecoder::~CSoundDecoder()
{
  // The subclasses released their own state in their destructors already.
  CSoundDecoder::Close();
}

std::uint32_t CSoundDecoder::Read(void* buffer, std::uint32_t n)
{
  if (!HasFile()) {
    return 0;
  }
  return m_file->Read(buffer, n);
}

void CSoundDecoder::Close()
{
  m_format.reset();
  if (m_file) {
    m_file->Close();
    m_file.reset();
  }
  m_pcmSize = 0;
}

SSoundFormat& CSoundDecoder::MakeFormat()
{
  m_format = std::make_unique<SSoundFormat>();
  return *m_format;
}

void CSoundDecoder::GetFormat(SSoundFormat& out) const
{
  out = SSoundFormat{};
  out.formatTag = kSoundFormatPcm;
  if (!m_format) {
    return;
  }
  out.channels = m_format->channels;
  out.samplesPerSecond = m_format->samplesPerSecond;
  out.averageBytesPerSecond = m_format->averageBytesPerSecond;
  out.blockAlign = m_format->blockAlign;
  out.bitsPerSample = m_format->bitsPerSample;
}

// 88200 PCM bytes at 44100 bytes per second give 2.0 seconds. A rate of 0 returns 0 instead of
// dividing by it.
float CSoundDecoder::GetDuration() const
{
  if (!m_format || m_format->averageBytesPerSecond == 0) {
    return 0.0f;
  }
  return static_cast<float>(m_pcmSize) / static_cast<float>(m_format->averageBytesPerSecond);
}

std::uint32_t CSoundDecoder::ReadSplit(void* first, std::uint32_t firstLength, void* second, std::uint32_t secondLength,
                                       SoundSplitScratch& scratch)
{
  if (second == nullptr || secondLength == 0) {
    return Read(first, firstLength);
  }
  const std::size_t total = std::size_t(firstLength) + secondLength;
  if (scratch.size() < total) {
    scratch.resize(total);
  }
  const std::uint32_t got = Read(scratch.data(), static_cast<std::uint32_t>(total));
  // A short read fills the first region before the second: with lengths 600 and 400 and 700 bytes
  // read, 600 go to the first and 100 to the second.
  const std::uint32_t toFirst = std::min(got, firstLength);
  std::memcpy(first, scratch.data(), toFirst);
  std::memcpy(second, scratch.data() + toFirst, got - toFirst);
  return got;
}

namespace
{
constexpr std::uint32_t kRiffId = 0x46464952; // "RIFF"
constexpr std::uint32_t kWaveId = 0x45564157; // "WAVE"

bool IsRiffWave(CFileHandle& file)
{
  // Zeroed so that a file shorter than 12 bytes cannot match by leftover stack data.
  std::uint8_t header[12] = {};
  file.Read(header, sizeof(header));
  // The decoder must see the file from its start, so the probe rewinds it.
  file.Seek(0);
  return ReadLittle32(header) == kRiffId && ReadLittle32(header + 8) == kWaveId;
}
} // namespace

std::unique_ptr<CSoundDecoder> OpenSoundDecoder(const char* fileName, std::uint32_t openFlags)
{
  auto file = std::make_unique<CFileHandle>();
  if (!file->Open(fileName, openFlags | kOpenRead)) {
    return nullptr;
  }
  std::unique_ptr<CSoundDecoder> decoder;
  if (IsRiffWave(*file)) {
    decoder = std::make_unique<CWavDecoder>();
  } else {
    decoder = std::make_unique<COggDecoder>();
  }
  if (!decoder->Open(std::move(file))) {
    return nullptr;
  }
  return decoder;
}
