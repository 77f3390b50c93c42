#include "world/WarpSkinning.h"

#include "world/PlasmaTileMap.h"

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

struct SBlend {
  std::uint32_t level255;
  std::uint16_t operator()(std::uint16_t pixel, std::uint16_t texel) const
  {
    return BlendSkinPixel(pixel, texel, level255);
  }
};

struct SReplace {
  std::uint16_t operator()(std::uint16_t, std::uint16_t texel) const { return texel; }
};

template <class Skin>
void SkinSpan(const std::uint8_t* from, std::uint8_t* to, int start, int count, const STextureRow& row, Skin skin)
{
  for (int i = 0; i < count; ++i) {
    WritePixel(to + i * kPixelBytes, skin(ReadPixel(from + i * kPixelBytes), row.At(start + i)));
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
  std::memcpy(copy, source.block, source.size);
  if (texture.pixels == nullptr || texture.rowOffsets == nullptr) {
    return;
  }
  for (int y = 0; y < height; ++y) {
    const STextureRow row = TextureRow(texture, y);
    walk(source, source.rowOffsets[y], width, kPixelBytes, [&](const SRunInfo& run) {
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

std::uint16_t BlendSkinPixel(std::uint16_t pixel, std::uint16_t texel, std::uint32_t level255)
{
  return static_cast<std::uint16_t>(MixPixel16(pixel, texel, level255) | 1);
}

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
  std::memcpy(copy, source, static_cast<std::size_t>(pitch) * height * kPixelBytes);
  if (texture.pixels == nullptr || texture.rowOffsets == nullptr) {
    return;
  }
  for (int y = 0; y < height; ++y) {
    const std::size_t rowStart = static_cast<std::size_t>(y) * pitch * kPixelBytes;
    const STextureRow row = TextureRow(texture, y);
    if (replace) {
      SkinSpan(source + rowStart, copy + rowStart, 0, width, row, SReplace{});
    } else {
      SkinSpan(source + rowStart, copy + rowStart, 0, width, row, SBlend{level255});
    }
  }
}
