// The game object run headless over a copy of the project's data: the
// preload, a new game on the rules' first map (the test map), the shared
// generator seeded, a fixed number of steps and frames. The view frame is
// compared with a TGA kept in tests/fixtures/game (TAVREL_UPDATE_GOLDEN=1
// rewrites it). Screen shots of that frame are read back by ImageMagick.

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/GameDataCopy.h"
#include "kit/game/KitPlayAfterStartUp.h"
#include "kit/graphics/GoldenImage.h"

#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ApplicationSound.h"
#include "core/KeyboardState.h"
#include "core/PathResolver.h"
#include "core/Random.h"
#include "core/Timing.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "kernel/Layer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int kSteps = 20;
constexpr std::uint32_t kStepTicks = 33;

// The run's tick count: what animates by it shows the same frames every run.
std::uint32_t g_ticks = 0;
std::uint32_t RunTicks()
{
  return g_ticks;
}

class GameRunGolden : public testing::Test
{
protected:
  void SetUp() override { m_data = std::make_unique<CGameDataCopy>("tavrel-game-run-"); }

  void TearDown() override { m_data.reset(); }

  std::unique_ptr<CGameDataCopy> m_data;
};

// The picture as ImageMagick reads it: rows from the top, red, green, blue.
std::vector<std::uint8_t> ReadWithImageMagick(const char* path)
{
  std::vector<std::uint8_t> rgb;
  if (FILE* pipe =
          popen((std::string("convert '") + path + "' -auto-orient -depth 8 rgb:- 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
      rgb.insert(rgb.end(), buffer, buffer + got);
    }
    pclose(pipe);
  }
  return rgb;
}

// Pixels of the 16-bit frame whose 5-6-5 bits differ from the top bits of
// what ImageMagick read: a shot widens each channel, it must not change it.
int PixelsDifferingFrom(const CFrame& frame, const std::vector<std::uint8_t>& rgb)
{
  int differing = 0;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const std::uint8_t* row = frame.GetPixelAddress(0, y);
    for (int x = 0; x < frame.GetWidth(); ++x) {
      const unsigned pixel = row[2 * x] | (row[2 * x + 1] << 8);
      const std::uint8_t* read = rgb.data() + 3 * (static_cast<std::size_t>(y) * frame.GetWidth() + x);
      const unsigned readPixel = ((read[0] >> 3) << 11) | ((read[1] >> 2) << 5) | (read[2] >> 3);
      differing += readPixel != pixel ? 1 : 0;
    }
  }
  return differing;
}

TEST_F(GameRunGolden, AFixedRunOnTheTestMapDrawsTheKeptViewAndF10ShotsHoldIt)
{
  COrvane game(nullptr);
  game.Preload(nullptr);
  GetSharedRandom().CopyFrom(CRandom(20261214));
  g_ticks = 1000;
  SetTickCountSource(&RunTicks);
  ASSERT_TRUE(StartKitPlayAfterStartUp(game));
  ASSERT_NE(game.GetActiveLayer(), nullptr);
  EXPECT_STREQ(game.GetActiveLayer()->GetPartialFileName(), "Test");
  // The view jumps along the track, as a player's view jump moves it: an
  // eased move would be overtaken by the player's own scrolling, which
  // places the view every step.
  for (int i = 0; i < kSteps; ++i) {
    game.SetViewCenter(320.0f + 8.0f * static_cast<float>(i), 260.0f, 0, 0);
    game.Update(kFrameStep);
    game.Render();
    g_ticks += kStepTicks;
  }
  EXPECT_DOUBLE_EQ(*game.GetClock(), kSteps * static_cast<double>(kFrameStep)) << "the lone host ran every step";

  CFrame& view = *game.GetViewFrame();
  ASSERT_EQ(view.GetBitDepth(), 16);
  CKeyboardState& keyboard = GetKeyboardState();
  for (const char* shot : {"Screen Shot 00.TGA", "Screen Shot 01.TGA"}) {
    SCOPED_TRACE(shot);
    keyboard.OnKeyDown(CLayerGame::kScreenShotKey);
    keyboard.OnKeyUp(CLayerGame::kScreenShotKey);
    game.Render();
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream file(shot, std::ios::binary);
    char header[3] = {};
    file.read(header, 3);
    EXPECT_EQ(header[2], 10) << "a run-length true-colour TGA";
    const std::vector<std::uint8_t> rgb = ReadWithImageMagick(shot);
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(view.GetWidth()) * view.GetHeight() * 3);
    EXPECT_EQ(PixelsDifferingFrom(view, rgb), 0);
  }
  EXPECT_FALSE(fs::exists("Screen Shot 02.TGA"));

  // The kept picture is the lower right quarter, where the track, the grass
  // and a spawn marker meet: the whole frame's noise would make the fixture
  // four times the size.
  CFrame whole;
  GoldenImage::ToRgb24(view, whole);
  CFrame picture;
  picture.Create(whole.GetWidth() / 2, whole.GetHeight() / 2, 24);
  for (int y = 0; y < picture.GetHeight(); ++y) {
    std::memcpy(picture.GetPixelAddress(0, y), whole.GetPixelAddress(picture.GetWidth(), picture.GetHeight() + y),
                static_cast<std::size_t>(picture.GetWidth()) * 3);
  }
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/game/test_map_run.tga");
}

} // namespace
