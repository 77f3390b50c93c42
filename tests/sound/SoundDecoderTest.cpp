/*
 * Checks decoded sound byte for byte against other tools: sox for WAV files and oggdec for Ogg
 * files. OpenSoundDecoder picks the decoder and returns null for a file it cannot use; the test
 * then asks for the format and the PCM size and reads the sound to its end. Most input is made by
 * the tools, while odd headers are put together chunk by chunk. Later tests read from an archive,
 * split a read over two regions, open a raw file directly and go through the project's own sounds.
 */
#include "sound/SoundDecoder.h"
#include "kit/TestPaths.h"
#include "kit/sound/SoundFileTest.h"

#include "core/ArchiveTree.h"
#include "core/FileHandle.h"
#include "sound/OggDecoder.h"
#include "sound/RawDecoder.h"
#include "sound/WavDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

class SoundDecoder : public CSoundFileTest
{
};

struct SPcmCase {
  int bits;
  int channels;
  int rate;
};

TEST_F(SoundDecoder, PcmWavsDecodeToTheBytesSoxReads)
{
  // The cases cover both sample sizes and both channel counts, with the rate varied along with
  // them.
  const SPcmCase cases[] = {{8, 1, 22050}, {8, 2, 11025}, {16, 1, 22050}, {16, 2, 44100}};
  for (const SPcmCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.channels) + " channels");
    const std::string options =
        "-r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) + " -b " + std::to_string(c.bits);
    MakeSox("pcm.wav", options, "0.13 sine 440");
    std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder("pcm.wav", 0);
    ASSERT_NE(decoder, nullptr);
    // The cast shows which decoder was picked, which the decoded bytes alone would not tell.
    ASSERT_NE(dynamic_cast<CWavDecoder*>(decoder.get()), nullptr);
    SSoundFormat format;
    decoder->GetFormat(format);
    EXPECT_EQ(format.formatTag, kSoundFormatPcm);
    EXPECT_EQ(format.channels, c.channels);
    EXPECT_EQ(format.bitsPerSample, c.bits);
    EXPECT_EQ(format.samplesPerSecond, static_cast<std::uint32_t>(c.rate));
    // A block is one frame over all channels: 2 channels of 16 bits make 4 bytes, 1 channel of 8
    // bits makes 1.
    EXPECT_EQ(format.blockAlign, c.channels * c.bits / 8);
    const std::string expected = Capture("sox pcm.wav -t raw -");
    EXPECT_EQ(decoder->GetPcmSize(), expected.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole sounds.
    EXPECT_TRUE(DecodeAll(*decoder) == expected);
  }
}

struct SAdpcmCase {
  const char* encoding;
  int channels;
};

// sox decodes every block whole; the "fact" count ends the sound earlier.
TEST_F(SoundDecoder, AdpcmWavsDecodeToTheFactCountOfSoxsSixteenBitDecoding)
{
  const SAdpcmCase cases[] = {{"ima-adpcm", 1}, {"ima-adpcm", 2}, {"ms-adpcm", 1}, {"ms-adpcm", 2}};
  for (const SAdpcmCase& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + ", " + std::to_string(c.channels) + " channels");
    MakeSox("source.wav", "-r 22050 -b 16 -c " + std::to_string(c.channels), "0.3 sine 440 sine 660");
    ASSERT_TRUE(Run(std::string("sox source.wav -e ") + c.encoding + " packed.wav"));
    // 0.3 seconds at 22050 Hz are 6615 frames. At 2 bytes per sample this makes 13230 bytes in
    // mono and 26460 in stereo.
    const std::uint32_t factSamples = 6615;
    const std::uint32_t pcmSize = c.channels * 2 * factSamples;
    std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder("packed.wav", 0);
    ASSERT_NE(decoder, nullptr);
    SSoundFormat format;
    decoder->GetFormat(format);
    // The format describes what the decoder delivers, not the packed samples in the file, so ADPCM
    // reports 16 bits.
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.channels, c.channels);
    EXPECT_EQ(format.samplesPerSecond, 22050u);
    EXPECT_EQ(decoder->GetPcmSize(), pcmSize);
    const std::string decoded = DecodeAll(*decoder, 4096);
    const std::string sox = Capture("sox packed.wav -t raw -e signed -b 16 -");
    // sox may deliver more than the fact count because it finishes the last block; only the part
    // up to the count is compared.
    ASSERT_GE(sox.size(), pcmSize);
    EXPECT_EQ(decoded.size(), pcmSize);
    EXPECT_TRUE(decoded == sox.substr(0, pcmSize));
  }
}

// oggdec (over the same library) plays only the last link of a chained file,
// so the chain is checked against its two parts decoded one after the other.
TEST_F(SoundDecoder, OggFilesAndTwoChainedDecodeAsOggdecDoes)
{
  // The two parts differ in waveform and length, so a link that is lost, repeated or swapped
  // changes the result.
  MakeOgg("a.ogg", "0.4", "sine 440");
  MakeOgg("b.ogg", "0.25", "square 300");
  // Ogg streams written one behind the other form a valid chained file, so joining the bytes is
  // enough.
  WriteFile("chained.ogg", ReadFile("a.ogg") + ReadFile("b.ogg"));
  const std::pair<const char*, std::string> cases[] = {{"a.ogg", Oggdec("a.ogg")},
                                                       {"chained.ogg", Oggdec("a.ogg") + Oggdec("b.ogg")}};
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(name, 0);
    ASSERT_NE(decoder, nullptr);
    ASSERT_NE(dynamic_cast<COggDecoder*>(decoder.get()), nullptr);
    // Guards against a tool that failed and gave next to nothing, which would make the comparison
    // worthless.
    ASSERT_GT(expected.size(), 10000u);
    // The size comes from the stream's last granule position (found by a seek from the end).
    EXPECT_EQ(decoder->GetPcmSize(), expected.size());
    EXPECT_TRUE(DecodeAll(*decoder) == expected);
  }
}

TEST_F(SoundDecoder, ListChunkBeforeFormatIsSkipped)
{
  const std::string data = "0123456789abcdef";
  // The decoder has to step over the LIST chunk by its size and must not expect the format right
  // behind the RIFF head.
  WriteFile("list.wav", Riff(Chunk("LIST", std::string(26, 'L')) + Chunk("fmt ", FormatBody(1, 1, 22050, 16)) +
                             Chunk("data", data)));
  EXPECT_EQ(DecodeFile("list.wav"), data);
}

TEST_F(SoundDecoder, RiffOfAnotherFormGoesToTheOggDecoder)
{
  MakeOgg("tone.ogg", "0.2");
  const std::string ogg = ReadFile("tone.ogg");
  // libvorbisfile finds the first page behind the leading bytes, which shows
  // the file went to the Ogg decoder; the same bytes as a WAVE form do not.
  WriteFile("avi.ogg", "RIFF" + Bytes32(4) + "AVI " + ogg);
  WriteFile("wave.wav", "RIFF" + Bytes32(4) + "WAVE" + ogg);
  // A RIFF file of another form without any Ogg data in it: the Ogg decoder finds no page and the
  // open fails.
  WriteFile("plain.avi", Riff(Chunk("data", "abcd"), "AVI "));
  std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder("avi.ogg", 0);
  ASSERT_NE(decoder, nullptr);
  EXPECT_NE(dynamic_cast<COggDecoder*>(decoder.get()), nullptr);
  EXPECT_EQ(DecodeAll(*decoder), Oggdec("tone.ogg"));
  EXPECT_EQ(OpenSoundDecoder("wave.wav", 0), nullptr);
  EXPECT_EQ(OpenSoundDecoder("plain.avi", 0), nullptr);
}

TEST_F(SoundDecoder, SoundsInAStoredArchiveDecodeAsOnDisk)
{
  ASSERT_TRUE(Run("mkdir -p src/Sounds"));
  MakeSox("src/Sounds/Pcm.wav", "-r 22050 -c 2 -b 16", "0.2 sine 500");
  ASSERT_TRUE(Run("sox src/Sounds/Pcm.wav -e ima-adpcm src/Sounds/Ima.wav"));
  ASSERT_TRUE(Run("sox src/Sounds/Pcm.wav -e ms-adpcm src/Sounds/Ms.wav"));
  MakeOgg("src/Sounds/Tone.ogg", "0.3");
  const char* names[] = {"Sounds/Pcm.wav", "Sounds/Ima.wav", "Sounds/Ms.wav", "Sounds/Tone.ogg"};
  // Decoded while the files are still on disk. The source folder is deleted after packing, so the
  // second round can read them only from the archive.
  std::string onDisk[4];
  for (int i = 0; i < 4; ++i) {
    onDisk[i] = DecodeFile(std::string("src/") + names[i]);
    ASSERT_GT(onDisk[i].size(), 1000u) << names[i];
  }
  // The option -0 stores the files uncompressed. Packing from inside src gives the entries names
  // that begin with "Sounds/", as they are requested below.
  ASSERT_TRUE(Run("cd src && zip -0 -r ../Data.ZIP Sounds && cd .. && rm -r src"));
  MountArchives("Data", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(DecodeFile(names[i]) == onDisk[i]) << names[i];
  }
  // Mounted archives are shared state and would still be searched by the tests that follow.
  UnmountArchives();
}

TEST_F(SoundDecoder, DurationIsPcmSizeOverBytesPerSecond)
{
  MakeSox("second.wav", "-r 22050 -c 1 -b 16", "1.0 sine 440");
  std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder("second.wav", 0);
  ASSERT_NE(decoder, nullptr);
  // 22050 frames of 2 bytes are 44100 bytes; at 44100 bytes per second that is a duration of 1.0.
  EXPECT_EQ(decoder->GetPcmSize(), 44100u);
  EXPECT_FLOAT_EQ(decoder->GetDuration(), 1.0f);
}

TEST_F(SoundDecoder, SplitReadsFillBothRegionsAndEachPlayerKeepsItsScratch)
{
  MakeOgg("a.ogg", "1.0", "sine 440");
  MakeOgg("b.ogg", "1.0", "square 220");
  const std::string wholeA = DecodeFile("a.ogg");
  const std::string wholeB = DecodeFile("b.ogg");
  std::unique_ptr<CSoundDecoder> a = OpenSoundDecoder("a.ogg", 0);
  std::unique_ptr<CSoundDecoder> b = OpenSoundDecoder("b.ogg", 0);
  ASSERT_TRUE(a && b);
  // Each player has a scratch of its own. The reads alternate, so if one player's bytes leaked
  // into the other's, the comparison with the whole sound would fail.
  SoundSplitScratch scratchA;
  SoundSplitScratch scratchB;
  std::string readA;
  std::string readB;
  char first[3000];
  char second[5000];
  // The two players refill in turn, as their timers would.
  for (int round = 0; round < 3; ++round) {
    for (auto [decoder, scratch, read] : {std::tuple{a.get(), &scratchA, &readA}, {b.get(), &scratchB, &readB}}) {
      const std::uint32_t got = decoder->ReadSplit(first, sizeof(first), second, sizeof(second), *scratch);
      // Each round must fill both regions, 3000 + 5000 = 8000 bytes, because they are appended at
      // their full size afterwards.
      ASSERT_EQ(got, sizeof(first) + sizeof(second));
      read->append(first, sizeof(first)).append(second, sizeof(second));
    }
  }
  // Without a second region the read goes straight to the first.
  const std::uint32_t got = a->ReadSplit(first, sizeof(first), nullptr, 0, scratchA);
  readA.append(first, got);
  // The rounds stop before the end of the sound, so the result is compared with the beginning of
  // the whole decode.
  EXPECT_TRUE(readA == wholeA.substr(0, readA.size()));
  EXPECT_TRUE(readB == wholeB.substr(0, readB.size()));
}

TEST_F(SoundDecoder, RawDecoderTakesTheWholeFileAsMonoSixteenBit)
{
  // Ten bytes are five samples. None of them is zero, as the string would end there.
  const std::string bytes = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A";
  WriteFile("noise.raw", bytes);
  auto file = std::make_unique<CFileHandle>();
  ASSERT_TRUE(file->Open("noise.raw", kOpenRead));
  CRawDecoder decoder;
  // The decoder takes over the file handle, so the test cannot use it afterwards.
  ASSERT_TRUE(decoder.Open(std::move(file)));
  SSoundFormat format;
  decoder.GetFormat(format);
  EXPECT_EQ(format.channels, 1);
  // A raw file has no header, so the decoder supplies a fixed format: 22050 Hz x 2 bytes gives the
  // 44100 bytes per second below.
  EXPECT_EQ(format.samplesPerSecond, 22050u);
  EXPECT_EQ(format.bitsPerSample, 16);
  EXPECT_EQ(format.blockAlign, 2);
  EXPECT_EQ(format.averageBytesPerSecond, 44100u);
  EXPECT_EQ(decoder.GetPcmSize(), bytes.size());
  EXPECT_EQ(DecodeAll(decoder), bytes);
}

} // namespace

namespace
{

// The project's own sounds (tools/make_sounds.sh) open and decode whole.
TEST(ProjectSounds, EverySoundInDataDecodesAsMono22050Hz)
{
  const std::filesystem::path folder = std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Sounds";
  int count = 0;
  // Each entry in the folder is opened as a sound, so a file of another kind placed there fails
  // the test.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(entry.path().c_str(), kOpenAsIs);
    ASSERT_NE(decoder, nullptr);
    SSoundFormat format;
    decoder->GetFormat(format);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSecond, 22050u);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_GT(decoder->GetDuration(), 0.02f);
    EXPECT_EQ(CSoundFileTest::DecodeAllOf(*decoder).size(), decoder->GetPcmSize());
    ++count;
  }
  // Without a lower bound, a nearly empty folder would pass with hardly anything checked.
  EXPECT_GE(count, 6);
}

} // namespace
