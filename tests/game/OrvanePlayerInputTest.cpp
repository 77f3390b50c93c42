// The host's processing of a player's input on a played map: the edge
// scrolling and the cursor it shows, view jumps, the wait for every player,
// and the mouse of the local player reaching the host's click trackers
// under each control scheme, through the playfield root window as well.

#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitEmptyMap.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/ui/SpyWindow.h"
#include "kit/ui/UiTestBed.h"

#include "core/MouseState.h"
#include "core/ScalarProperties.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "game/Orvane.h"
#include "game/interface/GameCursorTable.h"
#include "game/interface/OrvaneScreenWindow.h"
#include "game/players/GamePlayerTable.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/CursorTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr float kMapCentreX = 1024.0f;
constexpr float kMapCentreY = 768.0f;

class OrvanePlayerInput : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::ListInterfaceMarkers();
    int width = kScreenWidth;
    int height = kScreenHeight;
    ASSERT_TRUE(m_screen.SetWindowedMode(&width, &height, 16, 16));
    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Test", 2048, 1536));
    m_game = std::make_unique<COrvane>();
    m_game->GetPlayerViewTable()->AddPlayer(0);
    ASSERT_TRUE(m_game->StartNewGame(0, "Test", "$0,0", nullptr));
    m_game->GetRoles().GetScrolling().SetupScrollRegions();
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

  CGamePlayerRecord& Record() { return *m_game->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0); }
  SFloatPair ViewPosition() { return m_game->GetPlayerViewTable()->GetAt(0)->viewPosition; }

  CScreenFrame m_screen{"null"};
  std::unique_ptr<COrvane> m_game;
};

TEST_F(OrvanePlayerInput, TheCursorOnTheTopLeftPixelScrollsUpAndLeftWithItsRegionCursor)
{
  const SFloatPair start = ViewPosition();
  m_game->GetRoles().GetMouse().SendMouseMove(0, 0);
  for (int i = 0; i < 10; ++i) {
    Frame();
  }
  EXPECT_LT(ViewPosition().x, start.x);
  EXPECT_LT(ViewPosition().y, start.y);
  EXPECT_FLOAT_EQ(ViewPosition().x - start.x, ViewPosition().y - start.y) << "a diagonal";
  const SScrollRegion* upLeft = m_game->GetRoles().GetScrolling().GetScrollRegions().ForKeys(5);
  ASSERT_NE(upLeft, nullptr);
  EXPECT_EQ(m_game->GetRoles().GetNetMessages().GetReportState().cursorIndex, upLeft->cursorIndex);

  // Back inside the screen: the velocity decays, and the pointer is the
  // default one again.
  m_game->GetRoles().GetMouse().SendMouseMove(kScreenWidth / 2, kScreenHeight / 2);
  for (int i = 0; i < 200; ++i) {
    Frame();
  }
  EXPECT_EQ(Record().scrollVelocity.x, 0.0f);
  EXPECT_EQ(Record().scrollVelocity.y, 0.0f);
  EXPECT_EQ(m_game->GetRoles().GetNetMessages().GetReportState().cursorIndex, -1);
}

TEST_F(OrvanePlayerInput, TheCursorInsideTheScreenLeavesTheViewWhereItIs)
{
  const SFloatPair start = ViewPosition();
  m_game->GetRoles().GetMouse().SendMouseMove(kScreenWidth / 2, kScreenHeight / 2);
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
  m_game->GetRoles().GetMouse().SendMouseMove(0, 0);
  m_game->GetRoles().GetMouse().SendMouseDown(0, 0, 0);
  m_game->GetRoles().GetMouse().SendMouseUp(0, 0, 0);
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
    m_game->GetRoles().GetOptions().SetControlScheme(c.scheme);
    EXPECT_FALSE(m_game->GetRoles().GetMouse().SendMouseDown(c.button, 300, 200)) << "a press is never taken";
    Frame();
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(Record().clickTrackers[b].IsHeld(), b == c.commandButton) << b;
    }
    EXPECT_TRUE(m_game->GetRoles().GetMouse().SendMouseUp(c.button, 300, 200));
    Frame();
    // The step's orders use up the clicks of command buttons 0 and 1.
    EXPECT_FALSE(Record().clickTrackers[c.commandButton].IsHeld());
    EXPECT_EQ(Record().clickTrackers[c.commandButton].IsClicked(), c.commandButton == 2);
    for (CClickTracker& tracker : Record().clickTrackers) {
      tracker.ClearClicks();
    }
  }
}

// The playfield root window over the screen, with a button the interface
// owns: the toolkit's input pump hands the game only what the button does not
// take.
class OrvaneRootWindow : public OrvanePlayerInput
{
protected:
  void SetUp() override
  {
    OrvanePlayerInput::SetUp();
    m_root = std::make_unique<COrvaneScreenWindow>(&m_bed.Frame(), nullptr);
    m_root->SetRect(CRect(0, 0, CUiTestBed::kFrameWidth, CUiTestBed::kFrameHeight));
    m_button = new CSpyWindow("button", m_log);
    m_button->SetTakesPress(true);
    m_button->SetRect(CRect(100, 100, 200, 140));
    m_root->AddChild(m_button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  }

  void TearDown() override
  {
    m_root.reset();
    OrvanePlayerInput::TearDown();
  }

  // The pump's input reaches the windows, then the game runs a frame.
  void RootFrame()
  {
    m_root->Update(kFrameStep);
    Frame();
  }

  void Click(int x, int y)
  {
    m_bed.MoveMouse(x, y);
    m_bed.ButtonDown(0, x, y);
    RootFrame();
    m_bed.ButtonUp(0, x, y);
    RootFrame();
  }

  CUiTestBed m_bed;
  SpyLog m_log;
  std::unique_ptr<COrvaneScreenWindow> m_root;
  CSpyWindow* m_button = nullptr;
};

TEST_F(OrvaneRootWindow, AClickOnAnInterfaceButtonNeverReachesTheGame)
{
  Click(150, 120);
  EXPECT_FALSE(m_log.empty()) << "the button had the press";
  for (const CClickTracker& tracker : Record().clickTrackers) {
    EXPECT_FALSE(tracker.IsHeld());
    EXPECT_FALSE(tracker.IsClicked());
  }
}

TEST_F(OrvaneRootWindow, TheBarePlayfieldHandsTheGameMovesClicksAndDoubleClicks)
{
  m_bed.MoveMouse(400, 300);
  RootFrame();
  EXPECT_EQ(Record().cursorX, 400);
  EXPECT_EQ(Record().cursorY, 300);

  // Scheme 0: the right button is command button 2, whose clicks the step's
  // orders leave for the game (those of buttons 0 and 1 are used up).
  m_bed.ButtonDown(2, 400, 300);
  RootFrame();
  EXPECT_TRUE(Record().clickTrackers[2].IsHeld());
  m_bed.ButtonUp(2, 400, 300);
  RootFrame();
  EXPECT_TRUE(Record().clickTrackers[2].IsClicked());
  Record().clickTrackers[2].ClearClicks();

  m_bed.DoubleClick(2, 400, 300);
  RootFrame();
  EXPECT_TRUE(Record().clickTrackers[2].IsDoubleClicked());
  for (const std::string& line : m_log) {
    EXPECT_EQ(line.find("down"), std::string::npos) << "the button took no press: " << line;
  }
}

// The game sets its cursor only when it changes: a move over the bare
// playfield keeps it, while over a window that window's cursor shows.
TEST_F(OrvaneRootWindow, TheGamesCursorStaysOverThePlayfield)
{
  CSequence arrow;
  SetToolkitCursor(0, &arrow);
  const char* cursorNames[] = {"Move Left"};
  GetGameCursorTable().SetEntries(cursorNames, 1);
  m_game->SetCursorByIndex(0, "");
  CSequence* gameCursor = m_game->GetCursor();
  ASSERT_NE(gameCursor, nullptr);
  ASSERT_NE(gameCursor, &arrow);
  m_bed.MoveMouse(400, 300);
  m_root->Update(kFrameStep);
  EXPECT_EQ(GetMouseState().GetCursor(), gameCursor);
  m_bed.MoveMouse(150, 120);
  m_root->Update(kFrameStep);
  EXPECT_EQ(GetMouseState().GetCursor(), &arrow);
  m_bed.MoveMouse(410, 310);
  m_root->Update(kFrameStep);
  EXPECT_EQ(GetMouseState().GetCursor(), gameCursor);
  SetToolkitCursor(0, nullptr);
  GetGameCursorTable().SetEntries(nullptr, 0);
}

// The team bar, then the inventory bar, go to the back of the root's
// children, each keeping its rectangle; any other window stays in front.
TEST_F(OrvaneRootWindow, TheBarsGoBehindEveryOtherWindow)
{
  auto* teamBar = new CSpyWindow("team bar", m_log);
  auto* inventoryBar = new CSpyWindow("inventory bar", m_log);
  auto* dialog = new CSpyWindow("dialog", m_log);
  teamBar->SetRect(CRect(0, 40, 60, 400));
  inventoryBar->SetRect(CRect(60, 420, 600, 480));
  dialog->SetRect(CRect(200, 200, 400, 300));
  for (CJWindow* window :
       {static_cast<CJWindow*>(dialog), static_cast<CJWindow*>(inventoryBar), static_cast<CJWindow*>(teamBar)}) {
    m_root->AddChildFront(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  }
  ASSERT_EQ(m_root->GetFirstChild(), teamBar);
  COrvaneScreenWindow::MoveBarsBack(*m_root, teamBar, inventoryBar);
  const std::vector<CJWindow*> expected = {dialog, m_button, teamBar, inventoryBar};
  EXPECT_EQ(m_root->GetChildren(), expected);
  EXPECT_EQ(teamBar->GetRect(), CRect(0, 40, 60, 400));
  EXPECT_EQ(inventoryBar->GetRect(), CRect(60, 420, 600, 480));

  // A bar that is not the root's child, or none, changes nothing.
  CSpyWindow stranger("stranger", m_log);
  COrvaneScreenWindow::MoveBarsBack(*m_root, &stranger, nullptr);
  EXPECT_EQ(m_root->GetChildren(), expected);
}

// The game's own bars, opened in front as the game opens them: a dialog
// brought to the front, a window sent to the back and a press on a bar
// itself all leave the team bar, then the inventory bar, at the back.
TEST_F(OrvaneRootWindow, TheGamesBarsStayBehindDialogsAndWindowsSentBack)
{
  GetFallbackHudLayout().SetPropertyFromText("Team Pos", "0,40", nullptr);
  GetFallbackHudLayout().SetPropertyFromText("Inventory Pos", "300,420", nullptr);
  auto* inventoryBar = new CInventoryBar(nullptr);
  m_root->AddChildFront(inventoryBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  auto* teamBar = new CTeamBar(nullptr);
  m_root->AddChildFront(teamBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  ASSERT_EQ(GetGameTeamBar(), teamBar);
  ASSERT_EQ(GetGameInventoryBar(), inventoryBar);
  auto* dialog = new CSpyWindow("dialog", m_log);
  dialog->SetRect(CRect(200, 200, 400, 300));
  m_root->AddChild(dialog, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* other = new CSpyWindow("other", m_log);
  other->SetRect(CRect(420, 100, 500, 160));
  m_root->AddChildFront(other, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  const auto barsAtTheBack = [&] {
    const std::vector<CJWindow*>& children = m_root->GetChildren();
    return children.size() >= 2 && children[children.size() - 2] == teamBar && children.back() == inventoryBar;
  };

  m_root->BringToFront(dialog);
  EXPECT_EQ(m_root->GetFirstChild(), dialog);
  EXPECT_TRUE(barsAtTheBack());

  m_root->SendToBack(other);
  EXPECT_TRUE(barsAtTheBack());
  const std::vector<CJWindow*>& children = m_root->GetChildren();
  EXPECT_EQ(children[children.size() - 3], other) << "the window sent back stays in front of the bars";

  // A press on the team bar raises it, as any press raises its window, and
  // the root puts it back behind the others at once.
  Click(10, 60);
  EXPECT_TRUE(barsAtTheBack());
  EXPECT_EQ(teamBar->GetRect(), CRect(0, 40, 50, 90)) << "the bars keep their rectangles";
  EXPECT_EQ(inventoryBar->GetRect(), CRect(300, 420, 350, 470));
}

// What the team bar and the inventory strip send: one byte after its type
// in the local player's packet (the member order holds the slot in bits 0
// to 3, bit 4 add, 5 Shift, 6 Ctrl, 7 double); a repeated hover adds nothing.
TEST_F(OrvanePlayerInput, TheBarsCommandsTravelAsOneByteInTheLocalPacket)
{
  CNetPacket& packet = m_game->GetPlayerViewTable()->GetAt(0)->playerToHost;
  const struct {
    const char* what;
    std::function<void(COrvane&)> send;
    int lastByte; // -1: nothing written
  } cases[] = {
      {"click with Shift", [](COrvane& g) { g.GetRoles().GetBars().SendTeamBarClick(2, true, true, false, true); },
       2 + 16 + 32 + 128},
      {"click with Ctrl", [](COrvane& g) { g.GetRoles().GetBars().SendTeamBarClick(5, true, false, true, true); },
       5 + 16 + 64 + 128},
      {"view jump", [](COrvane& g) { g.GetRoles().GetBars().SendViewJumpToMember(3); }, 3},
      {"use on a member", [](COrvane& g) { g.GetRoles().GetBars().SendUseItemOnMember(1, true); }, 1 + 128},
      {"hover", [](COrvane& g) { g.GetRoles().GetBars().SendTeamBarHover(4); }, 4},
      {"the same hover again", [](COrvane& g) { g.GetRoles().GetBars().SendTeamBarHover(4); }, -1},
      {"no hover", [](COrvane& g) { g.GetRoles().GetBars().SendTeamBarHover(-1); }, 255},
      {"an item", [](COrvane& g) { g.GetRoles().GetBars().SendSelectItem(7); }, 7},
      {"no item", [](COrvane& g) { g.GetRoles().GetBars().SendSelectItem(-1); }, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint32_t before = packet.GetLength();
    c.send(*m_game);
    if (c.lastByte < 0) {
      EXPECT_EQ(packet.GetLength(), before);
      continue;
    }
    ASSERT_GT(packet.GetLength(), before + 1);
    EXPECT_EQ(packet.GetData()[packet.GetLength() - 1], c.lastByte);
  }
}

// The input step ends with the orders: a drag of command button 1 (the left
// button under the default scheme) shows its rectangle while it lasts.
TEST_F(OrvanePlayerInput, ADragOfCommandButtonOneShowsItsRectangleUntilReleased)
{
  m_game->GetRoles().GetMouse().SendMouseMove(100, 100);
  m_game->GetRoles().GetMouse().SendMouseDown(0, 100, 100);
  Frame();
  m_game->GetRoles().GetMouse().SendMouseMove(200, 180);
  Frame();
  EXPECT_TRUE(m_game->GetRoles().GetNetMessages().GetReportState().selectionBoxShown);
  EXPECT_TRUE(Record().dragInProgress);
  m_game->GetRoles().GetMouse().SendMouseUp(0, 200, 180);
  Frame();
  EXPECT_FALSE(m_game->GetRoles().GetNetMessages().GetReportState().selectionBoxShown);
  EXPECT_FALSE(Record().dragInProgress);
}

TEST(OrvanePlayerInputIdle, NothingIsSentWhenNoMapIsPlayed)
{
  COrvane idle;
  idle.GetPlayerViewTable()->AddPlayer(0);
  EXPECT_TRUE(idle.GetRoles().GetMouse().SendMouseMove(5, 5));
  EXPECT_FALSE(idle.GetRoles().GetMouse().SendMouseDown(0, 5, 5));
  EXPECT_TRUE(idle.GetRoles().GetMouse().SendMouseUp(0, 5, 5));
  EXPECT_TRUE(idle.GetRoles().GetMouse().SendMouseDoubleClick(0, 5, 5));
  EXPECT_EQ(idle.GetPlayerViewTable()->GetAt(0)->playerToHost.GetLength(), 0u);
}

} // namespace
