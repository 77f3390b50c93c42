// What a team-bar record says for its member: with voice-overs on the sounds
// of the member's voice folder play on the capture output; with them off the
// member's dialog-script lines show instead, named after the sounds.

#include "kit/frontend/KitRecordingCommands.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/rules/CharacterFolders.h"
#include "kit/sound/SoundTestSupport.h"

#include "core/SettingsFile.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "rules/DialogScript.h"
#include "sound/SoundBankList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr const char* kVoiceSettings = "./Tavrel.CFG";
const std::string kVoiceFolder = "Character/Sounds/Ann Lee/";

// Ann Lee of Engineering, with one select, damage and info sound, a fail
// sound for her own field, a generic one, and a script naming some of them.
class ClientTeamInfoVoiceTest : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    SetSettingsFileName(kVoiceSettings);
    WriteStandardRacesAndAttributes();
    for (const char* field : {"Engineering", "Medical"}) {
      WriteCharacterFile("Field", field, "CFieldDefinition");
    }
    FillAndLoadCharacterLists();
    // A tenth of a second each, so a voice still speaks while the test goes on.
    for (const char* sound : {"Select/Ready.wav", "Damage/Ouch.wav", "Info/Scanner.wav", "Fail/Engineering/Wrench.wav",
                              "Fail/Generic/Cannot.wav"}) {
      WriteWav(kVoiceFolder + sound, 1, 16, 22050, 2205);
    }
    WriteFile("Ann Lee.VQX", ":Engineering Wrench\r\nHand me the wrench.\r\n\r\n:Generic Cannot\r\n"
                             "I cannot do that.\r\n\r\n:Scanner\r\nScanning now.\r\n\r\n");
    GetDialogScriptTable().SetFolder("");
    GetDialogScriptTable().AddName("Ann Lee");

    CTeamMemberInfo* member = AppendKitRosterMember(m_game.state);
    member->SetPropertyFromText("First Name", "Ann", nullptr);
    member->SetPropertyFromText("Last Name", "Lee", nullptr);
    member->SetField(GetCharacterFieldTable().Find("Engineering"));
    m_game.state.GetTeam().CreateClientTeamInfo(0);
    ASSERT_NE(Record(), nullptr);
  }

  void TearDown() override
  {
    DeleteClientTeamInfos();
    CSoundTest::TearDown();
  }

  static CClientTeamInfo* Record() { return GetClientTeamInfo(0); }
  static void SetVoiceovers(bool on) { WriteSettingInt(kVoiceSettings, "Options", "Play Voiceovers", on ? 1 : 0); }
  static int Field(const char* name) { return GetCharacterFieldTable().Find(name); }

  // The loudest sample of the next stretch of the mix.
  int Peak()
  {
    Output().ClearCaptured();
    Output().Render(256);
    int peak = 0;
    for (std::int16_t value : Output().GetCaptured()) {
      peak = std::max(peak, std::abs(static_cast<int>(value)));
    }
    return peak;
  }

  CKitLiveStateGame m_game;
  CKitRecordingCommands m_commands;
};

TEST_F(ClientTeamInfoVoiceTest, WithVoiceoversOffTheScriptLinesNamedAfterTheSoundsShow)
{
  ASSERT_TRUE(m_started);
  SetVoiceovers(false);
  struct SResponseCase {
    const char* what;
    void (*respond)(CClientTeamInfo&);
    const char* expectedText; // null: nothing shows
    const char* expectedSound;
  } cases[] = {
      {"own field", [](CClientTeamInfo& r) { r.PlayFailResponse(Field("Engineering")); }, "Hand me the wrench.",
       "Fail/Engineering/Wrench.wav"},
      {"a field without sounds", [](CClientTeamInfo& r) { r.PlayFailResponse(Field("Medical")); }, "I cannot do that.",
       "Fail/Generic/Cannot.wav"},
      {"a field the list lacks", [](CClientTeamInfo& r) { r.PlayFailResponse(57); }, "I cannot do that.",
       "Fail/Generic/Cannot.wav"},
      {"the generic response", [](CClientTeamInfo& r) { r.PlayGenericResponse(); }, "I cannot do that.",
       "Fail/Generic/Cannot.wav"},
      {"an info sound", [](CClientTeamInfo& r) { r.PlayVoiceFile("Scanner"); }, "Scanning now.", "Info/Scanner"},
      {"an info sound the script does not name", [](CClientTeamInfo& r) { r.PlayVoiceFile("Ready"); }, nullptr, ""},
      {"selection says nothing", [](CClientTeamInfo& r) { r.SetSelected(true, true); }, nullptr, ""},
  };
  for (const SResponseCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.respond(*Record());
    const std::vector<std::string> shown = m_commands.Take();
    if (c.expectedText == nullptr) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(std::string("say ") + c.expectedText + " from ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(kVoiceFolder + c.expectedSound), std::string::npos) << shown[0];
  }
  EXPECT_EQ(Peak(), 0) << "nothing was played";
}

TEST_F(ClientTeamInfoVoiceTest, WithVoiceoversOnTheSoundsPlayAndASecondHitDoesNotTalkOverTheFirst)
{
  ASSERT_TRUE(m_started);
  SetVoiceovers(true);
  Record()->PlayFailResponse(Field("Engineering"));
  EXPECT_TRUE(m_commands.Take().empty()) << "no line shows while the voice speaks";
  EXPECT_GT(Peak(), 0);
  Output().Render(22050);

  Record()->ShowDamage(0.6f, true);
  const int oneVoice = Peak();
  EXPECT_GT(oneVoice, 0);
  Record()->ShowDamage(0.3f, true);
  EXPECT_EQ(Peak(), oneVoice) << "the second hit started no second damage voice";
  EXPECT_TRUE(Record()->GetDisplayDamage());
  // Once the first has ended, the next hit speaks again.
  Output().Render(22050);
  EXPECT_EQ(Peak(), 0);
  Record()->ShowDamage(0.1f, true);
  EXPECT_EQ(Peak(), oneVoice);
}

TEST_F(ClientTeamInfoVoiceTest, RemovingTheRecordRemovesItsBanks)
{
  const int before = GetSoundBankList().GetSoundCount(GetSoundBankList().FindOrLoad((kVoiceFolder + "Select").c_str()));
  EXPECT_EQ(before, 1);
  DeleteClientTeamInfos();
  for (int bank = 0; bank < GetSoundBankList().GetSlotCount(); ++bank) {
    EXPECT_EQ(GetSoundBankList().GetBank(bank), nullptr) << bank;
  }
}
} // namespace
