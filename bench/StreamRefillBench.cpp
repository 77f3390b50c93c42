// One 40,000-byte refill of a streamed Ogg track (the timer's refill: cursor
// reading, the ring's lock, the decoder's split read and the unlock) beside
// the same ov_read calls on the same file without the player. The track is
// made by sox and oggenc in a temporary folder when the program starts; the
// player plays on the capture output with the manual stream timer, and the
// benchmark moves its play cursor itself.

#include <benchmark/benchmark.h>

#include "platform/AudioVoice.h"
#include "platform/StreamTimer.h"
#include "sound/DirectSoundDevice.h"
#include "sound/StreamState.h"
#include "sound/StreamedSoundPlayer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr std::uint32_t kRefillBytes = 40000;
// What the Ogg decoder asks of one ov_read call.
constexpr int kBytesPerCall = 4096;

// Sixty seconds of stereo 44.1 kHz music-like sound.
class CTrackFixture
{
public:
  CTrackFixture()
  {
    m_folder = std::filesystem::temp_directory_path() / "tavrel-stream-bench";
    std::filesystem::create_directories(m_folder);
    const std::string commands = "cd '" + m_folder.string() +
                                 "' && sox -n -r 44100 -c 2 -b 16 source.wav synth 60 sine 200-800 sine 300-500"
                                 " tremolo 3 30 && oggenc -Q -q 4 -o track.ogg source.wav";
    m_ready = std::system(commands.c_str()) == 0;
  }
  ~CTrackFixture()
  {
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

  bool IsReady() const { return m_ready; }
  std::string Path() const { return (m_folder / "track.ogg").string(); }

private:
  std::filesystem::path m_folder;
  bool m_ready = false;
};

const CTrackFixture& Track()
{
  static const CTrackFixture fixture;
  return fixture;
}

void BM_StreamRefill_Player(benchmark::State& state)
{
  if (!Track().IsReady()) {
    state.SkipWithError("sox or oggenc is missing");
    return;
  }
  SetAudioBackEnd("capture");
  SetStreamTimerBackEnd("manual");
  if (!GetDirectSoundDevice().Init()) {
    state.SkipWithError("the capture output did not open");
    return;
  }
  const std::string path = Track().Path();
  std::int64_t bytes = 0;
  {
    CStreamedSoundPlayer player;
    player.Play(path.c_str());
    SStreamState& stream = *player.GetStreamState();
    for (auto _ : state) {
      if (stream.endReached || !player.IsPlaying()) {
        state.PauseTiming();
        player.Play(path.c_str());
        state.ResumeTiming();
      }
      // The play cursor has left exactly one refill's worth behind the
      // write position.
      stream.buffer->SetPlayCursor((stream.writePosition + kRefillBytes) % CStreamedSoundPlayer::kRingBytes);
      const std::uint32_t before = stream.writePosition;
      CStreamedSoundPlayer::Refill(&stream);
      bytes += (stream.writePosition + CStreamedSoundPlayer::kRingBytes - before) % CStreamedSoundPlayer::kRingBytes;
    }
  }
  GetDirectSoundDevice().Shutdown();
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_StreamRefill_Player);

void BM_StreamRefill_OvRead(benchmark::State& state)
{
  if (!Track().IsReady()) {
    state.SkipWithError("sox or oggenc is missing");
    return;
  }
  const std::string path = Track().Path();
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    state.SkipWithError("ov_fopen failed");
    return;
  }
  std::vector<char> ring(CStreamedSoundPlayer::kRingBytes);
  std::size_t write = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::uint32_t total = 0;
    bool ended = false;
    while (total < kRefillBytes) {
      const std::size_t at = (write + total) % ring.size();
      const int ask = static_cast<int>(std::min<std::size_t>({kRefillBytes - total, kBytesPerCall, ring.size() - at}));
      int link = 0;
      const long got = ov_read(&file, ring.data() + at, ask, 0, 2, 1, &link);
      if (got <= 0) {
        ended = true;
        break;
      }
      total += static_cast<std::uint32_t>(got);
    }
    write = (write + total) % ring.size();
    bytes += total;
    if (ended) {
      state.PauseTiming();
      ov_raw_seek(&file, 0);
      state.ResumeTiming();
    }
  }
  ov_clear(&file);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_StreamRefill_OvRead);

} // namespace
