// The interface sound channel on the capture output: one looping sound at a
// time, a new one replacing the current one, and the current one asked for
// again restarted only when it has stopped.

#include "sound/InterfaceSound.h"

#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include "kit/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// "Hum" holds level 1000 for its first 200 frames and 2000 for its last 200,
// so the level heard tells whether it went on or started again; "Rumble" is
// a steady 5000.
constexpr int kHumHalfFrames = 200;
constexpr int kHumStartLevel = 1000;
constexpr int kHumLaterLevel = 2000;
constexpr int kRumbleLevel = 5000;
// Each step is heard for this long: 250 frames into the hum is its later half,
// 500 frames is its start again (it loops).
constexpr int kStepFrames = 250;

enum class EChannelStep { Play, Stop, SampleEnds, BankCleared };

struct SChannelStep {
  const char* what;
  EChannelStep step;
  const char* name;
  int heardLevel;
};

class InterfaceSoundChannel : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    std::vector<std::uint8_t> hum;
    for (int i = 0; i < 2 * kHumHalfFrames; ++i) {
      const int level = i < kHumHalfFrames ? kHumStartLevel : kHumLaterLevel;
      hum.push_back(static_cast<std::uint8_t>(level & 0xFF));
      hum.push_back(static_cast<std::uint8_t>(level >> 8));
    }
    WriteFile("Sounds/Ambient/Hum.wav", MakeWav(1, 16, CCaptureAudio::kDefaultRate, hum));
    WriteWav("Sounds/Ambient/Rumble.wav", 1, 16, CCaptureAudio::kDefaultRate, 300, kRumbleLevel);
    WriteWav("Reference.wav", 1, 16, CCaptureAudio::kDefaultRate, 64, kHumStartLevel);
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    // What a centred tone of a known level gives on the output.
    LoadSample("Reference.wav")->Play(0);
    m_unit = static_cast<double>(RenderFrame(32).first) / kHumStartLevel;
    Output().Render(256);
  }

  void TearDown() override
  {
    StopInterfaceSound();
    GetSoundBank().Clear();
    CSoundTest::TearDown();
  }

  int HeardLevel()
  {
    const double level = RenderFrame(kStepFrames).first / m_unit;
    return static_cast<int>(std::lround(level / 100.0)) * 100;
  }

  double m_unit = 1.0;
};

TEST_F(InterfaceSoundChannel, RestartsOnlyWhatStoppedAndPlaysOneSoundAtATime)
{
  ASSERT_TRUE(m_started);
  const SChannelStep steps[] = {
      {"a first sound loops from its start", EChannelStep::Play, "Ambient/Hum.wav", kHumLaterLevel},
      {"the same again goes on where it was", EChannelStep::Play, "Ambient/Hum.wav", kHumStartLevel},
      {"it ends by itself", EChannelStep::SampleEnds, "Ambient/Hum.wav", 0},
      {"asked again once ended, it starts again", EChannelStep::Play, "Ambient/Hum.wav", kHumLaterLevel},
      {"another one stops the first", EChannelStep::Play, "Ambient/Rumble.wav", kRumbleLevel},
      {"a name the bank lacks changes nothing", EChannelStep::Play, "Ambient/Missing.wav", kRumbleLevel},
      {"the first again replaces the second, from its start", EChannelStep::Play, "AMBIENT/hum.wav", kHumLaterLevel},
      {"stopping the channel silences it", EChannelStep::Stop, nullptr, 0},
      {"after a stop the same sound starts afresh", EChannelStep::Play, "Ambient/Hum.wav", kHumLaterLevel},
      {"a cleared bank deleted the sound the channel had", EChannelStep::BankCleared, nullptr, 0},
      {"which the channel no longer stops", EChannelStep::Stop, nullptr, 0},
  };
  for (const SChannelStep& step : steps) {
    SCOPED_TRACE(step.what);
    switch (step.step) {
    case EChannelStep::Play:
      PlayInterfaceSound(step.name);
      break;
    case EChannelStep::Stop:
      StopInterfaceSound();
      break;
    case EChannelStep::SampleEnds:
      GetSoundBank().FindSample(step.name)->Stop();
      break;
    case EChannelStep::BankCleared:
      GetSoundBank().Clear();
      break;
    }
    EXPECT_EQ(HeardLevel(), step.heardLevel);
  }
}
} // namespace
