// The fractal tile terrain: seeded plasma passes, seamless and repeatable
// tiles, the elevation bands and their blends, the three texture mixes, the
// corner grid and its cache, and tiles without usable textures.

#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/TerrainTestSupport.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Random.h"
#include "graphics/GamePalette.h"
#include "graphics/PaletteValue.h"
#include "kernel/map/CompactingBlockHeap.h"
#include "kernel/map/PlasmaFractal.h"
#include "kernel/map/PlasmaTileMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

using namespace TerrainTest;

namespace
{

// Checks the terrain from its random midpoint passes up to finished tile images. Corner elevations
// and seeds go in, each tile edge and the inside are subdivided from a generator state picked by a
// corner seed, and the resulting elevations choose and mix textures. The tests replay the same
// draws or recompute the mix by hand and compare. The terrains share one tile heap and the passes
// share one generator, so tests set the generator before they predict draws. Screen depth is set
// before a terrain is made, since it decides the kind of mix.
CRandom SeededState(int index)
{
  // Indexes wrap at 256, so a seed plus an offset is always valid: 250 + 170 = 420 becomes 164,
  // and the state is seeded with 165 times the factor.
  return CRandom(static_cast<std::uint32_t>((index & 255) + 1) * CPlasmaTileMap::kSeedFactor);
}

// Writes the two frames directly, past SetElevation, so no clamping takes place and no cached tile
// is dropped.
void SetCorner(CPlasmaTileMap& terrain, int x, int y, int elevation, int seed)
{
  terrain.GetElevationFrame().PutPixel8(x, y, static_cast<std::uint8_t>(elevation));
  terrain.GetSeedFrame().PutPixel8(x, y, static_cast<std::uint8_t>(seed));
}

// An 8-bit terrain whose 256 textures are each one plain value, its
// elevation: with no blending the mixed tile shows its elevation image.
class ElevationRevealingTerrain : public testing::Test
{
protected:
  // Declared first, so it is in force before the terrain is constructed and until after it is
  // destroyed.
  CScreenDepthScope m_screen{8};
  // Must outlive the terrain, whose entries point at this table's frames.
  CMemoryTextureTable m_table;
  CPlasmaTileMap m_terrain;

  void SetUp() override
  {
    std::vector<std::pair<std::string, CMemoryTextureTable::Painter>> textures;
    for (int e = 0; e < 256; ++e) {
      char name[16];
      std::snprintf(name, sizeof name, "E%03d", e);
      textures.emplace_back(name, PlainTexture8(static_cast<std::uint8_t>(e)));
    }
    m_table.SetTextures(textures);
    m_terrain.SetPixelSize(256, 256);
    // With 256 textures each elevation is a band of its own, and the start of a band shows its
    // first texture alone.
    m_terrain.GetTextures().Resize(256);
    for (int e = 0; e < 256; ++e) {
      m_terrain.GetTextures().CopyEntry(e, m_table, e);
    }
    m_terrain.Blend(0);
  }

  // Every corner between 40 and 250 (no plasma value reaches 0) with its own seed.
  void RandomCorners(unsigned seed)
  {
    std::mt19937 random(seed);
    for (int y = 0; y < m_terrain.GetCornersDown(); ++y) {
      for (int x = 0; x < m_terrain.GetCornersAcross(); ++x) {
        SetCorner(m_terrain, x, y, 40 + static_cast<int>(random() % 211), static_cast<int>(random() % 256));
      }
    }
  }

  std::vector<std::uint8_t> BuildTile(int x, int y)
  {
    CFrame tile;
    // A tile covers 64 pixels; the 65th row and column repeat the first ones of the next tiles.
    tile.Create(65, 65, 8);
    m_terrain.BuildTileImage(x, y, &tile);
    return std::vector<std::uint8_t>(tile.GetPixelData(), tile.GetPixelData() + 65 * 65);
  }
};

TEST_F(ElevationRevealingTerrain, PassesUseTheCornerSeedsInOrderAndLeaveTheSharedGeneratorAfterTheLast)
{
  SetCorner(m_terrain, 0, 0, 90, 250);
  SetCorner(m_terrain, 1, 0, 200, 17);
  SetCorner(m_terrain, 0, 1, 60, 101);
  SetCorner(m_terrain, 1, 1, 150, 3);
  const std::vector<std::uint8_t> tile = BuildTile(0, 0);

  // The shared generator went through the inside pass last: it continues
  // the state of seed (0, 0) + 170 after one draw per jittered midpoint
  // inside the tile: 4 + 24 + 112 of the 32-, 16- and 8-pixel cells.
  CRandom expected = SeededState(250 + 170);
  // Only midpoints of cell edges inside the tile draw. A grid of n x n cells has 2n(n - 1) of
  // them: 4 for n = 2, 24 for n = 4 and 112 for n = 8, 140 in all.
  for (int i = 0; i < 140; ++i) {
    expected.Next();
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(GetSharedRandom().Next(), expected.Next()) << i;
  }

  // Each edge is its own line subdivision from its corner's state.
  struct SEdge {
    // Index for SeededState: a corner's seed, plus 85 for an edge along a row.
    int state;
    int start;  // first pixel
    int stride; // 1 along a row, 65 down a column
  };
  // Top and left edges use the seed 250 of corner (0, 0). The right edge uses the 17 of corner (1,
  // 0) and the bottom edge the 101 of corner (0, 1), just as the tiles there do for their own left
  // and top edges. That is what makes tiles seamless.
  for (const SEdge& edge : {SEdge{250 + 85, 0, 1}, SEdge{250, 0, 65}, SEdge{17, 64, 65}, SEdge{101 + 85, 64 * 65, 1}}) {
    // A whole image's worth of bytes, so that a column with stride 65 fits. Only the two end
    // pixels come from the tile; the subdivision must produce the rest.
    std::uint8_t line[65 * 65] = {};
    line[0] = tile[static_cast<std::size_t>(edge.start)];
    line[64 * edge.stride] = tile[static_cast<std::size_t>(edge.start + 64 * edge.stride)];
    // The subdivisions draw from the shared generator, so it has to be put in the edge's state
    // just before each one.
    GetSharedRandom().CopyFrom(SeededState(edge.state));
    if (edge.stride == 1) {
      PlasmaSubdivideRow(line, 64);
    } else {
      PlasmaSubdivideColumn(SPlasmaImage{line, 65, 65, 65}, 0, 64);
    }
    for (int i = 0; i <= 64; ++i) {
      EXPECT_EQ(tile[static_cast<std::size_t>(edge.start + i * edge.stride)], line[i * edge.stride])
          << "edge of state " << edge.state << " at " << i;
    }
  }
}

TEST_F(ElevationRevealingTerrain, NeighbouringTilesShareEdgesAndRegenerateIdentically)
{
  RandomCorners(77);
  // Three tiles each way in a grid of 4 x 4 corners, so each tile has all its corners inside the
  // grid.
  std::vector<std::uint8_t> tiles[3][3];
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      tiles[y][x] = BuildTile(x, y);
    }
  }
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      for (int i = 0; i <= 64; ++i) {
        if (x < 2) {
          // Column 64 of a tile against column 0 of the tile to its right.
          ASSERT_EQ(tiles[y][x][static_cast<std::size_t>(i * 65 + 64)],
                    tiles[y][x + 1][static_cast<std::size_t>(i * 65)])
              << "right edge of tile " << x << "," << y << " row " << i;
        }
        if (y < 2) {
          ASSERT_EQ(tiles[y][x][static_cast<std::size_t>(64 * 65 + i)], tiles[y + 1][x][static_cast<std::size_t>(i)])
              << "bottom edge of tile " << x << "," << y << " column " << i;
        }
      }
    }
  }
  // Disturbs the shared generator to show that a tile depends on its corners alone, not on what
  // was drawn before.
  GetSharedRandom().Seed(5);
  EXPECT_EQ(BuildTile(1, 1), tiles[1][1]);
  // A new terrain re-seeds the states: still the same tile.
  CPlasmaTileMap other;
  EXPECT_EQ(BuildTile(1, 1), tiles[1][1]);
}

TEST(PlasmaTileMapClass, RegisteredWithItsBlendingProperty)
{
  const CClassInfo* info = CClassRegistry::Get().FindClass("CPlasmaTileMap");
  ASSERT_NE(info, nullptr);
  CPersistentObject* object = info->Create();
  ASSERT_NE(dynamic_cast<CPlasmaTileMap*>(object), nullptr);
  // Sets the registered default of the blending property, the value checked next.
  object->ResetProperties();
  EXPECT_EQ(static_cast<CPlasmaTileMap*>(object)->GetBlending(), 0.25f);
  // Create hands the object over to the caller.
  delete object;
}

TEST(PlasmaJitter, DrawsAroundTheMeanAndKeepsToOneTo255)
{
  GetSharedRandom().Seed(99);
  // Count how often each edge case came up, so the loop can't pass without meeting them.
  int zeros = 0, raised = 0, capped = 0;
  for (int i = 0; i < 2000; ++i) {
    // Mean 0 gives values from -8 to 7, mean 4 from -4 to 11 and mean 250 from 242 to 257, so both
    // limits are crossed.
    const int mean = (i % 3 == 0) ? 0 : (i % 3 == 1 ? 4 : 250);
    const int amplitude = 8;
    CRandom peek;
    // Looks at the next draw on a copy; drawing from the shared generator itself would shift what
    // PlasmaJitter gets.
    peek.CopyFrom(GetSharedRandom());
    const int v = mean + static_cast<int>(peek.Next() & 15) - 8;
    const int result = PlasmaJitter(mean, amplitude);
    // Negative values become 1, not 0: mean 0 with a draw of 3 gives -5 and is stored as 1, while
    // a draw of 8 gives an exact 0 that stays.
    const int expected = v > 255 ? 255 : (v < 0 ? 1 : v);
    ASSERT_EQ(result, expected) << "mean " << mean << " draw " << i;
    zeros += v == 0;
    raised += v < 0;
    capped += v > 255;
  }
  EXPECT_GT(zeros, 0) << "an exact 0 stays 0";
  EXPECT_GT(raised, 0);
  EXPECT_GT(capped, 0);
}

TEST(PlasmaSubdivideRow, AmplitudesHalveFromAnEighthOfTheLength)
{
  std::uint8_t row[65] = {};
  row[0] = 100;
  row[64] = 180;
  GetSharedRandom().CopyFrom(SeededState(12));
  PlasmaSubdivideRow(row, 64);

  CRandom draws = SeededState(12);
  // The mean of 100 and 180 is 140, and the amplitude 64 / 8 = 8 makes the jitter -8 to 7.
  const int middle = 140 + static_cast<int>(draws.Next() & 15) - 8;
  EXPECT_EQ(row[32], middle);
  // The next level halves the amplitude to 4. Both its midpoints are drawn, left to right, before
  // any finer one, so the order of these draws matters.
  EXPECT_EQ(row[16], ((100 + middle) >> 1) + static_cast<int>(draws.Next() & 7) - 4);
  EXPECT_EQ(row[48], ((middle + 180) >> 1) + static_cast<int>(draws.Next() & 7) - 4);
  // Steps of 4 and 2 pixels are plain means: no draws, no jitter.
  EXPECT_EQ(row[1], (row[0] + row[2]) >> 1);
  EXPECT_EQ(row[2], (row[0] + row[4]) >> 1);
}

TEST(PlasmaSubdivideSquare, SmallImagesUsePlainLevelsOnly)
{
  // 4 x 4 cells: no jittered level, so nothing is drawn.
  std::uint8_t pixels[5 * 5] = {};
  const SPlasmaImage image{pixels, 5, 5, 5};
  image.At(0, 0) = 10;
  image.At(4, 0) = 30;
  image.At(0, 4) = 50;
  image.At(4, 4) = 70;
  GetSharedRandom().Seed(1);
  CRandom before;
  // Copied before the call: if the subdivision drew even once, the two generators would be out of
  // step.
  before.CopyFrom(GetSharedRandom());
  PlasmaSubdivideSquare(image);
  EXPECT_EQ(GetSharedRandom().Next(), before.Next());
  // A centre is the rounded mean of four corners, (160 + 2) >> 2 = 40, while a midpoint on an edge
  // is the mean of its two ends, cut down.
  EXPECT_EQ(image.At(2, 2), (10 + 30 + 50 + 70 + 2) >> 2);
  EXPECT_EQ(image.At(4, 2), (30 + 70) >> 1);
  EXPECT_EQ(image.At(2, 0), (10 + 30) >> 1);
  // The next level uses the points just made: (10 + 20 + 30 + 40 + 2) >> 2 = 25.
  EXPECT_EQ(image.At(1, 1), (10 + image.At(2, 0) + image.At(0, 2) + image.At(2, 2) + 2) >> 2);
}

TEST(PlasmaTileMapGrid, MapOf640PixelsHasTenCornersAndReadsZeroBeyond)
{
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(640, 480);
  EXPECT_EQ(terrain.GetCornersAcross(), 10);
  EXPECT_EQ(terrain.GetCornersDown(), 8);
  // The last valid handle: corners count from 0 and each tile has planes 0 to 2. One column
  // further the result is null.
  EXPECT_NE(terrain.GetTileHandle(9, 7, 2), nullptr);
  EXPECT_EQ(terrain.GetTileHandle(10, 0, 0), nullptr);
  terrain.SetElevation(9, 0, 200);
  terrain.SetElevation(9, 1, 100);
  EXPECT_EQ(terrain.GetElevation(10, 0), 0);
  // x 600 lies 24 pixels into the last tile: corner 9 blends with 0.
  EXPECT_EQ(terrain.GetElevationAt(600, 0), 125);
  // Halfway down to row 1, where the blend is 100 x 40 / 64 = 62.5; its mean with the 125 of row 0
  // is 93.75, cut to 93.
  EXPECT_EQ(terrain.GetElevationAt(600, 32), 93);
  EXPECT_EQ(terrain.NearestCorner(600), 9u);
  // 608 / 64 = 9.5 rounds up to 10, which is already past the last corner: the result is not
  // limited to the grid.
  EXPECT_EQ(terrain.NearestCorner(608), 10u);
}

struct SAddCase {
  int start;
  int delta;
  // The elevation read back, after clamping to 0 to 255.
  int stored;
};

class AddElevation : public testing::TestWithParam<SAddCase>
{
};

TEST_P(AddElevation, ClampsToAByte)
{
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(128, 128);
  terrain.SetElevation(1, 1, GetParam().start);
  terrain.AddElevation(1, 1, GetParam().delta);
  EXPECT_EQ(terrain.GetElevation(1, 1), GetParam().stored);
}

// Covers both limits from inside and from the limit itself: 255 + 300 stays 255 and does not wrap
// round to a small byte.
INSTANTIATE_TEST_SUITE_P(PlasmaTileMapGrid, AddElevation,
                         testing::Values(SAddCase{250, 10, 255}, SAddCase{5, -10, 0}, SAddCase{100, 20, 120},
                                         SAddCase{0, -1, 0}, SAddCase{255, 300, 255}));

TEST(PlasmaTileMapGrid, ChangedCornerDropsItsFourTilesAndAnUnchangedOneKeepsThem)
{
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(256, 256);
  CCompactingBlockHeap& heap = *CPlasmaTileMap::GetTileHeap();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      for (int p = 0; p < 3; ++p) {
        // Fills the cache by hand: 4 x 4 corners with 3 planes make 48 blocks.
        terrain.GetTileHandle(x, y, p)->Allocate(100, heap, 1);
      }
    }
  }
  terrain.SetElevation(1, 1, 0);
  terrain.AddElevation(1, 1, 0);
  // 0 - 5 clamps back to 0, so the comparison must use the clamped value to see that nothing
  // changed.
  terrain.AddElevation(1, 1, -5);
  EXPECT_EQ(heap.GetUsedBlockCount(), 48u) << "an unchanged elevation keeps the cache";

  terrain.AddElevation(1, 1, 7);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Corner (1, 1) is shared by the tiles (0, 0), (1, 0), (0, 1) and (1, 1).
      const bool shares = x <= 1 && y <= 1;
      for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(terrain.GetTileHandle(x, y, p)->IsEmpty(), shares) << x << "," << y << " plane " << p;
      }
    }
  }
  // A corner on the top-left edge has one tile.
  terrain.SetElevation(0, 0, 9);
  // 48 blocks less 4 tiles x 3 planes leave 36. The only tile of corner (0, 0) was emptied above,
  // so the count stays.
  EXPECT_EQ(heap.GetUsedBlockCount(), 36u);
}

TEST(PlasmaTileMapGrid, InvalidatedRectangleDropsComposedPlanesIncludingItsEdges)
{
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(384, 128);
  CCompactingBlockHeap& heap = *CPlasmaTileMap::GetTileHeap();
  for (int x = 0; x < 6; ++x) {
    for (int p = 0; p < 3; ++p) {
      terrain.GetTileHandle(x, 0, p)->Allocate(100, heap, 1);
    }
  }
  // Tile 2 begins at x 128, exactly on the right edge, and still counts as touched.
  terrain.InvalidateRect(CRect(0, 0, 128, 10));
  for (int x = 0; x < 6; ++x) {
    // Plane 0 survives, unlike after a change of elevation, which empties all three planes.
    EXPECT_FALSE(terrain.GetTileHandle(x, 0, 0)->IsEmpty()) << x;
    for (int p = 1; p < 3; ++p) {
      EXPECT_EQ(terrain.GetTileHandle(x, 0, p)->IsEmpty(), x <= 2) << x << " plane " << p;
    }
  }
  EXPECT_EQ(terrain.GetInvalidateCount(), 1);
  EXPECT_EQ(terrain.GetLastInvalidatedRect(), CRect(0, 0, 128, 10));
}

TEST(PlasmaTileMapHeap, SharedByEveryTerrainAndResetByBlendModeZero)
{
  // The heap exists only while some terrain does, so this needs every earlier test to have
  // destroyed its own.
  EXPECT_EQ(CPlasmaTileMap::GetTileHeap(), nullptr);
  {
    CPlasmaTileMap first;
    CCompactingBlockHeap* heap = CPlasmaTileMap::GetTileHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->GetTotalSize(), 4718592u);
    first.SetPixelSize(128, 128);
    {
      CPlasmaTileMap second;
      EXPECT_EQ(CPlasmaTileMap::GetTileHeap(), heap);
      first.GetTileHandle(0, 0, 0)->Allocate(8450, *heap, 1);
      second.Blend(1);
      // Mode 1 starts a countdown and leaves the tiles in place; mode 0 below clears both at once.
      EXPECT_EQ(second.GetFlushCountdown(), 5);
      EXPECT_FALSE(first.GetTileHandle(0, 0, 0)->IsEmpty());
      second.Blend(0);
      EXPECT_EQ(second.GetFlushCountdown(), 0);
      EXPECT_TRUE(first.GetTileHandle(0, 0, 0)->IsEmpty()) << "every terrain's tiles are dropped";
    }
    // The second terrain is gone, but the first still keeps the heap alive.
    EXPECT_EQ(CPlasmaTileMap::GetTileHeap(), heap);
  }
  EXPECT_EQ(CPlasmaTileMap::GetTileHeap(), nullptr);
}

// Four textures and the bands they make.
class TerrainBands : public testing::Test
{
protected:
  CMemoryTextureTable m_table;

  // Four textures split the 256 elevations into bands of 64. The depth must be that of the current
  // screen, or the textures count as missing.
  void MakeTerrain(CPlasmaTileMap& terrain, int depth)
  {
    m_table.SetTextures({{"Sand", RandomTexture(depth, 1)},
                         {"Grass", RandomTexture(depth, 2)},
                         {"Rock", RandomTexture(depth, 3)},
                         {"Snow", RandomTexture(depth, 4)}});
    terrain.SetPixelSize(128, 128);
    terrain.GetTextures().Resize(4);
    for (int i = 0; i < 4; ++i) {
      terrain.GetTextures().CopyEntry(i, m_table, i);
    }
    terrain.Blend(0);
  }

  // Turns a record's texture pointer back into its entry index; -1 is how the cases write that
  // there is no second texture.
  static int IndexOf(CPlasmaTileMap& terrain, CFrame* texture)
  {
    for (int i = 0; i < 4; ++i) {
      if (terrain.GetTextures().GetFrame(i) == texture) {
        return i;
      }
    }
    return -1;
  }
};

struct SBandCase {
  int elevation;
  int first;
  int second;
  // The blend level scaled to 255 and cut down: 0.0625 gives 15, 0.5 gives 127 and 0.9375 gives
  // 239.
  int level255;
};

class TerrainBands16 : public TerrainBands, public testing::WithParamInterface<SBandCase>
{
};

TEST_P(TerrainBands16, BlendingQuarterOfFourTextures)
{
  CScreenDepthScope screen(16);
  CPlasmaTileMap terrain;
  MakeTerrain(terrain, 16);
  const SBandCase& c = GetParam();
  const auto& record = terrain.GetElevationRecord(c.elevation);
  EXPECT_EQ(IndexOf(terrain, record.first), c.first);
  EXPECT_EQ(IndexOf(terrain, record.second), c.second);
  // Palette tables belong to 8-bit screens only.
  EXPECT_EQ(record.blendTable, nullptr);
  EXPECT_EQ(terrain.GetBlendLevel(c.elevation), c.level255);
}

// A blending of 0.25 mixes over the last 16 of a band's 64 elevations, with level (e - 48) / 16 in
// the first band: 49 gives 1/16 and 63 gives 15/16. Elevation 48 itself is still plain.
INSTANTIATE_TEST_SUITE_P(PlasmaTileMap, TerrainBands16,
                         testing::Values(SBandCase{0, 0, -1, 0}, SBandCase{48, 0, -1, 0},
                                         SBandCase{49, 0, 1, 15},  // level 0.0625
                                         SBandCase{56, 0, 1, 127}, // level 0.5
                                         SBandCase{63, 0, 1, 239}, // level 0.9375
                                         SBandCase{64, 1, -1, 0}, SBandCase{112, 1, -1, 0}, SBandCase{113, 1, 2, 15},
                                         SBandCase{191, 2, 3, 239},
                                         SBandCase{192, 3, -1, 0}, // the last band never blends
                                         SBandCase{255, 3, -1, 0}));

struct SBand8Case {
  int elevation;
  int first;
  int second;
  int table; // 0 none, 20 the 20/80 table, 40 the 40/60 table
};

class TerrainBands8 : public TerrainBands, public testing::WithParamInterface<SBand8Case>
{
};

TEST_P(TerrainBands8, PaletteTablesByBlendLevel)
{
  CScreenDepthScope screen(8);
  CPlasmaTileMap terrain;
  MakeTerrain(terrain, 8);
  const SBand8Case& c = GetParam();
  const auto& record = terrain.GetElevationRecord(c.elevation);
  EXPECT_EQ(IndexOf(terrain, record.first), c.first);
  EXPECT_EQ(IndexOf(terrain, record.second), c.second);
  const CPaletteValue* table =
      c.table == 20 ? &GetAlpha20_80Table() : (c.table == 40 ? &GetAlpha40_60Table() : nullptr);
  EXPECT_EQ(record.blendTable, table);
}

// Two tables serve the whole range of levels. Below 0.25 there is no mix, and past one half the
// textures change places, so 0.625 uses the 40/60 table and 0.8125 the 20/80 table with texture 1
// first.
INSTANTIATE_TEST_SUITE_P(PlasmaTileMap, TerrainBands8,
                         testing::Values(SBand8Case{48, 0, -1, 0}, SBand8Case{51, 0, -1, 0}, // level 0.1875
                                         SBand8Case{52, 0, 1, 20},                           // 0.25
                                         SBand8Case{55, 0, 1, 40},                           // 0.4375
                                         SBand8Case{58, 1, 0, 40},                           // 0.625
                                         SBand8Case{61, 1, 0, 20},                           // 0.8125
                                         SBand8Case{200, 3, -1, 0}));

// The 16-bit mix, channel by channel: a + floor((b - a) x weight), red and
// blue in 32nds of level >> 3, green in 64ths of level >> 2.
std::uint16_t ReferenceMix16(std::uint32_t a, std::uint32_t b, int level255)
{
  // t runs from 0 to 63 and h from 0 to 31, so the full weight of 64 or 32 is never reached.
  const int t = level255 >> 2, h = t >> 1;
  auto channel = [](int from, int to, int weight, int scale) {
    const int difference = (to - from) * weight;
    // Integer division cuts towards zero, so negative differences are rounded down by hand: -33 /
    // 32 must give -2, not -1.
    const int floored = difference >= 0 ? difference / scale : -((-difference + scale - 1) / scale);
    return from + floored;
  };
  const int r = channel(static_cast<int>(a >> 11), static_cast<int>(b >> 11), h, 32);
  const int g = channel(static_cast<int>((a >> 5) & 63), static_cast<int>((b >> 5) & 63), t, 64);
  const int bl = channel(static_cast<int>(a & 31), static_cast<int>(b & 31), h, 32);
  return static_cast<std::uint16_t>(r << 11 | g << 5 | bl);
}

TEST(TerrainMix16, EqualsThePerChannelBlendAtEveryLevel)
{
  std::mt19937 random(3);
  // The mix drops the two low bits of the level, so 64 steps cover each distinct weight.
  for (int t = 0; t < 64; ++t) {
    for (int i = 0; i < 500; ++i) {
      const std::uint32_t a = random() & 0xFFFF, b = random() & 0xFFFF;
      ASSERT_EQ(MixPixel16(a, b, static_cast<std::uint32_t>(t << 2)), ReferenceMix16(a, b, t << 2))
          << std::hex << a << " " << b << " level " << std::dec << (t << 2);
    }
  }
  // Red falls by 31 x 31 / 32 = 30.03, which rounds down to a full 31, so white reaches black even
  // at weight 31 of 32.
  EXPECT_EQ(MixPixel16(0xFFFF, 0x0000, 252), ReferenceMix16(0xFFFF, 0x0000, 252));
  EXPECT_EQ(MixPixel16(0x1234, 0xFEDC, 0), 0x1234);
}

// One elevation everywhere, mixed at a map offset whose texture coordinates wrap.
class TerrainMix : public TerrainBands
{
protected:
  // The elevation image handed to the mix, one byte per pixel.
  std::uint8_t m_elevations[65 * 65];

  void MixAt(CPlasmaTileMap& terrain, CFrame& tile, int depth, int elevation)
  {
    std::memset(m_elevations, elevation, sizeof m_elevations);
    tile.Create(65, 65, depth);
    // A known filling, so that pixels the mix leaves alone can be recognised.
    tile.FillBytes(0xAB);
    // Map offset (100, 120) makes the 128-pixel textures wrap at tile column 28 and row 8.
    terrain.MixTextures(&tile, SPlasmaImage{m_elevations, 65, 65, 65}, 100, 120, 64, 64);
  }
};

TEST_F(TerrainMix, SixteenBitsMixesTheTwoTexturesAtMapCoordinatesModulo128)
{
  CScreenDepthScope screen(16);
  CPlasmaTileMap terrain;
  MakeTerrain(terrain, 16);
  CFrame tile;
  // Elevation 56 is the middle of the blended stretch, level 127.
  MixAt(terrain, tile, 16, 56);
  CFrame* sand = terrain.GetTextures().GetFrame(0);
  CFrame* grass = terrain.GetTextures().GetFrame(1);
  // Samples both sides of the wrap: column 27 reads texture column 127 and column 28 reads column
  // 0; rows 7 and 8 do the same.
  for (int y : {0, 7, 8, 63}) {
    for (int x : {0, 27, 28, 63}) {
      const int tx = (100 + x) % 128, ty = (120 + y) % 128;
      EXPECT_EQ(Pixel(tile, x, y), MixPixel16(Pixel(*sand, tx, ty), Pixel(*grass, tx, ty), 127)) << x << "," << y;
    }
  }
  EXPECT_EQ(Pixel(tile, 64, 64), 0xABABu) << "only the tile size is mixed";
  // Elevation 10 lies in the plain part of the first band, so the sand comes through unmixed.
  MixAt(terrain, tile, 16, 10);
  EXPECT_EQ(Pixel(tile, 5, 5), Pixel(*sand, 105, 125));
}

TEST_F(TerrainMix, TwentyFourBitsWeighsSixtyToForty)
{
  CScreenDepthScope screen(24);
  CPlasmaTileMap terrain;
  MakeTerrain(terrain, 24);
  CFrame tile;
  MixAt(terrain, tile, 24, 49); // the smallest level mixes as much as any
  const std::uint8_t* a = terrain.GetTextures().GetFrame(0)->GetPixelAddress(103, 122);
  const std::uint8_t* b = terrain.GetTextures().GetFrame(1)->GetPixelAddress(103, 122);
  const std::uint8_t* out = tile.GetPixelAddress(3, 2);
  for (int k = 0; k < 3; ++k) {
    // The weights add up to 255 but the sum is divided by 256, so two bytes of 255 give 254.
    EXPECT_EQ(out[k], (153 * a[k] + 102 * b[k]) >> 8) << k;
  }
}

TEST_F(TerrainMix, EightBitsReadsThePaletteTableAtFirstPlus256TimesSecond)
{
  CScreenDepthScope screen(8);
  GetAlpha20_80Table().SetKind(PaletteKindBlend);
  GetAlpha40_60Table().SetKind(PaletteKindBlend);
  for (int i = 0; i < 65536; ++i) {
    // Made-up contents that tell the tables and the order apart: as a byte, entry a + 256b is 7a +
    // b here and 13a + 5 in the other table.
    GetAlpha20_80Table().GetData()[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    GetAlpha40_60Table().GetData()[i] = static_cast<std::uint8_t>(i * 13 + 5);
  }
  CPlasmaTileMap terrain;
  MakeTerrain(terrain, 8);
  CFrame tile;
  for (const auto& [elevation, table, swapped] :
       {std::tuple{52, &GetAlpha20_80Table(), false}, std::tuple{58, &GetAlpha40_60Table(), true}}) {
    MixAt(terrain, tile, 8, elevation);
    // Tile pixel (10, 11) is map pixel (110, 131), and 131 wraps to texture row 3.
    std::uint32_t a = Pixel(*terrain.GetTextures().GetFrame(0), 110, 3);
    std::uint32_t b = Pixel(*terrain.GetTextures().GetFrame(1), 110, 3);
    if (swapped) {
      // At elevation 58 the record lists grass first, so the index has to be built the other way
      // round.
      std::swap(a, b);
    }
    EXPECT_EQ(Pixel(tile, 10, 11), table->GetData()[a + 256 * b]) << elevation;
  }
}

TEST_F(TerrainMix, TexturesThatAreNot128SquareAtTheScreenDepthCountAsMissing)
{
  CScreenDepthScope screen(16);
  // One texture fails by its size, 64 pixels square, the other by its depth, 24 bits on a 16-bit
  // screen.
  m_table.SetTextures({{"Small", RandomTexture(16, 1, 64)}, {"Deep", RandomTexture(24, 2)}});
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(128, 128);
  terrain.GetTextures().Resize(2);
  terrain.GetTextures().CopyEntry(0, m_table, 0);
  terrain.GetTextures().CopyEntry(1, m_table, 1);
  terrain.Blend(0);
  // Two textures make bands of 128, so 127 and 128 test both sides of the border.
  for (int e : {0, 100, 127, 128, 255}) {
    EXPECT_EQ(terrain.GetElevationRecord(e).first, nullptr) << e;
    EXPECT_EQ(terrain.GetElevationRecord(e).second, nullptr) << e;
  }
  EXPECT_EQ(terrain.GetGroundTextureAt(10, 10), nullptr);
  CFrame tile;
  MixAt(terrain, tile, 16, 100);
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(Pixel(tile, i, 63 - i), 0u) << "black where the first texture is missing";
  }
}

TEST(TerrainWithoutTextures, TilesAreBlack)
{
  for (int depth : {8, 16, 24}) {
    CScreenDepthScope screen(depth);
    CPlasmaTileMap terrain;
    terrain.SetPixelSize(128, 128);
    terrain.SetElevation(0, 0, 200);
    terrain.Blend(0);
    CFrame tile;
    tile.Create(65, 65, depth);
    // Not black, so the build must really write zeros, up to the 65th row and column.
    tile.FillBytes(0x5A);
    terrain.BuildTileImage(0, 0, &tile);
    const std::uint8_t* pixels = tile.GetPixelData();
    EXPECT_TRUE(std::all_of(pixels, pixels + 65 * 65 * tile.GetBytesPerPixel(), [](std::uint8_t b) { return b == 0; }))
        << depth;
  }
}

TEST(TerrainTileImage, ImagesOfAnotherSizeAreLeftAlone)
{
  CScreenDepthScope screen(16);
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(128, 128);
  CFrame tile;
  // One pixel short of the 65 x 65 that a tile image needs.
  tile.Create(64, 64, 16);
  tile.FillBytes(0x5A);
  terrain.BuildTileImage(0, 0, &tile);
  // Two untouched filling bytes read as one 16-bit pixel.
  EXPECT_EQ(Pixel(tile, 10, 10), 0x5A5Au);
}

} // namespace
