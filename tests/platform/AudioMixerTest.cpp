/*
 * Checks the audio mixer by the samples it produces: a capture output stands in for the sound
 * device and keeps what is rendered. Tests create voices from the output's mixer, fill them
 * through Lock, start them with Play and then call Render, which moves the voices on by a given
 * number of output frames. Captured samples alternate left and right, so frame n is at 2n and 2n +
 * 1. Most tests compare a constant level before and after a setting changes, which makes the gain
 * directly readable. Others cover the volume and clamping rules and the choice of a back end by
 * name.
 */
#include "platform/AudioMixer.h"
#include "platform/AudioVolume.h"
#include "platform/CaptureAudio.h"
#include "platform/NullAudio.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

constexpr int kRate = 44100;
constexpr std::int16_t kLevel = 10000;

// A capture output with one helper per way of filling a voice.
class AudioMixerTest : public testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(m_output.Open()); }

  // Dereferences the output's mixer without a check, so the output must be open, which SetUp makes
  // sure of.
  CAudioMixer& Mixer() { return *m_output.GetMixer(); }

  // A voice of frames frames, each channel at the level.
  std::unique_ptr<CAudioVoice> ConstantVoice(const SAudioFormat& format, int frames, int level, bool with3D = false)
  {
    // The size is given in bytes: frames times the bytes of one frame. Null is passed on so that
    // the caller can report a refused format.
    auto voice = Mixer().CreateVoice(format, static_cast<std::uint32_t>(frames * format.BlockAlign()), with3D);
    if (voice == nullptr) {
      return nullptr;
    }
    std::uint8_t* first = nullptr;
    std::uint8_t* second = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint32_t secondBytes = 0;
    EXPECT_TRUE(voice->Lock(0, voice->GetSize(), first, firstBytes, second, secondBytes));
    // The step is one sample, not one frame, so in stereo data both channels are written. A lock
    // of the whole buffer from 0 does not wrap, so the second part needs no filling.
    for (std::uint32_t offset = 0; offset < firstBytes; offset += format.bitsPerSample / 8) {
      if (format.bitsPerSample == 8) {
        // 8-bit samples are unsigned with silence at 128. A level of 10000 gives 128 + 39 = 167.
        first[offset] = static_cast<std::uint8_t>(128 + level / 256);
      } else {
        const auto value = static_cast<std::int16_t>(level);
        std::memcpy(first + offset, &value, sizeof(value));
      }
    }
    voice->Unlock();
    return voice;
  }

  // Renders and gives the frame's left and right samples.
  std::pair<int, int> RenderFrame(int frames = 64)
  {
    m_output.ClearCaptured();
    m_output.Render(frames);
    const auto& captured = m_output.GetCaptured();
    // Reads the last frame rendered: for 64 frames these are samples 126 and 127. The capture was
    // cleared first, so the indices count from this render.
    return {captured[2 * (frames - 1)], captured[2 * (frames - 1) + 1]};
  }

  // How many leading frames of the capture are not silent.
  int SoundingFrames() const
  {
    const auto& captured = m_output.GetCaptured();
    int frames = 0;
    for (std::size_t i = 0; i + 1 < captured.size(); i += 2) {
      if (captured[i] != 0 || captured[i + 1] != 0) {
        // Each sounding frame overwrites the count, so the result is one past the last sounding
        // frame. A silent frame in between does not end it.
        frames = static_cast<int>(i / 2) + 1;
      }
    }
    return frames;
  }

  static double DecibelsBetween(double level, double reference) { return 20.0 * std::log10(level / reference); }

  CCaptureAudio m_output{kRate, 2};
};

TEST(AudioVolume, GainIsTenToTheVolumeOverTwoThousandAndSilentFromTheFloor)
{
  EXPECT_FLOAT_EQ(VolumeToGain(0), 1.0f);
  EXPECT_NEAR(VolumeToGain(-2000), 0.1f, 1e-6f);
  // -3332 is the last step that still sounds, at a gain of about 0.0216. One step lower the
  // formula would give nearly the same, but the gain is cut to exactly 0.
  EXPECT_NEAR(VolumeToGain(-3332), std::pow(10.0f, -3332.0f / 2000.0f), 1e-7f);
  EXPECT_EQ(VolumeToGain(-3333), 0.0f);
  EXPECT_EQ(VolumeToGain(-10000), 0.0f);
}

TEST(AudioVolume, SettingsAreClampedToTheRangesTheOutputAccepts)
{
  // One number is put through all three clamps. 600, for example, is above the highest volume and
  // becomes 0, but it is a valid pan and a valid frequency and stays 600 for both.
  struct SCase {
    int given;
    int volume;
    int pan;
    int frequency;
  };
  const SCase cases[] = {
      {-20000, -10000, -10000, 100},
      {-10000, -10000, -10000, 100},
      {0, 0, 0, 100},
      {50, 0, 50, 100},
      {600, 0, 600, 600},
      {20000, 0, 10000, 20000},
      {200000, 0, 10000, 100000},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(ClampVolume(c.given), c.volume) << c.given;
    EXPECT_EQ(ClampPan(c.given), c.pan) << c.given;
    EXPECT_EQ(ClampFrequency(c.given), c.frequency) << c.given;
  }
}

TEST_F(AudioMixerTest, EveryPcmLayoutPlaysAtItsLevel)
{
  const SAudioFormat formats[] = {{1, 16, kRate}, {2, 16, kRate}, {1, 8, kRate}, {2, 8, kRate}};
  for (const SAudioFormat& format : formats) {
    auto voice = ConstantVoice(format, 1000, kLevel);
    ASSERT_NE(voice, nullptr);
    voice->Play(false);
    const auto [left, right] = RenderFrame();
    // 8-bit data keeps 8 bits of the level.
    const int expected = format.bitsPerSample == 8 ? (kLevel / 256) * 256 : kLevel;
    // The 8-bit formats give 39 * 256 = 9984 in place of 10000. Mono data must reach both channels
    // at full level, not split between them.
    EXPECT_EQ(left, expected) << format.channels << "x" << format.bitsPerSample;
    EXPECT_EQ(right, expected) << format.channels << "x" << format.bitsPerSample;
  }
}

TEST_F(AudioMixerTest, UnplayableFormatsAndEmptyBuffersMakeNoVoice)
{
  EXPECT_EQ(Mixer().CreateVoice({0, 16, kRate}, 100, false), nullptr);
  EXPECT_EQ(Mixer().CreateVoice({3, 16, kRate}, 100, false), nullptr);
  EXPECT_EQ(Mixer().CreateVoice({1, 12, kRate}, 100, false), nullptr);
  EXPECT_EQ(Mixer().CreateVoice({1, 16, 0}, 100, false), nullptr);
  EXPECT_EQ(Mixer().CreateVoice({1, 16, kRate}, 0, false), nullptr);
  // A 16-bit stereo frame takes 4 bytes, so 3 bytes do not hold even one.
  EXPECT_EQ(Mixer().CreateVoice({2, 16, kRate}, 3, false), nullptr);
}

TEST_F(AudioMixerTest, VolumeSixHundredIsSixDecibelsDown)
{
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel);
  // The voice loops so that it still sounds in the second render, whatever the first one used up.
  voice->Play(true);
  const int full = RenderFrame().first;
  voice->SetVolume(-600);
  const int lowered = RenderFrame().first;
  // Volumes are in hundredths of a decibel: 10 to the power -600 / 2000 is about 0.501, which is 6
  // dB down.
  EXPECT_NEAR(DecibelsBetween(lowered, full), -6.0, 0.1);
}

TEST_F(AudioMixerTest, VolumesAboveFullDoNotAmplify)
{
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel);
  voice->SetVolume(1000);
  voice->Play(true);
  EXPECT_EQ(voice->GetVolume(), 0);
  EXPECT_EQ(RenderFrame().first, kLevel);
}

TEST_F(AudioMixerTest, PanLowersTheOtherChannelOnly)
{
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel);
  voice->Play(true);
  // A full pan to the left leaves the left channel untouched and lowers the right one by the whole
  // 10000, which is below the floor and so exactly silent.
  voice->SetPan(-10000);
  auto [left, right] = RenderFrame();
  EXPECT_EQ(left, kLevel);
  EXPECT_EQ(right, 0);
  voice->SetPan(600);
  std::tie(left, right) = RenderFrame();
  // A positive pan lowers the left channel by the same rule as a volume, so 600 is 6 dB.
  EXPECT_NEAR(DecibelsBetween(left, kLevel), -6.0, 0.1);
  EXPECT_EQ(right, kLevel);
}

TEST_F(AudioMixerTest, MonoPrimaryFormatCentresEveryVoice)
{
  ASSERT_TRUE(Mixer().SetPrimaryFormat({1, 16, 22055}));
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel);
  // With a primary format of one channel the pan has no effect; in stereo this setting would
  // silence the right channel.
  voice->SetPan(-10000);
  voice->Play(true);
  const auto [left, right] = RenderFrame();
  EXPECT_EQ(left, kLevel);
  EXPECT_EQ(right, kLevel);
}

TEST_F(AudioMixerTest, PrimaryVolumeIsTheMasterGain)
{
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel);
  voice->Play(true);
  Mixer().SetPrimaryVolume(-600);
  EXPECT_NEAR(DecibelsBetween(RenderFrame().first, kLevel), -6.0, 0.1);
  Mixer().SetPrimaryVolume(-3333);
  EXPECT_EQ(RenderFrame().first, 0);
}

TEST_F(AudioMixerTest, VoicesAddAndTheSumClips)
{
  auto first = ConstantVoice({1, 16, kRate}, 1000, 20000);
  auto second = ConstantVoice({1, 16, kRate}, 1000, 20000);
  first->Play(true);
  second->Play(true);
  // 20000 + 20000 is 40000, above the 16-bit maximum. The sum must stop at 32767 and not wrap
  // round to a negative sample.
  EXPECT_EQ(RenderFrame().first, 32767);
}

TEST_F(AudioMixerTest, HalfTheFrequencyLastsTwiceAsLong)
{
  // 2205 frames at 22050 Hz last a tenth of a second, which is 4410 output frames. At 11025 Hz the
  // same data takes 8820. Rendering a full second leaves room for both.
  auto voice = ConstantVoice({1, 16, 22050}, 2205, kLevel);
  voice->Play(false);
  m_output.Render(kRate);
  const int atFileRate = SoundingFrames();
  voice->SetFrequency(11025);
  // The voice has run to its end by now, so this call starts it again from the beginning.
  voice->Play(false);
  m_output.ClearCaptured();
  m_output.Render(kRate);
  EXPECT_NEAR(atFileRate, 4410, 2);
  EXPECT_NEAR(SoundingFrames(), 2 * atFileRate, 2);
}

TEST_F(AudioMixerTest, ResamplingInterpolatesBetweenFrames)
{
  // Four bytes are two mono frames, 0 and 1000. At half the output rate each output frame moves
  // half a source frame, so the positions are 0, 0.5, 1 and 1.5, giving 0, 500, 1000 and 1000.
  auto voice = Mixer().CreateVoice({1, 16, 22050}, 4, false);
  std::uint8_t* first = nullptr;
  std::uint8_t* second = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint32_t secondBytes = 0;
  ASSERT_TRUE(voice->Lock(0, 4, first, firstBytes, second, secondBytes));
  const std::int16_t ramp[2] = {0, 1000};
  std::memcpy(first, ramp, sizeof(ramp));
  voice->Play(false);
  m_output.Render(4);
  const auto& captured = m_output.GetCaptured();
  EXPECT_EQ(captured[0], 0);
  EXPECT_EQ(captured[2], 500);
  EXPECT_EQ(captured[4], 1000);
  EXPECT_EQ(captured[6], 1000); // the end holds the last frame
  EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioMixerTest, OneShotStopsAtItsEndAndLoopingGoesOn)
{
  auto once = ConstantVoice({1, 16, kRate}, 100, kLevel);
  auto looping = ConstantVoice({1, 16, kRate}, 100, kLevel);
  once->Play(false);
  looping->Play(true);
  // 1000 frames are ten times the length of either voice, so the one-shot is long over while the
  // loop has gone round several times.
  m_output.Render(1000);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_EQ(RenderFrame().first, kLevel);
}

TEST_F(AudioMixerTest, CursorsFollowThePlayAndLockWrapsAtTheEnd)
{
  auto voice = ConstantVoice({2, 16, kRate}, 1000, 0);
  std::uint32_t play = 1;
  std::uint32_t write = 1;
  voice->GetCursors(play, write);
  EXPECT_EQ(play, 0u);
  voice->Play(true);
  m_output.Render(300);
  voice->GetCursors(play, write);
  // Cursors count bytes of the voice's data: 300 frames of 4 bytes are 1200.
  EXPECT_EQ(play, 1200u);
  // For an ordinary voice the two cursors are equal; a stream voice, tested below, keeps its write
  // cursor ahead.
  EXPECT_EQ(write, play);
  voice->SetPlayCursor(402); // within a frame: the frame's start
  voice->GetCursors(play, write);
  EXPECT_EQ(play, 400u);

  std::uint8_t* first = nullptr;
  std::uint8_t* second = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint32_t secondBytes = 0;
  // The buffer has 4000 bytes, so a lock of 8 from 3996 comes in two parts: the last 4 bytes and
  // the first 4.
  ASSERT_TRUE(voice->Lock(3996, 8, first, firstBytes, second, secondBytes));
  EXPECT_EQ(firstBytes, 4u);
  EXPECT_EQ(secondBytes, 4u);
  EXPECT_NE(second, nullptr);
  // An offset equal to the size is refused and not taken as 0, and so is a length above the size.
  EXPECT_FALSE(voice->Lock(4000, 4, first, firstBytes, second, secondBytes));
  EXPECT_FALSE(voice->Lock(0, 4001, first, firstBytes, second, secondBytes));
}

TEST_F(AudioMixerTest, AStreamVoicesWriteCursorRunsAheadByOneMixAndWraps)
{
  auto voice = Mixer().CreateStreamVoice({1, 16, 22050}, 100000);
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->Has3D());
  std::uint32_t play = 1;
  std::uint32_t write = 0;
  voice->GetCursors(play, write);
  EXPECT_EQ(play, 0u);
  // 1024 output frames at 44.1 kHz read 512 frames at 22.05 kHz, plus the
  // interpolation's next frame and one for the rounding.
  EXPECT_EQ(write, 514u * 2);
  voice->Play(true);
  m_output.Render(3000);
  voice->GetCursors(play, write);
  // 3000 output frames have used only 1500 of the ring's 50000 source frames, so there is no wrap
  // yet.
  EXPECT_EQ(write, play + 514u * 2);
  voice->SetPlayCursor(100000 - 200);
  voice->GetCursors(play, write);
  // The play cursor is at 99800. Adding 1028 bytes gives 100828, which in a ring of 100000 is 828.
  EXPECT_EQ(write, 514u * 2 - 200) << "past the ring's end the write cursor wraps below the play cursor";
}

TEST_F(AudioMixerTest, DuplicatesShareTheDataAndPlayApart)
{
  // The original starts silent and gets its level only after the duplicate is made, so the
  // duplicate can sound only if both use the same data.
  auto original = ConstantVoice({1, 16, kRate}, 1000, 0);
  auto duplicate = Mixer().DuplicateVoice(*original);
  ASSERT_NE(duplicate, nullptr);
  std::uint8_t* first = nullptr;
  std::uint8_t* second = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint32_t secondBytes = 0;
  ASSERT_TRUE(original->Lock(0, original->GetSize(), first, firstBytes, second, secondBytes));
  for (std::uint32_t i = 0; i < firstBytes; i += 2) {
    std::memcpy(first + i, &kLevel, 2);
  }
  duplicate->Play(true);
  EXPECT_FALSE(original->IsPlaying());
  EXPECT_EQ(RenderFrame().first, kLevel);
  original.reset();
  EXPECT_EQ(RenderFrame().first, kLevel); // the data lives while a voice uses it
}

TEST_F(AudioMixerTest, DistanceRuleUpToTheMaximumAndConstantBeyond)
{
  // The last argument of these setters tells whether the change waits for a commit; with false it
  // applies at once.
  Mixer().SetRolloffFactor(1.0f, false);
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel, true);
  voice->SetDistances(10.0f, 40.0f, false);
  voice->Play(true);
  struct SCase {
    float distance;
    float gain;
  };
  // gain = min / (min + rolloff x (d - min)), held at the maximum distance.
  const SCase cases[] = {{0.0f, 1.0f}, {10.0f, 1.0f}, {20.0f, 0.5f}, {40.0f, 0.25f}, {400.0f, 0.25f}};
  for (const SCase& c : cases) {
    // The listener is at the origin, so z is the distance. At 20 the gain is 10 / (10 + 10) = 0.5.
    // At 400 it is worked out as for 40, giving 0.25 and not silence.
    voice->SetPosition({0.0f, 0.0f, c.distance}, false);
    float left = 0.0f;
    float right = 0.0f;
    Mixer().GetVoiceGains(*voice, left, right);
    EXPECT_FLOAT_EQ(left, c.gain) << c.distance;
    EXPECT_FLOAT_EQ(right, c.gain) << c.distance;
    EXPECT_NEAR(RenderFrame().first, kLevel * c.gain, 1.0) << c.distance;
  }
  Mixer().SetRolloffFactor(3.0f, false);
  voice->SetPosition({0.0f, 0.0f, 20.0f}, false);
  // With a rolloff of 3 the gain at 20 is 10 / (10 + 3 * 10) = 0.25.
  EXPECT_NEAR(RenderFrame().first, kLevel * 10.0 / 40.0, 1.0);
}

TEST_F(AudioMixerTest, SidewaysOffsetPansTowardsItsSide)
{
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel, true);
  // The offsets of 50 lie within the minimum distance of 100, so distance takes nothing away. What
  // remains is the pan, which leaves the near side at full level and lowers the far one.
  voice->SetDistances(100.0f, 1000.0f, false);
  voice->Play(true);
  voice->SetPosition({50.0f, 0.0f, 0.0f}, false);
  auto [left, right] = RenderFrame();
  EXPECT_EQ(right, kLevel);
  EXPECT_LT(left, right);
  voice->SetPosition({-50.0f, 0.0f, 0.0f}, false);
  std::tie(left, right) = RenderFrame();
  EXPECT_EQ(left, kLevel);
  EXPECT_LT(right, left);
  voice->SetPosition({0.0f, 0.0f, 50.0f}, false);
  std::tie(left, right) = RenderFrame();
  EXPECT_EQ(left, right);
}

TEST_F(AudioMixerTest, DeferredSettingsWaitForOneCommit)
{
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel, true);
  voice->SetDistances(10.0f, 1000.0f, false);
  voice->Play(true);
  const int commits = Mixer().GetCommitCount();
  voice->SetPosition({0.0f, 0.0f, 20.0f}, true);
  Mixer().SetListenerPosition({0.0f, 0.0f, -20.0f}, true);
  // Both moves are still waiting, so the voice is heard as if it stood at the listener.
  EXPECT_EQ(RenderFrame().first, kLevel);
  Mixer().CommitDeferredSettings();
  EXPECT_EQ(Mixer().GetCommitCount(), commits + 1);
  EXPECT_EQ(Mixer().GetListener().position, (SAudioPoint{0.0f, 0.0f, -20.0f}));
  // Both moves take effect together: from -20 to 20 is a distance of 40, so the gain is 10 / 40.
  // If only one had been applied, it would be 0.5.
  EXPECT_NEAR(RenderFrame().first, kLevel * 10.0 / 40.0, 1.0);
}

TEST_F(AudioMixerTest, ThreeDVoicesCanBeRefused)
{
  // The refusal concerns only voices asked for with 3D; a plain voice of the same format is still
  // made.
  Mixer().SetRefuses3D(true);
  EXPECT_EQ(Mixer().CreateVoice({1, 16, kRate}, 100, true), nullptr);
  auto voice = Mixer().CreateVoice({1, 16, kRate}, 100, false);
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->Has3D());
}

TEST_F(AudioMixerTest, VoicesOutlivingTheirMixerAreSilent)
{
  auto voice = ConstantVoice({1, 16, kRate}, 1000, kLevel);
  // The voice is still held here when its mixer goes. It must notice that it is detached: Play
  // fails, but settings can still be changed and read back.
  m_output.Close();
  EXPECT_FALSE(voice->IsAttached());
  EXPECT_FALSE(voice->Play(true));
  EXPECT_FALSE(voice->IsPlaying());
  voice->SetVolume(-100);
  EXPECT_EQ(voice->GetVolume(), -100);
}

TEST(PlatformAudio, BackEndsByName)
{
  EXPECT_NE(CreatePlatformAudio("sdl"), nullptr);
  EXPECT_NE(CreatePlatformAudio("capture"), nullptr);
  // An unknown name gives no object at all. "null" gives a real one whose Open fails and which has
  // no mixer, so callers must check both the pointer and the result of Open.
  EXPECT_EQ(CreatePlatformAudio("directsound"), nullptr);
  auto null = CreatePlatformAudio("null");
  ASSERT_NE(null, nullptr);
  EXPECT_FALSE(null->Open());
  EXPECT_EQ(null->GetMixer(), nullptr);
}

TEST(PlatformAudio, SdlOutputOpensUnderTheDummyDriver)
{
  // SDL reads this variable when it starts its audio, so it has to be set before Open. The dummy
  // driver needs no sound hardware.
  CScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "dummy");
  auto output = CreatePlatformAudio("sdl");
  ASSERT_TRUE(output->Open());
  ASSERT_NE(output->GetMixer(), nullptr);
  // Only a positive rate is required, since the test does not choose the rate of this output.
  EXPECT_GT(output->GetMixer()->GetOutputRate(), 0);
  output->Close();
  EXPECT_EQ(output->GetMixer(), nullptr);
}

} // namespace
