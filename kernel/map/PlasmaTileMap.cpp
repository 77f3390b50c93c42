/*
 * Turns a grid of corner elevations and seeds into ground pixels, and loads and saves that data as
 * text or binary. Blend sorts the 256 elevations into texture bands and fills lookup arrays;
 * BuildTileImage spreads four corner elevations over a tile, and MixTextures turns each resulting
 * elevation into a pixel through those arrays. The arrays hold raw pointers into the texture
 * frames, so Blend has to run again after the textures, the blending or the screen depth change,
 * loading included. Changing an elevation frees the cached images it shows in. The block heap and
 * the 256 seeded random states are shared by all terrains.
 */
#include "kernel/map/PlasmaTileMap.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/ScalarProperties.h"
#include "core/TextObjectFile.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/GamePalette.h"
#include "graphics/PaletteValue.h"
#include "graphics/ScreenDepth.h"
#include "kernel/map/CompactingBlockHeap.h"
#include "kernel/map/GroundTextureTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Wraps a map coordinate into the texture, which works because 128 is a power of two: 130 & 127 is
// 2.
constexpr int kTextureMask = CPlasmaTileMap::kTextureSize - 1;
// Turns a texture row into a pixel offset; 1 << 7 must stay equal to kTextureSize.
constexpr int kTextureShift = 7;
// The offsets that pick a corner's seeded state for the row and inside passes.
constexpr int kRowStateOffset = 85;
constexpr int kInsideStateOffset = 170;
constexpr int kCountdownDraws = 5;

// Built on the first call, so the states exist however early a terrain is constructed.
std::array<CRandom, CPlasmaTileMap::kSeededStateCount>& SeededStates()
{
  static std::array<CRandom, CPlasmaTileMap::kSeededStateCount> states;
  return states;
}

// Anything else gives -1, the terminating zero included; ReadGridRow relies on that to stop at the
// end of a row's text.
int HexDigit(char c)
{
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

// The number after a key's prefix, as the row and texture keys carry it.
int NumberAfter(const char* key, std::size_t prefixLength)
{
  return static_cast<int>(std::strtol(key + prefixLength, nullptr, 10));
}

bool StartsWith(const char* text, const char* prefix)
{
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Copies the bytes instead of casting the pointer, since a byte address need not be aligned for
// 16-bit access.
std::uint16_t Load16(const std::uint8_t* p)
{
  std::uint16_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

void Store16(std::uint8_t* p, std::uint32_t value)
{
  const auto pixel = static_cast<std::uint16_t>(value);
  std::memcpy(p, &pixel, sizeof pixel);
}

// These depths take 1, 2, 3 or 4 whole bytes per pixel, the cases MixTextures tells apart.
bool IsSupportedTileDepth(int depth)
{
  return depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

} // namespace

CCompactingBlockHeap* CPlasmaTileMap::s_tileHeap = nullptr;
int CPlasmaTileMap::s_terrainCount = 0;

IMPLEMENT_PERSISTENT(CPlasmaTileMap, 3.0f, CPersistentObject)

void CPlasmaTileMap::DeclareProperties(CPropertyBuilder<CPlasmaTileMap>& p)
{
  // Only the blending is a declared property; the textures and both grids travel through the extra
  // text and binary methods below.
  p.Float("Blending", &CPlasmaTileMap::m_blending, 0.25f);
}

CPlasmaTileMap::CPlasmaTileMap()
{
  // The count is tested before it is raised, so only the step from 0 to 1 makes the heap; later
  // terrains share it.
  if (s_terrainCount++ == 0) {
    s_tileHeap = new CCompactingBlockHeap(kTileHeapSize);
  }
  for (int i = 0; i < kSeededStateCount; ++i) {
    // State 0 gets 945391, state 1 gets 1890782, and the last, 256 x 945391, still fits 32 bits.
    // The + 1 keeps state 0 from a zero seed. Each new terrain writes the same values again, so
    // tiles of existing terrains do not change.
    SeededStates()[static_cast<std::size_t>(i)].Seed(static_cast<std::uint32_t>(i + 1) * kSeedFactor);
  }
}

CPlasmaTileMap::~CPlasmaTileMap()
{
  if (--s_terrainCount == 0) {
    s_tileHeap->Release();
    delete s_tileHeap;
    s_tileHeap = nullptr;
  }
  m_tileHandles.reset();
}

void CPlasmaTileMap::SetPixelSize(std::uint32_t width, std::uint32_t height)
{
  m_pixelWidth = width;
  m_pixelHeight = height;
  // Rounds up so that a partly covered tile still gets a corner: width 100 gives 163 / 64 = 2,
  // width 64 gives 1, width 0 gives none.
  Allocate(static_cast<int>((width + 63) / 64), static_cast<int>((height + 63) / 64), 64, 64);
}

void CPlasmaTileMap::Allocate(int cornersAcross, int cornersDown, int tileWidth, int tileHeight)
{
  m_cornersAcross = std::max(cornersAcross, 0);
  m_cornersDown = std::max(cornersDown, 0);
  m_tileWidth = tileWidth;
  m_tileHeight = tileHeight;
  // Shift and mask replace division and remainder by the tile size, so the size must be a power of
  // two: 64 gives shift 6 and mask 63.
  m_xShift = FloorLog2(static_cast<std::uint32_t>(tileWidth));
  m_yShift = FloorLog2(static_cast<std::uint32_t>(tileHeight));
  m_xMask = (1u << m_xShift) - 1;
  m_yMask = (1u << m_yShift) - 1;
  m_elevations.Create(m_cornersAcross, m_cornersDown, 8);
  m_seeds.Create(m_cornersAcross, m_cornersDown, 8);
  m_seeds.FillBytes(0);
  m_cellGrid.SetSize(static_cast<std::uint32_t>(m_cornersAcross * tileWidth),
                     static_cast<std::uint32_t>(m_cornersDown * tileHeight));
  m_cellGrid.SetCellShift(6, 6);
  ReplaceHandles();
}

// Makes one handle per tile and plane, 240 for 10 x 8 corners. The old array is destroyed first,
// so no pointer from GetTileHandle may be kept across this call.
void CPlasmaTileMap::ReplaceHandles()
{
  m_tileHandles.reset();
  m_tileHandleCount = kPlaneCount * m_cornersAcross * m_cornersDown;
  m_tileHandles = std::make_unique<CBlockHandle[]>(static_cast<std::size_t>(m_tileHandleCount));
}

CBlockHandle* CPlasmaTileMap::GetTileHandle(int x, int y, int plane)
{
  if (x < 0 || y < 0 || x >= m_cornersAcross || y >= m_cornersDown || plane < 0 || plane >= kPlaneCount) {
    return nullptr;
  }
  // Planes lie one after another, each stored row by row. With 10 x 8 corners, tile (3, 2) of
  // plane 1 is 3 + (2 + 1 x 8) x 10 = 103.
  return &m_tileHandles[static_cast<std::size_t>(x + (y + plane * m_cornersDown) * m_cornersAcross)];
}

// Both plane bounds are inclusive. Tiles or planes outside the grid give a null handle and are
// skipped, so callers need no bounds checks of their own.
void CPlasmaTileMap::FreeTileBlocks(int x, int y, int firstPlane, int lastPlane)
{
  for (int plane = firstPlane; plane <= lastPlane; ++plane) {
    if (CBlockHandle* handle = GetTileHandle(x, y, plane)) {
      handle->Free();
    }
  }
}

int CPlasmaTileMap::GetElevation(int x, int y)
{
  return static_cast<int>(m_elevations.GetPixelIndex(x, y));
}

void CPlasmaTileMap::SetElevation(int x, int y, int value)
{
  // Compares with the low byte because that is what gets stored: 300 would be kept as 44, so
  // setting 300 over 44 changes nothing and keeps the cached images.
  if (x < 0 || y < 0 || x >= m_cornersAcross || y >= m_cornersDown || GetElevation(x, y) == (value & 255)) {
    return;
  }
  m_elevations.PutPixel8(x, y, static_cast<std::uint8_t>(value));
  // The corner is the upper left one of tile (x, y), and a right or lower one of the tiles to the
  // left, above and diagonally above. All of them were painted from its old value.
  FreeTileBlocks(x, y, 0);
  if (x > 0) {
    FreeTileBlocks(x - 1, y, 0);
  }
  if (y > 0) {
    FreeTileBlocks(x, y - 1, 0);
  }
  if (x > 0 && y > 0) {
    FreeTileBlocks(x - 1, y - 1, 0);
  }
}

void CPlasmaTileMap::AddElevation(int x, int y, int delta)
{
  // Clamping comes first because SetElevation keeps only the low byte: 250 + 10 would otherwise
  // wrap to 4 and turn a peak into a pit.
  SetElevation(x, y, std::clamp(GetElevation(x, y) + delta, 0, 255));
}

// Interpolates the corners only, without the plasma detail, so the result can differ from the
// elevation painted at that pixel.
int CPlasmaTileMap::GetElevationAt(std::uint32_t px, std::uint32_t py)
{
  const int cx = static_cast<int>(px >> m_xShift);
  const int cy = static_cast<int>(py >> m_yShift);
  const float e00 = static_cast<float>(GetElevation(cx, cy));
  const float e10 = static_cast<float>(GetElevation(cx + 1, cy));
  const float e01 = static_cast<float>(GetElevation(cx, cy + 1));
  const float e11 = static_cast<float>(GetElevation(cx + 1, cy + 1));
  const float fx = static_cast<float>(px & m_xMask) / static_cast<float>(m_tileWidth);
  const float fy = static_cast<float>(py & m_yMask) / static_cast<float>(m_tileHeight);
  // With 64-pixel tiles, pixel (80, 32) lies in tile (1, 0) with fx 0.25 and fy 0.5. Left corners
  // of 100 and right corners of 200 give 75 + 50 = 125.
  const float value = (1 - fx) * (1 - fy) * e00 + (1 - fx) * fy * e01 + fx * (1 - fy) * e10 + fx * fy * e11;
  return static_cast<int>(value);
}

// Null when the record has no usable first texture, as before the first Blend. On 8-bit screens
// the upper part of a blend has its textures swapped, so the answer moves to the next band's
// texture before the border itself.
CFrame* CPlasmaTileMap::GetGroundTextureAt(std::uint32_t px, std::uint32_t py)
{
  return m_records[GetElevationAt(px, py) & 255].first;
}

// Blend calls this before it can return early, so an emptied texture list leaves no pointers to
// former frames behind.
void CPlasmaTileMap::ClearRecords()
{
  for (int e = 0; e < 256; ++e) {
    m_records[e] = SElevationRecord();
    m_firstPixels[e] = m_secondPixels[e] = m_blendTables[e] = nullptr;
    m_blendLevels[e] = 0;
  }
}

CFrame* CPlasmaTileMap::FetchTexture(int index, int depth)
{
  CFrame* frame = m_textures.GetFrame(index);
  // Every texture is read with one 128 x 128 layout at the screen depth:
  // any other frame would be read past its end, so it counts as missing.
  if (frame == nullptr || frame->GetWidth() != kTextureSize || frame->GetHeight() != kTextureSize ||
      frame->GetBitDepth() != depth || (frame->GetFormat() & FrameEncodingMask) != FrameEncodingPlain ||
      frame->GetPixelData() == nullptr || frame->GetPitch() != kTextureSize) {
    return nullptr;
  }
  return frame;
}

// A negative second index means no blend partner. The pixel pointers are copied out of the frames
// so that the mixing loops need one array lookup per pixel; they are borrowed and last only as
// long as the frames' pixels.
void CPlasmaTileMap::SetRecord(int elevation, int first, int second, const CPaletteValue* table, int level255,
                               int depth)
{
  SElevationRecord& record = m_records[elevation];
  record.first = FetchTexture(first, depth);
  record.second = second >= 0 ? FetchTexture(second, depth) : nullptr;
  record.blendTable = table;
  m_firstPixels[elevation] = record.first != nullptr ? record.first->GetPixelData() : nullptr;
  m_secondPixels[elevation] = record.second != nullptr ? record.second->GetPixelData() : nullptr;
  // A table without data counts as none, and Mix8 then shows the first texture unblended.
  m_blendTables[elevation] = table != nullptr && table->HasData() ? table->GetData() : nullptr;
  m_blendLevels[elevation] = static_cast<std::uint8_t>(level255);
}

void CPlasmaTileMap::Blend(int mode)
{
  ++m_pictureChanges;
  if (mode == 0) {
    // The cache is emptied right here, so a flush still pending from mode 1 has nothing left to
    // do.
    m_flushCountdown = 0;
    if (s_tileHeap != nullptr) {
      s_tileHeap->Reset();
    }
  } else if (mode == 1) {
    m_flushCountdown = kCountdownDraws;
  }
  ClearRecords();
  const int count = m_textures.GetEntryCount();
  // Stored even when there are no textures, since MixTextures compares each image's depth with it.
  m_recordDepth = GetScreenBitDepth();
  if (count == 0) {
    return;
  }
  // The share of a band that shows its texture alone; the blend fills the rest. At a blending of 0
  // this is 1, which f stays below, so the division by m_blending further down is not reached.
  const float keep = 1.0f - m_blending;
  for (int e = 0; e < 256; ++e) {
    // With 4 textures and a blending of 0.25, elevation 60 gives s = 0.9375, band 0 and f =
    // 0.9375. That is past keep = 0.75, so the level is 0.1875 / 0.25 = 0.75. Elevation 48 has f =
    // 0.75 exactly and still shows texture 0 alone.
    const float s = static_cast<float>(e * count) / 256.0f;
    const int c = static_cast<int>(std::floor(s));
    // The last band has no next texture to blend into, so its fraction is forced to 0.
    const float f = c + 1 < count ? s - static_cast<float>(c) : 0.0f;
    const float level = f > keep ? (f - keep) / m_blending : 0.0f;
    // Palette pixels cannot be weighted directly, so the level is cut into five steps. Two tables
    // serve the four mixed steps: above 0.6 the textures trade places and the tables are used in
    // reverse order. Level 0.75 thus takes texture c + 1 first, c second and the 40/60 table.
    if (m_recordDepth == 8) {
      if (level < 0.2f) {
        SetRecord(e, c, -1, nullptr, 0, 8);
      } else if (level < 0.4f) {
        SetRecord(e, c, c + 1, &GetAlpha20_80Table(), 0, 8);
      } else if (level < 0.6f) {
        SetRecord(e, c, c + 1, &GetAlpha40_60Table(), 0, 8);
      } else if (level < 0.8f) {
        SetRecord(e, c + 1, c, &GetAlpha40_60Table(), 0, 8);
      } else {
        SetRecord(e, c + 1, c, &GetAlpha20_80Table(), 0, 8);
      }
      continue;
    }
    // A "Blending" outside 0..1 would give levels the mixes cannot take.
    const int level255 = std::clamp(static_cast<int>(level * 255.0f), 0, 255);
    // A level that truncates to 0 gets no second texture, which spares the mixing loops a blend
    // without effect.
    SetRecord(e, c, level255 != 0 ? c + 1 : -1, nullptr, level255, m_recordDepth);
  }
}

// Copies the state into the shared generator and leaves the stored one untouched, so the same
// number restarts the same sequence each time. The mask wraps offsets: seed 200 + 85 = 285 picks
// state 29. Whatever the shared generator was doing before is lost.
void CPlasmaTileMap::UseSeededState(int state)
{
  GetSharedRandom().CopyFrom(SeededStates()[static_cast<std::size_t>(state & 255)]);
}

// The image is one pixel wider and higher than the tile because its last column and row lie on the
// corners of the next tiles. Elevations are spread first and turned into texture pixels
// afterwards.
void CPlasmaTileMap::BuildTileImage(int x, int y, CFrame* tileImage)
{
  const int w = m_tileWidth;
  const int h = m_tileHeight;
  if (tileImage == nullptr || tileImage->GetPixelData() == nullptr || tileImage->GetWidth() != w + 1 ||
      tileImage->GetHeight() != h + 1 || (tileImage->GetFormat() & FrameEncodingMask) != FrameEncodingPlain ||
      !IsSupportedTileDepth(tileImage->GetBitDepth())) {
    return;
  }
  SPlasmaImage image;
  image.width = w + 1;
  image.height = h + 1;
  if (tileImage->GetBitDepth() == 8) {
    // The tile's own pixels hold the elevations, mixed in place.
    image.pixels = tileImage->GetPixelData();
    image.pitch = tileImage->GetPitch();
  } else {
    // The vector keeps its capacity, so building tile after tile of one size allocates only once.
    m_elevationScratch.assign(static_cast<std::size_t>(image.width * image.height), 0);
    image.pixels = m_elevationScratch.data();
    image.pitch = image.width;
  }
  // Clears what an 8-bit image held before, so both branches start from zero. It goes row by row
  // because the pitch may exceed the width.
  for (int row = 0; row < image.height; ++row) {
    std::memset(&image.At(0, row), 0, static_cast<std::size_t>(image.width));
  }
  // Tiles in the last column or row ask for corners beyond the grid, which read as 0, so the
  // ground falls to elevation 0 there.
  image.At(0, 0) = static_cast<std::uint8_t>(GetElevation(x, y));
  image.At(w, 0) = static_cast<std::uint8_t>(GetElevation(x + 1, y));
  image.At(0, h) = static_cast<std::uint8_t>(GetElevation(x, y + 1));
  image.At(w, h) = static_cast<std::uint8_t>(GetElevation(x + 1, y + 1));

  // Neighbours match because a shared edge is made from the same state and the same end
  // elevations. The right edge uses the plain seed of corner (x + 1, y), just as tile (x + 1, y)
  // does for its left edge; the bottom edge uses the seed of (x, y + 1) plus 85, as the tile below
  // does for its top. Changing an offset on one side only would open seams.
  const int seed = static_cast<int>(m_seeds.GetPixelIndex(x, y));
  UseSeededState(seed + kRowStateOffset);
  PlasmaSubdivideRow(&image.At(0, 0), w);
  UseSeededState(seed);
  PlasmaSubdivideColumn(image, 0, h);
  UseSeededState(static_cast<int>(m_seeds.GetPixelIndex(x + 1, y)));
  PlasmaSubdivideColumn(image, w, h);
  UseSeededState(static_cast<int>(m_seeds.GetPixelIndex(x, y + 1)) + kRowStateOffset);
  PlasmaSubdivideRow(&image.At(0, h), w);
  // The inside comes last, once all four borders stand. Its state depends on this tile's seed
  // alone, as no neighbour shares these pixels.
  UseSeededState(seed + kInsideStateOffset);
  PlasmaSubdivideSquare(image);

  // Map coordinates let the textures run on across tile borders. Only w x h pixels are painted, so
  // in an 8-bit image the extra column and row still hold elevations afterwards.
  MixTextures(tileImage, image, static_cast<std::uint32_t>(x * w), static_cast<std::uint32_t>(y * h), w, h);
}

void CPlasmaTileMap::FillBlack(CFrame* tileImage)
{
  tileImage->FillBytes(0);
}

void CPlasmaTileMap::MixTextures(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX,
                                 std::uint32_t mapY, int width, int height)
{
  // Without textures, or with textures of another depth than the image's,
  // nothing can be mixed: the image is black rather than left as it was.
  if (m_textures.GetEntryCount() == 0 || tileImage->GetBitDepth() != m_recordDepth) {
    FillBlack(tileImage);
    return;
  }
  switch (tileImage->GetBytesPerPixel()) {
  case 1:
    Mix8(tileImage, elevations, mapX, mapY, width, height);
    break;
  case 2:
    Mix16(tileImage, elevations, mapX, mapY, width, height);
    break;
  default:
    MixChannels(tileImage, elevations, mapX, mapY, width, height);
    break;
  }
}

void CPlasmaTileMap::Mix8(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX, std::uint32_t mapY,
                          int width, int height)
{
  for (int i = 0; i < height; ++i) {
    const std::uint8_t* elevationRow = &elevations.At(0, i);
    std::uint8_t* out = tileImage->GetPixelAddress(0, i);
    // Map row 130 wraps to texture row 2, offset 256; map column 200 then wraps to 72, giving
    // pixel 328.
    const std::uint32_t textureRow = ((mapY + static_cast<std::uint32_t>(i)) & kTextureMask) << kTextureShift;
    for (int j = 0; j < width; ++j) {
      // For 8-bit tiles this row and the output are the same memory. The elevation must therefore
      // be read before its pixel is written, and no pixel may look back at an earlier elevation.
      const int e = elevationRow[j];
      const std::uint8_t* first = m_firstPixels[e];
      if (first == nullptr) {
        out[j] = 0; // an elevation without a texture shows black
        continue;
      }
      const std::uint32_t at = textureRow + ((mapX + static_cast<std::uint32_t>(j)) & kTextureMask);
      const std::uint8_t* second = m_secondPixels[e];
      const std::uint8_t* table = m_blendTables[e];
      // The table is indexed by the first colour within rows of 256 chosen by the second: colours
      // 5 and 3 read entry 5 + 768 = 773.
      out[j] = second != nullptr && table != nullptr ? table[first[at] + 256 * second[at]] : first[at];
    }
  }
}

void CPlasmaTileMap::Mix16(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX, std::uint32_t mapY,
                           int width, int height)
{
  for (int i = 0; i < height; ++i) {
    const std::uint8_t* elevationRow = &elevations.At(0, i);
    std::uint8_t* out = tileImage->GetPixelAddress(0, i);
    const std::uint32_t textureRow = ((mapY + static_cast<std::uint32_t>(i)) & kTextureMask) << kTextureShift;
    for (int j = 0; j < width; ++j) {
      const int e = elevationRow[j];
      const std::uint8_t* first = m_firstPixels[e];
      if (first == nullptr) {
        Store16(out + 2 * j, 0);
        continue;
      }
      // Doubled because the offset counts pixels while the pointers step in bytes.
      const std::uint32_t at = 2 * (textureRow + ((mapX + static_cast<std::uint32_t>(j)) & kTextureMask));
      const std::uint32_t a = Load16(first + at);
      const std::uint8_t* second = m_secondPixels[e];
      // Level 191 weighs blue by 23 / 32: from 10 towards 20 that gives 10 + (230 >> 5) = 17.
      Store16(out + 2 * j, second != nullptr ? MixPixel16(a, Load16(second + at), m_blendLevels[e]) : a);
    }
  }
}

void CPlasmaTileMap::MixChannels(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX,
                                 std::uint32_t mapY, int width, int height)
{
  const int bytes = tileImage->GetBytesPerPixel();
  // Records carry no palette table above 8 bits, so the 60/40 weights always
  // apply; a fourth byte (32 bits) is the first texture's.
  const SScaledValueTables& scaled = GetScaledValueTables();
  for (int i = 0; i < height; ++i) {
    const std::uint8_t* elevationRow = &elevations.At(0, i);
    std::uint8_t* out = tileImage->GetPixelAddress(0, i);
    const std::uint32_t textureRow = ((mapY + static_cast<std::uint32_t>(i)) & kTextureMask) << kTextureShift;
    for (int j = 0; j < width; ++j, out += bytes) {
      const int e = elevationRow[j];
      const std::uint8_t* first = m_firstPixels[e];
      if (first == nullptr) {
        std::memset(out, 0, static_cast<std::size_t>(bytes));
        continue;
      }
      const std::uint32_t at =
          static_cast<std::uint32_t>(bytes) * (textureRow + ((mapX + static_cast<std::uint32_t>(j)) & kTextureMask));
      const std::uint8_t* a = first + at;
      // Copying the whole pixel first finishes the unblended case and leaves only three channels
      // to overwrite in the other.
      std::memcpy(out, a, static_cast<std::size_t>(bytes));
      if (const std::uint8_t* second = m_secondPixels[e]) {
        const std::uint8_t* b = second + at;
        for (int k = 0; k < 3; ++k) {
          // The weights add up to 255, not 256, so the sum stays within a byte after the shift,
          // and equal colours darken slightly: 200 with 200 gives 51000 >> 8 = 199. The blend
          // level plays no part here beyond having decided whether there is a second texture.
          out[k] = static_cast<std::uint8_t>((scaled.times153[a[k]] + scaled.times102[b[k]]) >> 8);
        }
      }
    }
  }
}

// The texture count has to come before the names: on reading it sizes the list, and names with an
// index beyond the list are ignored.
void CPlasmaTileMap::WriteExtraText(CTextObjectFile& file)
{
  char line[kTextLineSize];
  std::snprintf(line, sizeof line, "Num Textures=%d", m_textures.GetEntryCount());
  file.WriteLine(line);
  for (int i = 0; i < m_textures.GetEntryCount(); ++i) {
    std::snprintf(line, sizeof line, "Texture %d=%s", i, m_textures.GetEntryRecord(i).name);
    file.WriteLine(line);
  }
  static const char kDigits[] = "0123456789ABCDEF";
  for (CFrame* grid : {&m_elevations, &m_seeds}) {
    const char* label = grid == &m_elevations ? "Elevations" : "Seeds";
    for (int row = 0; row < m_cornersDown; ++row) {
      std::snprintf(line, sizeof line, "%s Row %d=", label, row);
      // Rows grow by two characters per corner and can outgrow the fixed line buffer, so only the
      // label is formatted there.
      std::string text = line;
      for (int column = 0; column < m_cornersAcross; ++column) {
        const std::uint32_t value = grid->GetPixelIndex(column, row);
        // Two digits per corner, the high one first: 75 becomes 4B.
        text += kDigits[value >> 4];
        text += kDigits[value & 15];
      }
      file.WriteLine(text.c_str());
    }
  }
}

void CPlasmaTileMap::CopyTextureByName(int index, const char* name)
{
  if (index < 0 || index >= m_textures.GetEntryCount()) {
    return;
  }
  CFrameTable& table = GetGroundTextureTable();
  // An unknown name takes the table's first entry.
  m_textures.CopyEntry(index, table, std::max(table.Find(name), 0));
}

// The corner counts must be set before any row is read, as the text rows do not carry them.
void CPlasmaTileMap::ReadGridRow(CFrame& grid, const char* rowText, const char* value, bool isElevation)
{
  const int row = static_cast<int>(std::strtol(rowText, nullptr, 10));
  // Row 0 makes the grid anew, so it has to come before the others or it would discard them. For
  // elevations it also replaces the tile handles, since images cached so far show the old ground.
  // A key without a number parses as 0 and lands here too.
  if (row == 0) {
    grid.Create(m_cornersAcross, m_cornersDown, 8);
    if (isElevation) {
      ReplaceHandles();
    }
  }
  if (row < 0 || row >= m_cornersDown) {
    return;
  }
  std::uint8_t* bytes = grid.GetPixelAddress(0, row);
  for (int column = 0; column < m_cornersAcross; ++column, value += 2) {
    const int high = HexDigit(value[0]);
    // The second character is looked at only after a valid first one, so reading stops at the
    // terminator instead of passing it.
    const int low = high >= 0 ? HexDigit(value[1]) : -1;
    if (low < 0) {
      return; // a shorter row fills only its first corners
    }
    bytes[column] = static_cast<std::uint8_t>(high * 16 + low);
  }
}

void CPlasmaTileMap::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  static const char kTexture[] = "Texture ";
  static const char kElevationsRow[] = "Elevations Row ";
  static const char kSeedsRow[] = "Seeds Row ";
  if (std::strcmp(key, "Num Textures") == 0) {
    const int count = ParseIntText(value);
    if (count < 0 || count > kMaxTextures) {
      // The list stays as it was and reading goes on; a caller learns of the refusal only through
      // GetReadError.
      m_readError = "The terrain's texture count is below 0 or above 256.";
      return;
    }
    m_textures.Resize(count);
  } else if (StartsWith(key, kTexture)) {
    // sizeof counts the terminating zero, hence the - 1: the number starts right after the
    // prefix's trailing space.
    CopyTextureByName(NumberAfter(key, sizeof kTexture - 1), value);
  } else if (StartsWith(key, kElevationsRow)) {
    ReadGridRow(m_elevations, key + sizeof kElevationsRow - 1, value, true);
  } else if (StartsWith(key, kSeedsRow)) {
    ReadGridRow(m_seeds, key + sizeof kSeedsRow - 1, value, false);
  } else {
    SkipUnknownBlock(key, value, file);
  }
}

// Writes the count, the names, all elevation rows and then all seed rows, the order
// ReadExtraBinary expects. The grid size is not among them, so the reader must know it already.
// Rows are written one by one to leave out any padding between them.
void CPlasmaTileMap::WriteExtraBinary(CTextObjectFile& file)
{
  file.WriteInt32(m_textures.GetEntryCount());
  for (int i = 0; i < m_textures.GetEntryCount(); ++i) {
    file.WriteCountedString(m_textures.GetEntryRecord(i).name);
  }
  for (CFrame* grid : {&m_elevations, &m_seeds}) {
    for (int row = 0; row < m_cornersDown; ++row) {
      file.Write(grid->GetPixelAddress(0, row), static_cast<std::uint32_t>(m_cornersAcross));
    }
  }
}

// A false result can leave the textures or grids partly replaced, since they are filled while
// reading.
bool CPlasmaTileMap::ReadExtraBinary(CTextObjectFile& file)
{
  std::int32_t count = 0;
  if (!file.ReadInt32(count)) {
    return false;
  }
  // Every name takes at least its 4-byte length: a count the bytes left
  // cannot hold is damage, not a list to make.
  const std::int64_t left = static_cast<std::int64_t>(file.GetSize()) - file.Tell();
  // Ten names need at least 40 bytes, so a count of 10 with 30 bytes left is refused before the
  // list is resized.
  if (count < 0 || count > kMaxTextures || static_cast<std::int64_t>(count) * 4 > left) {
    return false;
  }
  m_textures.Resize(count);
  for (int i = 0; i < count; ++i) {
    char* name = nullptr;
    if (!file.ReadNewString(&name)) {
      // Freed on failure as well, in case a string was allocated before the read failed; freeing
      // null does nothing.
      std::free(name);
      return false;
    }
    CopyTextureByName(i, name);
    std::free(name);
  }
  m_elevations.Create(m_cornersAcross, m_cornersDown, 8);
  m_seeds.Create(m_cornersAcross, m_cornersDown, 8);
  for (CFrame* grid : {&m_elevations, &m_seeds}) {
    for (int row = 0; row < m_cornersDown; ++row) {
      const auto rowBytes = static_cast<std::uint32_t>(m_cornersAcross);
      if (file.Read(grid->GetPixelAddress(0, row), rowBytes) != rowBytes) {
        return false;
      }
    }
  }
  // Cached images were painted from the former grids, so the tiles get new handles once both grids
  // are complete.
  ReplaceHandles();
  return true;
}
