#include "ui/WindowResources.h"

#include "ui/JWindow.h"

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ImageTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/TileBlitters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A folder of its own holding "Interface" pictures that ImageMagick writes
// as run-length TGAs, as the game's own tools and artists' programs do.
class WindowResources : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    std::filesystem::create_directories("Interface");
  }
  static void Picture(const char* name, const char* colour, int width = 8, int height = 6)
  {
    const std::string command = "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                                " xc:" + colour + " -compress RLE \"Interface/" + name + ".tga\"";
    ASSERT_TRUE(Run(command)) << command;
  }
  // The game's screen: textures are converted to 16 bits.
  std::unique_ptr<CScreenDepthScope> m_screen = std::make_unique<CScreenDepthScope>(16);
};

TEST_F(WindowResources, TexturesMadeAsRunLengthTgasLoad)
{
  Picture("Window Texture", "red", 8, 6);
  Picture("Window Title Tile", "blue", 4, 12);
  CWindowResources& resources = GetWindowResources();
  resources.Load();
  const CFrame& texture = resources.GetFrame(CWindowResources::WindowTexture);
  EXPECT_EQ(texture.GetWidth(), 8);
  EXPECT_EQ(texture.GetHeight(), 6);
  EXPECT_EQ(texture.GetBitDepth(), 16) << "converted to the screen's format";
  EXPECT_EQ(resources.GetFrame(CWindowResources::TitleTile).GetHeight(), 12);
  EXPECT_EQ(resources.GetFrame(CWindowResources::InactiveWindowTexture).GetWidth(), 8)
      << "a missing inactive texture takes the active one";
  EXPECT_EQ(resources.GetFrame(CWindowResources::InactiveTitleTile).GetWidth(), 4);
  EXPECT_EQ(resources.GetFrame(CWindowResources::FileIcon).GetWidth(), 0) << "a missing icon stays empty";
}

TEST_F(WindowResources, AMissingWindowTextureEndsTheProgram)
{
  Picture("Window Title Tile", "blue");
  // A program of its own: what earlier tests left of the display is not its exit's business.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(GetWindowResources().Load(), testing::ExitedWithCode(255),
              "Can not run without the file \"Window Texture.TGA\"");
}

TEST_F(WindowResources, AMissingOwnTextureEndsTheProgram)
{
  CJWindow window;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(window.LoadTexture("Panel", true), testing::ExitedWithCode(255),
              "Can not run without the file \"Panel.TGA\"");
}

// Without a texture of its own a window shows the shared one of its state;
// with one, its own, the inactive one only while inactive.
TEST_F(WindowResources, AWindowsTextureFollowsItsActiveState)
{
  Picture("Window Texture", "red", 8, 6);
  Picture("Inactive Window Texture", "purple", 7, 6);
  Picture("Panel", "green", 5, 5);
  Picture("Panel Asleep", "blue", 3, 3);
  CWindowResources& resources = GetWindowResources();
  resources.Load();
  const struct {
    const char* activeTexture;
    const char* inactiveTexture;
    bool active;
    int width;
  } cases[] = {{nullptr, nullptr, true, 8},  {nullptr, nullptr, false, 7},        {"Panel", nullptr, true, 5},
               {"Panel", nullptr, false, 5}, {"Panel", "Panel Asleep", false, 3}, {"Panel", "Panel Asleep", true, 5}};
  for (const auto& textureCase : cases) {
    CJWindow own;
    if (textureCase.activeTexture != nullptr) {
      own.LoadTexture(textureCase.activeTexture, true);
    }
    if (textureCase.inactiveTexture != nullptr) {
      own.LoadTexture(textureCase.inactiveTexture, false);
    }
    own.SetActive(textureCase.active);
    ASSERT_NE(own.GetTexture(), nullptr);
    EXPECT_EQ(own.GetTexture()->GetWidth(), textureCase.width)
        << (textureCase.activeTexture != nullptr) << (textureCase.inactiveTexture != nullptr) << textureCase.active;
  }
}

// A picture of the interface frame table keeps the table's default load
// steps: it is cropped, run-length encoded and converted to 16 bits, and the
// interface blitter must draw that form. The reference is what ImageMagick
// reads from the file, in RGB565 over a marker colour. Channels are 0 or 255,
// so that dithering has no error to spread.
class InterfaceTablePicture : public ImageTest::CImageFileTest, public testing::WithParamInterface<const char*>
{
protected:
  CScreenDepthScope m_screen{16};
};

TEST_P(InterfaceTablePicture, DrawsItsPixelsThroughTheInterfaceBlitter)
{
  SKIP_WITHOUT_CONVERT();
  constexpr std::uint16_t kMarker = 0x1234;
  // A transparent border (cropped away), a transparent hole that has a
  // colour (skipped by its alpha) and opaque black (drawn black).
  const char* const rows[] = {"......", ".RGBKW", ".Y.MCR", ".BBGGW"};
  const std::string letters = "RGBKWYMC.";
  const std::uint8_t colours[][4] = {{255, 0, 0, 255},   {0, 255, 0, 255},     {0, 0, 255, 255},
                                     {0, 0, 0, 255},     {255, 255, 255, 255}, {255, 255, 0, 255},
                                     {255, 0, 255, 255}, {0, 255, 255, 255},   {255, 255, 255, 0}};
  ImageTest::SRgbaImage image{6, 4, {}};
  for (const char* row : rows) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* colour = colours[letters.find(row[x])];
      image.rgba.insert(image.rgba.end(), colour, colour + 4);
    }
  }
  std::filesystem::create_directories("Interface/Screens");
  const std::string path = "Interface/Screens/Picture.tga";
  ASSERT_TRUE(MakeImage(image, GetParam(), path));
  // Read before the load, which rewrites an uncompressed file.
  const ImageTest::SRgbaImage reference = ReadBack(path, image.width, image.height);
  ASSERT_EQ(reference.rgba.size(), image.rgba.size());

  CInterfaceFrameTable& table = GetInterfaceFrameTable();
  const char* names[] = {"Interface/Screens/Picture"};
  table.SetEntries(names, 1);
  CFrame* picture = table.GetFrame("Interface/Screens", "Picture");
  ASSERT_NE(picture, nullptr);
  CFrame target;
  target.Create(image.width, image.height, 16);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::memcpy(target.GetPixelAddress(x, y), &kMarker, 2);
    }
  }
  EXPECT_TRUE(target.DrawFrame(picture, 0, 0, &GetWindowResources().GetInterfaceBlitter()));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* pixel = reference.At(x, y);
      const std::uint16_t expected =
          pixel[3] == 0 ? kMarker
                        : static_cast<std::uint16_t>((pixel[0] >> 3) << 11 | (pixel[1] >> 2) << 5 | pixel[2] >> 3);
      std::uint16_t drawn = 0;
      std::memcpy(&drawn, target.GetPixelAddress(x, y), 2);
      EXPECT_EQ(drawn, expected) << "at " << x << "," << y;
    }
  }
  table.DeleteObjects();
  table.Clear();
}

// Run-length files, and uncompressed ones (rewritten compressed on load).
INSTANTIATE_TEST_SUITE_P(Compressions, InterfaceTablePicture,
                         testing::Values("-compress RLE", "-compress None", "-compress RLE -orient TopLeft"));

// The project's own window texture loads and tiles: every tiled pixel is
// the texture's pixel at the wrapped place, and the texture is not blank.
TEST_F(WindowResources, TheProjectsWindowTextureTiles)
{
  std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data/Interface", "Interface",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  CWindowResources& resources = GetWindowResources();
  resources.Load();
  CFrame& texture = resources.GetFrame(CWindowResources::WindowTexture);
  ASSERT_EQ(texture.GetBitDepth(), 16);
  ASSERT_GT(texture.GetWidth(), 0);
  const int width = texture.GetWidth() + 5;
  const int height = texture.GetHeight() + 3;
  CFrame target;
  target.Create(width, height, 16);
  ASSERT_TRUE(target.Blit(&texture, CRect(0, 0, width, height), CRect(0, 0, width, height), &WrapTileBlitter()));
  bool anyColour = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* source = texture.GetPixelAddress(x % texture.GetWidth(), y % texture.GetHeight());
      ASSERT_EQ(std::memcmp(target.GetPixelAddress(x, y), source, 2), 0) << "at " << x << "," << y;
      anyColour = anyColour || source[0] != 0 || source[1] != 0;
    }
  }
  EXPECT_TRUE(anyColour);
}

} // namespace
