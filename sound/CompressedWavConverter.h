#pragma once
// CCompressedWavConverter: decodes the compressed data of a RIFF/WAVE file
// (IMA ADPCM, MS ADPCM and whatever else libsndfile reads) to 16-bit PCM,
// reading the file through the file layer so that archive members convert
// like loose files.

#include <cstdint>

class CFileHandle;
struct sf_private_tag;

class CCompressedWavConverter
{
public:
  CCompressedWavConverter() = default;
  CCompressedWavConverter(const CCompressedWavConverter&) = delete;
  CCompressedWavConverter& operator=(const CCompressedWavConverter&) = delete;
  ~CCompressedWavConverter();

  // Reads the whole file from its first byte; the file stays the caller's
  // and must outlive the converter. False when the data cannot be decoded.
  bool Open(CFileHandle& file);

  std::uint16_t GetChannels() const { return m_channels; }
  std::uint32_t GetRate() const { return m_rate; }
  // The sample frames the data holds, as the decoder counts them.
  std::int64_t GetFrames() const { return m_frames; }
  // Decodes up to frames sample frames of interleaved native 16-bit samples;
  // fewer at the end of the data or on damaged data.
  std::uint32_t ReadFrames(std::int16_t* out, std::uint32_t frames);

private:
  sf_private_tag* m_sound = nullptr;
  std::uint16_t m_channels = 0;
  std::uint32_t m_rate = 0;
  std::int64_t m_frames = 0;
};
