#pragma once
// CRawDecoder: headerless data taken whole as 22050 Hz mono 16-bit PCM.

#include "sound/SoundDecoder.h"

class CRawDecoder : public CSoundDecoder
{
public:
  bool Open(std::unique_ptr<CFileHandle> file) override;
  ~CRawDecoder() override;

  std::uint32_t GetDataSize() const { return m_dataSize; }

private:
  std::uint32_t m_dataSize = 0;
};
