/*
 * Builds WAV and Ogg files, many of them damaged, and checks that the decoder gives back the sound
 * data or refuses the file. A table covers the order, padding, sizes and formats of WAV chunks.
 * The other tests deal mostly with claimed lengths, which must be cut down to what the file holds
 * or refused, since the PCM size decides how much a loaded sample allocates. OggPageCrc and
 * WithLastGranule forge an Ogg length under a matching checksum, so that a refusal comes from the
 * length itself.
 */
#include "kit/sound/SoundFileTest.h"

#include "sound/SoundDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

class WavChunkWalk : public CSoundFileTest
{
};

// 20 bytes, or ten 16-bit mono samples, which is the count that the fact chunk in the table gives.
const std::string kData = "0123456789ABCDEFGHIJ";

struct SWalkCase {
  const char* what;
  std::string file;
  std::string decoded; // "<none>" when refused
};

TEST_F(WavChunkWalk, ChunkLayoutsDecodeToTheirDataOrAreRefused)
{
  const std::string format = Chunk("fmt ", FormatBody(1, 1, 22050, 16));
  const std::string list = std::string(25, 'L');
  // Cases with a wrong size or block align spell out their bytes instead of leaving them to the
  // helpers. The size 0xFFFFFFF0 also tests 32-bit sums: the LIST body starts at byte 20, and 20 +
  // 0xFFFFFFF0 wraps to 4, which would send a chunk walk back into the header.
  const SWalkCase cases[] = {
      {"odd chunk with its pad byte", Riff(Chunk("LIST", list) + format + Chunk("data", kData)), kData},
      {"odd chunk without a pad byte", Riff(Chunk("LIST", list, false) + format + Chunk("data", kData)), kData},
      {"odd chunk whose pad byte is printable", Riff(Chunk("LIST", list, false) + "x" + format + Chunk("data", kData)),
       kData},
      {"data before format", Riff(Chunk("data", kData) + format), kData},
      {"18-byte format with a fact chunk", Riff(format + Chunk("fact", Bytes32(10)) + Chunk("data", kData)), kData},
      {"16-byte format", Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 16).substr(0, 16)) + Chunk("data", kData)), kData},
      {"data longer than the file", Riff(format + "data" + Bytes32(1000000) + kData), kData},
      {"RIFF size beyond the file without data", "RIFF" + Bytes32(1000000) + "WAVE" + format, "<none>"},
      {"chunk size running past the file",
       Riff(Chunk("LIST", "").substr(0, 4) + Bytes32(0xFFFFFFF0) + format + Chunk("data", kData)), "<none>"},
      {"no data", Riff(format + Chunk("LIST", list)), "<none>"},
      {"no format", Riff(Chunk("data", kData)), "<none>"},
      {"format shorter than its fields", Riff(Chunk("fmt ", "\x01") + Chunk("data", kData)), "<none>"},
      {"0 channels", Riff(Chunk("fmt ", FormatBody(1, 0, 22050, 16)) + Chunk("data", kData)), "<none>"},
      {"block align 0",
       Riff(Chunk("fmt ", Bytes16(1) + Bytes16(1) + Bytes32(22050) + Bytes32(44100) + Bytes16(0) + Bytes16(16)) +
            Chunk("data", kData)),
       "<none>"},
      {"12-bit PCM", Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 12)) + Chunk("data", kData)), "<none>"},
      {"24-bit PCM", Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 24)) + Chunk("data", kData)), "<none>"},
      {"header only", "RIFF" + Bytes32(4) + "WAVE", "<none>"},
      {"cut inside the header", "RIFF" + Bytes32(4) + "WA", "<none>"},
      {"empty file", "", "<none>"},
  };
  for (const SWalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("case.wav", c.file);
    EXPECT_EQ(DecodeFile("case.wav"), c.decoded);
  }
}

TEST_F(WavChunkWalk, DataClampedToTheFileSetsThePcmSize)
{
  // As a writer leaves a file it could not finish: both sizes far too large.
  WriteFile("cut.wav", "RIFF" + Bytes32(0xFFFFFFFF) + "WAVE" + Chunk("fmt ", FormatBody(1, 2, 22050, 16)) + "data" +
                           Bytes32(0x7FFFFFFF) + kData);
  std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder("cut.wav", 0);
  ASSERT_NE(decoder, nullptr);
  // 20 bytes, not the 0x7FFFFFFF that the chunk claims.
  EXPECT_EQ(decoder->GetPcmSize(), kData.size());
  EXPECT_EQ(DecodeAll(*decoder), kData);
}

// A streamed sound reads until the decoder gives nothing; chunks after "data"
// ("LIST" tags, a "cue ") must not be played as sound.
TEST_F(WavChunkWalk, ReadsStopAtTheEndOfTheDataChunk)
{
  // 21 bytes of 8-bit sound make an odd chunk, so a pad byte follows them, and it must not be read
  // as a sample either.
  WriteFile("tagged.wav", Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 8)) + Chunk("data", kData + "x") +
                               Chunk("LIST", "INFOISFT" + Bytes32(4) + "test")));
  std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder("tagged.wav", 0);
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(DecodeAll(*decoder, 4), kData + "x");
  EXPECT_EQ(decoder->Read(nullptr, 0), 0u);
}

TEST_F(WavChunkWalk, DamagedFactCountAllocatesNoMoreThanTheDataHolds)
{
  MakeSox("source.wav", "-r 22050 -c 1 -b 16", "0.2 sine 440");
  ASSERT_TRUE(Run("sox source.wav -e ima-adpcm packed.wav"));
  std::string bytes = ReadFile("packed.wav");
  const std::size_t fact = bytes.find("fact");
  ASSERT_NE(fact, std::string::npos);
  // The sample count sits behind the chunk's four-byte name and four-byte size.
  bytes.replace(fact + 8, 4, Bytes32(0xFFFFFFFF));
  WriteFile("packed.wav", bytes);
  std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder("packed.wav", 0);
  ASSERT_NE(decoder, nullptr);
  const std::string sox = Capture("sox packed.wav -t raw -e signed -b 16 -");
  EXPECT_LE(decoder->GetPcmSize(), sox.size());
  // 0.2 seconds at 22050 Hz are 4410 samples or 8820 bytes: limiting the count must not cut off
  // real sound.
  EXPECT_GE(decoder->GetPcmSize(), 0.2 * 22050 * 2);
  EXPECT_EQ(DecodeAll(*decoder).size(), decoder->GetPcmSize());
}

TEST_F(WavChunkWalk, DamagedCompressedAndOggFilesFailOrDecodeWithinTheirSize)
{
  MakeSox("source.wav", "-r 22050 -c 2 -b 16", "0.3 sine 440");
  ASSERT_TRUE(Run("sox source.wav -e ms-adpcm ms.wav"));
  MakeOgg("tone.ogg", "0.5");
  for (const char* name : {"ms.wav", "tone.ogg"}) {
    const std::string whole = ReadFile(name);
    for (std::size_t cut : {whole.size() / 2, whole.size() / 5, std::size_t(60), std::size_t(30)}) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
      WriteFile(std::string("cut-") + name, whole.substr(0, cut));
      std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder((std::string("cut-") + name).c_str(), 0);
      // Refusing a cut file is as good as decoding it, as long as no more comes out than
      // GetPcmSize promised.
      if (decoder) {
        EXPECT_LE(DecodeAll(*decoder).size(), decoder->GetPcmSize());
      }
    }
  }
  std::string noise(5000, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) {
    // A fixed formula gives the same bytes on each run. With "OggS" in front, the signature alone
    // must not be enough to open the file.
    noise[i] = static_cast<char>((i * 7919 + 13) >> 3);
  }
  WriteFile("noise.ogg", "OggS" + noise);
  EXPECT_EQ(DecodeFile("noise.ogg"), "<none>");
  EXPECT_EQ(DecodeFile("missing.wav"), "<none>");
}

// The CRC of an Ogg page: polynomial 0x04C11DB7, not reflected, start 0.
std::uint32_t OggPageCrc(const std::string& page)
{
  std::uint32_t crc = 0;
  for (const char byte : page) {
    // The checksum works from the highest bit down, so each byte enters at the top of the 32 bits.
    crc ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(byte)) << 24;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
  }
  return crc;
}

// The file with its last page claiming the granule position (CRC made good).
std::string WithLastGranule(std::string ogg, std::uint64_t granule)
{
  const std::size_t last = ogg.rfind("OggS");
  for (int i = 0; i < 8; ++i) {
    // The position is stored low byte first from offset 6 of the page: 44100, or 0xAC44, becomes
    // 0x44, 0xAC and six zeros.
    ogg[last + 6 + i] = static_cast<char>(granule >> (8 * i));
  }
  std::string page = ogg.substr(last);
  // The checksum is defined over the page with its own four bytes at zero; summing over the old
  // value would give a page that readers reject.
  page.replace(22, 4, 4, '\0');
  const std::uint32_t crc = OggPageCrc(page);
  for (int i = 0; i < 4; ++i) {
    ogg[last + 22 + i] = static_cast<char>(crc >> (8 * i));
  }
  return ogg;
}

// The PCM size is what a loaded sample allocates: a few kilobytes of Ogg
// cannot hold half a billion samples.
TEST_F(WavChunkWalk, OggClaimingMoreSamplesThanItsBytesCanHoldIsRefused)
{
  // Noise fills several pages, so that the last one's position sets the length.
  MakeOgg("noise.ogg", "2.0", "whitenoise");
  const std::string ogg = ReadFile("noise.ogg");
  // 44100 samples of two bytes give the 88200 expected below. This file shows that the rewriting
  // leaves an Ogg readable, so huge.ogg is refused for its claim of 500000000 samples, which would
  // need 1000000000 bytes.
  WriteFile("same.ogg", WithLastGranule(ogg, 44100));
  WriteFile("huge.ogg", WithLastGranule(ogg, 500000000));
  std::unique_ptr<CSoundDecoder> same = OpenSoundDecoder("same.ogg", 0);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->GetPcmSize(), 2u * 44100);
  EXPECT_EQ(OpenSoundDecoder("huge.ogg", 0), nullptr);
}

} // namespace
