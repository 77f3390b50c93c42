// The debriefing screen over a mission written by the test: its panels fading
// in one after another with their sound, lines that come by themselves,
// Continue (counted once) closing the panels in order and asking the flow for
// its step, and two loopback players waiting on each other.

#include "kit/game/KitMissionScreens.h"

#include "frontend/panels/DebriefingObjectivesPanel.h"
#include "frontend/panels/DebriefingSummaryPanel.h"
#include "frontend/panels/DebriefingTextPanel.h"
#include "frontend/screens/DebriefingScreen.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetSession.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The observer compares the whole name, so a sound with another name leaves the count alone.
constexpr const char* kFadeSound = "Interface/Mission Debrief Fade.ogg";
// This is a global because the play observer is a plain function that receives only the sound's
// name. SetUp sets it back to 0 for each test.
int g_fadeSounds = 0;

void CountFadeSound(const char* name)
{
  // Building a std::string makes this compare the characters, not the two pointers.
  if (std::string(name) == kFadeSound) {
    ++g_fadeSounds;
  }
}

class CFlowRecordingGame : public COrvane
{
public:
  // The base version is not called, so the step is recorded but not carried out. A test can then
  // read which steps were asked for and how often.
  void AdvanceGameFlow(CJWindow* /*window*/, int code) override { steps.push_back(code); }
  std::vector<int> steps;
};

class DebriefingScreenTest : public CMissionScreenTest
{
protected:
  void SetUp() override
  {
    CMissionScreenTest::SetUp();
    // The count is cleared before the observer goes in, so a test starts from 0 whatever ran
    // before it.
    g_fadeSounds = 0;
    CSoundBank::SetPlayObserver(&CountFadeSound);
  }
  void TearDown() override
  {
    // The observer is taken out before the base teardown, so sounds played while the fixture is
    // dismantled, or by a later test, no longer reach the counter.
    CSoundBank::SetPlayObserver(nullptr);
    CMissionScreenTest::TearDown();
  }

  // One step of the screen and of the game's own packets (the host's end
  // message reaches its own screen through them).
  static void Frame(COrvane& game, CDebriefingScreen& screen)
  {
    Step(game, screen);
    game.Render();
  }
  static std::string ShownText(CDebriefingScreen& screen)
  {
    return screen.GetTextPanel()->GetLine().GetText().GetText();
  }
  static void Continue(CDebriefingScreen& screen)
  {
    // The click notification is handed straight to the text panel, as if it came from its own
    // button. No mouse position or hit test is involved, so this can be called at any frame.
    screen.GetTextPanel()->OnNotify(screen.GetTextPanel()->GetContinueButton(), CJWindow::kNotifyClick);
  }
};

TEST_F(DebriefingScreenTest, LinesComeByThemselvesAndContinueClosesThePanelsInOrder)
{
  WriteMission(Script("Debrief Script", 3, Line("One") + Line("Two") + Line("Three")));
  auto game = std::make_unique<CFlowRecordingGame>();
  game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
  game->GetPlayerViewTable()->AddPlayer(0);
  std::unique_ptr<CDebriefingScreen> screen = Open<CDebriefingScreen>(*game);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 300; ++frame) {
    Frame(*game, *screen);
    // The empty test must come first, since back() on an empty vector is undefined. Comparing with
    // the last entry folds the many frames a line stays up into one entry, so 300 frames give
    // three strings.
    if (screen->GetTextPanel()->IsTextShown() && (shown.empty() || shown.back() != ShownText(*screen))) {
      shown.push_back(ShownText(*screen));
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"First line.", "Second line.", "Third line."}));
  EXPECT_EQ(screen->GetTextPanel()->GetHelpLine(), "Press 'Continue' to end debriefing");
  EXPECT_EQ(g_fadeSounds, 3) << "one fade sound per panel";

  Continue(*screen);
  const std::vector<const CDebriefingPanel*> panels{screen->GetTextPanel(), screen->GetObjectivesPanel(),
                                                    screen->GetSummaryPanel()};
  std::vector<const CDebriefingPanel*> closed;
  // This holds the state each panel had in the frame before, in the same order as panels. A panel
  // that never fades is never reported as closed.
  std::vector<bool> fading(panels.size(), false);
  // The loop ends as soon as the flow has been asked for a step. 120 frames is only the limit that
  // keeps a stuck screen from hanging the test.
  for (int frame = 0; frame < 120 && game->steps.empty(); ++frame) {
    Frame(*game, *screen);
    for (std::size_t i = 0; i < panels.size(); ++i) {
      // A panel counts as closed on the change from fading to not fading. If it fades in frame 10
      // and no longer in frame 11, it is added once, in frame 11.
      if (fading[i] && !panels[i]->IsFadeActive()) {
        closed.push_back(panels[i]);
      }
      fading[i] = panels[i]->IsFadeActive();
    }
    // Requests are served after the frame, so a step asked for during it is in steps when the loop
    // condition is next tested.
    game->GetRoles().GetRequests().ServePendingRequest();
  }
  EXPECT_EQ(closed, panels) << "text, objectives, then summary";
  // The counter was not reset after the opening: 3 sounds for the panels coming in and 3 more for
  // them going out.
  EXPECT_EQ(g_fadeSounds, 6);
  EXPECT_EQ(game->steps, (std::vector<int>{CDebriefingScreen::kNextMissionStep}));
}

TEST_F(DebriefingScreenTest, ReplayAfterTheLastLineShowsTheFirstAgainAndTheLinesComeAgain)
{
  WriteMission(Script("Debrief Script", 3, Line("One") + Line("Two") + Line("Three")));
  std::unique_ptr<COrvane> game = MakeGame();
  game->GetPlayerViewTable()->AddPlayer(0);
  std::unique_ptr<CDebriefingScreen> screen = Open<CDebriefingScreen>(*game);
  for (int frame = 0; frame < 300; ++frame) {
    Frame(*game, *screen);
  }
  ASSERT_EQ(ShownText(*screen), "Third line.");
  CDebriefingTextPanel& panel = *screen->GetTextPanel();
  panel.OnNotify(panel.GetReplayButton(), CJWindow::kNotifyClick);
  Frame(*game, *screen);
  EXPECT_EQ(ShownText(*screen), "First line.");
  // The list starts with the line already on the screen, so the loop below can call back() without
  // testing for an empty vector.
  std::vector<std::string> shown{ShownText(*screen)};
  for (int frame = 0; frame < 300; ++frame) {
    Frame(*game, *screen);
    if (shown.back() != ShownText(*screen)) {
      shown.push_back(ShownText(*screen));
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"First line.", "Second line.", "Third line."}));
  EXPECT_FALSE(screen->IsFinished()) << "Replay is not Continue";
}

TEST_F(DebriefingScreenTest, ASecondContinueSendsNothing)
{
  WriteMission(Script("Debrief Script", 1, Line("One")));
  std::unique_ptr<COrvane> game = MakeGame();
  game->GetPlayerViewTable()->AddPlayer(0);
  std::unique_ptr<CDebriefingScreen> screen = Open<CDebriefingScreen>(*game);
  Step(*game, *screen);
  // The packet is looked up once and read again after each step, so the pointer has to stay good
  // for the whole test.
  const CNetPacket* toHost = game->GetPlayerViewTable()->GetPlayerToHostPacket(0);
  ASSERT_NE(toHost, nullptr);
  Continue(*screen);
  Step(*game, *screen);
  EXPECT_TRUE(screen->IsFinished());
  // The one byte written by the first click is still in the packet after this step. The next step
  // sends it off, which is why the packet must then be empty unless the second click wrote
  // something.
  EXPECT_EQ(toHost->GetBytes().size(), 1u) << "the ready message";
  Continue(*screen);
  Step(*game, *screen);
  EXPECT_TRUE(toHost->GetBytes().empty()) << "the first was dispatched, no second written";
}

TEST_F(DebriefingScreenTest, ThePlayerWhoFinishedFirstWaitsForTheOther)
{
  WriteMission(Script("Debrief Script", 1, Line("One")));
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  // A fatal assertion inside a helper only leaves the helper. The wrapper ends this test too,
  // before the null games could be used.
  ASSERT_NO_FATAL_FAILURE(MakeJoinedGames(host, client));
  std::unique_ptr<CDebriefingScreen> hostScreen = Open<CDebriefingScreen>(*host);
  std::unique_ptr<CDebriefingScreen> clientScreen = Open<CDebriefingScreen>(*client);
  // In each round the client takes its frame first and the host second.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Frame(*client, *clientScreen);
      Frame(*host, *hostScreen);
    }
  };
  frames(3);
  Continue(*clientScreen);
  frames(5);
  EXPECT_EQ(clientScreen->GetTextPanel()->GetHelpLine(), "Waiting on host to finish debriefing.");
  EXPECT_FALSE(hostScreen->IsClosing());
  EXPECT_FALSE(clientScreen->IsClosing());

  Continue(*hostScreen);
  // The host's waiting text is checked after a single round, while the closing is only expected
  // after the four rounds that follow.
  frames(1);
  EXPECT_EQ(hostScreen->GetTextPanel()->GetHelpLine(), "Waiting on client to finish debriefing.");
  frames(4);
  EXPECT_TRUE(hostScreen->IsClosing());
  EXPECT_TRUE(clientScreen->IsClosing());
  // Two joined players are led to the network screens, where the single player of the first test
  // gets kNextMissionStep.
  EXPECT_EQ(hostScreen->GetFlowStep(), CDebriefingScreen::kNetworkScreensStep);
  EXPECT_EQ(clientScreen->GetFlowStep(), CDebriefingScreen::kNetworkScreensStep);
}

// A closed window is deleted later, by the toolkit: a debriefing closed as
// its game ends is deleted after the game, and must reach nothing of it.
TEST_F(DebriefingScreenTest, AClosedDebriefingLetsGoOfItsGameAtTheClose)
{
  WriteMission(Script("Debrief Script", 1, Line("One")));
  std::unique_ptr<COrvane> game = MakeGame();
  game->GetPlayerViewTable()->AddPlayer(0);
  // The test gives up ownership here because the toolkit deletes a closed window. A unique_ptr
  // kept on it would delete it a second time.
  CDebriefingScreen* screen = Open<CDebriefingScreen>(*game).release();
  EXPECT_TRUE(game->GetRoles().GetPause().AreControlsLocked());
  game->RunAsCurrentGame([&] { screen->Close(); });
  EXPECT_FALSE(game->GetRoles().GetPause().AreControlsLocked());
  EXPECT_EQ(CDebriefingScreen::FindOpen(game.get()), nullptr);
  // The order is the point of the test: the game goes first, and the screen's destructor runs in
  // the next call with no game left to reach.
  game.reset();
  DeleteClosedWindows();
}

} // namespace
