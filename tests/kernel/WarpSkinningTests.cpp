#include "graphics/Frame.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/RunLengthRows.h"
#include "kernel/effects/WarpSkinning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{

// A plain 16-bit texture of random texels, its width and height powers of two.
struct STestTexture {
  int width;
  int height;
  std::vector<std::uint16_t> texels;
  std::vector<std::uint32_t> rows;

  STestTexture(int widthBits, int heightBits, std::mt19937& random)
      : width(1 << widthBits), height(1 << heightBits), texels(static_cast<std::size_t>(width) * height),
        rows(static_cast<std::size_t>(height))
  {
    for (std::uint16_t& texel : texels) {
      texel = static_cast<std::uint16_t>(random());
    }
    for (int y = 0; y < height; ++y) {
      rows[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(y * width);
    }
  }

  SWarpTexture At(int originX, int originY) const
  {
    SWarpTexture texture;
    texture.pixels = reinterpret_cast<const std::uint8_t*>(texels.data());
    texture.rowOffsets = rows.data();
    texture.columnMask = static_cast<std::uint32_t>(width - 1);
    texture.rowMask = static_cast<std::uint32_t>(height - 1);
    texture.texelCount = static_cast<std::uint32_t>(texels.size());
    texture.originX = originX;
    texture.originY = originY;
    return texture;
  }
};

std::uint16_t ReadPixel16At(const std::uint8_t* at)
{
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void WritePixel16At(std::uint8_t* at, std::uint16_t value)
{
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

// What a skinned copy holds, pixel by pixel: every stored pixel of every row
// mixed toward (or replaced by) the texel at its run's position.
std::vector<std::uint8_t> ReferenceSkinOfRuns(const SRunStream& stream, int width, int height, bool packed,
                                              const SWarpTexture& texture, std::uint32_t level255, bool replace)
{
  std::vector<std::uint8_t> bytes(stream.block, stream.block + stream.size);
  for (int y = 0; y < height; ++y) {
    const auto visit = [&](const SRunInfo& run) {
      const int stored = run.repeat ? 1 : run.count;
      std::uint8_t* at = bytes.data() + (run.pixels - stream.block);
      for (int i = 0; i < stored; ++i, at += 2) {
        const std::uint16_t texel = texture.At(run.start + i, y);
        WritePixel16At(at, replace ? texel : BlendSkinPixel(ReadPixel16At(at), texel, level255));
      }
    };
    if (packed) {
      WalkPackedRunRow(stream, stream.rowOffsets[y], width, 2, visit);
    } else {
      WalkByteRunRow(stream, stream.rowOffsets[y], width, 2, visit);
    }
  }
  return bytes;
}

std::vector<std::uint8_t> Skin(const SRunStream& stream, int width, int height, bool packed,
                               const SWarpTexture& texture, std::uint32_t level255, bool replace)
{
  std::vector<std::uint8_t> copy(stream.size);
  if (packed) {
    replace ? SkinPackedRunsReplace(stream, copy.data(), width, height, texture)
            : SkinPackedRunsBlend(stream, copy.data(), width, height, texture, level255);
  } else {
    replace ? SkinRunsReplace(stream, copy.data(), width, height, texture)
            : SkinRunsBlend(stream, copy.data(), width, height, texture, level255);
  }
  return copy;
}

// A sprite whose runs are as long or short as the chances make them: a
// pixel is transparent with the first chance in 16, else keeps the colour
// before it (repeat runs) with the second.
void MakeSkinnedSprite(CFrame& frame, int width, int height, bool packed, int transparent, int same,
                       std::mt19937& random)
{
  frame.Create(width, height, 32);
  std::uint32_t colour = 0xFF000000u;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int choice = static_cast<int>(random() % 16);
      std::uint32_t value = 0;
      if (choice >= transparent) {
        if (choice >= transparent + same) {
          colour = 0xFF000000u | (random() & 0xFFFFFFu);
        }
        value = colour;
      }
      std::memcpy(frame.GetPixelAddress(x, y), &value, 4);
    }
  }
  // 32-bit pixels encode to packed runs, 16-bit ones to byte runs.
  const SRunLengthOptions options;
  if (packed) {
    EncodeFrameRunLength(frame, options);
    ConvertFrameTo16(frame, false);
  } else {
    ConvertFrameTo16(frame, false);
    EncodeFrameRunLength(frame, options);
  }
}

// Every level and every pair of field values: plain rows of 64 x 64 pixels
// and texels hold each pair of red, of green and of blue values once over.
TEST(WarpSkinningTest, EightLaneMixEqualsThePixelMixAtEveryLevel)
{
  std::vector<std::uint16_t> pixels(4096);
  std::vector<std::uint16_t> texels(4096);
  for (std::uint32_t p = 0; p < 4096; ++p) {
    pixels[p] = static_cast<std::uint16_t>(((p & 31) << 11) | ((p & 63) << 5) | ((p >> 2) & 31));
    texels[p] = static_cast<std::uint16_t>((((p >> 5) & 31) << 11) | ((p >> 6) << 5) | ((p >> 7) & 31));
  }
  std::vector<std::uint32_t> rows(64);
  for (int y = 0; y < 64; ++y) {
    rows[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(y * 64);
  }
  SWarpTexture texture;
  texture.pixels = reinterpret_cast<const std::uint8_t*>(texels.data());
  texture.rowOffsets = rows.data();
  texture.columnMask = 63;
  texture.rowMask = 63;
  texture.texelCount = 4096;
  std::vector<std::uint16_t> copy(4096);
  for (std::uint32_t level = 0; level < 256; ++level) {
    SkinPlainPixels(reinterpret_cast<const std::uint8_t*>(pixels.data()), reinterpret_cast<std::uint8_t*>(copy.data()),
                    64, 64, 64, texture, level, false);
    for (std::size_t p = 0; p < 4096; ++p) {
      // Pixel 0 is the one see-through value, which stays.
      const std::uint16_t expected = pixels[p] == 0 ? 0 : BlendSkinPixel(pixels[p], texels[p], level);
      ASSERT_EQ(copy[p], expected) << "level " << level << " pixel " << p;
    }
  }
}

struct SSpriteCase {
  const char* name;
  int transparent;
  int same;
};

// Random sprites of both encodings, long and short runs, textures narrower
// and wider than the sprite, any origin: the skinned copy equals the
// pixel-by-pixel skin byte for byte.
TEST(WarpSkinningTest, RandomSpritesEqualThePixelByPixelSkin)
{
  const SSpriteCase sprites[] = {{"long literal runs", 1, 0}, {"short runs", 4, 6}, {"repeats", 2, 10}};
  std::mt19937 random(35);
  for (const SSpriteCase& sprite : sprites) {
    for (const bool packed : {true, false}) {
      for (int round = 0; round < 40; ++round) {
        const int width = 1 + static_cast<int>(random() % 150);
        const int height = 1 + static_cast<int>(random() % 12);
        CFrame frame;
        MakeSkinnedSprite(frame, width, height, packed, sprite.transparent, sprite.same, random);
        const SRunStream stream = frame.GetStream(EFrameStream::Main);
        ASSERT_TRUE(stream.Exists());
        const STestTexture texels(static_cast<int>(random() % 7), static_cast<int>(random() % 5), random);
        const SWarpTexture texture =
            texels.At(static_cast<int>(random() % 200) - 100, static_cast<int>(random() % 200) - 100);
        const std::uint32_t level = random() % 256;
        const bool replace = random() % 4 == 0;
        SCOPED_TRACE(testing::Message() << sprite.name << (packed ? ", packed" : ", byte runs") << ", round " << round
                                        << ": " << width << " x " << height << ", texture " << texels.width << " x "
                                        << texels.height << ", level " << level << (replace ? ", replaced" : ""));
        EXPECT_EQ(Skin(stream, width, height, packed, texture, level, replace),
                  ReferenceSkinOfRuns(stream, width, height, packed, texture, level, replace));
      }
    }
  }
}

// A block whose rows are stored last row first: spans then come against the
// order of the block, and the bytes past each of them are skinned already.
TEST(WarpSkinningTest, RowsStoredInAnyOrderAreSkinnedTheSame)
{
  std::mt19937 random(7);
  CFrame frame;
  const int width = 70;
  const int height = 9;
  MakeSkinnedSprite(frame, width, height, true, 2, 2, random);
  const SRunStream stored = frame.GetStream(EFrameStream::Main);
  std::vector<std::uint8_t> block(4);
  std::vector<std::uint32_t> rows(height);
  for (int y = height - 1; y >= 0; --y) {
    const std::uint32_t begin = stored.rowOffsets[y];
    const std::uint32_t end = WalkPackedRunRow(stored, begin, width, 2, [](const SRunInfo&) {});
    ASSERT_NE(end, 0u);
    rows[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(block.size());
    block.insert(block.end(), stored.block + begin, stored.block + end);
  }
  const auto size = static_cast<std::uint32_t>(block.size());
  std::memcpy(block.data(), &size, 4);
  SRunStream reversed;
  reversed.block = block.data();
  reversed.size = size;
  reversed.rowOffsets = rows.data();
  const STestTexture texels(3, 2, random);
  const SWarpTexture texture = texels.At(-3, 5);
  EXPECT_EQ(Skin(reversed, width, height, true, texture, 128, false),
            ReferenceSkinOfRuns(reversed, width, height, true, texture, 128, false));
}

} // namespace
