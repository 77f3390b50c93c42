// The main menu the start-up ends on, on the project's data: a frame that
// would show what the last one shows is neither drawn nor presented again,
// and the pictures stay those of drawing every frame over a run with its
// fade from black, the cursor hovering over a button and leaving it, and
// quiet stretches; a picture that changes (the hover) is presented.

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/GameDataCopy.h"
#include "kit/graphics/FrameHash.h"

#include "core/MouseState.h"
#include "core/Random.h"
#include "core/Timing.h"
#include "frontend/screens/MainMenuScreen.h"
#include "game/Orvane.h"
#include "graphics/ScreenFrame.h"
#include "platform/NullDisplay.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

constexpr int kMenuRunFrames = 80;
constexpr std::uint32_t kMenuStepTicks = 33;
// The cursor enters the button at this frame and leaves it at the second.
constexpr int kHoverFrame = 30;
constexpr int kLeaveFrame = 50;

std::uint32_t g_menuTicks = 0;
std::uint32_t MenuRunTicks()
{
  return g_menuTicks;
}

CMainMenuScreen* FindMainMenu(COrvane& game)
{
  auto* root = dynamic_cast<CJWindow*>(game.GetRootWindow());
  if (root == nullptr) {
    return nullptr;
  }
  for (CJWindow* child : root->GetChildren()) {
    if (auto* menu = dynamic_cast<CMainMenuScreen*>(child)) {
      return menu;
    }
  }
  return nullptr;
}

struct SMenuFrame {
  std::uint64_t screen = 0;
  bool drawn = false;
  bool presented = false;
};

class MenuScreenRest : public testing::Test
{
protected:
  void SetUp() override { m_data = std::make_unique<CGameDataCopy>("tavrel-menu-rest-"); }
  void TearDown() override
  {
    m_game.reset();
    m_data.reset();
  }

  // The start-up run whole at a fixed seed and tick: it ends on the main
  // menu, fading in from black.
  void StartMenu()
  {
    m_game.reset();
    GetMouseState().SetPosition(4, 4);
    GetSharedRandom().CopyFrom(CRandom(20261217));
    g_menuTicks = 1000;
    SetTickCountSource(&MenuRunTicks);
    m_game = std::make_unique<COrvane>(nullptr);
    m_game->Preload(nullptr);
    ASSERT_NE(GetScreenFrame(), nullptr);
    ASSERT_NE(FindMainMenu(*m_game), nullptr);
  }

  // With drawEveryFrame a window is said to be gone before every frame,
  // which has every frame drawn whole.
  std::vector<SMenuFrame> Run(bool drawEveryFrame)
  {
    std::vector<SMenuFrame> frames;
    StartMenu();
    if (HasFatalFailure()) {
      return frames;
    }
    CScreenFrame* screen = GetScreenFrame();
    auto* display = static_cast<CNullDisplay*>(screen->GetPlatformDisplay());
    CJMenuButton* button = FindMainMenu(*m_game)->GetButton(CMainMenuScreen::ButtonLoadGame);
    for (int frame = 0; frame < kMenuRunFrames; ++frame) {
      if (frame == kHoverFrame) {
        const CRect& over = button->GetAbsoluteRect();
        GetMouseState().SetPosition((over.left + over.right) / 2, (over.top + over.bottom) / 2);
      } else if (frame == kLeaveFrame) {
        GetMouseState().SetPosition(4, 4);
      }
      m_game->Update(kFrameStep);
      if (drawEveryFrame) {
        GetToolkitState().forceRedraw = true;
      }
      const int drawn = m_game->GetDrawnFrameCount();
      const int presents = display->GetPresentCount();
      m_game->Render();
      g_menuTicks += kMenuStepTicks;
      frames.push_back({GraphicsTest::HashFramePixels(*screen), m_game->GetDrawnFrameCount() != drawn,
                        display->GetPresentCount() != presents});
    }
    return frames;
  }

  std::unique_ptr<CGameDataCopy> m_data;
  std::unique_ptr<COrvane> m_game;
};

TEST_F(MenuScreenRest, FramesNotDrawnAgainAreThoseOfDrawingEveryFrame)
{
  const std::vector<SMenuFrame> everyFrame = Run(true);
  const std::vector<SMenuFrame> skipping = Run(false);
  ASSERT_EQ(everyFrame.size(), static_cast<std::size_t>(kMenuRunFrames));
  ASSERT_EQ(skipping.size(), everyFrame.size());
  int drawn = 0;
  for (int frame = 0; frame < kMenuRunFrames; ++frame) {
    EXPECT_TRUE(everyFrame[frame].drawn);
    EXPECT_EQ(skipping[frame].screen, everyFrame[frame].screen) << "frame " << frame;
    drawn += skipping[frame].drawn ? 1 : 0;
  }
  EXPECT_LT(drawn, kMenuRunFrames / 2) << "the quiet stretches are most of the run";
}

TEST_F(MenuScreenRest, AMenuAtRestIsNeitherDrawnNorPresentedAgain)
{
  const std::vector<SMenuFrame> frames = Run(false);
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kMenuRunFrames));
  // The fade from black changes the picture at every frame it runs.
  EXPECT_TRUE(frames[0].drawn);
  EXPECT_TRUE(frames[1].drawn);
  // Before the hover and at the end the menu rests.
  for (int frame : {kHoverFrame - 2, kHoverFrame - 1, kMenuRunFrames - 2, kMenuRunFrames - 1}) {
    SCOPED_TRACE(frame);
    EXPECT_FALSE(frames[frame].drawn);
    EXPECT_FALSE(frames[frame].presented);
  }
  // The cursor over a button changes the picture, which is presented.
  EXPECT_TRUE(frames[kHoverFrame].drawn);
  EXPECT_TRUE(frames[kHoverFrame].presented);
  EXPECT_NE(frames[kHoverFrame].screen, frames[kHoverFrame - 1].screen);
}

} // namespace
