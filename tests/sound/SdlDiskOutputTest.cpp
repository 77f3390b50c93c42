/*
 * Plays a generated tone through SDL's disk audio driver and measures the file it leaves with sox.
 * The fixture comes up on the null back end, so the test can set both environment variables first
 * and only then select sdl and initialise the device.
 */
#include "kit/sound/SoundTestSupport.h"
#include "support/ScopedEnvironmentVariable.h"

#include <chrono>
#include <thread>

namespace
{

// SDL's disk driver writes what its callback mixed into a file, in real time.
class SdlDiskOutput : public CSoundTest
{
protected:
  const char* BackEnd() const override { return "null"; }
};

TEST_F(SdlDiskOutput, APlayedSampleReachesTheFile)
{
  ASSERT_TRUE(Run("sox -n -r 22050 -b 16 -c 1 Tone.wav synth 1.0 sine 440"));
  const std::string written = (std::filesystem::current_path() / "Output.raw").string();
  CScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "disk");
  CScopedEnvironmentVariable file("SDL_DISKAUDIOFILE", written.c_str());
  SetAudioBackEnd("sdl");
  ASSERT_TRUE(Device().Init());
  const int rate = Mixer().GetOutputRate();
  const int channels = Mixer().GetOutputChannels();
  CDirectSoundSample* tone = LoadSample("Tone.wav");
  tone->Play(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The driver runs in real time, so about half of the one-second tone was mixed; shutting down
  // first ends the writing before the file is measured.
  Device().Shutdown();

  ASSERT_GT(std::filesystem::file_size(written), 0u);
  const std::string statistics = Capture("sox -t raw -r " + std::to_string(rate) + " -e signed -b 16 -c " +
                                         std::to_string(channels) + " Output.raw -n stat 2>&1");
  const std::size_t at = statistics.find("Maximum amplitude:");
  ASSERT_NE(at, std::string::npos) << statistics;
  // The label has 18 characters, so the number is parsed from behind its colon; stod skips the
  // blanks.
  const double maximum = std::stod(statistics.substr(at + 18));
  EXPECT_GT(maximum, 0.5) << statistics;
}

} // namespace
