/*
 * Checks how voice-overs lower the other sounds through a count of requests kept by the sound
 * device. Playing a voice takes one request; pausing or destroying it gives the request back,
 * while stopping keeps it. The effects go down by one fixed offset while the count is above zero
 * and come back up when it reaches zero.
 */
#include "sound/VoiceOverPlayer.h"

#include "kit/sound/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class VoiceOverPlayer : public CStreamTest
{
protected:
  void SetUp() override
  {
    CStreamTest::SetUp();
    WriteWav("Voice.wav", 1, 16, 22050, 20000);
  }

  static int Duck() { return Device().GetDuckOffset(); }
};

TEST_F(VoiceOverPlayer, TwoVoicesLowerTheEffectsOnceUntilBothLetGo)
{
  auto first = std::make_unique<CVoiceOverPlayer>("Voice.wav");
  auto second = std::make_unique<CVoiceOverPlayer>("Voice.wav");
  ASSERT_TRUE(first->Play());
  ASSERT_TRUE(second->Play());
  EXPECT_EQ(Device().GetDuckCount(), 2);
  EXPECT_EQ(Duck(), CSoundDevice::kDuckOffset) << "lowered once, not twice";
  first->Pause();
  EXPECT_EQ(Duck(), CSoundDevice::kDuckOffset);
  // Pause gave the request back, so the first Resume takes it again; the second must not add
  // another.
  first->Resume();
  first->Resume();
  EXPECT_EQ(Device().GetDuckCount(), 2) << "a voice holds one request";
  first.reset();
  EXPECT_EQ(Duck(), CSoundDevice::kDuckOffset);
  second->Pause();
  EXPECT_EQ(Duck(), 0);
}

TEST_F(VoiceOverPlayer, PlayStopPlayHoldsOneRequestUntilDestroyed)
{
  {
    CVoiceOverPlayer voice("Voice.wav");
    ASSERT_TRUE(voice.Play());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(Duck(), CSoundDevice::kDuckOffset) << "a stopped voice keeps its request";
    ASSERT_TRUE(voice.Play());
    EXPECT_EQ(Device().GetDuckCount(), 1);
  }
  EXPECT_EQ(Device().GetDuckCount(), 0);
  EXPECT_EQ(Duck(), 0);
}

TEST_F(VoiceOverPlayer, AnEffectPlayingWhileAVoiceTalksIsLowered)
{
  WriteWav("Effect.wav", 1, 16, 22050, 20000);
  CDirectSoundSample* effect = LoadSample("Effect.wav");
  effect->Play(0);
  const int full = BufferVolume(effect);
  CVoiceOverPlayer voice("Voice.wav");
  ASSERT_TRUE(voice.Play());
  EXPECT_LT(BufferVolume(effect), full);
  voice.Pause();
  EXPECT_EQ(BufferVolume(effect), full);
}

TEST_F(VoiceOverPlayer, AMissingFileStillHoldsTheRequestItTook)
{
  CVoiceOverPlayer voice("Missing.wav");
  // Play takes the request even when the file cannot be opened, so a failed voice still has one to
  // give back.
  EXPECT_FALSE(voice.Play());
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.IsDucking());
  voice.Pump();
}

} // namespace
