#include "graphics/WideFill.h"

#include <immintrin.h>

namespace
{
// Both forms store whole vectors, the last one overlapping the one before,
// so they never write outside the run.
void FillPixels16Sse2(std::uint16_t* dest, std::uint16_t pixel, std::uint32_t count)
{
  const __m128i eight = _mm_set1_epi16(static_cast<short>(pixel));
  std::uint16_t* last = dest + count - 8;
  for (; dest < last; dest += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), eight);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(last), eight);
}

__attribute__((target("avx2"))) void FillPixels16Avx2(std::uint16_t* dest, std::uint16_t pixel, std::uint32_t count)
{
  const __m256i sixteen = _mm256_set1_epi16(static_cast<short>(pixel));
  std::uint16_t* last = dest + count - 16;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), sixteen);
  // Aligned stores in between: an unaligned one across two cache lines costs two.
  auto* aligned = reinterpret_cast<std::uint16_t*>((reinterpret_cast<std::uintptr_t>(dest) + 32) & ~std::uintptr_t{31});
  for (; aligned < last; aligned += 16) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(aligned), sixteen);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(last), sixteen);
}

using FillRoutine = void (*)(std::uint16_t*, std::uint16_t, std::uint32_t);

FillRoutine ChooseFillRoutine()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0 ? &FillPixels16Avx2 : &FillPixels16Sse2;
}
} // namespace

void FillPixels16Wide(std::uint16_t* dest, std::uint16_t pixel, std::uint32_t count)
{
  // Asked once, on the first long fill.
  static const FillRoutine s_routine = ChooseFillRoutine();
  s_routine(dest, pixel, count);
}
