// The stream CRC-32 beside zlib's crc32 on the same bytes; both sums are
// compared once before timing.

#include "core/Crc32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace
{

// The generator starts from 1 on each call, so a given size yields the same bytes and both
// benchmarks sum identical input.
std::vector<std::uint8_t> MakeBytes(std::size_t size)
{
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t state = 1;
  for (std::uint8_t& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of a generator modulo 2^32 repeat after short
    // periods; the first state, 1015568748, gives 60.
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

bool SumsAgree(const std::vector<std::uint8_t>& bytes)
{
  // zlib's crc32 applies the initial and final inversion itself, so it starts from 0 with no
  // separate final step.
  return Crc32Final(Crc32Update(Crc32Init(), bytes.data(), bytes.size())) ==
         crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
}

void BM_OurCrc32(benchmark::State& state)
{
  const std::vector<std::uint8_t> bytes = MakeBytes(static_cast<std::size_t>(state.range(0)));
  if (!SumsAgree(bytes)) {
    state.SkipWithError("the stream CRC-32 differs from zlib's");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(Crc32Final(Crc32Update(Crc32Init(), bytes.data(), bytes.size())));
  }
  // Iterations times the buffer size gives a byte rate, which makes the 4096-byte and 1 MiB runs
  // comparable.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OurCrc32)->Arg(4096)->Arg(1 << 20);

void BM_ZlibCrc32(benchmark::State& state)
{
  const std::vector<std::uint8_t> bytes = MakeBytes(static_cast<std::size_t>(state.range(0)));
  if (!SumsAgree(bytes)) {
    state.SkipWithError("the stream CRC-32 differs from zlib's");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZlibCrc32)->Arg(4096)->Arg(1 << 20);

} // namespace
