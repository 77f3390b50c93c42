// Streams on the real timer thread, against the capture output rendered a
// little faster than real time. These are the tests the ThreadSanitizer
// build of the sound tests is for.

#include "kit/sound/StreamTestSupport.h"
#include "platform/ThreadStreamTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{

class StreamTimerThread : public CStreamTest
{
protected:
  void SetUp() override
  {
    CStreamTest::SetUp();
    // Chosen before a test creates its player, so the refills of these tests come from a real
    // thread.
    SetStreamTimerBackEnd("thread");
  }
};

TEST_F(StreamTimerThread, PlaysATrackToItsEnd)
{
  MakeOgg("Track.ogg", "3");
  CStreamedSoundPlayer player;
  ASSERT_TRUE(player.Play("Track.ogg"));
  const int rate = Output().GetRate();
  // At this pace a 3 second track needs about 1.5 seconds, so the 20 second limit turns a stream
  // that never ends into a failed check instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Twice real time: 100 ms of sound for every 50 ms period of the timer.
  while (player.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    Output().Render(rate / 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(player.IsPlaying());
  const auto& captured = Output().GetCaptured();
  const auto loud = [](std::int16_t sample) { return sample > 1000 || sample < -1000; };
  const auto first = std::find_if(captured.begin(), captured.end(), loud);
  const auto last = std::find_if(captured.rbegin(), captured.rend(), loud);
  ASSERT_NE(first, captured.end());
  // The distance rend() - last counts the samples up to and including the last loud one; taking
  // off the index of the first leaves the sounding span. Dividing by 2 turns interleaved stereo
  // samples into frames: at 44100 Hz, 264600 samples make 3.0 seconds.
  const double seconds = static_cast<double>(captured.rend() - last - (first - captured.begin())) / 2.0 / rate;
  EXPECT_NEAR(seconds, 3.0, 0.05) << "the whole track, once, without gaps cut out";
  player.Pump();
  EXPECT_EQ(player.GetStreamState()->decoder, nullptr);
}

TEST_F(StreamTimerThread, KillWaitsForARunningProcedure)
{
  CThreadStreamTimer timer;
  // The lambda captures nothing, so what it touches must be static; the values outlive the test,
  // hence the reset below.
  static std::atomic<int> s_calls{0};
  static std::atomic<bool> s_inside{false};
  s_calls = 0;
  const auto procedure = [](void*) {
    s_inside = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ++s_calls;
    s_inside = false;
  };
  const unsigned id = timer.Start(procedure, nullptr);
  ASSERT_NE(id, 0u);
  while (!s_inside) {
    std::this_thread::yield();
  }
  // s_inside was just seen set, so the kill lands within the 30 ms sleep; a Kill that did not wait
  // would return with the flag still up.
  timer.Kill(id);
  EXPECT_FALSE(s_inside);
  const int calls = s_calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(s_calls, calls) << "a killed timer never runs again";
}

TEST_F(StreamTimerThread, StopsAndDestroysWhileTheTimerRefills)
{
  MakeOgg("Track.ogg", "2");
  for (int round = 0; round < 5; ++round) {
    CStreamedSoundPlayer player;
    ASSERT_TRUE(player.Play("Track.ogg"));
    Output().Render(Output().GetRate() / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    player.SetVolume(-3100);
    player.SetVolume(-500);
    // Rounds 0, 2 and 4 stop the player first; rounds 1 and 3 leave a playing stream to the
    // destructor.
    if (round % 2 == 0) {
      player.Stop();
      EXPECT_FALSE(player.IsPlaying());
    }
  }
}

} // namespace
