// The sound mixer beside SDL and a plain loop doing the same work: 32 voices
// of 22,050 Hz 16-bit mono, each resampled, with its own volume and pan,
// mixed into one block of 44.1 kHz stereo. SDL_MixAudioFormat mixes the same
// voices already at the output rate (it cannot resample) with volume only;
// the plain loop adds the same voices at the output rate in floats, with
// volume and pan, and converts once. "cpu_percent" is the share of one core
// the work takes in real time.

#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{

constexpr int kVoices = 32;
constexpr int kVoiceRate = 22050;
constexpr int kOutputRate = 44100;
constexpr int kVoiceFrames = kVoiceRate; // one second, looping
constexpr int kBlockFrames = 1024;

// Quiet noise, so that 32 voices rarely clip.
std::vector<std::int16_t> VoiceData(unsigned seed, int frames)
{
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(-1000, 1000);
  std::vector<std::int16_t> data(frames);
  for (auto& sample : data) {
    sample = static_cast<std::int16_t>(value(random));
  }
  return data;
}

// The voice data at the output rate and in stereo, as SDL needs it.
std::vector<std::int16_t> UpsampledStereo(const std::vector<std::int16_t>& data)
{
  std::vector<std::int16_t> stereo(4 * data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::fill_n(stereo.begin() + static_cast<std::ptrdiff_t>(4 * i), 4, data[i]);
  }
  return stereo;
}

void ReportRealTimeShare(benchmark::State& state)
{
  // Seconds of work per second of sound, as a percentage.
  state.counters["cpu_percent"] =
      benchmark::Counter(static_cast<double>(kBlockFrames) / kOutputRate / 100.0,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBlockFrames);
}

void BM_Mixer(benchmark::State& state)
{
  CAudioMixer mixer(kOutputRate, 2);
  std::vector<std::unique_ptr<CAudioVoice>> voices;
  for (int v = 0; v < kVoices; ++v) {
    auto voice = mixer.CreateVoice({1, 16, kVoiceRate}, kVoiceFrames * 2, false);
    const std::vector<std::int16_t> data = VoiceData(v, kVoiceFrames);
    std::uint8_t* first = nullptr;
    std::uint8_t* second = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint32_t secondBytes = 0;
    voice->Lock(0, voice->GetSize(), first, firstBytes, second, secondBytes);
    std::memcpy(first, data.data(), firstBytes);
    voice->SetVolume(-50 * (v % 10));
    voice->SetPan(-1000 + 60 * v);
    // Slightly off the nominal rate, so that resampling interpolates.
    voice->SetFrequency(kVoiceRate + v);
    voice->Play(true);
    voices.push_back(std::move(voice));
  }
  std::vector<std::int16_t> output(2 * kBlockFrames);
  for (auto _ : state) {
    mixer.Mix(output.data(), kBlockFrames);
    benchmark::DoNotOptimize(output.data());
  }
  ReportRealTimeShare(state);
}
BENCHMARK(BM_Mixer);

void BM_SdlMixAudioFormat(benchmark::State& state)
{
  std::vector<std::vector<std::int16_t>> voices;
  for (int v = 0; v < kVoices; ++v) {
    voices.push_back(UpsampledStereo(VoiceData(v, kVoiceFrames)));
  }
  std::vector<std::int16_t> output(2 * kBlockFrames);
  const std::size_t block = 2 * kBlockFrames;
  std::size_t position = 0;
  for (auto _ : state) {
    std::fill(output.begin(), output.end(), 0);
    for (int v = 0; v < kVoices; ++v) {
      const int volume = SDL_MIX_MAXVOLUME - 2 * (v % 10);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(output.data()),
                         reinterpret_cast<const Uint8*>(voices[v].data() + position), AUDIO_S16SYS,
                         static_cast<Uint32>(block * sizeof(std::int16_t)), volume);
    }
    position = (position + block) % (voices[0].size() - block);
    benchmark::DoNotOptimize(output.data());
  }
  ReportRealTimeShare(state);
}
BENCHMARK(BM_SdlMixAudioFormat);

void BM_PlainFloatLoop(benchmark::State& state)
{
  std::vector<std::vector<std::int16_t>> voices;
  std::vector<float> leftGains;
  std::vector<float> rightGains;
  for (int v = 0; v < kVoices; ++v) {
    const std::vector<std::int16_t> data = VoiceData(v, kVoiceFrames);
    std::vector<std::int16_t> atOutputRate(2 * data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
      atOutputRate[2 * i] = atOutputRate[2 * i + 1] = data[i];
    }
    voices.push_back(std::move(atOutputRate));
    const float gain = std::pow(10.0f, -50.0f * (v % 10) / 2000.0f);
    leftGains.push_back(gain);
    rightGains.push_back(gain * 0.9f);
  }
  std::vector<float> accumulator(2 * kBlockFrames);
  std::vector<std::int16_t> output(2 * kBlockFrames);
  std::size_t position = 0;
  for (auto _ : state) {
    std::fill(accumulator.begin(), accumulator.end(), 0.0f);
    for (int v = 0; v < kVoices; ++v) {
      const std::int16_t* source = voices[v].data() + position;
      for (int i = 0; i < kBlockFrames; ++i) {
        accumulator[2 * i] += source[i] * leftGains[v];
        accumulator[2 * i + 1] += source[i] * rightGains[v];
      }
    }
    for (int i = 0; i < 2 * kBlockFrames; ++i) {
      output[i] = static_cast<std::int16_t>(std::clamp(accumulator[i], -32768.0f, 32767.0f));
    }
    position = (position + kBlockFrames) % (voices[0].size() - kBlockFrames);
    benchmark::DoNotOptimize(output.data());
  }
  ReportRealTimeShare(state);
}
BENCHMARK(BM_PlainFloatLoop);

} // namespace
