#pragma once
// CWavDecoder: RIFF/WAVE files. 8-bit and 16-bit PCM data is read as it
// stands; compressed data (IMA and MS ADPCM) is converted to 16-bit PCM.

#include "sound/SoundDecoder.h"

class CCompressedWavConverter;

class CWavDecoder : public CSoundDecoder
{
public:
  CWavDecoder();
  bool Open(std::unique_ptr<CFileHandle> file) override;
  ~CWavDecoder() override;
  std::uint32_t Read(void* buffer, std::uint32_t n) override;
  void Close() override;

  // The byte count of the "data" chunk, limited to the bytes the file holds.
  std::uint32_t GetDataSize() const { return m_dataSize; }
  bool IsConverting() const { return m_converter != nullptr; }

private:
  struct SLayout;

  bool OpenPcm(const SLayout& layout);
  bool OpenCompressed(const SLayout& layout);
  std::uint32_t ReadConverted(void* buffer, std::uint32_t n);

  std::uint32_t m_dataSize = 0;
  std::unique_ptr<CCompressedWavConverter> m_converter;
  // PCM bytes handed out so far.
  std::uint32_t m_pcmProduced = 0;
};
