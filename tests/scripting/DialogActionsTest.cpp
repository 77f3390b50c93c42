// The dialog actions: a line's voice-over "<Name>.wav" from the level sounds
// (sox-made, on the capture output) as the option says, its text shown as a
// scanner text with macros expanded, the info line with its portrait, and
// lines that are not there.

#include "kit/sound/SoundTestSupport.h"

#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

#include "core/SettingsFile.h"
#include "rules/DialogScript.h"
#include "scripting/dialog/InfoDialogAction.h"
#include "scripting/dialog/OmnivexDialogAction.h"
#include "scripting/dialog/OmnivexModelDescriptionAction.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"
#include "world/LayerGameResources.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The game's dialog and scanner services, written down.
class CDialogGame : public CKitGame
{
public:
  // Each call becomes one row in the order of the parameters, so an expected row reads script,
  // line, member, portrait, player.
  void SendDialogLine(int script, int line, int member, int portrait, int player) override
  {
    lines.push_back({script, line, member, portrait, player});
  }
  void SendOmnivexTextToPlayer(const char* text, int player) override
  {
    // The text is copied into a string, so the record does not depend on how long the caller keeps
    // its buffer.
    texts.emplace_back(text);
    players.push_back(player);
  }
  std::vector<std::vector<int>> lines;
  std::vector<std::string> texts;
  std::vector<int> players;
};

// Every sound a part plays through the layer (a placed sound).
class CPartsHeardLayer : public CKitLayer
{
public:
  // Only the part's name is noted and nothing is played, so an entry here means that a sound was
  // placed on the map.
  void PlaySoundAtPart(CSoundSample*, CLayerPart* part, int = 0) override { heard.emplace_back(part->GetName()); }
  std::vector<std::string> heard;
};

class DialogActions : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    // The name may be null, which a std::string cannot be built from. TearDown puts the saved name
    // back.
    m_savedSettings = GetSettingsFileName() != nullptr ? GetSettingsFileName() : "";
    SetSettingsFileName("Tavrel.ini");
    // Every script choice defaults to this one.
    WriteFile("Levels/Dialog Script.VQX", ":Default\r\nNothing to say.\r\n");
    WriteFile("Levels/Talk.VQX", ":Hello\r\n$EntityTrigger says hello.\r\n\r\n:Bye\r\nBye now.\r\n");
    // Makes 0.2 seconds of a 600 Hz tone, mono, 16 bits at 22050 Hz. Only "Hello" gets a sound
    // file, which leaves "Bye" as the line without a voice-over.
    const std::string command = "sox -n -r 22050 -c 1 -b 16 'Levels/Hello.wav' synth 0.2 sine 600 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_EQ(GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg"), 1);
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 2);
    // The index is looked up by name, so the tests do not rely on the order of the table.
    m_talk = GetDialogScriptTable().Find("Talk");
    ASSERT_GE(m_talk, 0);
    m_layer = std::make_unique<CPartsHeardLayer>();
    m_layer->SetGameContext(&m_game);
    m_console = m_layer->AddPart("Console", 100.0f, 100.0f);
  }

  void TearDown() override
  {
    // The layer and its parts go before the sounds are cleared, and the base fixture comes last.
    m_layer.reset();
    GetLevelSoundBank().Clear();
    SetSettingsFileName(m_savedSettings.c_str());
    CSoundTest::TearDown();
  }

  CSoundSample* Hello() { return GetLevelSoundBank().FindSample("Hello.wav"); }

  bool Run(CAction& action, CLayerPart* trigger, CLayerPart* instigator = nullptr)
  {
    return CAction::RunNamed(&action, m_layer.get(), trigger, nullptr, instigator, "test");
  }

  // A scanner action on the line of Talk named so.
  static void Choose(COmnivexDialogAction& action, const char* line)
  {
    // The order matters: the reset would wipe both choices, and setting "Script" puts the line
    // back to 0, so "Line" has to be set last.
    action.ResetProperties();
    action.SetPropertyFromText("Script", "Talk", nullptr);
    action.SetPropertyFromText("Line", line, nullptr);
  }

  CDialogGame m_game;
  std::unique_ptr<CPartsHeardLayer> m_layer;
  CLayerPart* m_console = nullptr;
  int m_talk = -1;
  std::string m_savedSettings;
};

TEST_F(DialogActions, TheVoiceOverPlaysOnceWithoutAPositionWhenTheOptionIsOn)
{
  COmnivexDialogAction hello;
  Choose(hello, "Hello");
  ASSERT_NE(Hello(), nullptr);
  EXPECT_TRUE(Run(hello, m_console));
  EXPECT_TRUE(Hello()->IsPlaying());
  EXPECT_FALSE(Hello()->Is3D());
  EXPECT_TRUE(m_layer->heard.empty()) << "not placed at the trigger part";
  ASSERT_EQ(m_game.texts.size(), 1u);

  // Stopped first, so that a sound still playing from the first run is not taken for a second
  // voice-over.
  Hello()->Stop();
  // The option is changed in the file between two runs of the same action, with nothing reloaded,
  // so the next run has to take the new value into account.
  ASSERT_TRUE(WriteSettingInt("Tavrel.ini", "Options", "Play Voiceovers", 0));
  EXPECT_TRUE(Run(hello, m_console));
  EXPECT_FALSE(Hello()->IsPlaying());
  EXPECT_EQ(m_game.texts.size(), 2u) << "the text is shown all the same";
}

TEST_F(DialogActions, ALineWithoutASoundShowsItsText)
{
  COmnivexDialogAction bye;
  Choose(bye, "Bye");
  EXPECT_TRUE(Run(bye, m_console));
  EXPECT_FALSE(Hello()->IsPlaying());
  EXPECT_EQ(m_game.texts, std::vector<std::string>{"Bye now."});
}

TEST_F(DialogActions, TheScannerTextHasItsMacrosExpandedAndGoesToEveryPlayer)
{
  COmnivexDialogAction hello;
  Choose(hello, "Hello");
  EXPECT_TRUE(Run(hello, m_console, m_console));
  // "$EntityTrigger" becomes the trigger's name, "Console", and the blank after the macro goes
  // with it.
  EXPECT_EQ(m_game.texts, std::vector<std::string>{"Consolesays hello."});
  // Player -1 stands for every player; the console is given as instigator but does not narrow that
  // down.
  EXPECT_EQ(m_game.players, std::vector<int>{-1}) << "the instigator is no character";
}

// A line run by the map alone (no trigger part, no instigator) still reaches
// the game the layer runs in.
TEST_F(DialogActions, ALineWithoutPartsGoesToTheLayersGame)
{
  COmnivexDialogAction bye;
  Choose(bye, "Bye");
  EXPECT_TRUE(Run(bye, nullptr));
  EXPECT_EQ(m_game.texts, std::vector<std::string>{"Bye now."});
  EXPECT_EQ(m_game.players, std::vector<int>{-1});
}

TEST_F(DialogActions, ALineThatIsNotThereIsNeverLookedInto)
{
  COmnivexDialogAction action;
  Choose(action, "Hello");
  const int table = GetDialogScriptTable().GetEntryCount();
  struct SCase {
    int script;
    int line;
  };
  for (const SCase& c : {SCase{m_talk, 3}, SCase{m_talk, 1000}, SCase{m_talk, -1}, SCase{table, 1}, SCase{-1, 1}}) {
    // The members are written directly, because choosing by name goes through entries that exist.
    action.m_script = c.script;
    action.m_line = c.line;
    EXPECT_FALSE(Run(action, m_console)) << c.script << " " << c.line;
  }
  EXPECT_TRUE(m_game.texts.empty());
  EXPECT_FALSE(Hello()->IsPlaying());
}

TEST_F(DialogActions, ChoosingAScriptStartsItsLineOverAndTheTextFormNamesBoth)
{
  COmnivexDialogAction action;
  Choose(action, "Bye");
  EXPECT_EQ(action.GetScript(), m_talk);
  EXPECT_EQ(action.GetLine(), 2);
  // Even choosing the script that is already set drops the line from 2 to 0.
  action.SetPropertyFromText("Script", "Talk", nullptr);
  EXPECT_EQ(action.GetLine(), 0) << "!None";
}

TEST_F(DialogActions, TheInfoLineGoesToEveryPlayerWithItsPortraitAndNoMember)
{
  CInfoDialogAction info;
  info.ResetProperties();
  info.SetPropertyFromText("Script", "Talk", nullptr);
  info.SetPropertyFromText("Line", "Bye", nullptr);
  info.SetWhoIsSpeaking(2);
  EXPECT_TRUE(Run(info, m_console));
  // The first 2 is the line "Bye" and the second the portrait; the two -1 values mean no member
  // and every player.
  const std::vector<std::vector<int>> expected = {{m_talk, 2, -1, 2, -1}};
  EXPECT_EQ(m_game.lines, expected);
  EXPECT_FALSE(Hello()->IsPlaying()) << "the dialog window speaks it";
}

TEST_F(DialogActions, TheModelDescriptionNeedsATriggerAIAndACharacter)
{
  COmnivexModelDescriptionAction describe;
  describe.ResetProperties();
  // The console is a plain part, so giving it as instigator is no better than giving none, as the
  // next run does.
  EXPECT_FALSE(Run(describe, m_console, m_console));
  EXPECT_FALSE(CAction::RunNamed(&describe, m_layer.get(), m_console, nullptr, nullptr, "test"));
  EXPECT_TRUE(m_game.texts.empty());
}

} // namespace
