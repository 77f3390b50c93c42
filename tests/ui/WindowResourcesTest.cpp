#include "ui/WindowResources.h"

#include "ui/JWindow.h"

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

} // namespace
