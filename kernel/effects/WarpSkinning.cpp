#include "kernel/effects/WarpSkinning.h"

#include "graphics/Blend16.h"
#include "kernel/map/PlasmaTileMap.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace
{

constexpr int kPixelBytes = 2;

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

  std::uint16_t At(int x) const { return texels[static_cast<std::uint32_t>(x + originX) & columnMask]; }
};

STextureRow TextureRow(const SWarpTexture& texture, int y)
{
  const std::uint32_t row = static_cast<std::uint32_t>(y + texture.originY) & texture.rowMask;
  const auto* texels = reinterpret_cast<const std::uint16_t*>(texture.pixels) + texture.rowOffsets[row];
  return STextureRow{texels, texture.columnMask, texture.originX};
}

// Eight pixels mixed toward eight texels as MixPixel16 does (the plain
// 16-bit blend), lowest bit set.
using SBlendLevels = SPlainWeights;

__m128i BlendSkin8(__m128i a, __m128i t, const SBlendLevels& levels)
{
  return _mm_or_si128(BlendPlain16x8(a, t, levels), _mm_set1_epi16(1));
}

// A stretch of one to seven pixels, through the eight-lane mix on
// stack copies: the lanes are independent, so the padding changes nothing,
// and the per-pixel mix costs far more than the copies.
void BlendSkinTail(const std::uint8_t* from, std::uint8_t* to, const std::uint16_t* texels, int count,
                   const SBlendLevels& levels)
{
  alignas(16) std::uint16_t pixels[8] = {};
  alignas(16) std::uint16_t textures[8] = {};
  for (int i = 0; i < count; ++i) {
    pixels[i] = ReadPixel(from + i * kPixelBytes);
    textures[i] = texels[i];
  }
  const __m128i mixed = BlendSkin8(_mm_load_si128(reinterpret_cast<const __m128i*>(pixels)),
                                   _mm_load_si128(reinterpret_cast<const __m128i*>(textures)), levels);
  _mm_store_si128(reinterpret_cast<__m128i*>(pixels), mixed);
  for (int i = 0; i < count; ++i) {
    WritePixel(to + i * kPixelBytes, pixels[i]);
  }
}

// Lanes from n on, for n of 0 to 8: the lanes a store of fewer than eight
// mixed pixels keeps as they were.
const std::uint16_t kLanesFrom[9][8] = {
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0, 0, 0, 0, 0xFFFF},
    {0, 0, 0, 0, 0, 0, 0, 0},
};

// Mixes the spans of one block (or of plain rows) into its copy, which holds
// the block's bytes to begin with. Literal runs are most of a sprite's
// pixels: eight at a time wherever the texture row does not wrap under them.
// A stretch of fewer than eight is mixed as eight and stored with the lanes
// past its end as they are in the block, which is what the copy holds there
// while nothing past the stretch has been skinned yet (spans come in the
// order of the block) and the registers stay inside the block and the
// texture; otherwise it goes through stack copies.
class CBlendSpans
{
public:
  CBlendSpans(const std::uint8_t* block, std::uint32_t size, std::uint8_t* copy, const SWarpTexture& texture,
              std::uint32_t level255)
      : m_block(block), m_copy(copy), m_size(size),
        m_texelsEnd(reinterpret_cast<const std::uint16_t*>(texture.pixels) + texture.texelCount), m_levels(level255)
  {
  }

  void Skin(const std::uint8_t* from, int start, int count, const STextureRow& row)
  {
    auto offset = static_cast<std::uint32_t>(from - m_block);
    int i = 0;
    while (i < count) {
      const std::uint32_t column = static_cast<std::uint32_t>(start + i + row.originX) & row.columnMask;
      const int stretch = std::min(count - i, static_cast<int>(row.columnMask - column) + 1);
      SkinStretch(offset, stretch, row.texels + column);
      offset += static_cast<std::uint32_t>(stretch) * kPixelBytes;
      i += stretch;
    }
  }

private:
  void SkinStretch(std::uint32_t offset, int count, const std::uint16_t* texels)
  {
    int k = 0;
    for (; k + 8 <= count; k += 8) {
      MixWhole8(offset + static_cast<std::uint32_t>(k) * kPixelBytes, texels + k);
    }
    if (k < count && k >= 8) {
      // The last eight again, overlapping: they are mixed from the block's
      // pixels, so the pixels mixed twice come out the same.
      k = count - 8;
      MixWhole8(offset + static_cast<std::uint32_t>(k) * kPixelBytes, texels + k);
    } else if (k < count) {
      MixFewer(offset, texels, count);
    }
    m_skinnedEnd = std::max(m_skinnedEnd, offset + static_cast<std::uint32_t>(count) * kPixelBytes);
  }

  // Eight pixels from the offset, all stored mixed.
  void MixWhole8(std::uint32_t offset, const std::uint16_t* texels)
  {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_block + offset));
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(m_copy + offset), BlendSkin8(a, t, m_levels));
  }

  // Eight pixels from the offset, of which the first n are stored mixed.
  void Mix8(std::uint32_t offset, const std::uint16_t* texels, int n)
  {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_block + offset));
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanesFrom[n]));
    const __m128i mixed = _mm_or_si128(_mm_and_si128(keep, a), _mm_andnot_si128(keep, BlendSkin8(a, t, m_levels)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(m_copy + offset), mixed);
  }

  void MixFewer(std::uint32_t offset, const std::uint16_t* texels, int count)
  {
    if (offset >= m_skinnedEnd && offset + sizeof(__m128i) <= m_size && texels + 8 <= m_texelsEnd) {
      Mix8(offset, texels, count);
    } else {
      BlendSkinTail(m_block + offset, m_copy + offset, texels, count, m_levels);
    }
  }

  const std::uint8_t* m_block;
  std::uint8_t* m_copy;
  std::uint32_t m_size;
  const std::uint16_t* m_texelsEnd;
  SBlendLevels m_levels;
  // Just past the last pixel skinned so far.
  std::uint32_t m_skinnedEnd = 0;
};

// Replacement: every stored pixel becomes the texel under it.
class CReplaceSpans
{
public:
  CReplaceSpans(const std::uint8_t* block, std::uint8_t* copy) : m_block(block), m_copy(copy) {}

  void Skin(const std::uint8_t* from, int start, int count, const STextureRow& row)
  {
    std::uint8_t* to = m_copy + (from - m_block);
    for (int i = 0; i < count; ++i) {
      WritePixel(to + i * kPixelBytes, row.At(start + i));
    }
  }

private:
  const std::uint8_t* m_block;
  std::uint8_t* m_copy;
};

// Copies the block, then skins every run the walker finds in each row.
template <class Walk, class Spans>
void SkinBlock(const SRunStream& source, std::uint8_t* copy, int height, const SWarpTexture& texture, int width,
               Walk walk, Spans&& spans)
{
  std::memcpy(copy, source.block, source.size);
  for (int y = 0; y < height; ++y) {
    const STextureRow row = TextureRow(texture, y);
    walk(source, source.rowOffsets[y], width, kPixelBytes,
         [&](const SRunInfo& run) { spans.Skin(run.pixels, run.start, run.repeat ? 1 : run.count, row); });
  }
}

bool CanSkin(const SRunStream& source, const std::uint8_t* copy, const SWarpTexture& texture)
{
  return source.Exists() && copy != nullptr && texture.pixels != nullptr && texture.rowOffsets != nullptr;
}

void CopyBlock(const SRunStream& source, std::uint8_t* copy)
{
  if (source.Exists() && copy != nullptr) {
    std::memcpy(copy, source.block, source.size);
  }
}

const auto kByteRuns = [](const SRunStream& s, std::uint32_t offset, int w, int bytes, auto&& visit) {
  return WalkByteRunRow(s, offset, w, bytes, visit);
};
const auto kPackedRuns = [](const SRunStream& s, std::uint32_t offset, int w, int bytes, auto&& visit) {
  return WalkPackedRunRow(s, offset, w, bytes, visit);
};

template <class Walk>
void BlendBlock(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
                std::uint32_t level255, Walk walk)
{
  if (!CanSkin(source, copy, texture)) {
    CopyBlock(source, copy);
    return;
  }
  SkinBlock(source, copy, height, texture, width, walk,
            CBlendSpans(source.block, source.size, copy, texture, level255));
}

template <class Walk>
void ReplaceBlock(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
                  Walk walk)
{
  if (!CanSkin(source, copy, texture)) {
    CopyBlock(source, copy);
    return;
  }
  SkinBlock(source, copy, height, texture, width, walk, CReplaceSpans(source.block, copy));
}

// A plain sprite's 0 is its transparent value (the sequences' blitter leaves
// the target there): a skinned 0 would turn the see-through rectangle around
// the figure into a solid block of the skin.
void KeepTransparentPixels(const std::uint8_t* row, std::uint8_t* copy, int width)
{
  for (int x = 0; x < width; ++x) {
    if (ReadPixel(row + x * kPixelBytes) == 0) {
      WritePixel(copy + x * kPixelBytes, 0);
    }
  }
}

} // namespace

std::uint16_t SWarpTexture::At(int x, int y) const
{
  return TextureRow(*this, y).At(x);
}

std::uint16_t BlendSkinPixel(std::uint16_t pixel, std::uint16_t texel, std::uint32_t level255)
{
  return static_cast<std::uint16_t>(MixPixel16(pixel, texel, level255) | 1);
}

void SkinRunsBlend(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
                   std::uint32_t level255)
{
  BlendBlock(source, copy, width, height, texture, level255, kByteRuns);
}

void SkinRunsReplace(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture)
{
  ReplaceBlock(source, copy, width, height, texture, kByteRuns);
}

void SkinPackedRunsBlend(const SRunStream& source, std::uint8_t* copy, int width, int height,
                         const SWarpTexture& texture, std::uint32_t level255)
{
  BlendBlock(source, copy, width, height, texture, level255, kPackedRuns);
}

void SkinPackedRunsReplace(const SRunStream& source, std::uint8_t* copy, int width, int height,
                           const SWarpTexture& texture)
{
  ReplaceBlock(source, copy, width, height, texture, kPackedRuns);
}

void SkinPlainPixels(const std::uint8_t* source, std::uint8_t* copy, int width, int height, int pitch,
                     const SWarpTexture& texture, std::uint32_t level255, bool replace)
{
  const std::uint32_t bytes = static_cast<std::uint32_t>(pitch) * static_cast<std::uint32_t>(height) * kPixelBytes;
  std::memcpy(copy, source, bytes);
  if (texture.pixels == nullptr || texture.rowOffsets == nullptr) {
    return;
  }
  CBlendSpans blend(source, bytes, copy, texture, level255);
  CReplaceSpans replacement(source, copy);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = source + static_cast<std::size_t>(y) * pitch * kPixelBytes;
    const STextureRow texels = TextureRow(texture, y);
    if (replace) {
      replacement.Skin(row, 0, width, texels);
    } else {
      blend.Skin(row, 0, width, texels);
    }
    KeepTransparentPixels(row, copy + (row - source), width);
  }
}
