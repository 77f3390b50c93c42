// Decoding whole sounds through the file layer (OpenSoundDecoder) beside the
// libraries reading the same files on their own: ov_fopen for Ogg Vorbis,
// sf_open for IMA and MS ADPCM WAVs. The fixtures are made by sox and oggenc
// in a temporary folder when the program starts.

#include <benchmark/benchmark.h>

#include "sound/SoundDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

void DecodeThroughFileLayer(benchmark::State& state, const char* name)
{
  if (!Fixtures().IsReady()) {
    state.SkipWithError("sox or oggenc is missing");
    return;
  }
  const std::string path = Fixtures().Path(name);
  std::vector<std::uint8_t> pcm;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(path.c_str(), 0);
    pcm.resize(decoder->GetPcmSize());
    bytes += decoder->Read(pcm.data(), decoder->GetPcmSize());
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
  const std::string path = Fixtures().Path("effect.ogg");
  std::vector<char> pcm;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
      state.SkipWithError("ov_fopen failed");
      return;
    }
    pcm.resize(static_cast<std::size_t>(ov_pcm_total(&file, -1)) * 2);
    std::size_t total = 0;
    int link = 0;
    for (long got;
         total < pcm.size() &&
         (got = ov_read(&file, pcm.data() + total, static_cast<int>(std::min<std::size_t>(4096, pcm.size() - total)), 0,
                        2, 1, &link)) > 0;) {
      total += static_cast<std::size_t>(got);
    }
    ov_clear(&file);
    bytes += static_cast<std::int64_t>(total);
    benchmark::DoNotOptimize(pcm.data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_OggDecode_OvFopen);

void DecodeWithSfOpen(benchmark::State& state, const char* name)
{
  const std::string path = Fixtures().Path(name);
  std::vector<short> pcm;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    SF_INFO info = {};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
    if (sound == nullptr) {
      state.SkipWithError("sf_open failed");
      return;
    }
    pcm.resize(static_cast<std::size_t>(info.frames * info.channels));
    bytes += sf_readf_short(sound, pcm.data(), info.frames) * info.channels * 2;
    sf_close(sound);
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
