// The SDL sound output on a machine without a sound device: one line says the
// game runs silent, and the sound library's own search messages stay off the
// terminal.

#include "platform/SdlAudio.h"
#include "platform/AudioMixer.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(SdlAudio, WithoutADeviceOneLineSaysTheGameRunsSilent)
{
  // ALSA is the driver that reports every step of its failed search.
  CScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "alsa");
  CScopedEnvironmentVariable card("ALSA_CARD", "99");
  testing::internal::CaptureStderr();
  CSdlAudio audio;
  const bool opened = audio.Open();
  audio.Close();
  const std::string printed = testing::internal::GetCapturedStderr();
  if (opened) {
    GTEST_SKIP() << "this machine has a sound device";
  }
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
  EXPECT_EQ(printed.rfind("No sound device (", 0), 0u) << printed;
  EXPECT_NE(printed.find("the game runs silent"), std::string::npos) << printed;
}

TEST(SdlAudio, TheDummyDriverOpensWithoutAWord)
{
  CScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "dummy");
  testing::internal::CaptureStderr();
  CSdlAudio audio;
  EXPECT_TRUE(audio.Open());
  audio.Close();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
