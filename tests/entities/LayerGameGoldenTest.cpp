// A headless run of the layer game on a small map of the project's own: the
// textures of data/Textures on a 1024 x 768 terrain, the shared generator
// seeded, a fixed number of steps and frames; the view frame is compared
// with a TGA kept in tests/fixtures/world. TAVREL_UPDATE_GOLDEN=1 rewrites it
// after a change that is meant to change the picture.

#include "kit/TestPaths.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/LayerGameTestSupport.h"

#include "core/Random.h"
#include "graphics/Color.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/TgaImage.h"
#include "kernel/map/GroundTextureTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

constexpr int kSteps = 12;

constexpr const char* kMapText = "CLayerSaveData\r\n{\r\n"
                                 "\tWidth=1024\r\n"
                                 "\tHeight=768\r\n"
                                 "\tPlasma Ground=CPlasmaTileMap\r\n"
                                 "\t{\r\n"
                                 "\t\tNum Textures=3\r\n"
                                 "\t\tTexture 0=Sand\r\n"
                                 "\t\tTexture 1=Grass\r\n"
                                 "\t\tTexture 2=Rock\r\n"
                                 "\t\tElevations Row 0=10484A80\r\n"
                                 "\t\tElevations Row 1=589AA0C0\r\n"
                                 "\t\tElevations Row 2=9EAAFF30\r\n"
                                 "\t\tSeeds Row 0=0311F0C4\r\n"
                                 "\t\tSeeds Row 1=5A7E2291\r\n"
                                 "\t\tSeeds Row 2=08B3CC6D\r\n"
                                 "\t}\r\n"
                                 "}\r\n";

class LayerGameGolden : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    std::filesystem::create_directory_symlink(data / "Textures", "Textures");
    const char* names[] = {"Sand", "Grass", "Rock"};
    m_groundTextures.SetEntries(names, 3);
    CFrameLoadSteps steps;
    steps.AddStep(11); // convert with dither, as the game's texture loading does on 16 bits
    m_groundTextures.SetLoadSteps(steps);
    SetGroundTextureTableForTesting(&m_groundTextures);
    std::filesystem::create_directories("Levels");
    WriteFile("Levels/Golden.qop", kMapText);
  }

  void TearDown() override
  {
    m_game.reset();
    SetGroundTextureTableForTesting(nullptr);
    m_groundTextures.DeleteObjects();
    CFileTest::TearDown();
  }

  static void WriteFile(const char* path, const char* text)
  {
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text, 1, std::strlen(text), file);
    std::fclose(file);
  }

  CScreenDepthScope m_screen{16};
  CFrameTable m_groundTextures{nullptr, "Textures"};
  std::unique_ptr<CTestLayerGame> m_game;
};

TEST_F(LayerGameGolden, AFixedRunOnTheTestMapDrawsTheKeptView)
{
  GetSharedRandom().CopyFrom(CRandom(20261214));
  m_game = std::make_unique<CTestLayerGame>();
  const CColor black(0, 0, 0, 255);
  m_game->GetViewFrame()->Fill(&black);
  ASSERT_TRUE(m_game->StartNewGame(0, "Golden", "$0,0", nullptr));
  for (int i = 0; i < kSteps; ++i) {
    m_game->SetViewCenter(64.0f + 4.0f * static_cast<float>(i), 48.0f, 1, 0);
    m_game->Update(kFrameStep);
    m_game->Render();
  }
  EXPECT_DOUBLE_EQ(*m_game->GetClock(), kSteps * static_cast<double>(kFrameStep));

  // The upper left quarter holds every texture and both blends; the kept
  // picture is that quarter, to keep the fixture small.
  CFrame& view = *m_game->GetViewFrame();
  CFrame scene;
  scene.Create(view.GetWidth() / 2, view.GetHeight() / 2, 24);
  for (int y = 0; y < scene.GetHeight(); ++y) {
    for (int x = 0; x < scene.GetWidth(); ++x) {
      CColor colour;
      view.GetPixelColor(x, y, &colour);
      std::uint8_t* pixel = scene.GetPixelAddress(x, y);
      pixel[0] = colour.GetBlue();
      pixel[1] = colour.GetGreen();
      pixel[2] = colour.GetRed();
    }
  }
  const std::string path = std::string(TAVREL_FIXTURES_DIR) + "/world/layer_game_view.tga";
  const char* update = std::getenv("TAVREL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(WriteRleTga(scene, path.c_str(), kOpenAsIs));
    GTEST_SKIP() << "rewrote " << path;
  }
  CFrame golden;
  ASSERT_EQ(ReadTgaFile(golden, path.c_str(), kOpenAsIs, nullptr, 24), 24)
      << "missing " << path << " (TAVREL_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(golden.GetWidth(), scene.GetWidth());
  ASSERT_EQ(golden.GetHeight(), scene.GetHeight());
  int differing = 0;
  for (int y = 0; y < scene.GetHeight(); ++y) {
    differing += std::memcmp(golden.GetPixelAddress(0, y), scene.GetPixelAddress(0, y),
                             static_cast<std::size_t>(scene.GetWidth() * 3)) != 0;
  }
  EXPECT_EQ(differing, 0) << "rows differ from " << path;
}

} // namespace
