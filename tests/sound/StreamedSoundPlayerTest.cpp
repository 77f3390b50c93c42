/*
 * Drives a streamed player through its ring buffer: a test writes or encodes a file, starts it,
 * moves the play cursor and looks at the bytes in the ring and at the stream state. Play fills the
 * ring at once, later refills top it up when at least 40000 bytes are free, and silence follows
 * the end of the track. A stream that plays out stops its ring but keeps its decoder until Pump,
 * while Stop releases it at once. Refills come from PlayTo, from manual ticks or from direct calls
 * to Refill, in the last test on a second thread.
 */
#include "sound/StreamedSoundPlayer.h"

#include "kit/sound/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{

constexpr std::uint32_t kRing = CStreamedSoundPlayer::kRingBytes;

class StreamedSoundPlayer : public CStreamTest
{
};

TEST_F(StreamedSoundPlayer, AShortSoundIsWrittenWholeWithSilenceBehindAndStopsOnceItHasPlayed)
{
  struct SCase {
    int bits;
    char silence;
  };
  // 8-bit PCM is unsigned and rests at 0x80; 16-bit PCM is signed and rests at 0.
  for (const SCase& c : {SCase{16, '\0'}, SCase{8, '\x80'}}) {
    SCOPED_TRACE(c.bits);
    // 15000 frames at 16 bits and 30000 at 8 bits both come to 30000 bytes, so the same cursor
    // positions serve both cases.
    const int frames = 30000 / (c.bits / 8);
    WriteWav("Short.wav", 1, c.bits, 22050, frames);
    CStreamedSoundPlayer player;
    ASSERT_TRUE(player.Play("Short.wav"));
    const SStreamState& state = *player.GetStreamState();
    EXPECT_TRUE(state.endReached);
    EXPECT_EQ(state.bytesToPlay, 30000);
    EXPECT_EQ(state.writePosition, 0u) << "the silence counts as written";
    const std::string ring = RingBytes(player, 0, kRing);
    EXPECT_EQ(ring.substr(0, 30000), ReadFile("Short.wav").substr(44)) << "the data after the 44-byte header";
    EXPECT_EQ(ring.substr(30000), std::string(kRing - 30000, c.silence));

    PlayTo(player, 20000);
    EXPECT_TRUE(player.IsPlaying());
    PlayTo(player, 29996);
    EXPECT_TRUE(player.IsPlaying()) << "the last bytes have yet to play";
    PlayTo(player, 30000);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(PlayCursor(player), 0u) << "a stopped ring is rewound";
    // The refill that stops the ring leaves the decoder in place; Pump is what releases it.
    EXPECT_NE(state.decoder, nullptr);
    player.Pump();
    EXPECT_EQ(state.decoder, nullptr);
  }
}

TEST_F(StreamedSoundPlayer, ASoundOfExactlyTheRingFillsItAtOnce)
{
  // Two bytes a frame make kRing / 2 frames exactly kRing bytes. The end must be noticed although
  // no room is left for silence.
  WriteWav("Ring.wav", 1, 16, 22050, kRing / 2);
  CStreamedSoundPlayer player;
  ASSERT_TRUE(player.Play("Ring.wav"));
  EXPECT_EQ(player.GetStreamState()->writePosition, 0u);
  EXPECT_TRUE(player.GetStreamState()->endReached);
  EXPECT_EQ(player.GetStreamState()->bytesToPlay, static_cast<std::int32_t>(kRing));
}

TEST_F(StreamedSoundPlayer, RefillSkipsTicksWithTooLittleRoomOrAWrappedWriteCursor)
{
  MakeOgg("Long.ogg", "4");
  CStreamedSoundPlayer player;
  ASSERT_TRUE(player.Play("Long.ogg"));
  const SStreamState& state = *player.GetStreamState();
  ASSERT_EQ(state.writePosition, 0u);
  ASSERT_FALSE(state.endReached);

  PlayTo(player, 39998);
  EXPECT_EQ(state.writePosition, 0u) << "fewer than 40000 bytes free";
  // Far more than 40000 bytes are free here, so the wrapped write cursor alone explains the
  // skipped refill.
  Ring(player).SetPlayCursor(kRing - 100);
  CStreamedSoundPlayer::Refill(player.GetStreamState());
  EXPECT_EQ(state.writePosition, 0u) << "the write cursor has wrapped past the ring's end";
  // Exactly 40000 free bytes are enough, and the refill fills them all.
  Ring(player).SetPlayCursor(40000);
  CStreamedSoundPlayer::Refill(player.GetStreamState());
  EXPECT_EQ(state.writePosition, 40000u);
}

TEST_F(StreamedSoundPlayer, TheRingPlaysTheDecodedTrackThenSilence)
{
  MakeOgg("Track.ogg", "3.3", "sine 300-900");
  const std::string expected = Oggdec("Track.ogg");
  ASSERT_GT(expected.size(), kRing + 40000) << "long enough for two refills";
  CStreamedSoundPlayer player;
  ASSERT_TRUE(player.Play("Track.ogg"));
  std::string played;
  std::uint32_t cursor = 0;
  for (int tick = 0; tick < 40 && player.IsPlaying(); ++tick) {
    // Steps of 45000 bytes exceed the 40000 a refill waits for, and the remainder wraps the cursor
    // at the ring's end. PlayTo returns the bytes played on the way.
    cursor = (cursor + 45000) % kRing;
    played += PlayTo(player, cursor);
  }
  EXPECT_FALSE(player.IsPlaying());
  // Must hold before the substr below, which throws when its start lies past the end.
  ASSERT_GE(played.size(), expected.size());
  EXPECT_TRUE(played.compare(0, expected.size(), expected) == 0);
  EXPECT_EQ(played.substr(expected.size()), std::string(played.size() - expected.size(), '\0'));
}

TEST_F(StreamedSoundPlayer, VolumeAtThePauseLevelPausesAndALouderOneResumesWhereItStopped)
{
  MakeOgg("Long.ogg", "4");
  CStreamedSoundPlayer player;
  ASSERT_TRUE(player.Play("Long.ogg"));
  Output().Render(1000);
  const std::uint32_t stoppedAt = PlayCursor(player);
  EXPECT_GT(stoppedAt, 0u);

  // -3000 is the highest volume that pauses; -2999, one step above it, resumes.
  player.SetVolume(-3000);
  EXPECT_TRUE(player.IsPaused());
  EXPECT_FALSE(Ring(player).IsPlaying());
  Output().Render(1000);
  EXPECT_EQ(PlayCursor(player), stoppedAt);
  const std::uint32_t written = player.GetStreamState()->writePosition;
  // With the cursor at 60000 there is room enough, so the pause alone holds the refill back. The
  // cursor is put back afterwards for the check that play resumes where it stopped.
  Ring(player).SetPlayCursor(60000);
  CStreamedSoundPlayer::Refill(player.GetStreamState());
  EXPECT_EQ(player.GetStreamState()->writePosition, written) << "a paused stream is not refilled";
  Ring(player).SetPlayCursor(stoppedAt);

  player.SetVolume(-2999);
  EXPECT_FALSE(player.IsPaused());
  EXPECT_TRUE(Ring(player).IsPlaying());
  EXPECT_EQ(Ring(player).GetVolume(), -2999);
  EXPECT_EQ(PlayCursor(player), stoppedAt);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(StreamedSoundPlayer, AStreamStartedAtThePauseLevelWaitsPausedForALouderVolume)
{
  MakeOgg("Long.ogg", "2");
  CStreamedSoundPlayer player;
  player.SetVolume(-3100);
  ASSERT_TRUE(player.Play("Long.ogg"));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_TRUE(player.IsPaused());
  EXPECT_FALSE(Ring(player).IsPlaying()) << "the ring is written but not played";
  player.SetVolume(-1000);
  EXPECT_TRUE(Ring(player).IsPlaying());
  EXPECT_EQ(Ring(player).GetVolume(), -1000);
}

TEST_F(StreamedSoundPlayer, PlayReportsFalseWhenItCannotStart)
{
  MakeOgg("Track.ogg", "0.5");
  CStreamedSoundPlayer player;
  EXPECT_FALSE(player.Play(""));
  EXPECT_FALSE(player.Play(nullptr));
  EXPECT_FALSE(player.Play("Missing.ogg"));
  WriteFile("Damaged.ogg", "OggS and then nothing useful");
  EXPECT_FALSE(player.Play("Damaged.ogg"));
  EXPECT_TRUE(player.GetStreamState()->stopRequest);

  SetStreamTimerBackEnd("null");
  EXPECT_FALSE(player.Play("Track.ogg")) << "no timer can start";
  EXPECT_FALSE(player.IsPlaying());
  SetStreamTimerBackEnd("manual");
  // The same player starts after all the failures above, so none of them may leave it unusable.
  EXPECT_TRUE(player.Play("Track.ogg"));
}

TEST_F(StreamedSoundPlayer, WithoutASoundOutputThereIsNoStream)
{
  Device().Shutdown();
  MakeOgg("Track.ogg", "0.5");
  CStreamedSoundPlayer player;
  EXPECT_EQ(player.GetStreamState(), nullptr);
  EXPECT_FALSE(player.Play("Track.ogg"));
  // With no stream state to keep it, the volume is lost and reads as 0; Stop and Pump must cope
  // with the missing state as well.
  player.SetVolume(-100);
  EXPECT_EQ(player.GetVolume(), 0);
  player.Stop();
  player.Pump();
}

TEST_F(StreamedSoundPlayer, OneTimerServesThePlayerUntilItIsDestroyed)
{
  MakeOgg("Track.ogg", "0.5");
  const int before = GetManualStreamTimer().GetLiveCount();
  {
    CStreamedSoundPlayer player;
    ASSERT_TRUE(player.Play("Track.ogg"));
    ASSERT_TRUE(player.Play("Track.ogg"));
    EXPECT_EQ(GetManualStreamTimer().GetLiveCount(), before + 1);
    GetManualStreamTimer().RunTicks(2);
  }
  EXPECT_EQ(GetManualStreamTimer().GetLiveCount(), before);
}

TEST_F(StreamedSoundPlayer, StopEndsTheStreamAtOnceAndReleasesItsDecoder)
{
  MakeOgg("Long.ogg", "4");
  CStreamedSoundPlayer player;
  ASSERT_TRUE(player.Play("Long.ogg"));
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(Ring(player).IsPlaying());
  EXPECT_EQ(player.GetStreamState()->decoder, nullptr);
}

// A refill runs on another thread while the main thread pauses and plays
// again: Play must not release the old decoder or ring under it.
TEST_F(StreamedSoundPlayer, PlayOnAPausedStreamWaitsForARunningRefill)
{
  MakeOgg("First.ogg", "4", "sine 300");
  MakeOgg("Second.ogg", "4", "sine 600");
  const std::string second = Oggdec("Second.ogg");
  CStreamedSoundPlayer player;
  ASSERT_TRUE(player.Play("First.ogg"));
  std::atomic<bool> done{false};
  std::thread refills([&] {
    // Refills follow each other without a break, so that one is likely to be under way when Play
    // swaps the decoder.
    while (!done) {
      CStreamedSoundPlayer::Refill(player.GetStreamState());
    }
  });
  // The last i is 30, an even number, so Second.ogg is started last and the ring must begin with
  // its bytes. No output is rendered here, so the play cursor does not move and no refill
  // overwrites them.
  for (int i = 0; i <= 30; ++i) {
    player.Pause();
    ASSERT_TRUE(player.Play(i % 2 == 0 ? "Second.ogg" : "First.ogg"));
  }
  done = true;
  refills.join();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(RingBytes(player, 0, 4000), second.substr(0, 4000));
}

} // namespace
