// A character's dialog line: a squad member speaks the line of the same name
// from its own script (named like its full name) with its head icon; a
// member without one, and any other part, speak the action's own line.

#include "game/actions/CharacterDialogAction.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kit/core/FileTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "rules/DialogScript.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Runs a dialog action on squad members and on a plain part, and checks which script, line, member
// and portrait reach the game. The game class here answers with its own save data and records each
// dialog line as a row of five numbers instead of passing it on. The fixture writes script files,
// loads them into the shared dialog table, fills the roster and sets the action to "Talk" /
// "Hello"; each test then runs the action and compares the recorded rows.
class CSpeakingGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  void SendDialogLine(int script, int line, int member, int portrait, int player) override
  {
    // The order of this row is what the expected vectors follow: script, line, member, portrait,
    // player.
    lines.push_back({script, line, member, portrait, player});
  }
  COrvaneSaveData saveData;
  std::vector<std::vector<int>> lines;
};

// Roster: 0 "Bob Roe" (no script of his own), 1 "Ana Lee" (her own "Hello").
class CharacterDialogActionTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Every script choice defaults to this one.
    WriteFile("Levels/Dialog Script.VQX", ":Default\r\nNothing to say.\r\n");
    WriteFile("Levels/Talk.VQX", ":Hello\r\nHello.\r\n\r\n:Bye\r\nBye.\r\n");
    WriteFile("Levels/Ana Lee.VQX", ":Bye\r\nSee you, says Ana.\r\n\r\n:Hello\r\nHi, says Ana.\r\n");
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 3);
    m_talk = GetDialogScriptTable().Find("Talk");
    // The lower-case name must still find the file "Ana Lee".
    m_ana = GetDialogScriptTable().Find("ana lee");
    ASSERT_GE(m_talk, 0);
    ASSERT_GE(m_ana, 0);
    auto* roster = static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Roster"));
    const char* names[][2] = {{"Bob", "Roe"}, {"Ana", "Lee"}};
    for (const auto& name : names) {
      auto* info = new CTeamMemberInfo;
      info->ResetProperties();
      info->SetPropertyFromText("First Name", name[0], nullptr);
      info->SetPropertyFromText("Last Name", name[1], nullptr);
      // Append order sets the roster index that Member() and HeadIcon() take: Bob becomes 0, Ana
      // 1.
      static_cast<TObjectPtr<CTeamMemberInfo>*>(roster->AppendElement(PropertyTarget(&m_game.saveData)))->Reset(info);
    }
    m_action.ResetProperties();
    m_action.SetPropertyFromText("Script", "Talk", nullptr);
    m_action.SetPropertyFromText("Line", "Hello", nullptr);
    // A preset portrait of 5 makes a leftover value visible: the console test expects 0.
    m_action.SetWhoIsSpeaking(5);
  }

  CEntityOrvaneTeamMember* Member(int index)
  {
    auto* member = new CEntityOrvaneTeamMember();
    member->ResetProperties();
    member->SetTeamMemberIndex(index);
    // The fixture owns the member, so the returned pointer stays valid until the test ends.
    m_members.emplace_back(member);
    return member;
  }

  int HeadIcon(int index) { return m_game.saveData.GetTeam().GetRosterMember(index)->GetHeadIcon(); }

  CSpeakingGame m_game;
  CCharacterDialogAction m_action;
  std::vector<std::unique_ptr<CEntityOrvaneTeamMember>> m_members;
  int m_talk = -1;
  int m_ana = -1;
};

TEST_F(CharacterDialogActionTest, AMemberSpeaksItsOwnLineWithItsHeadIcon)
{
  EXPECT_TRUE(m_action.ApplyToTarget(nullptr, nullptr, nullptr, Member(1)));
  // Member is 1 because the line comes from Ana's own script; the tests that fall back to the
  // action's line expect -1 there.
  const std::vector<std::vector<int>> expected = {{m_ana, 2, 1, HeadIcon(1), -1}};
  EXPECT_EQ(m_game.lines, expected);
  EXPECT_EQ(m_action.GetWhoIsSpeaking(), HeadIcon(1));
}

TEST_F(CharacterDialogActionTest, AMemberWithoutAScriptOfItsOwnSpeaksTheActionsLine)
{
  EXPECT_TRUE(m_action.ApplyToTarget(nullptr, nullptr, nullptr, Member(0)));
  const std::vector<std::vector<int>> expected = {{m_talk, 1, -1, HeadIcon(0), -1}};
  EXPECT_EQ(m_game.lines, expected);
}

TEST_F(CharacterDialogActionTest, AMemberWhoseScriptLacksTheLineSpeaksTheActionsLine)
{
  WriteFile("Levels/Talk.VQX", ":Hello\r\nHello.\r\n\r\n:Bye\r\nBye.\r\n\r\n:Wave\r\nWave.\r\n");
  ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 3);
  // The table was loaded again, so the index is looked up afresh rather than reused from SetUp.
  m_talk = GetDialogScriptTable().Find("Talk");
  m_action.SetPropertyFromText("Script", "Talk", nullptr);
  m_action.SetPropertyFromText("Line", "Wave", nullptr);
  EXPECT_TRUE(m_action.ApplyToTarget(nullptr, nullptr, nullptr, Member(1)));
  // "Wave" is the third line of Talk and absent from Ana's script; her head icon is still shown.
  const std::vector<std::vector<int>> expected = {{m_talk, 3, -1, HeadIcon(1), -1}};
  EXPECT_EQ(m_game.lines, expected);
}

TEST_F(CharacterDialogActionTest, AnyOtherPartSpeaksTheActionsLineWithoutAPortrait)
{
  CKitLayer layer;
  layer.SetGameContext(&m_game);
  CLayerPart* console = layer.AddPart("Console", 10.0f, 10.0f);
  EXPECT_TRUE(m_action.ApplyToTarget(nullptr, nullptr, nullptr, console));
  const std::vector<std::vector<int>> expected = {{m_talk, 1, -1, 0, -1}};
  EXPECT_EQ(m_game.lines, expected);
}

TEST_F(CharacterDialogActionTest, ItsTargetIsTheInstigatorAndItsPortraitIsNoSetting)
{
  CKitLayer layer;
  layer.SetGameContext(&m_game);
  CEntityOrvaneTeamMember* ana = Member(1);
  // Ana is passed only as instigator, with no target, so a line from her script proves whom the
  // action chose.
  EXPECT_TRUE(CAction::RunNamed(&m_action, &layer, nullptr, nullptr, ana, "test"));
  ASSERT_EQ(m_game.lines.size(), 1u);
  EXPECT_EQ(m_game.lines[0][0], m_ana);
  EXPECT_EQ(CCharacterDialogAction::GetStaticClassInfo()->FindProperty("Who is speaking")->GetFlags(), 0u);
  EXPECT_EQ(CInfoDialogAction::GetStaticClassInfo()->FindProperty("Who is speaking")->GetFlags(), 1u);
}

} // namespace
