// The game's dialog window and the services around it: showing a line of a
// dialog script (locally and on a client of a loopback session), hiding once
// the display time is over, clearing with line -1, and the active process.

#include "frontend/windows/DialogWindow.h"
#include "core/PropertyBuilder.h"
#include "core/SettingsFile.h"
#include "game/Orvane.h"
#include "game/messages/GameEventMessage.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitEmptyMap.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetPacket.h"
#include "rules/DialogScript.h"
#include "scripting/dialog/TextMacros.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "world/LayerGameResources.h"

#include "kit/game/KitLoopbackGames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A process that records its calls into a shared log.
class CRecordingGameScript : public CGameScriptManager
{
  DECLARE_PERSISTENT(CRecordingGameScript)
public:
  // The log is a function's static, so it outlives the processes that write to it, including those
  // that have deleted themselves. It is shared by all tests, so SetUp has to clear it.
  static std::vector<std::string>& Log()
  {
    static std::vector<std::string> log;
    return log;
  }
  void Start() override { Log().push_back(m_name + " start"); }
  bool Update(float) override
  {
    Log().push_back(m_name + " update");
    return true;
  }
  void Skip() override { Log().push_back(m_name + " skip"); }
  void Finish() override
  {
    // The entry is written before the delete because m_name dies with the object.
    Log().push_back(m_name + " finish");
    // The process owns itself at its end, so it must come from new, and whoever calls Finish must
    // not touch the pointer afterwards.
    delete this;
  }
  std::string m_name;
};

IMPLEMENT_PERSISTENT(CRecordingGameScript, 1.0f, CGameScriptManager)

void CRecordingGameScript::DeclareProperties(CPropertyBuilder<CRecordingGameScript>&) {}

namespace
{

// The caller gets a raw owning pointer and passes it to SetActiveProcess. From then on the process
// goes either through its own Finish or together with the game.
CRecordingGameScript* NewProcess(const char* name)
{
  auto* process = new CRecordingGameScript();
  process->m_name = name;
  return process;
}

// "Levels/Talk.VQX" with three lines, read into the dialog-script table.
class DialogWindowTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Tests name these lines counting from 1: 1 is "Hello there.", 2 is "See you." and 3 is
    // "Three.".
    WriteFile("Levels/Talk.VQX", ":Hello\r\nHello there.\r\n\r\n:Bye\r\nSee you.\r\n\r\n:Third\r\nThree.\r\n");
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 1);
    m_script = GetDialogScriptTable().Find("Talk");
    ASSERT_GE(m_script, 0);
    CRecordingGameScript::Log().clear();
    Kit::ListInterfaceMarkers();
  }

  void TearDown() override
  {
    // The game goes before the base fixture takes down the test's files.
    m_game.reset();
    CFileTest::TearDown();
  }

  // The game is made at the first call, so a test that never asks for it, such as the network
  // tests with their own two games, does not get a third one.
  COrvane& Game()
  {
    if (!m_game) {
      m_game = std::make_unique<COrvane>();
    }
    return *m_game;
  }

  // Steps the window until it hides, the live state typing the info text as
  // the game's step does (not while the controls are locked); the number of
  // steps taken.
  int StepsUntilHidden(CDialogWindow& window, int limit)
  {
    // Steps count from 1, so the result includes the update that hid the window. The text is
    // advanced before the window's update, so the step that types the last character already
    // counts down. The result is -1 when the window is still visible after the limit.
    for (int i = 1; i <= limit; ++i) {
      if (!Game().GetRoles().GetPause().AreControlsLocked()) {
        Game().GetOrvaneSaveData().GetTexts().GetInfoString().Advance(kFrameStep);
      }
      window.Update(kFrameStep);
      if (!window.IsVisible()) {
        return i;
      }
    }
    return -1;
  }

  std::unique_ptr<COrvane> m_game;
  int m_script = -1;
};

TEST_F(DialogWindowTest, TheGameHasNoDialogWindowUntilItsInterfaceIsMade)
{
  EXPECT_EQ(Game().GetDialogWindow(), nullptr);
  // A line sent while there is no window must do no harm, and it is not kept: the window made next
  // starts hidden.
  Game().SendDialogLine(m_script, 1, -1, 2, -1);
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  EXPECT_EQ(Game().GetDialogWindow(), window);
  EXPECT_FALSE(window->IsVisible());
}

TEST_F(DialogWindowTest, ALineShowsItsTextAndPortraitAndHidesAfterItsTime)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  // The second argument is the line, the fourth the portrait, and the last the player, with -1 for
  // everyone.
  Game().SendDialogLine(m_script, 2, -1, 3, -1);
  ASSERT_TRUE(window->IsVisible());
  EXPECT_EQ(window->GetText(), "See you.");
  EXPECT_EQ(window->GetPortrait(), 3);
  EXPECT_FLOAT_EQ(window->GetInfoTime(), CDialogWindow::kDialogLineTime);
  // The 8 characters are typed out in 3 steps (90 a second); from that step
  // on 0.25 s at 1/30 s a step: still shown after 9 steps, hidden at the 10th.
  EXPECT_EQ(StepsUntilHidden(*window, 100), 10);
}

TEST_F(DialogWindowTest, TheCountdownHaltsWhileTheControlsAreLocked)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  Game().SendDialogLine(m_script, 1, -1, 0, -1);
  Game().GetRoles().GetPause().LockControls();
  // The window is updated directly here, without StepsUntilHidden, so no text is typed during
  // these 30 updates either.
  for (int i = 0; i < 30; ++i) {
    window->Update(kFrameStep);
  }
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FLOAT_EQ(window->GetInfoTime(), CDialogWindow::kDialogLineTime);
  // The whole line still lies ahead. At 3 characters a step the typing ends in step 4, which
  // already counts, and 0.25 s needs 8 steps because 7 give only 0.233 s. Steps 4 to 11 make the
  // 11 expected.
  Game().GetRoles().GetPause().UnlockControls();
  // "Hello there.": 12 characters typed in 4 steps, then 0.25 s.
  EXPECT_EQ(StepsUntilHidden(*window, 100), 11);
}

// The help said as a member's first hit pauses the game is read in the
// pause: the line is typed out, then stays until play resumes.
TEST_F(DialogWindowTest, TheCountdownHaltsWhileTheGameIsPaused)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  Game().SendDialogLine(m_script, 1, -1, 0, -1);
  Game().Pause();
  // A pause differs from locked controls: the helper goes on typing the text, so the line is
  // complete after these steps, but its time does not run and the window never hides.
  EXPECT_EQ(StepsUntilHidden(*window, 90), -1);
  EXPECT_TRUE(window->IsTextComplete());
  EXPECT_FLOAT_EQ(window->GetInfoTime(), CDialogWindow::kDialogLineTime);
  // Only the countdown is left: 0.25 s times 30 steps a second is 7.5, so the eighth update hides
  // the window.
  Game().Resume();
  // Typed already: 0.25 s at 1/30 s a step.
  EXPECT_EQ(StepsUntilHidden(*window, 100), 8);
}

// The window asks the live state one question; its answer in play, in a
// pause, and in the pause of a running scene.
TEST_F(DialogWindowTest, TheLiveStateSaysWhetherDialogLinesCountDown)
{
  COrvaneSaveData& state = Game().GetOrvaneSaveData();
  EXPECT_TRUE(state.DoDialogLinesCountDown());
  Game().Pause();
  EXPECT_FALSE(state.DoDialogLinesCountDown());
  // The process is set while the game is still paused, so the answer changes because of the
  // running scene alone.
  Game().SetActiveProcess(NewProcess("scene"));
  EXPECT_TRUE(state.DoDialogLinesCountDown());
  // Taking the process away finishes and deletes it, and the pause, which was never lifted, counts
  // again.
  Game().SetActiveProcess(nullptr);
  EXPECT_FALSE(state.DoDialogLinesCountDown());
  Game().Resume();
  EXPECT_TRUE(state.DoDialogLinesCountDown());
}

// A clear is not a countdown: it hides the line in a pause too.
TEST_F(DialogWindowTest, LineMinusOneHidesAtTheNextUpdateWhilePaused)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  Game().SendDialogLine(m_script, 1, -1, 0, -1);
  Game().Pause();
  // Script and line are both -1 here, which clears the window instead of naming a line.
  Game().SendDialogLine(-1, -1, -1, 0, -1);
  EXPECT_EQ(StepsUntilHidden(*window, 1), 1);
  Game().Resume();
}

TEST_F(DialogWindowTest, LineMinusOneHidesAtTheNextUpdate)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  Game().SendDialogLine(m_script, 1, -1, 0, -1);
  Game().SendDialogLine(-1, -1, -1, 0, -1);
  // The clear itself does not hide the window, so it is still visible until its next update.
  EXPECT_TRUE(window->IsVisible());
  // One step types at most 3 of the 12 characters of "Hello there.", so a cleared line does not
  // wait for its text to be complete.
  EXPECT_EQ(StepsUntilHidden(*window, 1), 1);
}

TEST_F(DialogWindowTest, ATestWindowHidesAtOnceAfterEachLine)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  window->SetHideAtOnce(true);
  Game().SendDialogLine(m_script, 3, -1, 0, -1);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(window->GetText(), "Three.");
  EXPECT_EQ(StepsUntilHidden(*window, 1), 1);
  // The count is of lines shown, so it stays at 1 after the window has hidden again.
  EXPECT_EQ(window->GetShownLineCount(), 1);
}

TEST_F(DialogWindowTest, TheGameStepsItsDialogWindow)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  window->SetHideAtOnce(true);
  Game().SendDialogLine(m_script, 1, -1, 0, -1);
  // The window is not updated directly here, so it can only hide if the game's own step reaches
  // it.
  Game().Update(kFrameStep);
  EXPECT_FALSE(window->IsVisible());
}

TEST_F(DialogWindowTest, ALineThatNamesNothingShowsNothing)
{
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  // Scripts are numbered from 0, so the entry count is the first index past the end of the table.
  const int table = GetDialogScriptTable().GetEntryCount();
  struct SCase {
    int script;
    int line;
  };
  for (const SCase& c : {SCase{m_script, 4}, SCase{m_script, 1000000}, SCase{m_script, -2}, SCase{table, 1},
                         SCase{-5, 1}, SCase{0x7fffffff, 1}}) {
    Game().SendDialogLine(c.script, c.line, -1, 0, -1);
    EXPECT_FALSE(window->IsVisible()) << c.script << " " << c.line;
    EXPECT_EQ(window->GetShownLineCount(), 0);
  }
}

TEST_F(DialogWindowTest, WithVoiceOversOffAMissingSoundFileLeavesTheLineTime)
{
  ASSERT_TRUE(WriteSettingInt(GetSettingsFileName(), "Options", "Play Voiceovers", 0));
  CDialogWindow* window = Game().GetRoles().GetDialogLines().CreateDialogWindow();
  window->PlayLine("Levels/Nothing.wav");
  EXPECT_FLOAT_EQ(window->GetInfoTime(), 0.0f);
  // A time other than 0 is set first, so that the next call would be caught if it reset the time.
  // The earlier check at 0 could not show that.
  window->AddInfoTime(1.0f);
  window->PlayLine("");
  EXPECT_FLOAT_EQ(window->GetInfoTime(), 1.0f);
}

TEST_F(DialogWindowTest, TheActiveProcessIsStartedAndAReplacedOneSkippedAndFinished)
{
  COrvane& game = Game();
  CRecordingGameScript* first = NewProcess("first");
  game.SetActiveProcess(first);
  EXPECT_EQ(game.GetRoles().GetProcessRunner().GetActive(), first);
  // Replacing the process skips and finishes the first one before the second is started. The first
  // has deleted itself by then, so the pointer must not be used after this call.
  game.SetActiveProcess(NewProcess("second"));
  // Null starts nothing and only ends the process that is running.
  game.SetActiveProcess(nullptr);
  EXPECT_EQ(game.GetRoles().GetProcessRunner().GetActive(), nullptr);
  // There is no "update" entry because the game is never stepped in this test.
  const std::vector<std::string> expected = {"first start",  "first skip",  "first finish",
                                             "second start", "second skip", "second finish"};
  EXPECT_EQ(CRecordingGameScript::Log(), expected);
}

TEST_F(DialogWindowTest, AProcessStillActiveWhenTheGameEndsIsDeletedWithIt)
{
  Game().SetActiveProcess(NewProcess("left"));
  m_game.reset();
  // The game deletes the process without calling Skip or Finish, so its start is the only entry.
  const std::vector<std::string> expected = {"left start"};
  EXPECT_EQ(CRecordingGameScript::Log(), expected);
}

TEST_F(DialogWindowTest, PauseAndResumeMoveThePauseCount)
{
  Game().Pause();
  Game().Pause();
  // Pauses are counted: two pauses and one resume leave 1, so the game is still paused, and the
  // second resume brings it to 0.
  Game().Resume();
  EXPECT_TRUE(Game().IsPaused());
  Game().Resume();
  EXPECT_FALSE(Game().IsPaused());
}

TEST_F(DialogWindowTest, TheControlSchemeDecidesWhatTheMouseButtonsMean)
{
  struct SCase {
    int scheme;
    int left;
    int right;
    int middle;
  };
  // Scheme 0 swaps the left and right buttons, scheme 1 leaves them as they are, and both keep the
  // middle at 2. A scheme outside these two turns every button into 0.
  for (const SCase& c : {SCase{0, 1, 0, 2}, SCase{1, 0, 1, 2}, SCase{2, 0, 0, 0}, SCase{-1, 0, 0, 0}}) {
    Game().GetRoles().GetOptions().SetControlScheme(c.scheme);
    EXPECT_EQ(Game().MapMouseButton(0), c.left) << c.scheme;
    EXPECT_EQ(Game().MapMouseButton(1), c.right) << c.scheme;
    EXPECT_EQ(Game().MapMouseButton(2), c.middle) << c.scheme;
  }
}

TEST_F(DialogWindowTest, ActionAndMoveNameOppositeButtonsUnderBothSchemes)
{
  COrvane& game = Game();
  std::string text;
  // The scheme has not been set yet, so this reads the default one. The game is passed in because
  // the button names depend on its options.
  ExpandTextMacros("$Key ACTION, $Key MOVE", text, nullptr, nullptr, &game);
  EXPECT_EQ(text, "Right Mouse, Left Mouse") << "the default scheme swaps the buttons";
  game.GetRoles().GetOptions().SetControlScheme(1);
  // The string is emptied so that the second result does not depend on what the first call left in
  // it.
  text.clear();
  ExpandTextMacros("$Key ACTION, $Key MOVE", text, nullptr, nullptr, &game);
  EXPECT_EQ(text, "Left Mouse, Right Mouse");
}

TEST_F(DialogWindowTest, AScannerTextForTheLocalPlayerIsKeptAtOnce)
{
  Game().SendOmnivexTextToPlayer("Reading: 42", -1);
  EXPECT_STREQ(Game().GetRoles().GetInfoItemSide().GetOmnivexText(), "Reading: 42");
  // This text is addressed to player 3, so the local player must keep the earlier one.
  Game().SendOmnivexTextToPlayer("Not for you", 3);
  EXPECT_STREQ(Game().GetRoles().GetInfoItemSide().GetOmnivexText(), "Reading: 42");
}

TEST(GameEventMessage, ADamagedOrForeignMessageIsRefused)
{
  COrvane game;
  CPlayerViewRecord& record = *game.GetPlayerViewTable()->AddPlayer(0);
  CNetPacket& packet = record.hostToPlayer;
  CGameEventMessage::GetInstance().WriteDialogLine(packet, 1, 2, 3, 4);
  // This is a copy, because the packet itself is reset and refilled below.
  const std::vector<std::uint8_t> whole = packet.GetBytes();
  // The 16 bytes are the four numbers written above at 4 bytes each, after two single bytes, which
  // makes 18 in all.
  ASSERT_EQ(whole.size(), 1u + 1u + 16u);
  // Each length from 1 to 17 is tried, so the message is broken off at every possible byte. The
  // sender is the host, which leaves the missing bytes as the only reason to refuse.
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    packet.Reset();
    packet.SetBytes(whole.data(), cut);
    EXPECT_FALSE(packet.ReadAndDispatch(CNetSession::kHostId)) << cut;
  }
  packet.Reset();
  // Now the message is complete and only the sender is wrong: it claims to come from player 1, not
  // from the host.
  packet.SetBytes(whole.data(), whole.size());
  EXPECT_FALSE(packet.ReadAndDispatch(1));
}

// A host and a client joined in one process, each with its dialog window.
class DialogLineNetworkTest : public DialogWindowTest
{
protected:
  void SetUp() override
  {
    DialogWindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Test", 256, 256));
    // The network flag is static and not tied to one game, so it is set before either game is
    // started.
    CLayerSaveData::SetNetworkGame(true);
    ASSERT_NO_FATAL_FAILURE(Kit::StartLoopbackGames(m_host, m_client, "Test"));
    ASSERT_NE(m_host->GetRoles().GetDialogLines().GetDialogWindow(), nullptr);
    ASSERT_NE(m_client->GetRoles().GetDialogLines().GetDialogWindow(), nullptr);
  }

  void TearDown() override
  {
    // The client leaves before its host, and both are gone before the base fixture removes the
    // files they were loaded from.
    m_client.reset();
    m_host.reset();
    DialogWindowTest::TearDown();
  }

  void Frame()
  {
    // The client is updated on both sides of the host's turn, so what the host sends can be taken
    // in within the same frame. This also moves the client's time on by two steps for each step of
    // the host.
    m_client->Update(kFrameStep);
    m_host->Update(kFrameStep);
    m_host->Render();
    m_client->Update(kFrameStep);
    m_client->Render();
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

TEST_F(DialogLineNetworkTest, AClientShowsTheSameScriptAndLine)
{
  m_host->SendDialogLine(m_script, 2, -1, 5, -1);
  // The host shows its own line inside the call, before any frame has run.
  EXPECT_EQ(m_host->GetRoles().GetDialogLines().GetDialogWindow()->GetText(), "See you.");
  // The loop ends when the first line has been shown, so the text is read before further updates
  // can change the window. Three frames are the limit for the packet to arrive.
  for (int i = 0; i < 3 && m_client->GetRoles().GetDialogLines().GetDialogWindow()->GetShownLineCount() == 0; ++i) {
    Frame();
  }
  CDialogWindow* window = m_client->GetRoles().GetDialogLines().GetDialogWindow();
  EXPECT_EQ(window->GetShownLineCount(), 1);
  EXPECT_EQ(window->GetText(), "See you.");
  EXPECT_EQ(window->GetPortrait(), 5);
}

TEST_F(DialogLineNetworkTest, OnlyTheNamedPlayerGetsTheLine)
{
  // The last argument names player 1, the client, so the host must not show the line itself.
  m_host->SendDialogLine(m_script, 1, -1, 0, 1);
  EXPECT_EQ(m_host->GetRoles().GetDialogLines().GetDialogWindow()->GetShownLineCount(), 0);
  for (int i = 0; i < 3 && m_client->GetRoles().GetDialogLines().GetDialogWindow()->GetShownLineCount() == 0; ++i) {
    Frame();
  }
  EXPECT_EQ(m_client->GetRoles().GetDialogLines().GetDialogWindow()->GetText(), "Hello there.");
}

TEST_F(DialogLineNetworkTest, AScannerTextReachesTheClient)
{
  m_host->SendOmnivexTextToPlayer("Door code 1234", 1);
  EXPECT_STREQ(m_host->GetRoles().GetInfoItemSide().GetOmnivexText(), "");
  // The text starts empty, so the first frame that makes it non-empty is the one in which the
  // message arrived.
  for (int i = 0; i < 3 && std::string(m_client->GetRoles().GetInfoItemSide().GetOmnivexText()).empty(); ++i) {
    Frame();
  }
  EXPECT_STREQ(m_client->GetRoles().GetInfoItemSide().GetOmnivexText(), "Door code 1234");
}

TEST_F(DialogLineNetworkTest, AClientDropsALineBeyondItsScript)
{
  m_host->SendDialogLine(m_script, 99, -1, 0, 1);
  // There is no early way out here, unlike in the tests above: nothing is expected to come, so all
  // three frames must pass before that can be judged.
  for (int i = 0; i < 3; ++i) {
    Frame();
  }
  // The count would also catch a line that was shown and had already hidden again, which the
  // visibility check below would miss.
  EXPECT_EQ(m_client->GetRoles().GetDialogLines().GetDialogWindow()->GetShownLineCount(), 0);
  EXPECT_FALSE(m_client->GetRoles().GetDialogLines().GetDialogWindow()->IsVisible());
}

} // namespace
