// The host's processing of a player's input on a played map: the edge
// scrolling and the cursor it shows, view jumps, the wait for every player,
// and the mouse of the local player reaching the host's click trackers
// under each control scheme.

#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"

#include "game/GamePlayerTable.h"
#include "game/Orvane.h"
#include "graphics/ScreenFrame.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr float kMapCentreX = 1024.0f;
constexpr float kMapCentreY = 768.0f;

// "Levels/Test.qop": 2048 x 1536 pixels of plain ground, no parts.
void WriteEmptyMap()
{
  std::filesystem::create_directories("Levels");
  CLayer layer;
  layer.GetRecord().SetSize(2048, 1536);
  ASSERT_TRUE(layer.WriteTextFile("Levels/Test.qop"));
}

class OrvanePlayerInput : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    int width = kScreenWidth;
    int height = kScreenHeight;
    ASSERT_TRUE(m_screen.SetWindowedMode(&width, &height, 16, 16));
    ASSERT_NO_FATAL_FAILURE(WriteEmptyMap());
    m_game = std::make_unique<COrvane>();
    m_game->GetPlayerViewTable()->AddPlayer(0);
    ASSERT_TRUE(m_game->StartNewGame(0, "Test", "$0,0", nullptr));
    m_game->SetupScrollRegions();
    m_game->SetViewCenter(kMapCentreX, kMapCentreY, 0, 0);
  }

  void TearDown() override
  {
    m_game.reset();
    CFileTest::TearDown();
  }

  // One frame: the step, then the drawing that hands the host's reports to
  // its own player.
  void Frame()
  {
    m_game->Update(kFrameStep);
    m_game->Render();
  }

  CGamePlayerRecord& Record() { return *m_game->GetPlayerTable()->GetGameRecord(0); }
  SFloatPair ViewPosition() { return m_game->GetPlayerViewTable()->GetAt(0)->viewPosition; }

  CScreenFrame m_screen{"null"};
  std::unique_ptr<COrvane> m_game;
};

TEST_F(OrvanePlayerInput, TheCursorOnTheTopLeftPixelScrollsUpAndLeftWithItsRegionCursor)
{
  const SFloatPair start = ViewPosition();
  m_game->SendMouseMove(0, 0);
  for (int i = 0; i < 10; ++i) {
    Frame();
  }
  EXPECT_LT(ViewPosition().x, start.x);
  EXPECT_LT(ViewPosition().y, start.y);
  EXPECT_FLOAT_EQ(ViewPosition().x - start.x, ViewPosition().y - start.y) << "a diagonal";
  const SScrollRegion* upLeft = m_game->GetScrollRegions().ForKeys(5);
  ASSERT_NE(upLeft, nullptr);
  EXPECT_EQ(m_game->GetReportState().cursorIndex, upLeft->cursorIndex);

  // Back inside the screen: the velocity decays, and the pointer is the
  // default one again.
  m_game->SendMouseMove(kScreenWidth / 2, kScreenHeight / 2);
  for (int i = 0; i < 200; ++i) {
    Frame();
  }
  EXPECT_EQ(Record().scrollVelocity.x, 0.0f);
  EXPECT_EQ(Record().scrollVelocity.y, 0.0f);
  EXPECT_EQ(m_game->GetReportState().cursorIndex, -1);
}

TEST_F(OrvanePlayerInput, TheCursorInsideTheScreenLeavesTheViewWhereItIs)
{
  const SFloatPair start = ViewPosition();
  m_game->SendMouseMove(kScreenWidth / 2, kScreenHeight / 2);
  for (int i = 0; i < 5; ++i) {
    Frame();
  }
  EXPECT_EQ(ViewPosition().x, start.x);
  EXPECT_EQ(ViewPosition().y, start.y);
}

TEST_F(OrvanePlayerInput, AViewJumpCentresTheViewOnItsPointOnce)
{
  Record().viewJumpRequest = 1;
  Record().viewJumpX = 600;
  Record().viewJumpY = 500;
  Frame();
  EXPECT_FLOAT_EQ(ViewPosition().x, 600.0f - kScreenWidth / 2);
  EXPECT_FLOAT_EQ(ViewPosition().y, 500.0f - kScreenHeight / 2);
  EXPECT_EQ(Record().viewJumpRequest, 0);
}

TEST_F(OrvanePlayerInput, WhileAPlayerIsNotReadyNothingScrollsAndTheClickIsForgotten)
{
  m_game->GetPlayerViewTable()->AddPlayer(7);
  ASSERT_FALSE(m_game->AllPlayersReady());
  const SFloatPair start = ViewPosition();
  m_game->SendMouseMove(0, 0);
  m_game->SendMouseDown(0, 0, 0);
  m_game->SendMouseUp(0, 0, 0);
  Frame();
  EXPECT_EQ(ViewPosition().x, start.x);
  EXPECT_EQ(ViewPosition().y, start.y);
  EXPECT_FALSE(Record().clickTrackers[1].IsClicked());
}

// The control scheme decides which command button a toolkit button is on
// the host.
TEST_F(OrvanePlayerInput, APressReachesTheHostsTrackerOfItsCommandButton)
{
  struct SCase {
    int scheme;
    int button;
    int commandButton;
  };
  const SCase cases[] = {{0, 0, 1}, {0, 1, 0}, {0, 2, 2}, {1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {5, 1, 0}, {5, 2, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE("scheme " + std::to_string(c.scheme) + " button " + std::to_string(c.button));
    m_game->SetControlScheme(c.scheme);
    EXPECT_FALSE(m_game->SendMouseDown(c.button, 300, 200)) << "a press is never taken";
    Frame();
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(Record().clickTrackers[b].IsHeld(), b == c.commandButton) << b;
    }
    EXPECT_TRUE(m_game->SendMouseUp(c.button, 300, 200));
    Frame();
    // The step's orders use up the clicks of command buttons 0 and 1.
    EXPECT_FALSE(Record().clickTrackers[c.commandButton].IsHeld());
    EXPECT_EQ(Record().clickTrackers[c.commandButton].IsClicked(), c.commandButton == 2);
    for (CClickTracker& tracker : Record().clickTrackers) {
      tracker.ClearClicks();
    }
  }
}

// The input step ends with the orders: a drag of command button 1 (the left
// button under the default scheme) shows its rectangle while it lasts.
TEST_F(OrvanePlayerInput, ADragOfCommandButtonOneShowsItsRectangleUntilReleased)
{
  m_game->SendMouseMove(100, 100);
  m_game->SendMouseDown(0, 100, 100);
  Frame();
  m_game->SendMouseMove(200, 180);
  Frame();
  EXPECT_TRUE(m_game->GetReportState().selectionBoxShown);
  EXPECT_TRUE(Record().dragInProgress);
  m_game->SendMouseUp(0, 200, 180);
  Frame();
  EXPECT_FALSE(m_game->GetReportState().selectionBoxShown);
  EXPECT_FALSE(Record().dragInProgress);
}

TEST(OrvanePlayerInputIdle, NothingIsSentWhenNoMapIsPlayed)
{
  COrvane idle;
  idle.GetPlayerViewTable()->AddPlayer(0);
  EXPECT_TRUE(idle.SendMouseMove(5, 5));
  EXPECT_FALSE(idle.SendMouseDown(0, 5, 5));
  EXPECT_TRUE(idle.SendMouseUp(0, 5, 5));
  EXPECT_TRUE(idle.SendMouseDoubleClick(0, 5, 5));
  EXPECT_EQ(idle.GetPlayerViewTable()->GetAt(0)->playerToHost.GetLength(), 0u);
}

} // namespace
