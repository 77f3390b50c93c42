/*
 * Widens 16-bit pixels with two routines that do the same arithmetic: a scalar one, and an SSE2
 * loop that takes eight pixels a round and leaves the rest to the scalar one. A change to one must
 * be made to the other, or the last pixels of a row would differ from those before them.
 */
#include "platform/PixelExpansion.h"

#include <emmintrin.h>

namespace
{

std::uint32_t ExpandPixel(std::uint16_t pixel)
{
  const std::uint32_t red = (pixel >> 11) & 0x1F;
  const std::uint32_t green = (pixel >> 5) & 0x3F;
  const std::uint32_t blue = pixel & 0x1F;
  // The top three bits fill the gap the shift leaves: 0x10 becomes 0x80 | 0x04 = 0x84.
  const std::uint32_t red8 = (red << 3) | (red >> 2);
  const std::uint32_t green8 = (green << 2) | (green >> 4);
  const std::uint32_t blue8 = (blue << 3) | (blue >> 2);
  return 0xFF000000u | (red8 << 16) | (green8 << 8) | blue8;
}

} // namespace

void ExpandRgb565ToXrgb8888Plain(const std::uint16_t* source, std::uint32_t* destination, int count)
{
  for (int i = 0; i < count; ++i) {
    destination[i] = ExpandPixel(source[i]);
  }
}

void ExpandRgb565ToXrgb8888(const std::uint16_t* source, std::uint32_t* destination, int count)
{
  const __m128i fiveBits = _mm_set1_epi16(0x1F);
  const __m128i sixBits = _mm_set1_epi16(0x3F);
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    // Unaligned loads and stores, so neither pointer needs 16-byte alignment.
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    // Red needs no mask: the logical shift fills with zeros.
    const __m128i red = _mm_srli_epi16(pixels, 11);
    const __m128i green = _mm_and_si128(_mm_srli_epi16(pixels, 5), sixBits);
    const __m128i blue = _mm_and_si128(pixels, fiveBits);
    const __m128i red8 = _mm_or_si128(_mm_slli_epi16(red, 3), _mm_srli_epi16(red, 2));
    const __m128i green8 = _mm_or_si128(_mm_slli_epi16(green, 2), _mm_srli_epi16(green, 4));
    const __m128i blue8 = _mm_or_si128(_mm_slli_epi16(blue, 3), _mm_srli_epi16(blue, 2));
    // Low halves hold green and blue, high halves alpha and red: interleaving
    // them gives the 32-bit pixels in order.
    const __m128i low = _mm_or_si128(_mm_slli_epi16(green8, 8), blue8);
    const __m128i high = _mm_or_si128(alpha, red8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_unpacklo_epi16(low, high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i + 4), _mm_unpackhi_epi16(low, high));
  }
  // For a count of 19 the loop stops at 16 and three pixels are left for here.
  ExpandRgb565ToXrgb8888Plain(source + i, destination + i, count - i);
}
