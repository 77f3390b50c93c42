// The screen the game composes in play on the project's data: a frame that
// would show what the last one shows is not drawn again, and the pictures
// stay those of drawing every frame over a run with changes (the view
// moving, the cursor moving, a menu opening and closing) and quiet
// stretches; tracked windows outside a map view smaller than the screen stay
// on it frame after frame.

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/GameDataCopy.h"
#include "kit/game/KitPlayAfterStartUp.h"
#include "kit/graphics/FrameHash.h"

#include "core/MouseState.h"
#include "core/Random.h"
#include "core/Timing.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "game/Orvane.h"
#include "graphics/Color.h"
#include "graphics/ScreenFrame.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRunFrames = 60;
constexpr std::uint32_t kStepTicks = 33;

std::uint32_t g_ticks = 0;
std::uint32_t RunTicks()
{
  return g_ticks;
}

std::vector<std::uint16_t> PixelsIn(const CFrame& screen, const CRect& rect)
{
  std::vector<std::uint16_t> pixels;
  for (int y = rect.top; y < rect.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(screen.GetPixelAddress(0, y));
    pixels.insert(pixels.end(), row + rect.left, row + rect.right);
  }
  return pixels;
}

// A tracked window that fills itself with one colour.
class CPatchWindow : public CJWindow
{
public:
  CPatchWindow() { EnableDirtyRectTracking(true); }
  void Draw(CFrameInterface* target) override
  {
    const CColor color(40, 200, 120, 255);
    target->FillRect(CRect(0, 0, GetWidth(), GetHeight()), &color);
  }
};

// What one frame of the run does before its step and its drawing.
using FrameAction = std::function<void(COrvane& game, int frame)>;

// The run: a quiet start, the view moving, quiet, the cursor moving, quiet,
// the escape menu open for a while, then closed and quiet to the end.
void ScenarioAction(COrvane& game, int frame)
{
  if (frame >= 10 && frame < 15) {
    game.SetViewCenter(320.0f + 8.0f * static_cast<float>(frame - 9), 260.0f, 0, 0);
  } else if (frame >= 25 && frame < 28) {
    GetMouseState().SetPosition(100 + 10 * frame, 120);
  } else if (frame == 30) {
    game.GetRoles().GetInGameMenus().ShowEscapeMenu();
  } else if (frame == 36) {
    GetMouseState().SetPosition(300, 200);
  } else if (frame == 42) {
    if (CEscapeMenuWindow* menu = GetEscapeMenu()) {
      menu->Destroy();
    }
    DeleteClosedWindows();
  }
}

struct SRunResult {
  std::vector<std::uint64_t> screens;
  int drawnFrames = 0;
};

class ScreenComposition : public testing::Test
{
protected:
  void SetUp() override { m_data = std::make_unique<CGameDataCopy>("tavrel-screen-composition-"); }
  void TearDown() override
  {
    m_game.reset();
    m_data.reset();
  }

  // A new game in play on the rules' first map at a fixed seed and tick.
  void StartGame()
  {
    m_game.reset();
    m_game = std::make_unique<COrvane>(nullptr);
    m_game->Preload(nullptr);
    GetSharedRandom().CopyFrom(CRandom(20261217));
    g_ticks = 1000;
    SetTickCountSource(&RunTicks);
    GetMouseState().SetPosition(200, 200);
    ASSERT_TRUE(StartKitPlayAfterStartUp(*m_game));
    ASSERT_NE(GetScreenFrame(), nullptr);
  }

  // One step and one frame; with drawEveryFrame a window is said to be
  // gone before it, which has every frame drawn whole.
  void StepAndRender(bool drawEveryFrame)
  {
    m_game->Update(kFrameStep);
    if (drawEveryFrame) {
      GetToolkitState().forceRedraw = true;
    }
    m_game->Render();
    g_ticks += kStepTicks;
  }

  SRunResult Run(bool drawEveryFrame, const FrameAction& action)
  {
    SRunResult result;
    StartGame();
    if (HasFatalFailure()) {
      return result;
    }
    const int drawnBefore = m_game->GetDrawnFrameCount();
    for (int frame = 0; frame < kRunFrames; ++frame) {
      action(*m_game, frame);
      StepAndRender(drawEveryFrame);
      result.screens.push_back(GraphicsTest::HashFramePixels(*GetScreenFrame()));
    }
    result.drawnFrames = m_game->GetDrawnFrameCount() - drawnBefore;
    return result;
  }

  std::unique_ptr<CGameDataCopy> m_data;
  std::unique_ptr<COrvane> m_game;
};

TEST_F(ScreenComposition, FramesNotDrawnAgainAreThoseOfDrawingEveryFrame)
{
  const SRunResult everyFrame = Run(true, &ScenarioAction);
  const SRunResult skipping = Run(false, &ScenarioAction);
  ASSERT_EQ(everyFrame.screens.size(), static_cast<std::size_t>(kRunFrames));
  ASSERT_EQ(skipping.screens.size(), everyFrame.screens.size());
  EXPECT_EQ(everyFrame.drawnFrames, kRunFrames);
  for (int frame = 0; frame < kRunFrames; ++frame) {
    EXPECT_EQ(skipping.screens[frame], everyFrame.screens[frame]) << "frame " << frame;
  }
  // The quiet stretches are most of the run; the changes draw anew.
  EXPECT_LT(skipping.drawnFrames, kRunFrames / 2);
  EXPECT_GE(skipping.drawnFrames, 5 + 3 + 2);
}

TEST_F(ScreenComposition, TrackedWindowsOutsideASmallerMapViewStayOnTheScreen)
{
  StartGame();
  const CRect viewport(0, 0, 320, 240);
  m_game->SetViewport(&viewport);
  auto* patch = new CPatchWindow;
  const CRect placed(400, 300, 560, 400);
  patch->SetRect(placed);
  m_game->SetTopWindow(patch, false);
  std::vector<std::uint16_t> first;
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    // The view moves at every frame: every frame is composed anew.
    m_game->SetViewCenter(320.0f + 4.0f * static_cast<float>(frame), 260.0f, 0, 0);
    StepAndRender(false);
    const std::vector<std::uint16_t> pixels = PixelsIn(*GetScreenFrame(), placed);
    if (frame == 0) {
      first = pixels;
      ASSERT_NE(first.front(), 0) << "the window drawn whole when it opened";
      EXPECT_EQ(std::count(first.begin(), first.end(), first.front()), static_cast<long>(first.size()));
    } else {
      EXPECT_EQ(pixels, first);
    }
  }
  patch->Destroy();
  DeleteClosedWindows();
}

} // namespace
