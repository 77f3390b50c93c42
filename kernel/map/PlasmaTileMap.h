#pragma once
// CPlasmaTileMap: the ground of one map layer (registered "CPlasmaTileMap",
// version 3). A grid of tile corners, each with an 8-bit elevation and an
// 8-bit seed; every 64 x 64 tile is painted procedurally: plasma passes
// spread the four corner elevations over the tile, seeded per corner so that
// neighbouring tiles share their edges, and each elevation picks one or two
// of the terrain's 128 x 128 textures (low elevations the first, high ones
// the last), blended near the band borders. Tile images are cached in three
// planes in one heap shared by every terrain (plane 0 the plain terrain,
// planes 1 and 2 composed with the layer's static items: plane 1 with its
// ground-level statics, plane 2 with all of them). A tile under a per-frame
// item (marked in the cell grid) shows plane 1, so that the layer can draw
// its depth-sorted items over it; every other tile shows plane 2 as it is.

#include "core/PersistentObject.h"
#include "graphics/FrameTable.h"
#include "graphics/Rect.h"
#include "kernel/map/BlockHandle.h"
#include "kernel/map/CellCounterGrid.h"
#include "kernel/map/PlasmaFractal.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCompactingBlockHeap;
class CFrame;
class CFrameInterface;
class CLayer;
class CSpanBufferFrame;
class CPaletteValue;

// The terrain's blend of two RGB565 pixels a and b by a level 0..255: per
// channel a + (b - a) x weight, rounded down, the weight in 32nds (level >> 3)
// for red and blue and in 64ths (level >> 2) for green. Each field is
// computed in place inside the word so that no channel is unpacked; shifts of
// negative products round toward minus infinity, as arithmetic shifts do.
// Inline: the terrain's mix and the warp skin call it once per pixel.
inline std::uint16_t MixPixel16(std::uint32_t a, std::uint32_t b, std::uint32_t level255)
{
  const int t = static_cast<int>(level255 >> 2);
  const int h = t >> 1;
  const int ia = static_cast<int>(a), ib = static_cast<int>(b);
  const int red = ((ia & 0xF83F) + (((ib >> 11) - (ia >> 11)) * h * 64)) & 0xF800;
  const int green = ((ia & 0xFFE0) + ((((ib >> 5) & 63) - ((ia >> 5) & 63)) * t >> 1)) & 0x07E0;
  const int blue = (ia & 0x1F) + (((ib & 0x1F) - (ia & 0x1F)) * h >> 5);
  return static_cast<std::uint16_t>(red + green + blue);
}

class CPlasmaTileMap : public CPersistentObject
{
  DECLARE_PERSISTENT(CPlasmaTileMap)
public:
  static constexpr std::uint32_t kTileHeapSize = 0x480000;
  static constexpr int kTextureSize = 128;
  static constexpr int kPlaneCount = 3;
  static constexpr int kSeededStateCount = 256;
  static constexpr std::uint32_t kSeedFactor = 945391;
  // Each of the 256 elevations shows one texture: more could never be seen.
  static constexpr int kMaxTextures = 256;

  // What one elevation shows: its first texture, the texture it blends into
  // and, on 8-bit screens, the palette table of that blend.
  struct SElevationRecord {
    CFrame* first = nullptr;
    CFrame* second = nullptr;
    const CPaletteValue* blendTable = nullptr;
  };

  CPlasmaTileMap();
  ~CPlasmaTileMap() override;

  // Stores the size and makes a grid of ceil(width / 64) x ceil(height / 64) corners.
  void SetPixelSize(std::uint32_t width, std::uint32_t height);
  void Allocate(int cornersAcross, int cornersDown, int tileWidth, int tileHeight);

  // 0 for a corner outside the grid.
  int GetElevation(int x, int y);
  // Drops the cached images of the four tiles that share the corner (all
  // planes); nothing outside the grid or when the value is unchanged.
  void SetElevation(int x, int y, int value);
  // Clamped to 0..255.
  void AddElevation(int x, int y, int delta);
  // The corner index nearest to a pixel coordinate (x and y alike).
  std::uint32_t NearestCorner(std::uint32_t v) const { return (v + m_tileWidth / 2) >> m_xShift; }
  // The four surrounding corners interpolated, truncated.
  int GetElevationAt(std::uint32_t px, std::uint32_t py);
  CFrame* GetGroundTextureAt(std::uint32_t px, std::uint32_t py);

  // Rebuilds the elevation records. Mode 0 drops every cached tile of every
  // terrain, mode 1 has the cache dropped at the fifth following draw.
  void Blend(int mode);
  // Generates tile (x, y) into a (tile width + 1) x (tile height + 1) image at
  // the screen depth; other images are left as they are.
  void BuildTileImage(int x, int y, CFrame* tileImage);
  // Paints width x height pixels of the image from the textures, the
  // elevations choosing them; map (mapX, mapY) is the image's first pixel.
  void MixTextures(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX, std::uint32_t mapY, int width,
                   int height);

  // What InvalidateRect drops: every plane, the composed planes, plane 2.
  enum EInvalidateKind { InvalidateAllPlanes = 0, InvalidateComposedPlanes = 1, InvalidateFullyBakedPlane = 2 };
  // Drops the images of the tiles under the rectangle, its right and bottom
  // edges included; other kinds drop nothing. Filing a stationary part
  // changes what the composed planes show, which is why every caller passes
  // the composed planes.
  void InvalidateRect(const CRect& rect, int kind = InvalidateComposedPlanes);

  // The layer's per-frame draw: the tiles under the target's bounds composed
  // as needed and blitted, then, with a rectangle (the view widened), up to
  // 3 new tiles of its border prepared for the next frames.
  void Draw(CFrameInterface& target, const CRect* prepareRect);
  // With blit, every tile under the rectangle (the target's bounds when
  // none); without, only tiles of the rectangle's border, until this draw
  // has composed 3.
  void DrawTiles(CFrameInterface& target, const CRect* rect, bool blit);
  // Leaves tile (x, y) of the plane locked in the span frame's pixels, composed
  // when it was not cached; false when the heap could not give it a block.
  bool ComposeTile(int x, int y, CSpanBufferFrame& spanFrame, int plane);
  // The plain terrain of one tile drawn into the frame (at its (0, 0)).
  void DrawTerrainTile(CFrame& frame, int x, int y);
  // Points the frame at the handle's block, allocated when empty, locked;
  // true when the block existed before the call.
  bool AttachTileBlock(CFrame& tileFrame, CBlockHandle& handle);
  // Drops every cached image of every terrain.
  void FlushCache();
  // Tests shrink the shared heap to force eviction and compaction: every
  // cached image is dropped and the heap made anew at that size.
  static void SetTileHeapSize(std::uint32_t bytes);

  // Counts of the current draw: tiles composed, tiles generated (plane 0).
  int GetComposedTileCount() const { return m_tilesComposed; }
  int GetGeneratedTileCount() const { return m_tilesGenerated; }

  void WriteExtraText(CTextObjectFile& file) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void WriteExtraBinary(CTextObjectFile& file) override;
  bool ReadExtraBinary(CTextObjectFile& file) override;

  // Why the last text read refused a line (a texture count out of range);
  // null when nothing was refused.
  const char* GetReadError() const { return m_readError; }
  void ClearReadError() { m_readError = nullptr; }

  CFrameTable& GetTextures() { return m_textures; }
  const SElevationRecord& GetElevationRecord(int elevation) const { return m_records[elevation & 255]; }
  int GetBlendLevel(int elevation) const { return m_blendLevels[elevation & 255]; }
  float GetBlending() const { return m_blending; }
  void SetBlending(float blending) { m_blending = blending; }
  CFrame& GetElevationFrame() { return m_elevations; }
  CFrame& GetSeedFrame() { return m_seeds; }
  CCellCounterGrid& GetCellGrid() { return m_cellGrid; }
  int GetFlushCountdown() const { return m_flushCountdown; }
  int GetCornersAcross() const { return m_cornersAcross; }
  int GetCornersDown() const { return m_cornersDown; }
  std::uint32_t GetPixelWidth() const { return m_pixelWidth; }
  std::uint32_t GetPixelHeight() const { return m_pixelHeight; }
  int GetTileWidth() const { return m_tileWidth; }
  int GetTileHeight() const { return m_tileHeight; }
  // Handle of tile (x, y) in plane p; null outside the grid.
  CBlockHandle* GetTileHandle(int x, int y, int plane);
  CLayer* GetLayer() const { return m_layer; }
  void SetLayer(CLayer* layer) { m_layer = layer; }

  // The heap of every terrain's tile images; null while no terrain exists.
  static CCompactingBlockHeap* GetTileHeap() { return s_tileHeap; }

  // What the sorting grid's tests watch: the invalidations asked for.
  int GetInvalidateCount() const { return m_invalidateCount; }
  // Changes whenever what the tiles show may have changed: an invalidation,
  // a flush, a new blend, and each draw while a flush is counted down.
  std::uint64_t GetPictureVersion() const
  {
    const auto changes = static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_invalidateCount)) + m_pictureChanges;
    return (changes << 8) | static_cast<std::uint8_t>(m_flushCountdown);
  }
  const CRect& GetLastInvalidatedRect() const { return m_lastInvalidatedRect; }

private:
  void ReplaceHandles();
  void FreeTileBlocks(int x, int y, int firstPlane, int lastPlane = kPlaneCount - 1);
  CSpanBufferFrame& PrepareSpanFrame();
  void DrawTerrainImmediately(CSpanBufferFrame& spanFrame, int x, int y);
  void DrawPlaneOneImmediately(CSpanBufferFrame& spanFrame, CBlockHandle& planeOne);
  bool DrawUnblendedTexture8(CFrame& frame, int x, int y);
  void RepointComposingFrame(CFrame& frame);
  void ClearRecords();
  CFrame* FetchTexture(int index, int depth);
  void SetRecord(int elevation, int first, int second, const CPaletteValue* table, int level255, int depth);
  void ReadGridRow(CFrame& grid, const char* rowText, const char* value, bool isElevation);
  void CopyTextureByName(int index, const char* name);
  static void UseSeededState(int state);
  void FillBlack(CFrame* tileImage);
  void Mix8(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX, std::uint32_t mapY, int width,
            int height);
  void Mix16(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX, std::uint32_t mapY, int width,
             int height);
  void MixChannels(CFrame* tileImage, const SPlasmaImage& elevations, std::uint32_t mapX, std::uint32_t mapY, int width,
                   int height);

  CCellCounterGrid m_cellGrid;
  const std::uint8_t* m_firstPixels[256] = {};
  const std::uint8_t* m_secondPixels[256] = {};
  const std::uint8_t* m_blendTables[256] = {};
  std::uint8_t m_blendLevels[256] = {};
  CFrameTable m_textures;
  float m_blending = 0.25f;
  SElevationRecord m_records[256];
  CFrame m_elevations;
  CFrame m_seeds;
  int m_flushCountdown = 0;
  std::uint32_t m_pixelWidth = 0;
  std::uint32_t m_pixelHeight = 0;
  int m_tileWidth = 0;
  int m_tileHeight = 0;
  int m_cornersAcross = 0;
  int m_cornersDown = 0;
  std::uint32_t m_xMask = 0;
  std::uint32_t m_yMask = 0;
  int m_xShift = 0;
  int m_yShift = 0;
  std::unique_ptr<CBlockHandle[]> m_tileHandles;
  int m_tileHandleCount = 0;
  int m_tilesComposed = 0;
  int m_tilesGenerated = 0;
  // The plane block being composed: its address is read again after any
  // allocation, which may compact the heap and move it.
  CBlockHandle* m_composingHandle = nullptr;
  CLayer* m_layer = nullptr;
  const char* m_readError = nullptr;
  // The screen depth the records were made for: textures of that depth only.
  int m_recordDepth = 0;
  // The elevation image of tiles at screen depths above 8 bits.
  std::vector<std::uint8_t> m_elevationScratch;
  CRect m_lastInvalidatedRect;
  int m_invalidateCount = 0;
  std::uint64_t m_pictureChanges = 0;

  static CCompactingBlockHeap* s_tileHeap;
  static int s_terrainCount;
};
