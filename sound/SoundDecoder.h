#pragma once
// CSoundDecoder: turns one sound file into 8-bit or 16-bit PCM bytes for a
// mixer buffer, the whole file at once for a loaded sample or piece by piece
// for a streamed sound. Files are opened through the file layer, so sounds in
// the mounted archives decode like loose files.

#include "core/FileHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

// The PCM layout of decoded data (and, while a WAV is opened, of its "fmt "
// chunk). Only the fields the sound code reads.
struct SSoundFormat {
  std::uint16_t formatTag = 0; // 1: PCM
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSecond = 0;
  std::uint32_t averageBytesPerSecond = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t extraSize = 0;
};

constexpr std::uint16_t kSoundFormatPcm = 1;

// The most a streamed player asks of ReadSplit at once (its ring buffer never
// locks more).
constexpr std::uint32_t kMaxSplitReadBytes = 100000;

// Bytes a split read gathers before they are copied to the two regions. Each
// streamed player owns one: players refill independently, so they never share it.
using SoundSplitScratch = std::vector<std::uint8_t>;

class CSoundDecoder
{
public:
  CSoundDecoder();
  CSoundDecoder(const CSoundDecoder&) = delete;
  CSoundDecoder& operator=(const CSoundDecoder&) = delete;

  // Takes the opened file; true when the decoder is ready to read from the
  // start of the sound data.
  virtual bool Open(std::unique_ptr<CFileHandle> file) = 0;
  virtual ~CSoundDecoder();
  // Bytes written to the buffer, at most n; 0 at the end. The base reads the
  // file's bytes as they stand.
  virtual std::uint32_t Read(void* buffer, std::uint32_t n);
  // Forgets the format and closes the file; subclasses release their own
  // state first.
  virtual void Close();

  // The bytes a complete read produces.
  std::uint32_t GetPcmSize() const { return m_pcmSize; }
  // The format of a new mixer buffer for this sound; null while closed.
  const SSoundFormat* GetFormatPointer() const { return m_format.get(); }
  // A PCM format (tag 1, extra size 0) with the decoder's channels, rate and bits.
  void GetFormat(SSoundFormat& out) const;
  // PCM size / average bytes per second; 0 while closed.
  float GetDuration() const;
  // Fills two regions (a locked ring-buffer span that wraps) with one Read.
  // Without a second region it reads straight into the first; otherwise the
  // bytes gather in the caller's scratch first. Returns the bytes written.
  std::uint32_t ReadSplit(void* first, std::uint32_t firstLength, void* second, std::uint32_t secondLength,
                          SoundSplitScratch& scratch);

protected:
  CFileHandle* GetFile() const { return m_file.get(); }
  bool HasFile() const { return m_file != nullptr; }
  void TakeFile(std::unique_ptr<CFileHandle> file) { m_file = std::move(file); }
  SSoundFormat& MakeFormat();
  void SetPcmSize(std::uint32_t size) { m_pcmSize = size; }

private:
  std::unique_ptr<SSoundFormat> m_format;
  std::unique_ptr<CFileHandle> m_file;
  std::uint32_t m_pcmSize = 0;
};

// Opens the file (the flags plus read) and picks the decoder by its first
// bytes: RIFF/WAVE to the WAV decoder, anything else to the Ogg decoder. Null
// when the file does not open or the decoder refuses it.
std::unique_ptr<CSoundDecoder> OpenSoundDecoder(const char* fileName, std::uint32_t openFlags);
