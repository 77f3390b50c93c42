// The dialog window's voice-over on the capture output, stepped as the game
// steps (1/30 s of output rendered, one refill tick, the info text typed):
// a 4-second voice made by sox (and its Ogg by oggenc) holds the window open,
// pauses while the controls are locked and resumes where it stopped; with
// voice-overs off the line lasts as long as soxi says the file does.

#include "kit/sound/StreamTestSupport.h"

#include "core/SettingsFile.h"
#include "frontend/windows/DialogWindow.h"
#include "game/Orvane.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr float kVoiceStep = 1.0f / 30.0f;
constexpr float kVoiceSeconds = 4.0f;
// The voice ends when its last bytes have been rendered: a step or two after
// its length.
constexpr float kVoiceEndTolerance = 0.15f;

class DialogVoiceOver : public CStreamTest
{
protected:
  void SetUp() override
  {
    CStreamTest::SetUp();
    m_savedSettings = GetSettingsFileName() != nullptr ? GetSettingsFileName() : "";
    SetSettingsFileName("Tavrel.ini");
    ASSERT_TRUE(Run("sox -n -r 22050 -c 1 -b 16 Voice.wav synth 4 sine 440"));
    ASSERT_TRUE(Run("oggenc -Q -q 2 -o Voice.ogg Voice.wav"));
    m_game = std::make_unique<COrvane>();
    m_window = m_game->GetRoles().GetDialogLines().CreateDialogWindow();
  }

  void TearDown() override
  {
    m_game.reset();
    SetSettingsFileName(m_savedSettings.c_str());
    CStreamTest::TearDown();
  }

  static float SoxiSeconds(const char* file) { return std::stof(Capture(std::string("soxi -D '") + file + "'")); }

  // The live state's info text, as the game sets it before the line shows.
  void SetLine(const char* text) { m_game->GetOrvaneSaveData().GetTexts().SetInfoText(text, 0, m_game.get()); }

  // One game step of the window and what it stands on.
  void Step()
  {
    Output().Render(Output().GetRate() / 30);
    GetManualStreamTimer().RunTicks(1);
    if (!m_game->GetRoles().GetPause().AreControlsLocked()) {
      m_game->GetOrvaneSaveData().GetTexts().GetInfoString().Advance(kVoiceStep);
    }
    m_window->Update(kVoiceStep);
  }

  void Run(float seconds)
  {
    for (float done = 0.0f; done + kVoiceStep / 2.0f < seconds; done += kVoiceStep) {
      Step();
    }
  }

  // The seconds stepped until the window hides; -1 when it stays past the limit.
  float SecondsUntilHidden(float limit)
  {
    for (int steps = 1; static_cast<float>(steps) * kVoiceStep < limit; ++steps) {
      Step();
      if (!m_window->IsVisible()) {
        return static_cast<float>(steps) * kVoiceStep;
      }
    }
    return -1.0f;
  }

  using CStreamTest::Run;

  std::unique_ptr<COrvane> m_game;
  CDialogWindow* m_window = nullptr;
  std::string m_savedSettings;
};

TEST_F(DialogVoiceOver, WithVoiceOversOffTheInfoTimeIsTheFilesLengthAsSoxiReadsIt)
{
  ASSERT_TRUE(WriteSettingInt("Tavrel.ini", "Options", "Play Voiceovers", 0));
  for (const char* file : {"Voice.wav", "Voice.ogg"}) {
    m_window->ClearInfoTime();
    m_window->PlayLine(file);
    EXPECT_FALSE(m_window->IsVoicePlaying()) << file;
    EXPECT_NEAR(m_window->GetInfoTime(), SoxiSeconds(file), 1e-4f) << file;
    EXPECT_NEAR(m_window->GetInfoTime(), kVoiceSeconds, 1e-4f) << file;
  }
}

TEST_F(DialogVoiceOver, WithVoiceOversOffASoundThatCannotBeOpenedLeavesTheInfoTime)
{
  ASSERT_TRUE(WriteSettingInt("Tavrel.ini", "Options", "Play Voiceovers", 0));
  WriteFile("Broken.wav", "RIFF this is no sound");
  WriteFile("Broken.ogg", "OggS but nothing after");
  for (const char* file : {"Broken.wav", "Broken.ogg", "Missing.ogg", ""}) {
    m_window->ClearInfoTime();
    m_window->AddInfoTime(1.5f);
    m_window->PlayLine(file);
    EXPECT_FLOAT_EQ(m_window->GetInfoTime(), 1.5f) << file;
  }
}

TEST_F(DialogVoiceOver, AVoicedLineStaysOpenForItsVoiceAndThenTheTimeAdded)
{
  SetLine("Incoming.");
  m_window->ShowLine("Voice.ogg");
  ASSERT_TRUE(m_window->IsVoicePlaying());
  // The voice set the time to 0; the line's quarter second came after it.
  EXPECT_FLOAT_EQ(m_window->GetInfoTime(), CDialogWindow::kDialogLineTime);
  const float shown = SecondsUntilHidden(10.0f);
  EXPECT_NEAR(shown, kVoiceSeconds + CDialogWindow::kDialogLineTime, kVoiceEndTolerance);
}

TEST_F(DialogVoiceOver, AnInfoTextOverAVoiceCountsItsTimeFromTheVoicesEnd)
{
  SetLine("Incoming.");
  m_window->ShowLine("Voice.wav");
  // An info text arriving a second later: its 2.5 s run once the voice is over.
  Run(1.0f);
  m_game->GetRoles().GetNetMessages().SetInfoText("Second text.", 0);
  const float shown = SecondsUntilHidden(10.0f);
  EXPECT_NEAR(1.0f + shown, kVoiceSeconds + CDialogWindow::kDialogLineTime + CDialogWindow::kInfoTextTime,
              kVoiceEndTolerance);
}

TEST_F(DialogVoiceOver, TheVoicePausesWhileTheControlsAreLockedAndResumesWhereItStopped)
{
  SetLine("Incoming.");
  m_window->ShowLine("Voice.ogg");
  Run(1.0f);
  m_game->GetRoles().GetPause().LockControls();
  Run(2.0f);
  EXPECT_TRUE(m_window->IsVisible());
  EXPECT_TRUE(m_window->IsVoicePaused());
  EXPECT_FLOAT_EQ(m_window->GetInfoTime(), CDialogWindow::kDialogLineTime);
  m_game->GetRoles().GetPause().UnlockControls();
  // The 3 seconds left of the voice, then the quarter second: the voice did
  // not start again from its beginning.
  const float shown = SecondsUntilHidden(10.0f);
  EXPECT_FALSE(m_window->IsVoicePaused());
  EXPECT_NEAR(shown, kVoiceSeconds - 1.0f + CDialogWindow::kDialogLineTime, kVoiceEndTolerance);
}

TEST_F(DialogVoiceOver, HidingStopsTheVoice)
{
  SetLine("Incoming.");
  m_window->ShowLine("Voice.wav");
  ASSERT_TRUE(m_window->IsVoicePlaying());
  m_window->Show(false);
  EXPECT_FALSE(m_window->IsVoicePlaying());
  m_window->Show(true);
  EXPECT_FALSE(m_window->IsVoicePlaying()) << "the voice went with the hiding";
}

} // namespace
