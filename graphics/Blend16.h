#pragma once
// The two blend rules of a 16-bit (RGB565) source pixel into a destination
// pixel at a weight 0..255: the plain form (floor of the signed difference,
// red and blue at weight >> 3 in 32nds, green at weight >> 2 in 64ths) and
// the "MMX" form (rounded means over 31 and 63), which the vector routines
// apply to groups of four pixels. The vector form is written with SSE2 and
// gives, lane for lane, what the packed 16-bit arithmetic of the MMX rule
// gives.

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

inline std::uint16_t BlendPlain16(std::uint32_t dest, std::uint32_t source, std::uint32_t weight)
{
  const int w6 = static_cast<int>((weight & 0xFF) >> 2);
  const int w5 = w6 >> 1;
  const int rd = static_cast<int>(dest >> 11) & 31, rs = static_cast<int>(source >> 11) & 31;
  const int gd = static_cast<int>(dest >> 5) & 63, gs = static_cast<int>(source >> 5) & 63;
  const int bd = static_cast<int>(dest) & 31, bs = static_cast<int>(source) & 31;
  // Arithmetic shifts: floor of the signed product.
  const int r = rd + (((rs - rd) * w5) >> 5);
  const int g = gd + (((gs - gd) * w6) >> 6);
  const int b = bd + (((bs - bd) * w5) >> 5);
  return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

// One pixel in the MMX form (the rule the vector code applies per lane).
inline std::uint16_t BlendMmxScalar16(std::uint32_t dest, std::uint32_t source, std::uint32_t weight)
{
  const std::uint32_t w6 = (weight & 0xFF) >> 2;
  const std::uint32_t w5 = w6 >> 1;
  const std::uint32_t rd = (dest >> 11) & 31, rs = (source >> 11) & 31;
  const std::uint32_t gd = (dest >> 5) & 63, gs = (source >> 5) & 63;
  const std::uint32_t bd = dest & 31, bs = source & 31;
  const std::uint32_t yr = rs * w5 + rd * (31 - w5) + 16;
  const std::uint32_t yb = bs * w5 + bd * (31 - w5) + 16;
  const std::uint32_t x = 16 * (gs * w6 + gd * (63 - w6) + 32);
  const std::uint32_t r = (yr + (yr >> 5)) >> 5;
  const std::uint32_t b = (yb + (yb >> 5)) >> 5;
  const std::uint32_t g = (x + (x >> 6)) >> 10;
  return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

// Eight (or, in the low half, four) pixels in the MMX form. w5 and w6 hold
// each lane's weight >> 3 and weight >> 2.
inline __m128i BlendMmx16(__m128i dest, __m128i source, __m128i w5, __m128i w6)
{
  const __m128i mask5 = _mm_set1_epi16(0x1F);
  const __m128i mask6 = _mm_set1_epi16(0x3F);
  const __m128i inverse5 = _mm_sub_epi16(mask5, w5);
  const __m128i inverse6 = _mm_sub_epi16(mask6, w6);
  const __m128i round5 = _mm_set1_epi16(16);

  const __m128i rs = _mm_srli_epi16(source, 11), rd = _mm_srli_epi16(dest, 11);
  __m128i yr = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(rs, w5), _mm_mullo_epi16(rd, inverse5)), round5);
  const __m128i r = _mm_srli_epi16(_mm_add_epi16(yr, _mm_srli_epi16(yr, 5)), 5);

  const __m128i bs = _mm_and_si128(source, mask5), bd = _mm_and_si128(dest, mask5);
  __m128i yb = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(bs, w5), _mm_mullo_epi16(bd, inverse5)), round5);
  const __m128i b = _mm_srli_epi16(_mm_add_epi16(yb, _mm_srli_epi16(yb, 5)), 5);

  const __m128i gs = _mm_and_si128(_mm_srli_epi16(source, 5), mask6);
  const __m128i gd = _mm_and_si128(_mm_srli_epi16(dest, 5), mask6);
  __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(gs, w6), _mm_mullo_epi16(gd, inverse6)), _mm_set1_epi16(32));
  x = _mm_slli_epi16(x, 4);
  const __m128i g = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 6)), 10);

  return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
}

// The weights of the plain form for eight lanes of one weight.
struct SPlainWeights {
  __m128i red;   // (weight >> 3) x 64
  __m128i green; // (weight >> 2) x 32
  __m128i blue;  // weight >> 3

  explicit SPlainWeights(std::uint32_t weight)
      : red(_mm_set1_epi16(static_cast<short>(((weight & 0xFF) >> 3) << 6))),
        green(_mm_set1_epi16(static_cast<short>(((weight & 0xFF) >> 2) << 5))),
        blue(_mm_set1_epi16(static_cast<short>((weight & 0xFF) >> 3)))
  {
  }
};

// Eight pixels in the plain form. Each field moves by the floor of its
// signed step and stays inside its own bits, so the three steps are added to
// the destination as they are: red as the low 16 bits of delta x w5 x 64
// masked to its field, green through the high half of (delta x 32) x
// (w6 x 32), blue as (delta x w5) >> 5.
inline __m128i BlendPlain16x8(__m128i dest, __m128i source, const SPlainWeights& weights)
{
  const __m128i greenField = _mm_set1_epi16(0x07E0);
  const __m128i blueField = _mm_set1_epi16(0x1F);
  const __m128i redDelta = _mm_sub_epi16(_mm_srli_epi16(source, 11), _mm_srli_epi16(dest, 11));
  const __m128i red = _mm_and_si128(_mm_mullo_epi16(redDelta, weights.red), _mm_set1_epi16(static_cast<short>(0xF800)));
  const __m128i greenDelta = _mm_sub_epi16(_mm_and_si128(source, greenField), _mm_and_si128(dest, greenField));
  const __m128i green = _mm_slli_epi16(_mm_mulhi_epi16(greenDelta, weights.green), 5);
  const __m128i blueDelta = _mm_sub_epi16(_mm_and_si128(source, blueField), _mm_and_si128(dest, blueField));
  const __m128i blue = _mm_srai_epi16(_mm_mullo_epi16(blueDelta, weights.blue), 5);
  return _mm_add_epi16(_mm_add_epi16(dest, red), _mm_add_epi16(green, blue));
}

inline __m128i Load8Pixels(const void* p)
{
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store8Pixels(void* p, __m128i v)
{
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
inline __m128i Load4Pixels(const void* p)
{
  return _mm_loadl_epi64(static_cast<const __m128i*>(p));
}
inline void Store4Pixels(void* p, __m128i v)
{
  _mm_storel_epi64(static_cast<__m128i*>(p), v);
}
