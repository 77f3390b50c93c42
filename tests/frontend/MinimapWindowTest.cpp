#include "frontend/hud/MinimapWindow.h"

#include "frontend/hooks/MinimapGame.h"
#include "graphics/Frame.h"

#include "kit/graphics/ScreenDepthScope.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int kMinimapWidth = 100;
constexpr int kMinimapHeight = 80;

// The game side of the minimap, set by the test; the view commands recorded.
class CKitMinimapGame : public CMinimapGame
{
public:
  CFrame* GetCurrentMinimapImage() override { return image; }
  const std::vector<std::uint8_t>& GetMinimapPoints() const override { return points; }
  const std::vector<std::uint8_t>& GetMinimapMarkers() const override { return markers; }
  bool GetActiveMapView(SMinimapMapView& out) const override
  {
    out = view;
    return active;
  }
  void SendCenterView(float x, float y) override { centres.emplace_back(x, y); }

  CFrame* image = nullptr;
  std::vector<std::uint8_t> points;
  std::vector<std::uint8_t> markers;
  SMinimapMapView view;
  bool active = true;
  std::vector<std::pair<float, float>> centres;
};

class MinimapWindowTest : public testing::Test
{
protected:
  MinimapWindowTest() : m_previous(GetMinimapGame())
  {
    SetMinimapGame(&m_game);
    m_window.SetRect(CRect(0, 0, kMinimapWidth, kMinimapHeight));
    m_game.view = SMinimapMapView{1000, 800, SIntPair{200, 400}, 300, 200};
  }
  ~MinimapWindowTest() override { SetMinimapGame(m_previous); }

  // The pixel value the colour has in the frame's format.
  std::uint32_t Value(const CColor& color)
  {
    CFrame one;
    one.Create(1, 1, 16);
    one.PutPixel(0, 0, &color);
    return one.GetPixelIndex(0, 0);
  }
  std::uint32_t At(int x, int y) { return m_bed.Frame().GetPixelIndex(x, y); }
  void Draw()
  {
    m_bed.Frame().Clear();
    m_window.Draw(&m_bed.Frame());
  }
  bool Press(int x, int y)
  {
    CSequence* cursor = nullptr;
    return m_window.OnMouse(SUiPoint{x, y}, SUiPoint{}, 1u, cursor);
  }

  CScreenDepthScope m_screen{16};
  CUiTestBed m_bed;
  CMinimapGame* m_previous;
  CKitMinimapGame m_game;
  CMinimapWindow m_window{nullptr, "MiniMap", nullptr, nullptr};
};

TEST_F(MinimapWindowTest, DrawsPointsMarkersAndTheViewWithoutAPicture)
{
  // A player at the corner, an enemy at the far byte, another kind in the middle.
  m_game.points = {0, 0, 1, 255, 255, 2, 128, 64, 7};
  m_game.markers = {128, 128};
  m_window.SetMarkerPhase(0.2f);
  Draw();
  const std::uint32_t white = Value(CColor(255, 255, 255, 255));
  EXPECT_EQ(At(0, 0), Value(CColor(128, 128, 255, 255)));
  EXPECT_EQ(At((255 * kMinimapWidth) >> 8, (255 * kMinimapHeight) >> 8), Value(CColor(255, 0, 0, 255)));
  EXPECT_EQ(At(50, 20), white);
  // The marker at (50, 40): half-size 4.
  const std::uint32_t marker = Value(CColor(64, 64, 255, 255));
  EXPECT_EQ(At(46, 36), marker);
  EXPECT_EQ(At(54, 44), marker);
  EXPECT_EQ(At(50, 36), marker);
  EXPECT_NE(At(50, 40), marker);
  EXPECT_NE(At(45, 36), marker);
  // The view: scale 0.1 by 0.1, from (20, 40), 30 by 20.
  EXPECT_EQ(At(20, 40), white);
  EXPECT_EQ(At(49, 59), white);
  EXPECT_EQ(At(35, 40), white);
  EXPECT_NE(At(35, 50), white);
  EXPECT_NE(At(50, 59), white);
}

TEST_F(MinimapWindowTest, MarkersShrinkAndVanishWithThePhase)
{
  m_game.markers = {128, 128};
  const std::uint32_t marker = Value(CColor(64, 64, 255, 255));
  m_window.SetMarkerPhase(3.6f);
  Draw();
  for (int d = 0; d <= 4; ++d) {
    EXPECT_NE(At(50 - d, 40 - d), marker) << d;
  }
  m_window.SetMarkerPhase(2.6f);
  Draw();
  EXPECT_EQ(At(49, 39), marker);
  // 4 / 1.5 seconds is one whole cycle.
  m_window.SetMarkerPhase(0.0f);
  m_window.Update(1.0f);
  EXPECT_NEAR(m_window.GetMarkerPhase(), 1.5f, 1e-6f);
  m_window.Update(2.0f);
  EXPECT_NEAR(m_window.GetMarkerPhase(), 0.5f, 1e-5f);
}

TEST_F(MinimapWindowTest, APictureIsCentredOnTheCentrePointAndTakesThePresses)
{
  // Without custom rules the centre point is (0, 0): the picture's origin is (-32, -16).
  CFrame picture;
  picture.Create(64, 32, 16);
  m_game.image = &picture;
  m_game.points = {255, 255, 2};
  Draw();
  EXPECT_EQ(At(-32 + 63, -16 + 31), Value(CColor(255, 0, 0, 255)));
  // A press on the picture centres the view on its map point: scale 0.064 by 0.04.
  EXPECT_TRUE(Press(0, 0));
  ASSERT_EQ(m_game.centres.size(), 1u);
  EXPECT_NEAR(m_game.centres[0].first, 500.0f, 1e-2f);
  EXPECT_NEAR(m_game.centres[0].second, 400.0f, 1e-2f);
  // The right and bottom edges lie outside.
  EXPECT_TRUE(Press(31, 15));
  EXPECT_FALSE(Press(32, 10));
  EXPECT_FALSE(Press(10, 16));
  EXPECT_EQ(m_game.centres.size(), 2u);
}

TEST_F(MinimapWindowTest, ADragOutsideTheMapStopsRecentringUntilItComesBack)
{
  // Without a picture the map fills the window: a pixel is 10 map pixels.
  CSequence* cursor = nullptr;
  ASSERT_TRUE(m_window.MouseDown(0, SUiPoint{10, 10}));
  m_window.MouseMove(SUiPoint{120, 10}, SUiPoint{110, 0}, cursor);
  m_window.MouseMove(SUiPoint{20, 30}, SUiPoint{-100, 20}, cursor);
  m_window.MouseUp(0, SUiPoint{20, 30});
  m_window.MouseMove(SUiPoint{30, 30}, SUiPoint{10, 0}, cursor);
  ASSERT_EQ(m_game.centres.size(), 2u);
  EXPECT_NEAR(m_game.centres[0].first, 100.0f, 1e-3f);
  EXPECT_NEAR(m_game.centres[1].first, 200.0f, 1e-3f);
  EXPECT_NEAR(m_game.centres[1].second, 300.0f, 1e-3f);
}

TEST_F(MinimapWindowTest, AMapWithoutSizeOrNoMapDrawsNoViewAndTakesNoPress)
{
  for (const bool active : {true, false}) {
    m_game.active = active;
    m_game.view = SMinimapMapView{0, 800, SIntPair{0, 0}, 300, 200};
    Draw();
    EXPECT_NE(At(0, 0), Value(CColor(255, 255, 255, 255)));
    EXPECT_FALSE(Press(10, 10));
  }
  EXPECT_TRUE(m_game.centres.empty());
  // Only the left button recentres.
  m_game.active = true;
  m_game.view = SMinimapMapView{1000, 800, SIntPair{0, 0}, 300, 200};
  CSequence* cursor = nullptr;
  EXPECT_FALSE(m_window.OnMouse(SUiPoint{10, 10}, SUiPoint{}, 2u, cursor));
}
} // namespace
