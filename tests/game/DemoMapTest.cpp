// The project's demonstration map "Levels/Demo.qop" (tools/make_maps.py),
// played headless by the game: it loads over the project's model and
// textures, its lightning is drawn into the view, and its beacons' AIs put
// them among the game's points of interest.

#include "core/FastMath.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/missions/KitInterfaceMarkers.h"

#include "game/Orvane.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/GroundTextureTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NoiseDebugMessage.h"
#include "world/LightningLayerPart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{

class DemoMapTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // The bolts' trigonometry reads the fast-math tables, which the game's
    // start-up fills.
    InitMathTables();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Models", "Textures"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    std::filesystem::create_directory("Levels");
    std::filesystem::copy_file(data / "Levels" / "Demo.qop", "Levels/Demo.qop");
    const char* models[] = {"!Unknown Model", "Marker"};
    GetModelTable().SetEntries(models, 2);
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    CFrameLoadSteps steps;
    steps.AddStep(11); // convert with dither, as the game's texture loading does on 16 bits
    m_textures.SetLoadSteps(steps);
    SetGroundTextureTableForTesting(&m_textures);
    m_game = std::make_unique<COrvane>();
    Kit::ListInterfaceMarkers();
  }

  void TearDown() override
  {
    m_game.reset();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Cache"));
    CFileTest::TearDown();
  }

  // Pixels of the view with the bolts' purple: blue well above green, red
  // above it too; the project's ground textures have none.
  int PurplePixels()
  {
    CFrame& view = *m_game->GetViewFrame();
    int count = 0;
    for (int y = 0; y < view.GetHeight(); ++y) {
      for (int x = 0; x < view.GetWidth(); ++x) {
        CColor colour;
        view.GetPixelColor(x, y, &colour);
        count += colour.GetBlue() > colour.GetGreen() + 60 && colour.GetRed() > colour.GetGreen() + 20;
      }
    }
    return count;
  }

  // Pixels of the listening display's pure blue.
  int BluePixels()
  {
    CFrame& view = *m_game->GetViewFrame();
    int count = 0;
    for (int y = 0; y < view.GetHeight(); ++y) {
      for (int x = 0; x < view.GetWidth(); ++x) {
        CColor colour;
        view.GetPixelColor(x, y, &colour);
        count += colour.GetBlue() > 200 && colour.GetRed() < 40 && colour.GetGreen() < 40;
      }
    }
    return count;
  }

  CScreenDepthScope m_screen{16};
  CFrameTable m_textures{nullptr, "Textures"};
  std::unique_ptr<COrvane> m_game;
};

TEST_F(DemoMapTest, LoadsAndDrawsItsLightningAndMarksItsBeacons)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Demo", "$0,0", nullptr));
  const int before = PurplePixels();
  for (int i = 0; i < 5; ++i) {
    m_game->Update(kFrameStep);
    m_game->Render();
  }
  auto* arc = dynamic_cast<CLightningLayerPart*>(m_game->FindPartByName("Pylon Arc"));
  ASSERT_NE(arc, nullptr);
  EXPECT_GE(arc->GetDrawItemCount(), 1);
  EXPECT_EQ(before, 0);
  EXPECT_GT(PurplePixels(), 100);

  CLayer* layer = m_game->GetActiveLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(m_game->GetRoles().GetMinimap().GetPointsOfInterest(m_game->GetLayerIndex(layer)).size(), 2u);
}

// While the map is played the game state's noises count down each step and
// the host's own listening display receives them.
TEST_F(DemoMapTest, NoisesCountDownAndReachTheListeningDisplayWhilePlayed)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Demo", "$0,0", nullptr));
  CLayerPart* arc = m_game->FindPartByName("Pylon Arc");
  ASSERT_NE(arc, nullptr);
  COrvaneSaveData& saveData = m_game->GetOrvaneSaveData();
  saveData.AddNoise(arc, 80.0f, 0.1f);
  m_game->Update(kFrameStep);
  m_game->Render();
  ASSERT_NE(saveData.GetNoiseManager().GetFirst(), nullptr);
  ASSERT_EQ(GetNoiseDebugPoints().size(), 1u);
  EXPECT_GT(GetNoiseDebugPoints()[0].radius, 0.0f);
  for (int i = 0; i < 5; ++i) {
    m_game->Update(kFrameStep);
    m_game->Render();
  }
  EXPECT_EQ(saveData.GetNoiseManager().GetFirst(), nullptr);
  EXPECT_TRUE(GetNoiseDebugPoints().empty());
}

// The view drawing shows the noises over the map only while the listening
// state is on.
TEST_F(DemoMapTest, TheViewShowsTheNoisesWhileListening)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Demo", "$0,0", nullptr));
  CLayerPart* arc = m_game->FindPartByName("Pylon Arc");
  ASSERT_NE(arc, nullptr);
  COrvaneSaveData& saveData = m_game->GetOrvaneSaveData();
  saveData.AddNoise(arc, 80.0f, 5.0f);
  m_game->Update(kFrameStep);
  m_game->Render();
  ASSERT_EQ(GetNoiseDebugPoints().size(), 1u);
  EXPECT_EQ(BluePixels(), 0);
  saveData.GetNoise().SetListeningState(true);
  m_game->Update(kFrameStep);
  m_game->Render();
  EXPECT_GT(BluePixels(), 0);
  saveData.GetNoise().SetListeningState(false);
  m_game->Update(kFrameStep);
  m_game->Render();
  EXPECT_EQ(BluePixels(), 0);
}

} // namespace
