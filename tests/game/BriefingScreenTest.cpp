// The briefing screen over a mission written by the test: lines that follow
// the movie (made by ffmpeg at test time) or come by themselves, Continue,
// Replay and the help texts, voice-overs from the level sounds on the
// capture output, and two loopback players who end the briefing together.

#include "kit/game/KitMissionScreens.h"

#include "frontend/panels/BriefingMovieWindow.h"
#include "frontend/panels/BriefingTextPane.h"
#include "frontend/panels/NetPlayerStatusWindow.h"
#include "frontend/screens/BriefingScreen.h"
#include "frontend/screens/ConfirmDialog.h"
#include "net/NetSession.h"
#include "sound/MovieFrame.h"
#include "sound/MoviePlayer.h"
#include "ui/JMenuButton.h"
#include "ui/JPushButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Drives the briefing screen frame by frame through a mission script, with and without a movie,
// alone and with a second player. A test first writes the mission and any media or settings, then
// makes the game and opens the screen on it, and from there alternates button or key input with
// Step. Results are read from the text pane, the buttons, the movie and the steps asked of the
// game. Games are declared before their screens, so that each screen is destroyed while its game
// still exists. The movie length of 320 lies beyond frame 300, where the third line starts.
constexpr int kMovieFrames = 320;

class BriefingScreenTest : public CMissionScreenTest
{
protected:
  // This is the whole text of the current line, even while it is still being typed: after one
  // update it is already "First line." although IsRevealed is still false. Use IsRevealed to learn
  // how far the typing has come.
  static std::string ShownText(CBriefingScreen& screen) { return screen.GetTextPane()->GetLine().GetText().GetText(); }
  static bool IsRevealed(CBriefingScreen& screen) { return screen.GetTextPane()->GetLine().GetText().IsFinished(); }
  // The click goes straight to the screen's handler, past any mouse input. It therefore says
  // nothing about whether the button is enabled; tests check that separately.
  static void Click(CBriefingScreen& screen, CJWindow* button) { screen.OnNotify(button, CJWindow::kNotifyClick); }
};

// The flag firstRevealed only switches on a check of the typing state. When it is set, the line
// must be revealed if the first line is still shown, and must still be typing if the second has
// taken over. When it is not set, the typing state isn't looked at.
struct SMovieCase {
  const char* what;
  int movieFrame;
  bool revealFirst;
  bool pressContinue;
  const char* shown;
  bool firstRevealed;
  int movieFrameAfter;
};

TEST_F(BriefingScreenTest, LinesFollowTheMovieAndContinueMovesTheMovieOn)
{
  WriteMission(Script("Script", 3, Line("One", 0) + Line("Two", 150) + Line("Three", 300)) +
               "Briefing Movie=Brief.bik\r\n");
  MakeMovie("Brief.bik", kMovieFrames);
  // A skip raised inside MakeMovie ends only that helper, so the test has to ask for it and leave
  // by itself.
  if (IsSkipped()) {
    return;
  }
  const SMovieCase cases[] = {
      {"the movie reaches the next line while the first is typed", 150, false, false, "Second line.", true, 150},
      {"Continue once the first is shown jumps to the next line's frame", 40, true, true, "Second line.", false, 150},
      {"Continue while the first is typed only reveals it", 40, false, true, "First line.", true, 40},
  };
  for (const SMovieCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<COrvane> game = MakeGame();
    std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*game);
    Step(*game, *screen);
    ASSERT_EQ(ShownText(*screen), "First line.");
    CMovieFrame* movie = screen->GetMovieWindow()->GetMovieFrame();
    ASSERT_NE(movie, nullptr);
    // Continue has two meanings, and this decides which one is tested. Once the line is fully
    // shown, Continue moves the movie from frame 40 to 150, where the second line starts. While
    // the line is still being typed, Continue only completes it and the movie stays at 40.
    if (c.revealFirst) {
      Step(*game, *screen, 15);
      ASSERT_TRUE(IsRevealed(*screen));
    }
    movie->GotoFrame(c.movieFrame);
    if (c.pressContinue) {
      Click(*screen, screen->GetContinueButton());
    }
    Step(*game, *screen);
    EXPECT_EQ(ShownText(*screen), c.shown);
    if (c.firstRevealed) {
      EXPECT_EQ(IsRevealed(*screen), std::string(c.shown) == "First line.");
    }
    EXPECT_EQ(movie->GetCurrentFrame(), c.movieFrameAfter);
  }
}

TEST_F(BriefingScreenTest, WithoutAMovieLinesComeOnceRevealedUntilEndBriefingIsLeft)
{
  WriteMission(Script("Script", 3, Line("One") + Line("Two") + Line("Three")));
  std::unique_ptr<COrvane> game = MakeGame();
  std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*game);
  EXPECT_EQ(screen->GetTitle(), "Mission 07: Landing");
  Step(*game, *screen, 2);
  EXPECT_EQ(screen->GetHelpText(), "Press 'Space' to display all text");
  std::vector<std::string> shown{ShownText(*screen)};
  for (int frame = 0; frame < 200; ++frame) {
    Step(*game, *screen);
    // Only changes are recorded, so a line that stays for many frames counts once, while a line
    // that was skipped or came back would alter the list.
    if (shown.back() != ShownText(*screen)) {
      shown.push_back(ShownText(*screen));
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"First line.", "Second line.", "Third line."}));
  EXPECT_EQ(screen->GetHelpText(), "Press 'End Briefing' to continue");
  EXPECT_FALSE(screen->GetContinueButton()->IsEnabled());
  EXPECT_EQ(screen->GetDefaultButton(), screen->GetEndBriefingButton());

  // Replay takes effect within the click: the first line, the Continue button and the default
  // button are all checked without another update.
  Click(*screen, screen->GetReplayButton());
  EXPECT_EQ(ShownText(*screen), "First line.");
  EXPECT_TRUE(screen->GetContinueButton()->IsEnabled());
  EXPECT_EQ(screen->GetDefaultButton(), screen->GetContinueButton());
  EXPECT_EQ(screen->GetPhase(), CBriefingScreen::PhaseScriptLines);
}

TEST_F(BriefingScreenTest, SpaceRevealsTheLastLineAndTheNextUpdateLeavesOnlyEndBriefing)
{
  WriteMission(Script("Script", 1, Line("One")));
  std::unique_ptr<COrvane> game = MakeGame();
  std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*game);
  Step(*game, *screen);
  ASSERT_FALSE(IsRevealed(*screen));
  // The key needs two updates to play out. After the first the line is revealed and Continue is
  // still enabled; only the second finds nothing left to show and disables it.
  EXPECT_TRUE(screen->KeyDown(CBriefingScreen::kSpaceKey));
  Step(*game, *screen);
  EXPECT_TRUE(IsRevealed(*screen));
  EXPECT_TRUE(screen->GetContinueButton()->IsEnabled());
  Step(*game, *screen);
  EXPECT_FALSE(screen->GetContinueButton()->IsEnabled());
  EXPECT_EQ(screen->GetHelpText(), "Press 'End Briefing' to continue");
}

// With the setting on, the voice plays and the movie's sound track is 0; with it off, the voice is
// silent and the track is -1.
struct SVoiceCase {
  int playVoiceOvers;
  bool voice;
  int movieTrack;
};

TEST_F(BriefingScreenTest, AnEmptyLineShowsTheSampleAndVoiceOversFollowTheSetting)
{
  WriteMission(Script("Script", 1, Line("Blank")) + "Briefing Movie=Brief.bik\r\n");
  MakeMovie("Brief.bik", 20);
  if (IsSkipped()) {
    return;
  }
  // The voice file exists in both cases, so silence in the second one comes from the setting and
  // not from a missing sound.
  MakeVoiceOver("Blank", ".ogg", 0.5f);
  const SVoiceCase cases[] = {{1, true, 0}, {0, false, -1}};
  std::string sample;
  for (int i = 0; i < 4; ++i) {
    // Each round adds 62 characters, 248 in all. The comparison is exact, so the space at the very
    // end counts as well.
    sample += "abcde fghij klmno pqrst uvwxyz ABCDE FGHIJ KLMNO PQRST UVWXYZ ";
  }
  for (const SVoiceCase& c : cases) {
    SCOPED_TRACE(c.playVoiceOvers);
    // The setting is written before the game and the screen are made, so both start with this
    // case's value.
    ASSERT_TRUE(WriteSettingInt("Tavrel.ini", "Options", "Play Voiceovers", c.playVoiceOvers));
    std::unique_ptr<COrvane> game = MakeGame();
    std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*game);
    Step(*game, *screen);
    EXPECT_EQ(ShownText(*screen), sample);
    EXPECT_EQ(screen->GetTextPane()->GetLine().IsVoicePlaying(), c.voice);
    const CMovieFrame* movie = screen->GetMovieWindow()->GetMovieFrame();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(GetMoviePlayer().GetSoundTrack(movie->GetMovieIndex()), c.movieTrack);
  }
}

TEST_F(BriefingScreenTest, EndBriefingAsksTheFlowForTeamSelectionInSinglePlay)
{
  WriteMission(Script("Script", 1, Line("One")));
  auto game = std::make_unique<CKitFlowRecordingGame>();
  game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
  // MakeGame isn't used here because the steps have to be recorded, so the test itself sets the
  // current mission and adds the player.
  game->GetPlayerViewTable()->AddPlayer(0);
  std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*game);
  Step(*game, *screen);
  Click(*screen, screen->GetEndBriefingButton());
  EXPECT_TRUE(screen->IsLocallyReady());
  // The click only marks the player as ready; the step to team selection comes during later
  // frames. The loop ends as soon as a step is recorded and gives up after five frames, in which
  // case the list stays empty and the last check fails.
  for (int frame = 0; frame < 5 && game->steps.empty(); ++frame) {
    Step(*game, *screen);
    game->Render();
    game->GetRoles().GetRequests().ServePendingRequest();
  }
  EXPECT_TRUE(screen->IsFadingOut());
  EXPECT_EQ(game->steps, (std::vector<int>{CBriefingScreen::kTeamSelectionStep}));
}

struct SQuitCase {
  bool yes;
  bool fadesOut;
};

TEST_F(BriefingScreenTest, ExitAsksFirstAndOnlyYesLeavesTheBriefing)
{
  WriteMission(Script("Script", 1, Line("One")));
  const SQuitCase cases[] = {{true, true}, {false, false}};
  for (const SQuitCase& c : cases) {
    SCOPED_TRACE(c.yes);
    std::unique_ptr<COrvane> game = MakeGame();
    std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*game);
    Step(*game, *screen);
    Click(*screen, screen->GetExitButton());
    CConfirmDialog* question = screen->GetQuitQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetQuestion(), "Are you sure you want to quit the game and exit to the main menu?");
    EXPECT_TRUE(question->IsModal());
    // The answer goes to the dialog, not to the screen. The screen lets go of the dialog at once,
    // so question must not be used after this call.
    question->OnNotify(c.yes ? question->GetYesButton() : question->GetNoButton(), CJWindow::kNotifyClick);
    EXPECT_EQ(screen->GetQuitQuestion(), nullptr);
    EXPECT_EQ(screen->IsFadingOut(), c.fadesOut);
    EXPECT_EQ(screen->GetExitButton()->IsEnabled(), !c.fadesOut);
    // Closed windows are cleared here, while this case's game and screen still exist, so that
    // nothing carries over into the next case.
    DeleteClosedWindows();
  }
}

TEST_F(BriefingScreenTest, TwoPlayersEndTheBriefingTogether)
{
  WriteMission(Script("Script", 1, Line("One")));
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  // A failed ASSERT inside the helper would return only from the helper. Without this wrapper the
  // test would go on and use games that may never have been made.
  ASSERT_NO_FATAL_FAILURE(MakeJoinedGames(host, client));
  std::unique_ptr<CBriefingScreen> hostScreen = Open<CBriefingScreen>(*host);
  std::unique_ptr<CBriefingScreen> clientScreen = Open<CBriefingScreen>(*client);
  // Both games advance together, since what one player does has to travel over the connection
  // before the other screen can show it.
  const auto frames = [&](int count) { StepJoined(*host, *hostScreen, *client, *clientScreen, count); };
  frames(2);
  Click(*hostScreen, hostScreen->GetEndBriefingButton());
  frames(5);
  EXPECT_STREQ(hostScreen->GetStatusWindow()->GetSlotStatus(0), "Ready");
  EXPECT_STREQ(hostScreen->GetStatusWindow()->GetSlotStatus(1), "Waiting");
  // One ready player isn't enough: after the host's click neither side may fade, and after the
  // client's click both must.
  EXPECT_FALSE(hostScreen->IsFadingOut());
  EXPECT_FALSE(clientScreen->IsFadingOut());

  Click(*clientScreen, clientScreen->GetEndBriefingButton());
  frames(5);
  EXPECT_TRUE(hostScreen->IsFadingOut());
  EXPECT_TRUE(clientScreen->IsFadingOut());
}

} // namespace
