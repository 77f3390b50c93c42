// Decoding whole sounds through the file layer (OpenSoundDecoder) beside the
// libraries reading the same files on their own: ov_fopen for Ogg Vorbis,
// sf_open for IMA and MS ADPCM WAVs. The fixtures are made by sox and oggenc
// in a temporary folder when the program starts. Before timing, both sides
// must decode each file to the same samples.

#include <benchmark/benchmark.h>

#include "sound/SoundDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Five seconds of a mono 22050 Hz effect-like sound.
class CSoundFixtures
{
public:
  CSoundFixtures()
  {
    m_folder = std::filesystem::temp_directory_path() / "tavrel-sound-bench";
    std::filesystem::create_directories(m_folder);
    const std::string folder = m_folder.string();
    const std::string commands = "cd '" + folder +
                                 "' && sox -n -r 22050 -c 1 -b 16 source.wav synth 5 sine 300-900 tremolo 6 40"
                                 " && oggenc -Q -q 3 -o effect.ogg source.wav"
                                 " && sox source.wav -e ima-adpcm ima.wav && sox source.wav -e ms-adpcm ms.wav";
    m_ready = std::system(commands.c_str()) == 0;
  }
  ~CSoundFixtures()
  {
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

  bool IsReady() const { return m_ready; }
  std::string Path(const char* name) const { return (m_folder / name).string(); }

private:
  std::filesystem::path m_folder;
  bool m_ready = false;
};

const CSoundFixtures& Fixtures()
{
  static const CSoundFixtures fixtures;
  return fixtures;
}

std::vector<std::uint8_t> DecodeOurs(const std::string& path)
{
  std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(path.c_str(), 0);
  std::vector<std::uint8_t> pcm(decoder != nullptr ? decoder->GetPcmSize() : 0);
  if (decoder != nullptr) {
    pcm.resize(decoder->Read(pcm.data(), decoder->GetPcmSize()));
  }
  return pcm;
}

// The whole stream as 16-bit little-endian samples, or nothing.
std::vector<std::uint8_t> DecodeWithOvFopen(const std::string& path)
{
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    return {};
  }
  std::vector<std::uint8_t> pcm(static_cast<std::size_t>(ov_pcm_total(&file, -1)) * 2);
  std::size_t total = 0;
  int link = 0;
  for (long got; total < pcm.size() && (got = ov_read(&file, reinterpret_cast<char*>(pcm.data()) + total,
                                                      static_cast<int>(std::min<std::size_t>(4096, pcm.size() - total)),
                                                      0, 2, 1, &link)) > 0;) {
    total += static_cast<std::size_t>(got);
  }
  ov_clear(&file);
  pcm.resize(total);
  return pcm;
}

std::vector<std::uint8_t> DecodeWithSfOpen(const std::string& path)
{
  SF_INFO info = {};
  SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
  if (sound == nullptr) {
    return {};
  }
  std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
  samples.resize(static_cast<std::size_t>(sf_readf_short(sound, samples.data(), info.frames) * info.channels));
  sf_close(sound);
  std::vector<std::uint8_t> pcm(samples.size() * 2);
  std::memcpy(pcm.data(), samples.data(), pcm.size());
  return pcm;
}

// Both sides decode the file to the same samples. libsndfile also hands
// back the silence that pads an ADPCM file's last block, which the file's
// own sample count leaves out: at most that much more.
bool DecodesAgree(const char* name)
{
  constexpr std::size_t kLastBlockPadding = 2048;
  const std::string path = Fixtures().Path(name);
  const std::vector<std::uint8_t> ours = DecodeOurs(path);
  const std::vector<std::uint8_t> theirs =
      std::string(name).ends_with(".ogg") ? DecodeWithOvFopen(path) : DecodeWithSfOpen(path);
  return !ours.empty() && theirs.size() >= ours.size() && theirs.size() - ours.size() < kLastBlockPadding &&
         std::equal(ours.begin(), ours.end(), theirs.begin());
}

// Null when the pair may be timed, else why not.
const char* ProblemWith(const char* name)
{
  if (!Fixtures().IsReady()) {
    return "sox or oggenc is missing";
  }
  return DecodesAgree(name) ? nullptr : "the file layer and the library decode different samples";
}

void DecodeThroughFileLayer(benchmark::State& state, const char* name)
{
  if (const char* problem = ProblemWith(name)) {
    state.SkipWithError(problem);
    return;
  }
  const std::string path = Fixtures().Path(name);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> pcm = DecodeOurs(path);
    bytes += static_cast<std::int64_t>(pcm.size());
    benchmark::DoNotOptimize(pcm.data());
  }
  state.SetBytesProcessed(bytes);
}

void BM_OggDecode_FileLayer(benchmark::State& state)
{
  DecodeThroughFileLayer(state, "effect.ogg");
}
BENCHMARK(BM_OggDecode_FileLayer);

void BM_OggDecode_OvFopen(benchmark::State& state)
{
  if (const char* problem = ProblemWith("effect.ogg")) {
    state.SkipWithError(problem);
    return;
  }
  const std::string path = Fixtures().Path("effect.ogg");
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> pcm = DecodeWithOvFopen(path);
    bytes += static_cast<std::int64_t>(pcm.size());
    benchmark::DoNotOptimize(pcm.data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_OggDecode_OvFopen);

void DecodeWithSfOpen(benchmark::State& state, const char* name)
{
  if (const char* problem = ProblemWith(name)) {
    state.SkipWithError(problem);
    return;
  }
  const std::string path = Fixtures().Path(name);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> pcm = DecodeWithSfOpen(path);
    bytes += static_cast<std::int64_t>(pcm.size());
    benchmark::DoNotOptimize(pcm.data());
  }
  state.SetBytesProcessed(bytes);
}

void BM_ImaAdpcmDecode_FileLayer(benchmark::State& state)
{
  DecodeThroughFileLayer(state, "ima.wav");
}
BENCHMARK(BM_ImaAdpcmDecode_FileLayer);

void BM_ImaAdpcmDecode_SfOpen(benchmark::State& state)
{
  DecodeWithSfOpen(state, "ima.wav");
}
BENCHMARK(BM_ImaAdpcmDecode_SfOpen);

void BM_MsAdpcmDecode_FileLayer(benchmark::State& state)
{
  DecodeThroughFileLayer(state, "ms.wav");
}
BENCHMARK(BM_MsAdpcmDecode_FileLayer);

void BM_MsAdpcmDecode_SfOpen(benchmark::State& state)
{
  DecodeWithSfOpen(state, "ms.wav");
}
BENCHMARK(BM_MsAdpcmDecode_SfOpen);

} // namespace
