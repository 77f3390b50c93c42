#pragma once
// COggDecoder: Ogg Vorbis files decoded to 16-bit PCM by libvorbisfile, which
// reads through the file layer so that archive members decode like loose files.

#include "sound/SoundDecoder.h"

struct OggVorbis_File;

class COggDecoder : public CSoundDecoder
{
public:
  COggDecoder();
  bool Open(std::unique_ptr<CFileHandle> file) override;
  ~COggDecoder() override;
  std::uint32_t Read(void* buffer, std::uint32_t n) override;
  void Close() override;

  std::uint32_t GetCompressedSize() const { return m_compressedSize; }

private:
  bool ReadStreamFormat();
  bool RewindChain();

  std::uint32_t m_compressedSize = 0;
  std::unique_ptr<OggVorbis_File> m_stream;
  bool m_opened = false;
  bool m_inRead = false;
};
