/*
 * Follows single samples through the device: loading at once or deferred, preloading, playing,
 * overlapping, stopping and release, with the limits and volumes the device puts on them. Tests
 * move the sound forward by rendering output frames, so a cursor or the end of a sound is reached
 * at a known point and not by waiting. Bytes and counts are kept by the device, while volumes are
 * read back from the buffer or from the rendered level. The last fixture makes the same kind of
 * calls with no output at all.
 */
#include "kit/sound/SoundTestSupport.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "kit/TestPaths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// One second in frames at the rate of Long.wav; with 16-bit mono samples that file decodes to 2 *
// kSecond = 44100 bytes.
constexpr int kSecond = 22050;

class SoundSamples : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    WriteWav("Long.wav", 1, 16, 22050, kSecond);
  }

  // The sample's play cursor in bytes.
  static std::uint32_t PlayCursor(const CDirectSoundSample* sample)
  {
    // GetCursors fills in both positions; only the play cursor is of use here.
    std::uint32_t play = 0;
    std::uint32_t write = 0;
    sample->GetVoice()->GetCursors(play, write);
    return play;
  }
};

TEST_F(SoundSamples, LoadTakesTheFileFormatAndCountsTheBytes)
{
  struct SCase {
    int channels;
    int bits;
    int rate;
  };
  const SCase cases[] = {{1, 8, 11025}, {2, 8, 22050}, {1, 16, 44100}, {2, 16, 22050}};
  std::uint32_t total = 0;
  for (const SCase& c : cases) {
    // Each case gets its own file name, such as F2x16.wav, so no case overwrites the file of
    // another.
    const std::string name = "F" + std::to_string(c.channels) + "x" + std::to_string(c.bits) + ".wav";
    WriteWav(name, c.channels, c.bits, c.rate, 100);
    CDirectSoundSample* sample = LoadSample(name.c_str());
    // 100 frames of 2 channels and 16 bits are 100 x 2 x 16 / 8 = 400 bytes. The four cases add up
    // to 100 + 200 + 200 + 400 = 900, which the device must report as its total.
    const std::uint32_t bytes = 100u * c.channels * c.bits / 8;
    total += bytes;
    EXPECT_TRUE(sample->IsLoaded());
    EXPECT_EQ(sample->GetLoadedBytes(), bytes);
    EXPECT_EQ((sample->GetFlags() & CSoundSample::kFlagStereo) != 0, c.channels == 2);
    EXPECT_EQ((sample->GetFlags() & CSoundSample::kFlag16Bit) != 0, c.bits == 16);
    EXPECT_EQ(sample->GetFrequency(), c.rate);
    EXPECT_EQ(sample->GetFileFrequency(), c.rate);
  }
  EXPECT_EQ(Device().GetLoadedSampleCount(), 4);
  EXPECT_EQ(Device().GetLoadedBytes(), total);
}

TEST_F(SoundSamples, ReleaseTakesTheBytesOffAndKeepsTheHighWaterMarks)
{
  CDirectSoundSample* sample = LoadSample("Long.wav");
  sample->Release();
  EXPECT_EQ(Device().GetLoadedSampleCount(), 0);
  EXPECT_EQ(Device().GetLoadedBytes(), 0u);
  // The current figures fall back to 0, while the highest ones still tell that a sample of 44100
  // bytes was loaded.
  EXPECT_EQ(Device().GetHighestLoadedSampleCount(), 1);
  EXPECT_EQ(Device().GetHighestLoadedBytes(), 2u * kSecond);
}

// The log sinks in this file are lambdas without captures, so the lines are collected in a global.
// A test that uses it clears it first, because lines from an earlier test would still be there.
std::vector<std::string> g_logLines;

TEST_F(SoundSamples, AFileThatDoesNotDecodeLeavesTheSampleEmptyAndSilent)
{
  g_logLines.clear();
  SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
  WriteFile("Broken.wav", "RIFF\x04\0\0\0WAVE");
  for (const char* name : {"Missing.wav", "Broken.wav"}) {
    auto* sample = NewSample();
    EXPECT_FALSE(sample->LoadFile(name, false, false, 0)) << name;
    // Playing a sample whose load failed must be harmless; it just does not start.
    sample->Play(0);
    EXPECT_FALSE(sample->IsPlaying());
    EXPECT_FALSE(sample->IsLoaded());
  }
  EXPECT_EQ(Device().GetLoadedSampleCount(), 0);
  // The file that is there but refused is named in the log; a missing one is
  // its caller's business.
  EXPECT_EQ(g_logLines, std::vector<std::string>{"Broken.wav: sound refused: not a sound the game can decode"});
}

TEST_F(SoundSamples, DeferredLoadReadsNothingUntilTheFirstPlay)
{
  // The last argument asks for a deferred load: the sample only remembers the file name, and the
  // device counts no bytes for it yet.
  CDirectSoundSample* sample = LoadSample("Long.wav", false, true);
  EXPECT_FALSE(sample->IsLoaded());
  EXPECT_EQ(sample->GetPendingName(), "Long.wav");
  EXPECT_EQ(Device().GetLoadedBytes(), 0u);
  sample->Play(0);
  EXPECT_TRUE(sample->IsLoaded());
  EXPECT_TRUE(sample->IsPlaying());
  // The pending name is dropped once the sound is loaded, so a later play does not load it again.
  EXPECT_TRUE(sample->GetPendingName().empty());
}

TEST_F(SoundSamples, PreloadIntoMemoryDecodesWithoutTheFile)
{
  CDirectSoundSample* sample = LoadSample("Long.wav", false, true);
  // With false, the file is read into memory but not decoded, and the pending name becomes the
  // path of that memory. With true, further down, the sound is decoded at once.
  sample->Preload(false);
  const std::string memoryPath = sample->GetPendingName();
  EXPECT_EQ(memoryPath.rfind("~CFileBuf 0x", 0), 0u) << memoryPath;
  sample->Preload(false); // already in memory: unchanged
  EXPECT_EQ(sample->GetPendingName(), memoryPath);
  // The file is removed so that the decoding below can only come from memory.
  std::filesystem::remove("Long.wav");
  sample->Preload(true);
  EXPECT_TRUE(sample->IsLoaded());
  EXPECT_EQ(sample->GetLoadedBytes(), 2u * kSecond);
  EXPECT_EQ(ParseMemoryStreamPath(memoryPath.c_str()), nullptr); // the bytes were given back
}

TEST_F(SoundSamples, ReleaseOfAPreloadedSampleGivesItsMemoryBack)
{
  CDirectSoundSample* sample = LoadSample("Long.wav", false, true);
  sample->Preload(false);
  const std::string memoryPath = sample->GetPendingName();
  ASSERT_NE(ParseMemoryStreamPath(memoryPath.c_str()), nullptr);
  // The sample owns the bytes it read ahead. Release has to free them even though the sound was
  // never decoded, and the old path then no longer leads to anything.
  sample->Release();
  EXPECT_EQ(ParseMemoryStreamPath(memoryPath.c_str()), nullptr);
}

TEST_F(SoundSamples, OneShotRestartsAndOverlapPlaysDuplicates)
{
  CDirectSoundSample* sample = LoadSample("Long.wav");
  sample->Play(0);
  // The cursor has to move off 0 first, otherwise the restart below could not be seen.
  Output().Render(1000);
  ASSERT_GT(PlayCursor(sample), 0u);
  sample->Play(0);
  EXPECT_EQ(PlayCursor(sample), 0u) << "restarted from the beginning";
  EXPECT_EQ(sample->GetDuplicate(), nullptr);

  Output().Render(1000);
  // The sample is still sounding, so an overlapping play starts a copy and lets the first run on.
  sample->Play(kPlayOverlap);
  auto* duplicate = static_cast<CDirectSoundSample*>(sample->GetDuplicate());
  ASSERT_NE(duplicate, nullptr);
  EXPECT_TRUE(duplicate->IsPlaying());
  EXPECT_GT(PlayCursor(sample), 0u) << "the first is not restarted";
  EXPECT_EQ(duplicate->GetLoadedBytes(), 0u) << "a copy shares the data";
  EXPECT_EQ(RenderFrame().first, 2 * kLevel) << "both are heard";

  sample->Play(kPlayOverlap);
  // Copies form a chain, each holding the next. The third play asks for another link in the same
  // update step, which is refused; after NextUpdate the same call adds it.
  EXPECT_EQ(duplicate->GetDuplicate(), nullptr) << "one channel search per update step";
  Device().NextUpdate();
  sample->Play(kPlayOverlap);
  EXPECT_NE(duplicate->GetDuplicate(), nullptr);
}

TEST_F(SoundSamples, ChannelLimitCountsWithinTheGroup)
{
  Device().SetChannelLimit(5);
  // These five fill the limit for the default group.
  for (int i = 0; i < 5; ++i) {
    LoadSample("Long.wav")->Play(0);
  }
  // The sixth sample still loads; it is only its start that is refused. The ambient one starts
  // because its group is counted on its own.
  CDirectSoundSample* sixth = LoadSample("Long.wav");
  sixth->Play(0);
  EXPECT_FALSE(sixth->IsPlaying());
  CDirectSoundSample* ambient = LoadSample("Long.wav");
  ambient->SetGroup(kAmbientSoundGroup);
  ambient->Play(0);
  EXPECT_TRUE(ambient->IsPlaying());
}

TEST_F(SoundSamples, FinishedSamplesLeaveTheCountAndTheList)
{
  WriteWav("Short.wav", 1, 16, 22050, 100);
  Device().SetChannelLimit(1);
  CDirectSoundSample* first = LoadSample("Short.wav");
  first->Play(0);
  // 100 frames at 22050 Hz take about 200 output frames at 44100 Hz, so the short sound is over
  // well before 1000.
  Output().Render(1000);
  CDirectSoundSample* second = LoadSample("Long.wav");
  second->Play(0);
  // With a limit of 1, the second can start only if the finished first is no longer counted. It
  // must be gone from the list too, so nothing follows the second one.
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(Device().GetPlayingList(), second);
  EXPECT_EQ(second->GetNext(), nullptr);
}

TEST_F(SoundSamples, APlayingLoopIsNotRestarted)
{
  CDirectSoundSample* loop = LoadSample("Long.wav", true);
  loop->Play(0);
  Output().Render(1000);
  const std::uint32_t cursor = PlayCursor(loop);
  loop->Play(0);
  EXPECT_EQ(PlayCursor(loop), cursor);
  // This is another second of output, so the one-second loop has passed its end and must have
  // wrapped round.
  Output().Render(2 * kSecond);
  EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(SoundSamples, MasterVolumeBelowMinusThreeThousandSilencesEffects)
{
  struct SCase {
    int master;
    bool plays;
  };
  // -3000 still plays, and one step lower is silent. The change has to stop a sound that is
  // already playing as well as refuse one started afterwards.
  for (const SCase& c : {SCase{-3001, false}, SCase{-3000, true}}) {
    CDirectSoundSample* before = LoadSample("Long.wav");
    before->Play(0);
    Device().SetMasterVolume(c.master);
    EXPECT_EQ(before->IsPlaying(), c.plays) << c.master;
    CDirectSoundSample* after = LoadSample("Long.wav");
    after->Play(0);
    EXPECT_EQ(after->IsPlaying(), c.plays) << c.master;
    // Put back before the next case, whose first sample must be able to start.
    Device().SetMasterVolume(0);
    Device().StopAll();
  }
}

TEST_F(SoundSamples, MuteRefusesStartsAndUnmuteRestartsNothing)
{
  CDirectSoundSample* sample = LoadSample("Long.wav");
  Device().Mute(true);
  // Muting sets the primary volume to -3333 and leaves the stored master volume alone, so unmuting
  // can put that one back.
  EXPECT_EQ(Mixer().GetPrimaryVolume(), -3333);
  sample->Play(0);
  EXPECT_FALSE(sample->IsPlaying());
  Device().Mute(false);
  // The start refused during the mute is not remembered; the sound needs a new Play.
  EXPECT_FALSE(sample->IsPlaying());
  EXPECT_EQ(Mixer().GetPrimaryVolume(), Device().GetMasterVolume());
  sample->Play(0);
  EXPECT_TRUE(sample->IsPlaying());
}

TEST_F(SoundSamples, TwoDucksLowerOnceAndBothMustEnd)
{
  CDirectSoundSample* sample = LoadSample("Long.wav", true);
  sample->SetVolume(-100);
  sample->Play(0);
  Device().DuckOthers();
  Device().DuckOthers();
  // A duck lowers by 400 however many are open: -100 - 400 = -500, not -900.
  EXPECT_EQ(BufferVolume(sample), -500);
  CDirectSoundSample* later = LoadSample("Long.wav");
  later->Play(0);
  EXPECT_EQ(BufferVolume(later), -400) << "started while ducked";
  Device().EndDuck();
  // One duck is still open, so the volume stays down until the second end.
  EXPECT_EQ(BufferVolume(sample), -500);
  Device().EndDuck();
  EXPECT_EQ(BufferVolume(sample), -100);
  Device().EndDuck(); // an end too many changes nothing
  // The count stops at 0. If it went below, the next duck would bring it only back to 0 and lower
  // nothing.
  EXPECT_EQ(Device().GetDuckCount(), 0);
  EXPECT_EQ(Device().GetDuckOffset(), 0);
}

TEST_F(SoundSamples, SfxFactorScalesTheVolumeTruncatedTowardZero)
{
  struct SCase {
    float factor;
    int volume;
  };
  // The values fit -3333 x (1 - factor): 0.25 gives -2499.75 and 0.5 gives -1666.5, and cutting
  // the fraction off leaves -2499 and -1666. Rounding the first to the nearest would give -2500.
  for (const SCase& c : {SCase{0.25f, -2499}, SCase{0.5f, -1666}, SCase{1.0f, 0}}) {
    Device().SetSfxFactor(c.factor);
    EXPECT_EQ(Device().ScaleVolume(0), c.volume);
    CDirectSoundSample* sample = LoadSample("Long.wav");
    sample->Play(0);
    // The sample's own volume is 0, so the buffer must show the scaled value unchanged.
    EXPECT_EQ(BufferVolume(sample), c.volume) << c.factor;
  }
}

TEST_F(SoundSamples, ACopyOfAnUnloadedSampleIsCompletedAtItsFirstPlay)
{
  CDirectSoundSample* source = LoadSample("Long.wav", false, true);
  CDirectSoundSample* copy = NewSample();
  // False means that there was no data to share yet. The copy stays pending and keeps to its
  // source, so its first play loads the source and then shares the data.
  EXPECT_FALSE(copy->CopyFrom(source));
  EXPECT_TRUE(copy->IsPending());
  copy->Play(0);
  EXPECT_TRUE(source->IsLoaded());
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_FALSE(source->IsPlaying());
  // The bytes are counted once, at the source, so the copy reports 0 and the device knows one
  // loaded sample.
  EXPECT_EQ(copy->GetLoadedBytes(), 0u);
  EXPECT_EQ(Device().GetLoadedSampleCount(), 1);
}

TEST_F(SoundSamples, UnpausingDoesNotMakeASampleAudible)
{
  CDirectSoundSample* sample = LoadSample("Long.wav");
  sample->Play(0);
  sample->SetPaused(true);
  EXPECT_FALSE(sample->IsPlaying());
  sample->Play(0);
  EXPECT_FALSE(sample->IsPlaying()) << "a paused sample refuses to start";
  // Lifting the pause only allows starts again. The output stays silent until the next Play.
  sample->SetPaused(false);
  EXPECT_FALSE(sample->IsPlaying());
  EXPECT_EQ(RenderFrame().first, 0);
  sample->Play(0);
  EXPECT_TRUE(sample->IsPlaying());
}

TEST_F(SoundSamples, PrimaryFormatReportsFiveAboveTheRequestedRate)
{
  EXPECT_EQ(Mixer().GetPrimaryFormat(), (SAudioFormat{2, 16, 22055}));
  Device().SetStereo(false);
  // Going to mono sets the primary format again; only the channel count may change.
  EXPECT_EQ(Mixer().GetPrimaryFormat(), (SAudioFormat{1, 16, 22055}));
}

TEST_F(SoundSamples, VolumeSixHundredIsSixDecibelsBelowFull)
{
  CDirectSoundSample* sample = LoadSample("Long.wav", true);
  sample->Play(0);
  const int full = RenderFrame().first;
  ASSERT_EQ(full, kLevel);
  // Volumes are in hundredths of a decibel, so -600 is -6 dB, about half the amplitude.
  sample->SetVolume(-600);
  EXPECT_NEAR(DecibelsBetween(RenderFrame().first, full), -6.0, 0.1);
}

TEST_F(SoundSamples, PanFullyLeftLeavesTheLeftChannelAlone)
{
  CDirectSoundSample* sample = LoadSample("Long.wav", true);
  // This is the far left end of the pan range. It takes the right channel down to 0 and does not
  // make the left one louder than it was.
  sample->SetPan(-10000);
  sample->Play(0);
  const auto [left, right] = RenderFrame();
  EXPECT_EQ(left, kLevel);
  EXPECT_EQ(right, 0);
}

TEST_F(SoundSamples, HalfTheFrequencyLastsTwiceAsLong)
{
  WriteWav("Tenth.wav", 1, 16, 22050, kSecond / 10);
  // Renders one output frame at a time and counts until the sample stops. The cap of ten seconds
  // ends the loop if a sample never finishes.
  auto soundingFrames = [this](int frequency) {
    CDirectSoundSample* sample = LoadSample("Tenth.wav");
    sample->SetFrequency(frequency);
    sample->Play(0);
    int frames = 0;
    while (sample->IsPlaying() && frames < 10 * 44100) {
      Output().Render(1);
      ++frames;
    }
    return frames;
  };
  const int normal = soundingFrames(22050);
  // 2205 frames at 22050 Hz last a tenth of a second, which is 4410 frames at 44100 Hz; at half
  // the frequency it is 8820.
  EXPECT_NEAR(normal, 4410, 2);
  EXPECT_NEAR(soundingFrames(11025), 2 * normal, 2);
}

TEST_F(SoundSamples, FrequencyIsKeptWithinTheOutputsRange)
{
  CDirectSoundSample* sample = LoadSample("Long.wav");
  sample->SetFrequency(10);
  // Values outside 100 to 100000 are moved to the nearer end and not refused, and the voice gets
  // the corrected value as well.
  EXPECT_EQ(sample->GetFrequency(), 100);
  sample->SetFrequency(500000);
  EXPECT_EQ(sample->GetFrequency(), 100000);
  EXPECT_EQ(sample->GetVoice()->GetFrequency(), 100000);
}

TEST_F(SoundSamples, ReloadingAFinishedListedSampleKeepsTheRestOfTheList)
{
  WriteWav("Short.wav", 1, 16, 22050, 100);
  CDirectSoundSample* first = LoadSample("Long.wav");
  CDirectSoundSample* finished = LoadSample("Short.wav");
  CDirectSoundSample* last = LoadSample("Long.wav");
  // A started sample goes to the head of the playing list, so these three starts give the order
  // last, finished, first.
  first->Play(0);
  finished->Play(0);
  last->Play(0);
  Output().Render(1000);
  ASSERT_FALSE(finished->IsPlaying());
  ASSERT_EQ(last->GetNext(), finished) << "finished, still listed";
  // Loading into a sample that is still listed has to take it out and join its neighbours. If its
  // link were simply cleared, first would drop off the list while it is still playing.
  finished->LoadFile("Long.wav", false, true, 0);
  EXPECT_EQ(Device().GetPlayingList(), last);
  EXPECT_EQ(last->GetNext(), first);
  EXPECT_EQ(first->GetNext(), nullptr);
}

// Without a sound output the device exists and every sound does nothing.
class SilentSoundDevice : public CSoundTest
{
protected:
  // With this back end the device does not start and has no mixer, which the test checks before
  // anything else.
  const char* BackEnd() const override { return "null"; }
};

TEST_F(SilentSoundDevice, EverySoundOperationDoesNothing)
{
  g_logLines.clear();
  SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
  EXPECT_FALSE(m_started);
  EXPECT_EQ(Device().GetMixer(), nullptr);
  WriteWav("Long.wav", 1, 16, 22050, 100);
  auto* sample = NewSample();
  EXPECT_FALSE(sample->LoadFile("Long.wav", false, false, 0));
  sample->Play(kPlayOverlap);
  EXPECT_FALSE(sample->IsPlaying());
  EXPECT_FALSE(sample->SetPosition({1.0f, 2.0f, 3.0f}, true));
  EXPECT_FALSE(sample->SetFrequency(11025));
  // The calls that work on the primary output report false here, as there is none to change.
  EXPECT_FALSE(Device().SavePrimaryVolume());
  EXPECT_FALSE(Device().ApplyMasterVolume());
  EXPECT_FALSE(Device().RestorePrimaryVolume());
  EXPECT_FALSE(Device().SetMasterVolume(-100));
  EXPECT_FALSE(Device().SetStereo(false));
  Device().SetRolloffFactor(5.0f);
  // The 5.0 was not stored; a factor set without an output is lost and the getter keeps its
  // starting value.
  EXPECT_EQ(Device().GetRolloffFactor(), 1.0f);
  EXPECT_EQ(Device().GetDistanceFactor(), 0.0f);
  Device().StopAll();
  // A sound that cannot load for want of an output is not refused as
  // undecodable.
  EXPECT_TRUE(g_logLines.empty()) << g_logLines.front();
}

// The game's own interface sound, as the data ships it, loads whole and
// plays, also after being read ahead into memory as the sound bank does.
TEST_F(SoundSamples, TheGamesErrorSoundLoadsAndPlays)
{
  g_logLines.clear();
  SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
  std::filesystem::create_directories("Sounds");
  // Copied into the working folder so that the relative path has the same form as the one the game
  // bank uses.
  std::filesystem::copy_file(TAVREL_SOURCE_DIR "/data/Sounds/Error.wav", "Sounds/Error.wav");
  const auto fileBytes = static_cast<std::uint32_t>(std::filesystem::file_size("Sounds/Error.wav"));
  for (const bool readAhead : {false, true}) {
    auto* sample = NewSample();
    // The load is deferred, so its result is not checked; what counts is whether the sample is
    // loaded after Play.
    sample->LoadFile("Sounds/Error.wav", false, true, 0);
    if (readAhead) {
      sample->Preload(false);
    }
    sample->Play(0);
    EXPECT_TRUE(sample->IsLoaded()) << readAhead;
    EXPECT_TRUE(sample->IsPlaying()) << readAhead;
    EXPECT_EQ(sample->GetFrequency(), 22050);
    EXPECT_TRUE((sample->GetFlags() & CSoundSample::kFlag16Bit) != 0);
    // Everything but the 44-byte head is sound.
    EXPECT_EQ(sample->GetLoadedBytes(), fileBytes - 44);
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(g_logLines.empty()) << g_logLines.front();
}

} // namespace
