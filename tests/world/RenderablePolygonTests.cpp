// Free-range and renderable polygons: the part made by class name, bounds
// and hit tests, the animated texture's frame, a golden image of every
// render type, and static polygons baked into the terrain's cached tiles,
// whose cached view equals drawing every item uncached after a polygon
// moves, changes shape or changes type.

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/WarpTestSupport.h"

#include "core/ClassRegistry.h"
#include "core/ObjectFileTable.h"
#include "core/TextObjectFile.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/FrameSignature.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/WayPointsPolygon.h"
#include "net/NetPacket.h"
#include "world/LayerGameResources.h"
#include "world/PolygonDrawItem.h"
#include "world/RenderablePolygon.h"
#include "world/WaterWarpEffectFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

// Copies the pixel buffer as one block, so that two pictures compare with ==. The length takes the
// rows to lie back to back, without padding.
std::vector<std::uint8_t> Pixels(const CFrame& frame)
{
  const std::uint8_t* pixels = frame.GetPixelData();
  return {pixels, pixels + frame.GetWidth() * frame.GetHeight() * frame.GetBytesPerPixel()};
}

std::uint16_t Pixel16(const CFrame& frame, int x, int y)
{
  // The row offsets count pixels, not bytes, so they are added after the cast; the frame must be
  // 16 bits deep.
  return reinterpret_cast<const std::uint16_t*>(frame.GetPixelData())[frame.GetRowOffsets()[y] + x];
}

// 128 x 128 16-bit bands of two colours, slanted by the step, so that a
// texture's placement and a warp's ripples show in a picture.
CMemoryTextureTable::Painter BandedTexture(std::uint16_t first, std::uint16_t second, int step)
{
  return [=](CFrame& frame) {
    frame.Create(128, 128, 16);
    for (int y = 0; y < 128; ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(0, y));
      for (int x = 0; x < 128; ++x) {
        // Bands are 8 pixels wide. With step 0 they stand upright; with step 1 each row moves them
        // by one pixel: (0, 0) gives 0 / 8 = 0, the first colour, and (0, 8) gives 8 / 8 = 1, the
        // second.
        row[x] = ((x + y * step) / 8) % 2 == 0 ? first : second;
      }
    }
  };
}

// Textures for the three textured kinds: ground textures "Sand" and "Moss",
// the animated texture "Flicker" (ten frames at 4 per second) and the water
// warp "Pool" over "Sand".
class PolygonFiles : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_textures.SetTextures({{"Sand", BandedTexture(0xE6AC, 0x8B41, 0)}, {"Moss", BandedTexture(0x2444, 0x67A9, 1)}});
    WarpTest::WriteAnimatedTexture("Flicker", 10, 20, 4.0f, 16, "seq16");
    const char* animated[] = {"Flicker"};
    GetAnimatedTextureTable().SetEntries(animated, 1);
    std::filesystem::create_directories("Water Warp Effects");
    CWaterWarpEffectFrame pool;
    pool.ResetProperties();
    pool.SetPropertyFromText("Static Texture", "Sand", nullptr);
    ASSERT_TRUE(SaveObjectFile(&pool, "Water Warp Effects/Pool.txt", kOpenCreate | kOpenWrite));
    const char* warps[] = {"Pool"};
    GetWaterWarpEffectTable().SetEntries(warps, 1);
  }

  // Sets all three textures whatever the type, so that a test can change the type later and find
  // the new texture in place. The type is set after them. The caller owns the result until it
  // hands it to a layer.
  static CRenderablePolygon* MakePolygon(const char* type, const char* points)
  {
    auto* polygon = new CRenderablePolygon();
    polygon->SetPropertyFromText("Polygon", points, nullptr);
    polygon->SetPropertyFromText("Static Texture", "Moss", nullptr);
    polygon->SetPropertyFromText("Animated Texture", "Flicker", nullptr);
    polygon->SetPropertyFromText("Warp Effect", "Pool", nullptr);
    polygon->SetPropertyFromText("Render Type", type, nullptr);
    return polygon;
  }

  // Declared before the textures, so the depth is set when they are built and still holds while
  // they are destroyed.
  CScreenDepthScope m_screen{16};
  CMemoryTextureTable m_textures;
};

// The order fixes each type's cell in the golden image: index 5, "Textured", falls in column 5 % 4
// = 1 and row 5 / 4 = 1. A new order needs a new image.
const char* const kRenderTypes[] = {"Black",     "Shadow",   "Trans Blue",       "Trans Green",
                                    "Trans Red", "Textured", "Animated Texture", "Warped"};

TEST(RenderablePolygonTest, MadeByClassNameItIsAClosedBlackTriangleOnTheGround)
{
  CScreenDepthScope screen(16);
  std::unique_ptr<CPersistentObject> object(CClassRegistry::Get().CreateObject("CRenderablePolygon"));
  auto* polygon = dynamic_cast<CRenderablePolygon*>(object.get());
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->GetRenderType(), CRenderablePolygon::RenderTypeBlack);
  const CPolygon2D& shape = polygon->GetPolygon();
  ASSERT_EQ(shape.GetPointCount(), 4u);
  EXPECT_TRUE(shape.IsClosed());
  EXPECT_FLOAT_EQ(shape.GetPoint(1).x, 300.0f);
  EXPECT_FLOAT_EQ(shape.GetPoint(2).y, 350.0f);
  EXPECT_EQ(polygon->GetXInt(), 100);
  EXPECT_STREQ(polygon->GetDescription(), "Polygon");

  CSortedPartList ground;
  CSortedPartList sorted;
  polygon->Draw(&ground, &sorted, CRect(0, 0, 640, 480), 0, nullptr);
  ASSERT_EQ(ground.GetCount(), 1u);
  EXPECT_EQ(sorted.GetCount(), 0u);
  // The depth key is the y of the shape's lowest point times 8: 350 x 8 = 2800.
  EXPECT_EQ(ground.GetAt(0)->GetDepthKey(), 350 * 8);
  CFrame frame;
  frame.Create(400, 400, 16);
  // White, 0xFFFF, so that the black inside the triangle and the untouched ground outside it can
  // be told apart.
  frame.FillBytes(0xFF);
  ground.GetAt(0)->Draw(&frame);
  EXPECT_EQ(Pixel16(frame, 200, 200), 0);
  EXPECT_EQ(Pixel16(frame, 110, 300), 0xFFFF);
}

TEST(RenderablePolygonTest, BoundsAndHitsFollowTheShape)
{
  CFreeRangePoly area;
  area.SetPropertyFromText("Polygon", "10, 10, 50, 10, 50, 40, 10, 40, 10, 10", nullptr);
  CRect bounds;
  for (int kind = 0; kind <= 5; ++kind) {
    ASSERT_TRUE(area.GetBounds(bounds, kind, 0));
    // The centre kind gives a single pixel at the middle, ((10 + 50) / 2, (10 + 40) / 2) = (30,
    // 25); the other kinds give the whole box.
    EXPECT_EQ(bounds, kind == ShapeKindCentre ? CRect(30, 25, 31, 26) : CRect(10, 10, 50, 40)) << kind;
  }
  EXPECT_FALSE(area.GetBounds(bounds, 6, 0));
  // Closed: only inside.
  EXPECT_TRUE(area.HitTest(30, 20, 0));
  // Two pixels outside the right edge: the margin of an open shape would make this a hit, a closed
  // one has none.
  EXPECT_FALSE(area.HitTest(52, 20, 0));
  // Open: within 4 pixels of an edge.
  CFreeRangePoly line;
  line.SetPropertyFromText("Polygon", "10, 10, 50, 10", nullptr);
  EXPECT_TRUE(line.HitTest(30, 13, 0));
  EXPECT_FALSE(line.HitTest(30, 16, 0));

  // The top left corner goes from (10, 10) to (110, 5), so the whole shape moves by (100, -5):
  // point 2 goes from x 50 to 150 and the bottom from 40 to 35.
  area.SetPosition(110.0f, 5.0f);
  EXPECT_FLOAT_EQ(area.GetPolygon().GetPoint(2).x, 150.0f);
  EXPECT_EQ(area.GetPolygon().GetBounds(), CRect(110, 5, 150, 35));
  CNetPacket packet;
  EXPECT_FALSE(area.WriteNetState(packet, true));
  EXPECT_TRUE(packet.GetBytes().empty());
}

// SetFlagsOff must leave no bit of kFlagsOff behind, and the part must still be stationary, a flag
// that the test does not set itself.
TEST(RenderablePolygonTest, WayPointPolygonsDropTheirPlayFlags)
{
  CWayPointsPolygon wayPoints;
  wayPoints.SetFlags(LayerPartHasHitPoints | LayerPartTriesToCollide);
  wayPoints.SetFlagsOff();
  EXPECT_EQ(wayPoints.GetFlags() & CWayPointsPolygon::kFlagsOff, 0u);
  EXPECT_NE(wayPoints.GetFlags() & LayerPartStationary, 0u);
  EXPECT_TRUE(wayPoints.IsKindOf(CFreeRangePoly::GetStaticClassInfo()));
}

// An animated texture changes its picture by itself, so the polygon must lose the stationary flag,
// which marks what may be baked into the terrain's tiles, and get it back with a still type.
TEST_F(PolygonFiles, AnimatedTextureIsNotStationaryAndWrapsItsFrame)
{
  std::unique_ptr<CRenderablePolygon> polygon(MakePolygon("Black", "0, 0, 64, 0, 64, 64, 0, 0"));
  EXPECT_NE(polygon->GetFlags() & LayerPartStationary, 0u);
  polygon->SetCurrentFrame(3.0f);
  polygon->SetPropertyFromText("Render Type", "Animated Texture", nullptr);
  EXPECT_EQ(polygon->GetFlags() & LayerPartStationary, 0u);
  EXPECT_FLOAT_EQ(polygon->GetCurrentFrame(), 0.0f);
  polygon->Update(0.5f);
  EXPECT_FLOAT_EQ(polygon->GetCurrentFrame(), 2.0f);
  EXPECT_EQ(polygon->GetFrameIndex(), 2);

  struct SCase {
    float frame;
    float step;
    float wrapped;
    int index;
  };
  // Flicker has ten frames at 4 a second, so the position wraps at 10. 11.5 without a step becomes
  // 1.5; 9.0 + 0.25 x 4 = 10 becomes 0; 0.5 - 0.25 x 4 = -0.5 becomes 9.5. The index drops the
  // fraction.
  const SCase cases[] = {{11.5f, 0.0f, 1.5f, 1}, {9.0f, 0.25f, 0.0f, 0}, {0.5f, -0.25f, 9.5f, 9}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.frame);
    polygon->SetCurrentFrame(c.frame);
    polygon->Update(c.step);
    EXPECT_FLOAT_EQ(polygon->GetCurrentFrame(), c.wrapped);
    EXPECT_EQ(polygon->GetFrameIndex(), c.index);
  }
  polygon->SetPropertyFromText("Render Type", "Textured", nullptr);
  EXPECT_NE(polygon->GetFlags() & LayerPartStationary, 0u);
}

// The first loop shows that each type files an item while its texture exists; only then does a
// count of 0 in the second loop prove that the missing texture is the cause.
TEST_F(PolygonFiles, TexturedKindsDrawNothingWithoutTheirTexture)
{
  CSortedPartList ground;
  for (const char* type : {"Textured", "Animated Texture", "Warped"}) {
    SCOPED_TRACE(type);
    std::unique_ptr<CRenderablePolygon> polygon(MakePolygon(type, "0, 0, 64, 0, 64, 64, 0, 0"));
    ground.RemoveAll();
    polygon->Draw(&ground, nullptr, CRect(0, 0, 640, 480), 0, nullptr);
    EXPECT_EQ(ground.GetCount(), 1u);
  }
  m_textures.SetTextures({});
  GetAnimatedTextureTable().SetEntries(nullptr, 0);
  GetWaterWarpEffectTable().SetEntries(nullptr, 0);
  for (const char* type : {"Textured", "Animated Texture", "Warped"}) {
    SCOPED_TRACE(type);
    std::unique_ptr<CRenderablePolygon> polygon(MakePolygon(type, "0, 0, 64, 0, 64, 64, 0, 0"));
    ground.RemoveAll();
    polygon->Draw(&ground, nullptr, CRect(0, 0, 640, 480), 0, nullptr);
    EXPECT_EQ(ground.GetCount(), 0u);
  }
}

// A polygon at rest must leave the frame in play unchanged, so that a map
// with one is not drawn again at every frame; any change of what it draws
// must change the frame's signature. A warp's ripples are redrawn into the
// same texture frame, so a warped polygon cannot be told by its values.
TEST_F(PolygonFiles, ItsSignatureFollowsWhatItDrawsAndAWarpedOneIsAlwaysDrawn)
{
  // Begins a signature with the polygon's draw item: false when the item
  // cannot be told by its values.
  const auto write = [](CFrameSignature& signature, const char* type, const char* points) {
    // A new polygon at each call, so that equal signatures come from equal values and not from the
    // same object.
    std::unique_ptr<CRenderablePolygon> polygon(MakePolygon(type, points));
    CSortedPartList ground;
    polygon->Draw(&ground, nullptr, CRect(0, 0, 640, 480), 0, nullptr);
    signature.Begin();
    const bool told = ground.GetCount() == 1 && ground.GetAt(0)->WriteSignature(signature);
    ground.RemoveAll();
    return told;
  };
  const char* const square = "0, 0, 64, 0, 64, 64, 0, 64";
  struct SCase {
    const char* type;
    const char* points;
    bool unchanged;
  };
  const SCase cases[] = {
      {"Textured", square, true},
      {"Textured", "0, 0, 64, 0, 64, 65, 0, 64", false},
      {"Trans Red", square, false},
      {"Animated Texture", square, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.points);
    CFrameSignature signature;
    // The textured square is the frame to compare with; the second signature then tells whether
    // the case equals it. Each case has its own CFrameSignature, so none sees the frames of
    // another.
    ASSERT_TRUE(write(signature, "Textured", square));
    signature.EndUnchanged();
    ASSERT_TRUE(write(signature, c.type, c.points));
    EXPECT_EQ(signature.EndUnchanged(), c.unchanged);
  }
  CFrameSignature warped;
  EXPECT_FALSE(write(warped, "Warped", square));
}

// Two points enclose no area: the item is still filed, but drawing it must leave the frame alone.
// Off the ground, it goes to the sorted list.
TEST_F(PolygonFiles, TwoPointsDrawNothingAndOffGroundGoesToTheSortedList)
{
  std::unique_ptr<CRenderablePolygon> polygon(MakePolygon("Black", "10, 10, 60, 50"));
  polygon->SetOnGround(false);
  polygon->SetYSort(7);
  CSortedPartList ground;
  CSortedPartList sorted;
  polygon->Draw(&ground, &sorted, CRect(0, 0, 640, 480), 0, nullptr);
  ASSERT_EQ(sorted.GetCount(), 1u);
  EXPECT_EQ(ground.GetCount(), 0u);
  // The sort offset is added to the lowest y before scaling: (50 + 7) x 8 = 456.
  EXPECT_EQ(sorted.GetAt(0)->GetDepthKey(), (50 + 7) * 8);
  CFrame frame;
  frame.Create(64, 64, 16);
  frame.FillBytes(0x5A);
  const std::vector<std::uint8_t> before = Pixels(frame);
  sorted.GetAt(0)->Draw(&frame);
  EXPECT_EQ(Pixels(frame), before);
}

// Every render type side by side over a striped ground, drawn through the
// draw lists into a 320 x 240 frame.
TEST_F(PolygonFiles, EveryRenderTypeMatchesTheGoldenImage)
{
  std::vector<std::unique_ptr<CRenderablePolygon>> polygons;
  CSortedPartList ground;
  CSortedPartList sorted;
  for (int i = 0; i < 8; ++i) {
    // Cells of 80 x 120 pixels, four across and two down. The shape is 66 wide and 100 high from
    // (6, 8), so it ends at 72 and 108 and stays in its cell. For i = 5 it starts at (86, 128).
    const int x = (i % 4) * 80 + 6;
    const int y = (i / 4) * 120 + 8;
    const std::string points = std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(x + 66) + ", " +
                               std::to_string(y + 14) + ", " + std::to_string(x + 52) + ", " + std::to_string(y + 100) +
                               ", " + std::to_string(x + 4) + ", " + std::to_string(y + 80) + ", " + std::to_string(x) +
                               ", " + std::to_string(y);
    polygons.emplace_back(MakePolygon(kRenderTypes[i], points.c_str()));
    polygons.back()->SetCurrentFrame(3.0f);
    // A step of zero moves no time but settles the frame, so the animated polygon shows frame 3 at
    // every run.
    polygons.back()->Update(0.0f);
    polygons.back()->Draw(&ground, &sorted, CRect(0, 0, 320, 240), 0, nullptr);
  }
  ASSERT_EQ(ground.GetCount(), 8u);
  ground.Sort();
  CFrame picture;
  picture.Create(320, 240, 16);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Squares of 8 pixels in two greys: (0, 0) gives 0x73 and (8, 0) gives 0xC6. Types that let
      // the ground through show both greys under their colour.
      const auto value = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) != 0 ? 0xC6 : 0x73);
      const CColor stripe(value, value, value, 255);
      picture.PutPixel(x, y, &stripe);
    }
  }
  for (CDrawItem* item : ground) {
    item->Draw(&picture);
  }
  CFrame rgb;
  GoldenImage::ToRgb24(picture, rgb);
  GoldenImage::CompareWithGolden(rgb, std::string(TAVREL_FIXTURES_DIR) + "/world/polygon_render_types.tga");
}

// A 1024 x 768 map over random textures, drawn through a 640 x 480 back
// buffer, with static polygons of every fixed kind and a warped pool.
class PolygonsInTheTileCache : public PolygonFiles
{
protected:
  void SetUp() override
  {
    PolygonFiles::SetUp();
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CLayer>(&m_backBuffer);
    m_layer->GetRecord().SetSize(1024, 768);
    TerrainTest::SeedTerrain(*m_layer->GetTerrain(), m_textures, 2);
  }

  void TearDown() override
  {
    // The layer goes first: it was given the back buffer, and its terrain was filled from the base
    // fixture's textures.
    m_layer.reset();
    PolygonFiles::TearDown();
  }

  // The layer takes the polygon; the pointer returned is for later changes, not for deleting.
  CRenderablePolygon* Place(const char* type, const char* points)
  {
    CRenderablePolygon* polygon = MakePolygon(type, points);
    EXPECT_TRUE(m_layer->AddPart(polygon));
    return polygon;
  }

  std::vector<std::uint8_t> Draw()
  {
    // A pixel that the view fails to draw keeps this fill and shows up against the reference.
    m_backBuffer.FillBytes(0xAB);
    EXPECT_TRUE(m_layer->DrawView(nullptr));
    return Pixels(m_backBuffer);
  }

  // A draw of the view equals the reference of the items it filed.
  testing::AssertionResult DrawsAsUncached()
  {
    // The order matters: the view files the draw items that the reference then draws again.
    const std::vector<std::uint8_t> drawn = Draw();
    const std::vector<std::uint8_t> reference = DrawReference();
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i + 1 < drawn.size(); i += 2) {
      if (drawn[i] != reference[i] || drawn[i + 1] != reference[i + 1]) {
        // Only the first difference sets the position, while the count is still 0. Two bytes make
        // a pixel, so byte 1282 is pixel 641, reported as (1, 1).
        first = differing++ == 0 ? i / 2 : first;
      }
    }
    if (differing == 0) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % 640 << ", "
                                       << first / 640 << ")";
  }

  // The plain terrain and every item the last draw filed, nothing cached.
  std::vector<std::uint8_t> DrawReference()
  {
    CFrame reference;
    reference.Create(640, 480, 16);
    COffsetClippedProxyFrame view(&reference);
    // Terrain and items are placed in map pixels; the proxy turns them into screen pixels and
    // clips the rest. With the view at (10, 20), the tile at map x 64 starts at screen x 54.
    const SIntPair position = m_layer->GetRecord().GetIntViewPosition();
    view.SetOffset(position.x, position.y);
    CPlasmaTileMap* terrain = m_layer->GetTerrain();
    CFrame tile;
    tile.Create(65, 65, 16);
    for (int y = 0; y < terrain->GetCornersDown() - 1; ++y) {
      for (int x = 0; x < terrain->GetCornersAcross() - 1; ++x) {
        terrain->DrawTerrainTile(tile, x, y);
        // The tile frame is 65 x 65, but only 64 x 64 pixels are taken, so neighbours meet without
        // overlap.
        view.Blit(&tile, CRect(0, 0, 64, 64), CRect(x * 64, y * 64, x * 64 + 64, y * 64 + 64), &DefaultBlitter());
      }
    }
    // Ground items first, since the sorted parts stand over them.
    for (CSortedPartList* list : {&CLayerSaveData::GetGroundDrawList(), &CLayerSaveData::GetSortedDrawList()}) {
      for (CDrawItem* item : *list) {
        item->Draw(&view);
      }
    }
    return Pixels(reference);
  }

  CFrame m_backBuffer;
  std::unique_ptr<CLayer> m_layer;
};

TEST_F(PolygonsInTheTileCache, CachedViewFollowsMovedResizedAndRetypedPolygons)
{
  CRenderablePolygon* black = Place("Black", "40, 40, 200, 60, 150, 220, 40, 40");
  CRenderablePolygon* shadow = Place("Shadow", "300, 100, 420, 90, 430, 260, 300, 100");
  CRenderablePolygon* moss = Place("Textured", "100, 280, 260, 300, 200, 420, 100, 280");
  CRenderablePolygon* pool = Place("Warped", "450, 300, 600, 320, 560, 450, 450, 300");
  m_layer->SetViewPosition(10.0f, 20.0f);
  ASSERT_TRUE(DrawsAsUncached());
  // Its ripples keep the warped polygon out of the tiles: it is not stationary and is drawn anew
  // at each frame.
  EXPECT_EQ(pool->GetFlags() & LayerPartStationary, 0u);
  // The still polygons now lie in the composed tiles: once the border tiles
  // are prepared, a draw composes nothing and shows the same.
  for (int i = 0; i < 12; ++i) {
    Draw();
  }
  EXPECT_TRUE(DrawsAsUncached());
  EXPECT_EQ(m_layer->GetTerrain()->GetComposedTileCount(), 0);

  struct SChange {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up, each working on what the one before left. Black leaves one place and
  // enters another, shadow shrinks, moss passes from texture to blend and then out of the tiles as
  // a warp, and pool goes the other way, from warp into the tiles.
  const SChange changes[] = {
      {"moved", [&] { black->SetPosition(70.0f, 130.0f); }},
      {"resized",
       [&] {
         CPolygon2D smaller;
         smaller.InsertPoint(300.0f, 100.0f, -1);
         smaller.InsertPoint(360.0f, 100.0f, -1);
         smaller.InsertPoint(330.0f, 150.0f, -1);
         smaller.Close();
         shadow->SetPolygon(smaller);
       }},
      {"re-typed", [&] { moss->SetRenderType(CRenderablePolygon::RenderTypeTransRed); }},
      {"warped", [&] { moss->SetRenderType(CRenderablePolygon::RenderTypeWarped); }},
      {"still again", [&] { pool->SetRenderType(CRenderablePolygon::RenderTypeTransGreen); }},
  };
  for (const SChange& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    // Twice: the first draw has to compose the touched tiles anew, the second shows them from the
    // cache.
    ASSERT_TRUE(DrawsAsUncached());
    ASSERT_TRUE(DrawsAsUncached());
  }
}

} // namespace
