/*
 * Writes skinned copies of 16-bit 5-6-5 sprite pixels, which are either mixed with a texel or
 * replaced by it. The run functions pick a run walker and a pixel rule and hand both to SkinBlock,
 * which copies the whole block and then overwrites just the stored pixels of the runs;
 * SkinPlainPixels does the same for rows without runs. Source and copy must not overlap, because
 * source pixels are still read after parts of the copy have been written. Nothing here allocates,
 * so the caller provides a copy as large as the source.
 */
#include "world/WarpSkinning.h"

#include "world/PlasmaTileMap.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace
{

constexpr int kPixelBytes = 2;

// Copies bytes instead of casting the pointer, since a pixel inside run data may lie at an odd
// address.
std::uint16_t ReadPixel(const std::uint8_t* at)
{
  std::uint16_t value;
  std::memcpy(&value, at, 2);
  return value;
}

void WritePixel(std::uint8_t* at, std::uint16_t value)
{
  std::memcpy(at, &value, 2);
}

// One row of the texture and where the frame's column 0 falls on it.
struct STextureRow {
  const std::uint16_t* texels;
  std::uint32_t columnMask;
  int originX;

  // The sum may be negative: as unsigned it still wraps correctly under a mask of the form 2^n -
  // 1, so -3 with mask 63 gives column 61.
  std::uint16_t At(int x) const { return texels[static_cast<std::uint32_t>(x + originX) & columnMask]; }
};

STextureRow TextureRow(const SWarpTexture& texture, int y)
{
  const std::uint32_t row = static_cast<std::uint32_t>(y + texture.originY) & texture.rowMask;
  // Row offsets count texels, not bytes, as the cast comes before the addition.
  const auto* texels = reinterpret_cast<const std::uint16_t*>(texture.pixels) + texture.rowOffsets[row];
  return STextureRow{texels, texture.columnMask, texture.originX};
}

struct SBlend {
  std::uint32_t level255;
  std::uint16_t operator()(std::uint16_t pixel, std::uint16_t texel) const
  {
    return BlendSkinPixel(pixel, texel, level255);
  }
};

// The full-strength rule. A blend cannot stand in for it: level 255 gives 31/32, which takes red 0
// toward 31 only to 30.
struct SReplace {
  std::uint16_t operator()(std::uint16_t, std::uint16_t texel) const { return texel; }
};

// Eight pixels mixed toward eight texels as MixPixel16 does, lowest bit set.
// Every field stays exact in 16-bit lanes: the red and green sums are only
// kept modulo 2^16 before their masks, and the products that are shifted
// right fit in 16 bits.
__m128i BlendSkin8(__m128i a, __m128i t, __m128i level6, __m128i level5)
{
  const __m128i mask5 = _mm_set1_epi16(0x1F);
  const __m128i mask6 = _mm_set1_epi16(0x3F);
  // A product divided by 32 and moved to bit 11 is the product shifted left by 6. With level 153,
  // level5 is 19: red 10 toward 20 gives 10 * 19 = 190, and 10 + 190 / 32 is cut to 15.
  const __m128i redDelta = _mm_sub_epi16(_mm_srli_epi16(t, 11), _mm_srli_epi16(a, 11));
  const __m128i red = _mm_and_si128(_mm_add_epi16(_mm_and_si128(a, _mm_set1_epi16(static_cast<short>(0xF83F))),
                                                  _mm_slli_epi16(_mm_mullo_epi16(redDelta, level5), 6)),
                                    _mm_set1_epi16(static_cast<short>(0xF800)));
  const __m128i greenDelta =
      _mm_sub_epi16(_mm_and_si128(_mm_srli_epi16(t, 5), mask6), _mm_and_si128(_mm_srli_epi16(a, 5), mask6));
  // Green is divided by 64 and moved to bit 5, a right shift of 1. With level6 at 38, green 20
  // toward 40 gains 760 / 64 = 11.9 and is cut to 31.
  const __m128i green = _mm_and_si128(_mm_add_epi16(_mm_and_si128(a, _mm_set1_epi16(static_cast<short>(0xFFE0))),
                                                    _mm_srai_epi16(_mm_mullo_epi16(greenDelta, level6), 1)),
                                      _mm_set1_epi16(0x07E0));
  const __m128i blueDelta = _mm_sub_epi16(_mm_and_si128(t, mask5), _mm_and_si128(a, mask5));
  // The arithmetic shift rounds down, so falling values move a little further: blue 20 toward 10
  // at 19 gives -190 >> 5 = -6, hence 14. No mask is needed, as the result stays between the two
  // inputs.
  const __m128i blue = _mm_add_epi16(_mm_and_si128(a, mask5), _mm_srai_epi16(_mm_mullo_epi16(blueDelta, level5), 5));
  return _mm_or_si128(_mm_add_epi16(_mm_add_epi16(red, green), blue), _mm_set1_epi16(1));
}

// A stretch of one to seven pixels, through the eight-lane mix on
// stack copies: the lanes are independent, so the padding changes nothing,
// and the per-pixel mix costs far more than the copies.
void BlendSkinTail(const std::uint8_t* from, std::uint8_t* to, const std::uint16_t* texels, int count, __m128i level6,
                   __m128i level5)
{
  alignas(16) std::uint16_t pixels[8] = {};
  alignas(16) std::uint16_t textures[8] = {};
  for (int i = 0; i < count; ++i) {
    pixels[i] = ReadPixel(from + i * kPixelBytes);
    textures[i] = texels[i];
  }
  const __m128i mixed = BlendSkin8(_mm_load_si128(reinterpret_cast<const __m128i*>(pixels)),
                                   _mm_load_si128(reinterpret_cast<const __m128i*>(textures)), level6, level5);
  _mm_store_si128(reinterpret_cast<__m128i*>(pixels), mixed);
  for (int i = 0; i < count; ++i) {
    WritePixel(to + i * kPixelBytes, pixels[i]);
  }
}

template <class Skin>
void SkinSpan(const std::uint8_t* from, std::uint8_t* to, int start, int count, const STextureRow& row, Skin skin)
{
  for (int i = 0; i < count; ++i) {
    WritePixel(to + i * kPixelBytes, skin(ReadPixel(from + i * kPixelBytes), row.At(start + i)));
  }
}

// Literal runs are most of a sprite's pixels: eight at a time wherever the
// texture row does not wrap under them, the rest one by one.
template <>
void SkinSpan<SBlend>(const std::uint8_t* from, std::uint8_t* to, int start, int count, const STextureRow& row,
                      SBlend skin)
{
  const __m128i level6 = _mm_set1_epi16(static_cast<short>(skin.level255 >> 2));
  const __m128i level5 = _mm_set1_epi16(static_cast<short>(skin.level255 >> 3));
  int i = 0;
  while (i < count) {
    const std::uint32_t column = static_cast<std::uint32_t>(start + i + row.originX) & row.columnMask;
    // Texels left before the row wraps: mask 63 and column 60 leave 4, so a span of 20 is done as
    // stretches of 4 and 16.
    const int untilWrap = static_cast<int>(row.columnMask - column) + 1;
    const int stretch = std::min(count - i, untilWrap);
    int k = 0;
    // Both loads need eight whole entries before the wrap. A stretch of 13 does pixels 0 to 7 here
    // and 5 to 12 below.
    for (; k + 8 <= stretch; k += 8) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + (i + k) * kPixelBytes));
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.texels + column + k));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + (i + k) * kPixelBytes), BlendSkin8(a, t, level6, level5));
    }
    if (k < stretch && k >= 8) {
      // The last eight again, overlapping: they are mixed from the source
      // pixels, so the pixels mixed twice come out the same.
      k = stretch - 8;
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + (i + k) * kPixelBytes));
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.texels + column + k));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + (i + k) * kPixelBytes), BlendSkin8(a, t, level6, level5));
    } else if (k < stretch) {
      BlendSkinTail(from + (i + k) * kPixelBytes, to + (i + k) * kPixelBytes, row.texels + column + k, stretch - k,
                    level6, level5);
    }
    i += stretch;
  }
}

// Copies the block, then skins every run the walker finds in each row.
template <class Walk, class Skin>
void SkinBlock(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
               Walk walk, Skin skin)
{
  if (!source.Exists() || copy == nullptr) {
    return;
  }
  // Control bytes, and runs the walker passes over, come from this copy. Sizes do not change, so
  // the source's row table also fits the copy.
  std::memcpy(copy, source.block, source.size);
  if (texture.pixels == nullptr || texture.rowOffsets == nullptr) {
    return;
  }
  for (int y = 0; y < height; ++y) {
    const STextureRow row = TextureRow(texture, y);
    walk(source, source.rowOffsets[y], width, kPixelBytes, [&](const SRunInfo& run) {
      // The walk reads the source; the same distance from the block's start finds the pixel in the
      // copy. A repeat run stores one pixel, so a repeat of 12 from column 5 takes the texel of
      // column 5 for all 12.
      std::uint8_t* to = copy + (run.pixels - source.block);
      SkinSpan(run.pixels, to, run.start, run.repeat ? 1 : run.count, row, skin);
    });
  }
}

template <class Skin>
void SkinByteRuns(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
                  Skin skin)
{
  SkinBlock(
      source, copy, width, height, texture,
      [](const SRunStream& s, std::uint32_t offset, int w, int bytes, auto&& visit) {
        return WalkByteRunRow(s, offset, w, bytes, visit);
      },
      skin);
}

template <class Skin>
void SkinPackedRuns(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
                    Skin skin)
{
  SkinBlock(
      source, copy, width, height, texture,
      [](const SRunStream& s, std::uint32_t offset, int w, int bytes, auto&& visit) {
        return WalkPackedRunRow(s, offset, w, bytes, visit);
      },
      skin);
}

} // namespace

std::uint16_t SWarpTexture::At(int x, int y) const
{
  return TextureRow(*this, y).At(x);
}

// The set low bit keeps a mixed pixel from being 0. BlendSkin8 must match this result value for
// value.
std::uint16_t BlendSkinPixel(std::uint16_t pixel, std::uint16_t texel, std::uint32_t level255)
{
  return static_cast<std::uint16_t>(MixPixel16(pixel, texel, level255) | 1);
}

// level255 must lie in 0 to 255; a larger one would push the channels past the texel's own.
void SkinRunsBlend(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
                   std::uint32_t level255)
{
  SkinByteRuns(source, copy, width, height, texture, SBlend{level255});
}

void SkinRunsReplace(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture)
{
  SkinByteRuns(source, copy, width, height, texture, SReplace{});
}

void SkinPackedRunsBlend(const SRunStream& source, std::uint8_t* copy, int width, int height,
                         const SWarpTexture& texture, std::uint32_t level255)
{
  SkinPackedRuns(source, copy, width, height, texture, SBlend{level255});
}

void SkinPackedRunsReplace(const SRunStream& source, std::uint8_t* copy, int width, int height,
                           const SWarpTexture& texture)
{
  SkinPackedRuns(source, copy, width, height, texture, SReplace{});
}

void SkinPlainPixels(const std::uint8_t* source, std::uint8_t* copy, int width, int height, int pitch,
                     const SWarpTexture& texture, std::uint32_t level255, bool replace)
{
  // The pitch counts pixels, and the padding past width is copied but not skinned.
  std::memcpy(copy, source, static_cast<std::size_t>(pitch) * height * kPixelBytes);
  if (texture.pixels == nullptr || texture.rowOffsets == nullptr) {
    return;
  }
  for (int y = 0; y < height; ++y) {
    const std::size_t rowStart = static_cast<std::size_t>(y) * pitch * kPixelBytes;
    const STextureRow row = TextureRow(texture, y);
    if (replace) {
      // The whole width is skinned, as a plain row has no runs to mark gaps.
      SkinSpan(source + rowStart, copy + rowStart, 0, width, row, SReplace{});
    } else {
      SkinSpan(source + rowStart, copy + rowStart, 0, width, row, SBlend{level255});
    }
  }
}
