// A dialog line shown by the game on the capture output: its voice-over is the
// level sound "<Name>.wav" (made by sox) when no speaker's own sound answers,
// the line adds a quarter second to the window's time, and script -1 lets the
// window close.

#include "kit/missions/KitLiveStateGame.h"
#include "kit/sound/SoundTestSupport.h"

#include "core/SettingsFile.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/windows/DialogWindow.h"
#include "game/Orvane.h"
#include "rules/DialogScript.h"
#include "sound/SoundBank.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

constexpr float kStep = 1.0f / 30.0f;

class DialogLineSound : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    m_savedSettings = GetSettingsFileName() != nullptr ? GetSettingsFileName() : "";
    SetSettingsFileName("Tavrel.ini");
    WriteFile("Levels/Talk.VQX", ":Hello\r\nHello there.\r\n\r\n:Bye\r\nBye now.\r\n");
    const std::string command = "sox -n -r 22050 -c 1 -b 16 'Levels/Hello.wav' synth 0.5 sine 600 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_EQ(GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg"), 1);
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 1);
    m_talk = GetDialogScriptTable().Find("Talk");
    ASSERT_GE(m_talk, 0);
    m_game = std::make_unique<COrvane>();
    m_window = m_game->GetRoles().GetDialogLines().CreateDialogWindow();
  }

  void TearDown() override
  {
    DeleteClientTeamInfos();
    m_game.reset();
    GetLevelSoundBank().Clear();
    SetSettingsFileName(m_savedSettings.c_str());
    CSoundTest::TearDown();
  }

  std::unique_ptr<COrvane> m_game;
  CDialogWindow* m_window = nullptr;
  int m_talk = -1;
  std::string m_savedSettings;
};

TEST_F(DialogLineSound, TheLevelSoundOfTheLinesNameIsSpoken)
{
  // Member 3 has no team-bar record, so the level sound answers.
  m_game->GetRoles().GetDialogLines().ShowDialogLine(m_talk, 1, 3, 2);
  ASSERT_TRUE(m_window->IsVisible());
  EXPECT_EQ(m_window->GetText(), "Hello there.");
  EXPECT_EQ(m_window->GetPortrait(), 2);
  EXPECT_TRUE(m_window->IsVoicePlaying());
  EXPECT_FLOAT_EQ(m_window->GetInfoTime(), CDialogWindow::kDialogLineTime);
}

TEST_F(DialogLineSound, WithVoiceOversOffTheLineLastsAsLongAsItsSoundAndAQuarterSecond)
{
  ASSERT_TRUE(WriteSettingInt("Tavrel.ini", "Options", "Play Voiceovers", 0));
  m_game->GetRoles().GetDialogLines().ShowDialogLine(m_talk, 1, -1, 0);
  EXPECT_FALSE(m_window->IsVoicePlaying());
  EXPECT_NEAR(m_window->GetInfoTime(), 0.5f + CDialogWindow::kDialogLineTime, 0.01f);
  // A line without a sound only adds its quarter second.
  m_game->GetRoles().GetDialogLines().ShowDialogLine(m_talk, 2, -1, 0);
  EXPECT_EQ(m_window->GetText(), "Bye now.");
}

// A speaker with a team-bar record speaks the line from its own "Missions"
// bank when it holds the line's name; otherwise the level's sound speaks.
TEST_F(DialogLineSound, TheSpeakersOwnMissionsRecordingComesBeforeTheLevelsSound)
{
  ASSERT_TRUE(WriteSettingInt("Tavrel.ini", "Options", "Play Voiceovers", 0));
  const std::string command =
      "sox -n -r 22050 -c 1 -b 16 'Character/Sounds/Ann Lee/Missions/Hello.wav' synth 1.5 sine 400 2>/dev/null";
  std::filesystem::create_directories("Character/Sounds/Ann Lee/Missions");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // A character's defaults name the script "Dialog Script".
  WriteFile("Levels/Dialog Script.VQX", ":Bio\r\nA soldier.\r\n");
  GetDialogScriptTable().AddName("Dialog Script");
  CTeamMemberInfo* member = AppendKitRosterMember(m_game->GetOrvaneSaveData());
  member->SetPropertyFromText("First Name", "Ann", nullptr);
  member->SetPropertyFromText("Last Name", "Lee", nullptr);
  ASSERT_NE(AddClientTeamInfo(0), nullptr);
  struct SCase {
    int line;
    int speaker;
    float seconds;
  };
  const SCase cases[] = {
      {1, 0, 1.5f},  // her own recording
      {1, -1, 0.5f}, // nobody speaks: the level's
      {1, 5, 0.5f},  // no record of that member: the level's
      {2, 0, 0.0f},  // her bank has no such line, nor the level
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " speaker " << c.speaker);
    m_window->ClearInfoTime();
    m_game->GetRoles().GetDialogLines().ShowDialogLine(m_talk, c.line, c.speaker, 0);
    EXPECT_NEAR(m_window->GetInfoTime(), c.seconds + CDialogWindow::kDialogLineTime, 0.01f);
  }
}

TEST_F(DialogLineSound, ScriptMinusOneLetsTheWindowClose)
{
  m_game->GetRoles().GetDialogLines().ShowDialogLine(m_talk, 1, -1, 0);
  ASSERT_TRUE(m_window->IsVisible());
  m_game->GetRoles().GetDialogLines().ShowDialogLine(-1, 0, -1, 0);
  EXPECT_FLOAT_EQ(m_window->GetInfoTime(), 0.0f);
  m_window->Update(kStep);
  EXPECT_FALSE(m_window->IsVisible());
}

} // namespace
