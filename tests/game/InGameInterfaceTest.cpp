// The in-game interface of the game started on the project's data: the
// windows play opens, in their order, and closes again with the world, the
// pause-time window beside the pause indicator with its pictures, the clock
// it draws, the game's cursor over the info bar, and the quick save and
// quick load with their status texts.

#include "kit/game/KitPreloadedGame.h"
#include "kit/game/KitRecordingHandlers.h"
#include "kit/graphics/GoldenImage.h"

#include "core/ApplicationRootWindow.h"
#include "core/FileHandle.h"
#include "frontend/hud/ButtonBox.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "frontend/windows/ChatInputLine.h"
#include "frontend/windows/ChatOutputList.h"
#include "frontend/windows/DialogWindow.h"
#include "game/Orvane.h"
#include "game/interface/GameCursorTable.h"
#include "game/pause/PauseTimeWindow.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "graphics/Sequence.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/SaveGameDescription.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/CursorTable.h"
#include "ui/DrawClockTime.h"
#include "ui/JBitmapButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Drives a preloaded game through calls on its role objects and reads the outcome back from the
// root window's child list, the windows' own getters and the overlay's status text. SetUp resolves
// the root window once, and RootPlace turns a window pointer into its stacking place, so a test
// can state order and absence as plain numbers. Tests that need the bars call ActivateGameMode
// first, while those about the pause-time window alone create it directly, without entering play.
// The save tests call the save-game role and then check the status text it shows and, for a quick
// save, the files it writes.
class InGameInterfaceTest : public CKitPreloadedGame
{
protected:
  InGameInterfaceTest() : CKitPreloadedGame("tavrel-in-game-") {}

  void SetUp() override
  {
    // The base has to finish first, because the next line already uses m_game.
    CKitPreloadedGame::SetUp();
    m_root = dynamic_cast<CJWindow*>(m_game->GetRootWindow());
    // A fatal failure in SetUp keeps googletest from running the test body, so RootPlace can
    // follow m_root without a check of its own.
    ASSERT_NE(m_root, nullptr);
  }

  // Where the window stands among the root window's children, the frontmost
  // first; -1 when the root does not show it.
  int RootPlace(const CJWindow* window) const
  {
    // The search compares addresses and does not follow the given pointer, so RootPlace can still
    // be asked about a window after ClearWorld has taken it away.
    const std::vector<CJWindow*>& children = m_root->GetChildren();
    const auto found = std::find(children.begin(), children.end(), window);
    return found != children.end() ? static_cast<int>(found - children.begin()) : -1;
  }

  CJWindow* m_root = nullptr;
};

TEST_F(InGameInterfaceTest, PlayOpensTheBarsThenThePauseTimeAndDialogWindowsInFrontAndTheWorldTakesThemAway)
{
  m_game->ActivateGameMode();
  // Listed in the order in which play opens them. The pointers are kept here because the role
  // getters answer null once the world is cleared, and the test still has to look for these
  // windows in the root afterwards.
  const std::vector<const CJWindow*> opened = {GetGameInventoryBar(),
                                               GetGameTeamBar(),
                                               m_game->GetRoles().GetBars().GetButtonBox(),
                                               m_game->GetRoles().GetBars().GetInfoBar(),
                                               m_game->GetRoles().GetBars().GetPauseTimeWindow(),
                                               m_game->GetRoles().GetDialogLines().GetDialogWindow(),
                                               GetGameChatInputLine(),
                                               GetGameChatOutputList()};
  // With eight windows, the first one opened has seven in front of it and the last has none, hence
  // 7 down to 0. Another window opened in front of them or between them would shift these numbers
  // and fail the comparison.
  std::vector<int> places;
  for (const CJWindow* window : opened) {
    ASSERT_NE(window, nullptr);
    places.push_back(RootPlace(window));
  }
  // Each opens in front of the ones before it.
  EXPECT_EQ(places, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_FALSE(m_game->GetRoles().GetUpdateStep().IsRenderingEnabled()) << "drawing waits for the first step of play";
  ASSERT_NE(m_game->GetRoles().GetDialogLines().GetDialogWindow(), nullptr);
  EXPECT_FALSE(m_game->GetRoles().GetDialogLines().GetDialogWindow()->IsVisible());

  CPlayerViewRecord* local = m_game->GetPlayerViewTable()->GetAt(0);
  ASSERT_NE(local, nullptr);
  // Emptied just before the world is cleared. Only one message is read below, and without the
  // reset it could be one left over from entering play.
  local->playerToHost.Reset();
  m_game->ClearWorld(false);
  // The recorder has to exist before the packet is read, since it collects the calls that
  // dispatching makes.
  Kit::CRecordingHandlers handlers;
  ASSERT_TRUE(local->playerToHost.ReadAndDispatch(0));
  EXPECT_EQ(handlers.calls, (std::vector<std::string>{"SetViewRefresh(0,0)"}))
      << "the host hears first that this machine's view stops";
  for (const CJWindow* window : opened) {
    EXPECT_EQ(RootPlace(window), -1);
  }
  // Leaving the root window is not enough: the roles must forget their windows too, or code that
  // tests these getters for null would go on using a window of the ended world.
  EXPECT_EQ(m_game->GetRoles().GetBars().GetInfoBar(), nullptr);
  EXPECT_EQ(m_game->GetRoles().GetBars().GetButtonBox(), nullptr);
  EXPECT_EQ(m_game->GetRoles().GetBars().GetPauseTimeWindow(), nullptr);
  EXPECT_EQ(m_game->GetRoles().GetDialogLines().GetDialogWindow(), nullptr);
}

TEST_F(InGameInterfaceTest, ThePauseTimeWindowEndsWhereThePauseIndicatorEnds)
{
  const COrvaneCustomRules* rules = GetOrvaneCustomRules(m_game->GetRules());
  CSequence* indicator = m_game->GetRoles().GetPreload().GetPauseIndicator();
  ASSERT_NE(rules, nullptr);
  ASSERT_NE(indicator, nullptr);
  CPauseTimeWindow* window = m_game->GetRoles().GetBars().CreatePauseTimeWindow();
  ASSERT_NE(window, nullptr);
  // The size is set before the layout, because a window that ends at a fixed right edge can be
  // placed only once its width is known. For example, with the pause position at x = 600 and an
  // indicator 30 wide, the edge is 630 and a window 40 wide has to start at 590.
  window->SetSize(40, 12);
  window->RefreshLayout();
  EXPECT_EQ(window->GetRight(), rules->GetPausePos().x + indicator->GetBounds().Width());
  EXPECT_EQ(window->GetY(), rules->GetPausePos().y);
  // Created outside play, the window still has to become the root's frontmost child.
  EXPECT_EQ(RootPlace(window), 0);
}

// The mission clock is as large as its button's default picture, so it is
// drawn; each state of the button has the project's picture of it.
TEST_F(InGameInterfaceTest, ThePauseTimeWindowTakesThePicturesOfItsGroup)
{
  CPauseTimeWindow* window = m_game->GetRoles().GetBars().CreatePauseTimeWindow();
  ASSERT_NE(window, nullptr);
  CPauseTimeButton* button = window->GetButton();
  // The checks in the loop are not fatal, so one run reports each state that lacks a picture.
  for (int state : {CJBitmapButton::StateDefault, CJBitmapButton::StatePressed, CJBitmapButton::StateHover,
                    CJBitmapButton::StateDisabled}) {
    EXPECT_NE(button->GetImage(state), nullptr) << "state " << state;
  }
  const CFrame* picture = button->GetDefaultImage();
  ASSERT_NE(picture, nullptr);
  // Without this check a picture of no width and a window of no width would agree below, and the
  // test would pass with nothing to draw.
  EXPECT_GT(picture->GetWidth(), 0);
  EXPECT_EQ(window->GetWidth(), picture->GetWidth());
  EXPECT_EQ(window->GetHeight(), picture->GetHeight());
}

// Over the info bar the pointer is the game's current cursor, as over the
// playfield; without one, the toolkit's own.
TEST_F(InGameInterfaceTest, TheInfoBarShowsTheGamesCursor)
{
  m_game->ActivateGameMode();
  CJWindow* bar = m_game->GetRoles().GetBars().GetInfoBar();
  ASSERT_NE(bar, nullptr);
  // A separate sequence stands as the toolkit's cursor, so that the final comparison can tell the
  // game's cursor from the toolkit's.
  CSequence arrow;
  SetToolkitCursor(0, &arrow);
  // Index 1 is used next, so the table needs at least two entries.
  ASSERT_GT(GetGameCursorTable().GetEntryCount(), 1);
  m_game->SetCursorByIndex(1, "");
  ASSERT_NE(m_game->GetCursor(), nullptr);
  ASSERT_NE(m_game->GetCursor(), &arrow);
  EXPECT_EQ(bar->GetCursor(SUiPoint{4, 4}), m_game->GetCursor());
  // The sequence lives on this function's stack, so the toolkit's table has to let go of its
  // address before the function returns.
  SetToolkitCursor(0, nullptr);
}

TEST_F(InGameInterfaceTest, ThePauseTimeButtonTogglesThePause)
{
  CPauseTimeWindow* window = m_game->GetRoles().GetBars().CreatePauseTimeWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(m_game->IsPaused());
  // The click is handed to the window as its button's notification, with no mouse input involved.
  // The first one must set the user's own pause. After the second the game as a whole must run
  // again, which is why IsPaused is asked there and not just the user's mark.
  window->OnNotify(window->GetButton(), CJWindow::kNotifyClick);
  EXPECT_TRUE(m_game->GetRoles().GetPause().IsUserPaused());
  window->OnNotify(window->GetButton(), CJWindow::kNotifyClick);
  EXPECT_FALSE(m_game->IsPaused());
}

// A day, an hour, a minute and a second; exactly a day; a day and a second.
TEST_F(InGameInterfaceTest, TheClockShowsAtMost24HoursInAProjectFont)
{
  CFont* font = GetFontTable().FindFont("Orvane Title Red");
  ASSERT_NE(font, nullptr);
  CFrame frame;
  // Each row takes the font's height plus 2, and drawing starts at 1, which leaves one free line
  // above and below each text. With a font 10 high the frame is 36 high, the rows start at 1, 13
  // and 25, and the last ends at 35.
  frame.Create(96, 3 * (font->GetHeight() + 2), 16);
  frame.Clear();
  int y = 1;
  // 86400 is 24 * 3600, so the values lie well past the limit, exactly on it and one second past
  // it. What each row must look like is fixed by the golden image alone.
  for (const float seconds : {90061.0f, 86400.0f, 86401.0f}) {
    DrawClockTime(&frame, font, 2, y, seconds);
    y += font->GetHeight() + 2;
  }
  CFrame picture;
  GoldenImage::ToRgb24(frame, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/game/clock_times.tga");
}

TEST_F(InGameInterfaceTest, AQuickSaveIsLabelledWithItsMissionAndCarriesAThumbnailOfTheView)
{
  CAnimatedMenuInfo* entry = m_game->FindInterfaceEntry(6);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->GetDefinition(), nullptr);
  // Has to be set before the save: this width is the one the thumbnail file is checked against
  // below.
  entry->GetDefinition()->SetPropertyFromText("Image Width", "64", nullptr);
  ASSERT_TRUE(m_game->StartNewGame(0, "Patrol", "$0,0", nullptr));
  // The label's text after "Quick -- " comes from this mission, not from the map "Patrol" that was
  // started.
  m_game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(
      GetMissionDescriptionTable().Find("Mission 01/Mission 01"));
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().QuickSave());
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "Game Saving...");

  CSaveGameDescription description;
  ASSERT_TRUE(ReadSaveDescription(description, "Save Game", "QuickSave", 0));
  EXPECT_STREQ(description.GetMissionDesc(), "Quick -- Mission 01: Mission 01");
  EXPECT_TRUE(description.IsQuickSave());
  CRect view;
  m_game->GetPlayerLayer(0)->GetViewRect(m_game->GetPlayerViewTable()->GetAt(0)->viewPosition, view);
  // The width is the divisor in the height check below, so an empty view has to stop the test
  // here.
  ASSERT_GT(view.Width(), 0);
  CFileHandle file;
  ASSERT_TRUE(file.Open((std::string("Save Game/QuickSave.") + GetFrameExtension()).c_str(), kOpenRead));
  CFrame thumbnail;
  ASSERT_TRUE(thumbnail.ReadFrameFile(file));
  EXPECT_EQ(thumbnail.GetWidth(), 64);
  // The thumbnail keeps the view's proportions: a view of 640 by 480 at a width of 64 gives 480 *
  // 64 / 640 = 48.
  EXPECT_EQ(thumbnail.GetHeight(), static_cast<int>(view.Height() * 64 / view.Width()));
  // Closed before the save's files are deleted, because Windows normally refuses to delete a file
  // that is still open.
  file.Close();

  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().QuickLoad());
  EXPECT_TRUE(m_game->IsInPlay());
  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().DeleteSaveFiles("QuickSave"));
  // The same call that succeeded a moment ago must now fail, since the save is gone, and it must
  // leave the running game in play.
  EXPECT_FALSE(m_game->GetRoles().GetSaveGames().QuickLoad());
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "No Quicksave");
  EXPECT_FLOAT_EQ(m_game->GetRoles().GetOverlays().GetStatusTime(), 5.0f);
  EXPECT_TRUE(m_game->IsInPlay()) << "the game goes on as it was";
}

// RefuseSaveKey is called directly and no network session is set up, so this covers what a refusal
// shows, not when the game decides to refuse.
TEST_F(InGameInterfaceTest, TheSaveKeysOfANetworkHostShowTheirRefusalForFiveSeconds)
{
  struct SCase {
    int key;
    const char* text;
  };
  const SCase cases[] = {
      {COrvaneSaveGames::kSaveScreenKey, "Save game not available in multi-player."},
      {COrvaneSaveGames::kLoadScreenKey, "Load game not available in multi-player."},
      {COrvaneSaveGames::kQuickSaveKey, "Quicksave not available in multi-player."},
      {COrvaneSaveGames::kQuickLoadKey, "Quickload not available in multi-player."},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Clears the time as well as the text. The expected time is the same 5 seconds for each key,
    // so a value left by the previous key would hide a refusal that sets none.
    m_game->GetRoles().GetOverlays().ShowStatusText("", 0.0f);
    m_game->GetRoles().GetSaveGames().RefuseSaveKey(c.key);
    EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), c.text);
    EXPECT_FLOAT_EQ(m_game->GetRoles().GetOverlays().GetStatusTime(), 5.0f);
  }
  // Cleared again, so that the quick load refusal is not taken for an answer to the next key.
  m_game->GetRoles().GetOverlays().ShowStatusText("", 0.0f);
  m_game->GetRoles().GetSaveGames().RefuseSaveKey(66);
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "") << "another key has no refusal";
}

} // namespace
