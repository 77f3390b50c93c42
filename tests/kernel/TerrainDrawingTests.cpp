// Drawing the terrain from its tile cache: which plane a tile shows, what is
// composed again and what is kept, the preparing pass, invalidation, statics
// that hide the terrain, and views drawn from the cache equal to views
// composed afresh (after a reset, with evictions, with compaction moving the
// block being composed).

#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/TerrainTestSupport.h"

#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/Layer.h"
#include "kernel/map/BlockHandle.h"
#include "kernel/map/CellCounterGrid.h"
#include "kernel/map/CompactingBlockHeap.h"
#include "kernel/map/PlasmaTileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

using namespace TerrainTest;

namespace
{

constexpr int kTile = 64;
constexpr std::uint32_t kTileBlockBytes = 65 * 65 * 2 + CCompactingBlockHeap::kHeaderSize;

// A layer whose static items are opaque rectangles, drawn front to back (the
// last added is the nearest) as the layer's record draws them into a tile.
class CStaticsLayer : public CLayer
{
public:
  struct SStatic {
    CRect rect;
    CColor color;
    bool ground;
  };

  void AddStatic(const CRect& rect, const CColor& color, bool ground) { m_statics.push_back({rect, color, ground}); }

  void DrawTileGroundStatics(CFrameInterface& tileFrame, int tilePixelX, int tilePixelY) override
  {
    DrawList(tileFrame, tilePixelX, tilePixelY, true);
  }
  void DrawTileStatics(CFrameInterface& tileFrame, int tilePixelX, int tilePixelY, bool withGroundList) override
  {
    DrawList(tileFrame, tilePixelX, tilePixelY, false);
    if (withGroundList) {
      DrawList(tileFrame, tilePixelX, tilePixelY, true);
    }
  }

private:
  void DrawList(CFrameInterface& frame, int tilePixelX, int tilePixelY, bool ground)
  {
    for (auto it = m_statics.rbegin(); it != m_statics.rend(); ++it) {
      if (it->ground != ground) {
        continue;
      }
      CRect r(it->rect.left - tilePixelX, it->rect.top - tilePixelY, it->rect.right - tilePixelX,
              it->rect.bottom - tilePixelY);
      if (CFrameInterface::IntersectRect(CRect(0, 0, kTile, kTile), r)) {
        frame.FillRect(r, &it->color);
      }
    }
  }

  std::vector<SStatic> m_statics;
};

// A terrain of 3 x 3 drawable tiles (4 x 4 corners) over random textures,
// its layer and a view frame of the whole map.
class TerrainDrawing : public testing::Test
{
protected:
  explicit TerrainDrawing(int depth = 16, int mapPixels = 256) : m_screen(depth), m_depth(depth)
  {
    m_table.SetTextures(
        {{"A", RandomTexture(depth, 1)}, {"B", RandomTexture(depth, 2)}, {"C", RandomTexture(depth, 3)}});
    m_terrain.SetPixelSize(static_cast<std::uint32_t>(mapPixels), static_cast<std::uint32_t>(mapPixels));
    TerrainTest::SeedTerrain(m_terrain, m_table, 3);
    m_terrain.SetLayer(&m_layer);
    const int drawable = (m_terrain.GetCornersAcross() - 1) * kTile;
    m_view.Create(drawable, drawable, depth);
  }

  std::vector<std::uint8_t> DrawView()
  {
    m_view.FillBytes(0xAB);
    m_terrain.Draw(m_view, nullptr);
    const std::uint8_t* pixels = m_view.GetPixelData();
    return {pixels, pixels + m_view.GetWidth() * m_view.GetHeight() * m_view.GetBytesPerPixel()};
  }

  bool IsCached(int x, int y, int plane) { return !m_terrain.GetTileHandle(x, y, plane)->IsEmpty(); }

  CScreenDepthScope m_screen;
  int m_depth;
  CMemoryTextureTable m_table;
  CStaticsLayer m_layer;
  CPlasmaTileMap m_terrain;
  CFrame m_view;
};

TEST_F(TerrainDrawing, EntityCrossingATileSwitchesPlanesWithoutRecomposing)
{
  m_layer.AddStatic(CRect(70, 70, 90, 90), CColor(200, 10, 10, 255), false);
  const std::vector<std::uint8_t> plain = DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 9);
  EXPECT_FALSE(IsCached(1, 1, 1));

  // The entity stands on tile (1, 1): that tile shows plane 1, composed once.
  m_terrain.GetCellGrid().MarkRect(CRect(80, 80, 100, 100), 1);
  DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 1);
  EXPECT_TRUE(IsCached(1, 1, 1));
  m_terrain.GetCellGrid().CountDownRect(CRect(0, 0, 192, 192));

  // Walking off and on again shows the cached images of both planes.
  EXPECT_EQ(DrawView(), plain);
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 0);
  m_terrain.GetCellGrid().MarkRect(CRect(80, 80, 100, 100), 1);
  const std::vector<std::uint8_t> underEntity = DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 0);
  // Plane 1 lacks the depth-sorted static: the layer draws it over the entity.
  EXPECT_NE(underEntity, plain);
}

TEST_F(TerrainDrawing, NewStaticPartRecomposesComposedPlanesButKeepsTheTerrain)
{
  m_terrain.GetCellGrid().MarkRect(CRect(64, 64, 65, 65), 1);
  DrawView();
  m_terrain.GetCellGrid().CountDownRect(CRect(64, 64, 65, 65));
  DrawView();
  ASSERT_TRUE(IsCached(1, 1, 1));
  ASSERT_TRUE(IsCached(1, 1, 2));

  const CRect barrel(70, 70, 90, 90);
  m_layer.AddStatic(barrel, CColor(255, 255, 255, 255), false);
  m_terrain.InvalidateRect(barrel);
  EXPECT_FALSE(IsCached(1, 1, 1));
  EXPECT_FALSE(IsCached(1, 1, 2));
  EXPECT_TRUE(IsCached(1, 1, 0));

  DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 1);
  EXPECT_EQ(m_terrain.GetGeneratedTileCount(), 0);
  EXPECT_EQ(m_view.GetPixelIndex(80, 80), CColor(255, 255, 255, 255).GetPixel16());
}

TEST_F(TerrainDrawing, TileCoveredByOpaqueStaticsIsComposedWithoutGeneratingItsTerrain)
{
  const CColor floor(0, 0, 255, 255);
  m_layer.AddStatic(CRect(64, 0, 128, 32), floor, true);
  m_layer.AddStatic(CRect(64, 32, 128, 64), floor, false);
  DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 9);
  EXPECT_EQ(m_terrain.GetGeneratedTileCount(), 8);
  EXPECT_FALSE(IsCached(1, 0, 0));
  for (int y = 0; y < kTile; y += 9) {
    for (int x = kTile; x < 2 * kTile; x += 9) {
      ASSERT_EQ(m_view.GetPixelIndex(x, y), floor.GetPixel16()) << x << ", " << y;
    }
  }
}

TEST_F(TerrainDrawing, InvalidatingFromXZeroTo128FreesColumnsZeroToTwoByKind)
{
  struct SCase {
    int kind;
    bool planes[3];
  };
  const SCase cases[] = {{0, {true, true, true}}, {1, {false, true, true}}, {2, {false, false, true}}, {3, {}}};
  for (const SCase& c : cases) {
    m_terrain.FlushCache();
    for (int plane = 0; plane < 3; ++plane) {
      for (int x = 0; x < 4; ++x) {
        m_terrain.GetTileHandle(x, 0, plane)->Allocate(64, *CPlasmaTileMap::GetTileHeap(), 1);
      }
    }
    m_terrain.InvalidateRect(CRect(0, 0, 128, 10), c.kind);
    for (int plane = 0; plane < 3; ++plane) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(IsCached(x, 0, plane), !c.planes[plane]) << "kind " << c.kind << " plane " << plane << " x " << x;
      }
      EXPECT_TRUE(IsCached(3, 0, plane)) << "kind " << c.kind;
    }
  }
}

TEST_F(TerrainDrawing, CachedViewEqualsTheViewComposedAfreshAfterAReset)
{
  m_layer.AddStatic(CRect(10, 100, 150, 120), CColor(0, 200, 0, 255), true);
  m_layer.AddStatic(CRect(40, 40, 60, 170), CColor(90, 90, 90, 255), false);
  m_terrain.GetCellGrid().MarkRect(CRect(30, 110, 50, 130), 1);
  const std::vector<std::uint8_t> composed = DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 9);
  const std::vector<std::uint8_t> cached = DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 0);
  m_terrain.FlushCache();
  const std::vector<std::uint8_t> afresh = DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 9);
  EXPECT_EQ(cached, composed);
  EXPECT_EQ(afresh, composed);
}

TEST_F(TerrainDrawing, ViewEqualsItselfWhenAHeapOfFewTilesEvictsAsItDraws)
{
  m_layer.AddStatic(CRect(20, 20, 170, 40), CColor(250, 120, 0, 255), false);
  m_terrain.GetCellGrid().MarkRect(CRect(100, 100, 110, 110), 1);
  const std::vector<std::uint8_t> reference = DrawView();

  CPlasmaTileMap::SetTileHeapSize(5 * kTileBlockBytes);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(DrawView(), reference) << "pass " << pass;
    EXPECT_GT(m_terrain.GetComposedTileCount(), 0);
  }
  EXPECT_LE(CPlasmaTileMap::GetTileHeap()->GetUsedBlockCount(), 5u);
}

// The tile's plane-2 block is allocated in the middle of a fragmented heap;
// the plane-0 block then fits only after compaction, which moves the locked
// plane-2 block while it is being composed.
TEST_F(TerrainDrawing, CompactionWhileComposingKeepsTheTileImage)
{
  m_view.Create(kTile, kTile, 16);
  const std::vector<std::uint8_t> reference = DrawView();

  const std::uint32_t sizes[] = {kTileBlockBytes / 2, 64, kTileBlockBytes, 64, kTileBlockBytes / 2 + 100};
  std::uint32_t total = 0;
  for (std::uint32_t size : sizes) {
    total += size;
  }
  CPlasmaTileMap::SetTileHeapSize(total);
  CCompactingBlockHeap& heap = *CPlasmaTileMap::GetTileHeap();
  CBlockHandle blocks[5];
  for (int i = 0; i < 5; ++i) {
    blocks[i].Allocate(sizes[i] - CCompactingBlockHeap::kHeaderSize, heap, 0);
    ASSERT_FALSE(blocks[i].IsEmpty());
  }
  blocks[0].Free();
  blocks[2].Free();
  blocks[4].Free();
  const std::uint32_t compactions = heap.GetCompactionCount();

  EXPECT_EQ(DrawView(), reference);
  EXPECT_EQ(heap.GetCompactionCount(), compactions + 1);
  EXPECT_EQ(m_terrain.GetGeneratedTileCount(), 1);
}

class LargeTerrainDrawing : public TerrainDrawing
{
protected:
  LargeTerrainDrawing() : TerrainDrawing(16, 640) {}
};

TEST_F(LargeTerrainDrawing, PreparingPassComposesAtMostThreeTilesOfTheWidenedBorder)
{
  // A 128 x 128 view at (128, 128): tiles 2 and 3 across and down; widened by
  // 40 pixels its border ring runs through tiles 1 and 4.
  CFrame view;
  view.Create(128, 128, 16);
  view.SetOffsets(128, 128);
  const CRect widened(88, 88, 296, 296);
  m_terrain.Draw(view, &widened);
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 4);
  EXPECT_FALSE(IsCached(1, 1, 2));

  m_terrain.Draw(view, &widened);
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 3);
  EXPECT_TRUE(IsCached(1, 1, 2));
  EXPECT_TRUE(IsCached(2, 1, 2));
  EXPECT_TRUE(IsCached(3, 1, 2));
  EXPECT_FALSE(IsCached(4, 1, 2));

  // Scrolled one tile right: the new column is drawn (two tiles), and the
  // preparing pass adds one more tile of the new border.
  view.SetOffsets(192, 128);
  const CRect scrolled(152, 88, 360, 296);
  m_terrain.Draw(view, &scrolled);
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 3);
  EXPECT_TRUE(IsCached(4, 2, 2));
  EXPECT_TRUE(IsCached(4, 3, 2));
  EXPECT_TRUE(IsCached(4, 1, 2));
  EXPECT_FALSE(IsCached(5, 1, 2));
  // Nothing inside the ring but the view is prepared.
  EXPECT_FALSE(IsCached(1, 4, 2));
}

TEST_F(LargeTerrainDrawing, BlendModeOneDropsTheCacheAtTheFifthDraw)
{
  m_view.Create(128, 128, 16);
  DrawView();
  m_terrain.Blend(1);
  for (int draw = 1; draw <= 4; ++draw) {
    DrawView();
    EXPECT_EQ(m_terrain.GetComposedTileCount(), 0) << draw;
  }
  DrawView();
  EXPECT_EQ(m_terrain.GetComposedTileCount(), 4);
}

// Every depth the terrain draws at gives the same cached and fresh views,
// statics painted in their colour.
class TerrainDrawingAtDepth : public TerrainDrawing, public testing::WithParamInterface<int>
{
protected:
  TerrainDrawingAtDepth() : TerrainDrawing(GetParam()) {}
};

TEST_P(TerrainDrawingAtDepth, CachedEqualsAfreshAndStaticsKeepTheirColour)
{
  const CColor grey(96, 96, 96, 255);
  m_layer.AddStatic(CRect(5, 5, 180, 30), grey, false);
  m_terrain.GetCellGrid().MarkRect(CRect(0, 0, 10, 10), 1);
  const std::vector<std::uint8_t> composed = DrawView();
  EXPECT_EQ(DrawView(), composed);
  m_terrain.FlushCache();
  EXPECT_EQ(DrawView(), composed);
  // Tile (0, 0) shows plane 1, without the depth-sorted static.
  // Blue, green and red bytes above 16 bits; a fourth byte is not the colour's.
  CFrame expected;
  expected.Create(1, 1, m_depth);
  if (m_depth <= 16) {
    expected.FillRect(CRect(0, 0, 1, 1), &grey);
  } else {
    expected.FillBytes(96);
  }
  const auto bytes = static_cast<std::size_t>(std::min(m_depth / 8, 3));
  EXPECT_EQ(std::memcmp(m_view.GetPixelAddress(100, 10), expected.GetPixelData(), bytes), 0);
  EXPECT_NE(std::memcmp(m_view.GetPixelAddress(10, 10), expected.GetPixelData(), bytes), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, TerrainDrawingAtDepth, testing::Values(8, 16, 24, 32));

TEST(TerrainDrawingQuickPath, EightBitTileOfOneUnblendedTextureIsDrawnWithoutCaching)
{
  CScreenDepthScope screen(8);
  CMemoryTextureTable table;
  table.SetTextures({{"A", RandomTexture(8, 11)}, {"B", RandomTexture(8, 12)}});
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(192, 192);
  terrain.GetTextures().Resize(2);
  terrain.GetTextures().CopyEntry(0, table, 0);
  terrain.GetTextures().CopyEntry(1, table, 1);
  terrain.GetElevationFrame().FillBytes(10); // every corner in texture A's plain band
  terrain.Blend(0);
  CFrame view;
  view.Create(128, 128, 8);
  terrain.Draw(view, nullptr);
  EXPECT_EQ(terrain.GetGeneratedTileCount(), 0);
  EXPECT_TRUE(terrain.GetTileHandle(1, 1, 0)->IsEmpty());
  EXPECT_FALSE(terrain.GetTileHandle(1, 1, 2)->IsEmpty());
  CFrame* texture = terrain.GetTextures().GetFrame(0);
  for (int y = 0; y < 128; y += 7) {
    for (int x = 0; x < 128; x += 5) {
      ASSERT_EQ(view.GetPixelIndex(x, y), texture->GetPixelIndex(x, y)) << x << ", " << y;
    }
  }
}

TEST(CellCounterGrid, MarksAndCountsDownTheCellsARectangleTouchesInsideTheGrid)
{
  CCellCounterGrid grid;
  grid.SetCellShift(6, 6);
  grid.SetSize(256, 192);
  ASSERT_EQ(grid.GetWidth(), 4);
  ASSERT_EQ(grid.GetHeight(), 3);
  struct SCase {
    CRect rect;
    int first, last, top, bottom; // the cells marked; first > last for none
  };
  const SCase cases[] = {
      {CRect(0, 0, 64, 64), 0, 0, 0, 0},     {CRect(63, 63, 65, 65), 0, 1, 0, 1},
      {CRect(-50, -50, 10, 10), 0, 0, 0, 0}, {CRect(200, 150, 9999, 9999), 3, 3, 2, 2},
      {CRect(256, 0, 300, 64), 1, 0, 0, 0},  {CRect(10, 10, 10, 50), 1, 0, 0, 0},
      {CRect(-100, 70, -1, 80), 1, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    grid.FillBytes(0);
    grid.MarkRect(c.rect, 1);
    grid.MarkRect(c.rect, 1);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        const bool inside = column >= c.first && column <= c.last && row >= c.top && row <= c.bottom;
        EXPECT_EQ(grid.GetCell(column, row), inside ? 1 : 0)
            << c.rect.left << "," << c.rect.top << " cell " << column << "," << row;
      }
    }
  }
  grid.FillBytes(0);
  grid.MarkRect(CRect(0, 0, 128, 64), 2);
  grid.CountDownRect(CRect(0, 0, 256, 192));
  EXPECT_EQ(grid.GetCell(0, 0), 1);
  grid.CountDownRect(CRect(0, 0, 256, 192));
  grid.CountDownRect(CRect(0, 0, 256, 192));
  EXPECT_EQ(grid.GetCell(1, 0), 0);
  EXPECT_EQ(grid.GetCell(9, 9), 0);
}

} // namespace
