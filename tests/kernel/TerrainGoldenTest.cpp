// A small terrain of the project's own, drawn from the textures in
// data/Textures (tools/make_textures.py) at 16 and at 8 bits, compared with
// TGAs kept in tests/fixtures/world. Its corners cover every band of the
// three textures and both blends between them (kit/graphics/GoldenImage.h says
// how to rewrite the TGAs).

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/GamePalette.h"
#include "graphics/PaletteValue.h"
#include "graphics/PersistentFrame.h"
#include "graphics/ScreenDepth.h"
#include "graphics/TgaImage.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/PlasmaTileMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

constexpr int kTilesAcross = 3;
constexpr int kTilesDown = 2;
constexpr int kSceneWidth = kTilesAcross * 64;
constexpr int kSceneHeight = kTilesDown * 64;

// Bands of three textures at "Blending" 0.25: 0..64 Sand, 65..85 Sand into
// Grass, 86..149 Grass, 150..170 Grass into Rock, 171..255 Rock.
constexpr const char* kTerrainText = "CPlasmaTileMap\r\n{\r\n"
                                     "\tNum Textures=3\r\n"
                                     "\tTexture 0=Sand\r\n"
                                     "\tTexture 1=Grass\r\n"
                                     "\tTexture 2=Rock\r\n"
                                     "\tElevations Row 0=10484A80\r\n"
                                     "\tElevations Row 1=589AA0C0\r\n"
                                     "\tElevations Row 2=9EAAFF30\r\n"
                                     "\tSeeds Row 0=0311F0C4\r\n"
                                     "\tSeeds Row 1=5A7E2291\r\n"
                                     "\tSeeds Row 2=08B3CC6D\r\n"
                                     "}\r\n";

// The ground-texture table, with the textures taken to the game palette's
// nearest colours when the screen has 8 bits: the convert step of the frame
// loader converts to 16 bits only so far.
class CGroundTextures : public CFrameTable
{
public:
  CGroundTextures() : CFrameTable(nullptr, "Textures") {}

  // Converts the loaded frame in place, so the caller gets the same object whether or not its
  // pixels changed. The frame is null when the object has none, and frames that are not 24-bit
  // stay as loaded.
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    CPersistentObject* object = LoadEntry(folder, name, entryObject);
    CFrame* frame = CPersistentFrame::FrameOf(object);
    if (frame != nullptr && frame->GetBitDepth() == 24 && GetScreenBitDepth() == 8) {
      ToPalette(*frame);
    }
    return object;
  }

private:
  static void ToPalette(CFrame& frame)
  {
    // The indices are gathered in a second frame because the source pixels must stay readable
    // until the last one is looked up; only then is the frame created again at 8 bits.
    CFrame indices;
    indices.Create(frame.GetWidth(), frame.GetHeight(), 8);
    for (int y = 0; y < frame.GetHeight(); ++y) {
      for (int x = 0; x < frame.GetWidth(); ++x) {
        const std::uint8_t* pixel = frame.GetPixelAddress(x, y);
        // The 24-bit pixels hold blue, green, red in that order, so index 2 passes red first.
        indices.PutPixel8(
            x, y, static_cast<std::uint8_t>(GetInverseColorTable().FindNearest(pixel[2], pixel[1], pixel[0], 0, 256)));
      }
    }
    frame.Create(indices.GetWidth(), indices.GetHeight(), 8);
    // One copy serves the whole image: it takes both frames as width times height bytes, with no
    // padding between rows.
    std::memcpy(frame.GetPixelData(), indices.GetPixelData(),
                static_cast<std::size_t>(frame.GetWidth() * frame.GetHeight()));
  }
};

// Each test sets the screen depth and then calls DrawAndCompare, which fills the texture table,
// reads the terrain text, blends, draws the tiles and compares the picture.
class TerrainGolden : public CFileTest
{
protected:
  CGroundTextures m_groundTextures;

  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    // The table's folder name is relative, so this link in the working directory is what leads it
    // to the project's textures.
    std::filesystem::create_directory_symlink(data / "Textures", "Textures");
    SetGroundTextureTableForTesting(&m_groundTextures);
  }

  void TearDown() override
  {
    // The table is a member of the fixture, so it is unregistered before its objects are deleted
    // and before it is destroyed itself.
    SetGroundTextureTableForTesting(nullptr);
    m_groundTextures.DeleteObjects();
    // Fails if a Cache folder stands in the source tree's data, whoever made it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Cache"));
    CFileTest::TearDown();
  }

  // The layer game's texture steps: convert on 8-bit screens, else convert with dither.
  void FillGroundTextures(int depth)
  {
    const char* names[] = {"Sand", "Grass", "Rock"};
    m_groundTextures.SetEntries(names, 3);
    CFrameLoadSteps steps;
    steps.AddStep(depth == 8 ? 10 : 11);
    m_groundTextures.SetLoadSteps(steps);
  }

  // The six tiles side by side, as 24-bit colours.
  static void DrawScene(CPlasmaTileMap& terrain, int depth, CFrame& scene)
  {
    CFrame drawn;
    drawn.Create(kSceneWidth, kSceneHeight, depth);
    CFrame tile;
    // Tiles are built at 65 x 65 but only 64 x 64 is copied; the last row and column are left out,
    // so tile (2, 1) starts at pixel (128, 64).
    tile.Create(65, 65, depth);
    for (int y = 0; y < kTilesDown; ++y) {
      for (int x = 0; x < kTilesAcross; ++x) {
        terrain.BuildTileImage(x, y, &tile);
        for (int row = 0; row < 64; ++row) {
          std::memcpy(drawn.GetPixelAddress(x * 64, y * 64 + row), tile.GetPixelAddress(0, row),
                      static_cast<std::size_t>(64 * tile.GetBytesPerPixel()));
        }
      }
    }
    if (depth != 8) {
      GoldenImage::ToRgb24(drawn, scene);
      return;
    }
    // At 8 bits the pixels are palette indices. Looking them up in the game palette makes the
    // comparison one of colours, so the palette must be loaded by now.
    scene.Create(kSceneWidth, kSceneHeight, 24);
    for (int y = 0; y < kSceneHeight; ++y) {
      for (int x = 0; x < kSceneWidth; ++x) {
        std::uint8_t red, green, blue;
        GetGamePalette().GetEntry(static_cast<int>(drawn.GetPixelIndex(x, y)), red, green, blue);
        std::uint8_t* pixel = scene.GetPixelAddress(x, y);
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
      }
    }
  }

  void DrawAndCompare(int depth, const char* goldenName)
  {
    FillGroundTextures(depth);
    CPlasmaTileMap terrain;
    // This is 4 x 3 steps of 64, matching the four hex pairs in each of the three text rows. The 3
    // x 2 tiles lie between these corners.
    terrain.SetPixelSize(256, 192);
    CTextObjectFile file;
    ASSERT_TRUE(file.AttachStream(MemoryStreamOf(kTerrainText), kOpenRead, true));
    terrain.LoadFromText(file);
    terrain.Blend(0);
    // Elevations 0, 100 and 200 fall in the plain bands 0..64, 86..149 and 171..255, so each
    // probes one texture. A failed load is thus reported by texture number and not as a picture
    // that differs.
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(terrain.GetElevationRecord(i * 100).first, nullptr) << "texture " << i << " did not load";
    }
    CFrame scene;
    DrawScene(terrain, depth, scene);
    GoldenImage::CompareWithGolden(scene, std::string(TAVREL_FIXTURES_DIR) + "/world/" + goldenName);
  }

  // The terminator is neither copied nor counted, so the stream ends with the text's last line
  // break.
  static CMemoryStream* MemoryStreamOf(const char* text)
  {
    const std::size_t size = std::strlen(text);
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(size + 1));
    std::memcpy(buffer, text, size);
    return new CMemoryStream(buffer, static_cast<std::uint32_t>(size));
  }
};

TEST_F(TerrainGolden, SixteenBitTilesDrawTheKeptPicture)
{
  // The depth must be set before the textures load, because Load asks for the screen depth to
  // decide whether to convert them.
  CScreenDepthScope screen(16);
  DrawAndCompare(16, "terrain_16.tga");
}

TEST_F(TerrainGolden, EightBitTilesDrawTheKeptPicture)
{
  CScreenDepthScope screen(8);
  std::filesystem::create_directories("Palettes");
  std::filesystem::copy_file(std::filesystem::path(TAVREL_SOURCE_DIR) / "data/Palettes/GamePalette.bmp",
                             "Palettes/GamePalette.bmp");
  // The palette has to be in place before drawing: textures are matched to its colours as they
  // load, and DrawScene turns indices back into colours through it.
  ASSERT_TRUE(LoadGamePalette("Palettes", "GamePalette"));
  DrawAndCompare(8, "terrain_8.tga");
}

} // namespace
