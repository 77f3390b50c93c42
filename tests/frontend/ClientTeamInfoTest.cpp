// The team bar's records of roster members: made once per member through the
// live game state, bound to the member's field icon, and stepped as the host's
// reports change them (selection fade, hover fade, the damage blink).

#include "frontend/hud/ClientTeamInfo.h"

#include "core/ClassRegistry.h"
#include "frontend/widgets/InterfaceGraphicsTable.h"
#include "graphics/FrameTable.h"
#include "kit/core/FileTestSupport.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/rules/CharacterFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The steps the blink tests take, exact in binary: the blink's half-period
// is four of them, the display's 2 s thirty-two.
constexpr float kTeamInfoStep = 0.0625f;

// A roster of three: Engineering, Medical, and a field without an icon.
class ClientTeamInfoTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteStandardRacesAndAttributes();
    for (const char* field : {"Engineering", "Medical", "Science"}) {
      WriteCharacterFile("Field", field, "CFieldDefinition");
    }
    FillAndLoadCharacterLists();
    const char* icons[] = {"Interface/Team Bar/Engineering Icon", "Interface/Team Bar/Medical Icon"};
    GetInterfaceGraphicsTable().SetEntries(icons, 2);
    for (const char* field : {"Engineering", "Medical", "Science"}) {
      AppendKitRosterMember(m_game.state)->SetField(GetCharacterFieldTable().Find(field));
    }
  }

  void TearDown() override
  {
    DeleteClientTeamInfos();
    GetInterfaceGraphicsTable().DeleteObjects();
    CFileTest::TearDown();
  }

  CKitLiveStateGame m_game;
};

TEST_F(ClientTeamInfoTest, TheLiveStateMakesOneRecordPerMemberBoundToItsFieldIcon)
{
  m_game.state.GetTeam().CreateClientTeamInfo(1);
  m_game.state.GetTeam().CreateClientTeamInfo(0);
  m_game.state.GetTeam().CreateClientTeamInfo(1);
  m_game.state.GetTeam().CreateClientTeamInfo(2);
  ASSERT_EQ(GetClientTeamInfoList().size(), 3u);
  EXPECT_EQ(FindClientTeamInfo(1), 0);
  EXPECT_EQ(FindClientTeamInfo(0), 1);
  EXPECT_EQ(FindClientTeamInfo(2), 2);
  EXPECT_EQ(FindClientTeamInfo(3), -1);
  EXPECT_EQ(GetClientTeamInfo(3), nullptr);

  const CClientTeamInfo* medical = GetClientTeamInfo(1);
  ASSERT_NE(medical, nullptr);
  EXPECT_EQ(medical->GetMemberId(), 1);
  EXPECT_EQ(medical->GetMember(), m_game.state.GetTeam().GetRosterMember(1));
  EXPECT_EQ(medical->GetClassIcon(), 1);
  EXPECT_EQ(GetClientTeamInfo(0)->GetClassIcon(), 0);
  EXPECT_EQ(GetClientTeamInfo(2)->GetClassIcon(), -1);
}

TEST_F(ClientTeamInfoTest, AnIndexOutsideTheRosterMakesNoRecord)
{
  for (int index : {-1, 3, 255}) {
    m_game.state.GetTeam().CreateClientTeamInfo(index);
  }
  EXPECT_TRUE(GetClientTeamInfoList().empty());
}

TEST_F(ClientTeamInfoTest, DeletingTheRecordsEmptiesTheList)
{
  m_game.state.GetTeam().CreateClientTeamInfo(0);
  DeleteClientTeamInfos();
  EXPECT_EQ(FindClientTeamInfo(0), -1);
  m_game.state.GetTeam().CreateClientTeamInfo(0);
  EXPECT_EQ(GetClientTeamInfoList().size(), 1u);
}

TEST(ClientTeamInfoClassTest, TheRecordIsRegisteredWithItsNineProperties)
{
  const CClassInfo* info = CClassRegistry::Get().FindClass("CClientTeamInfo");
  ASSERT_NE(info, nullptr);
  // Version 1.0 and nine own properties over no base make its signature.
  EXPECT_EQ(info->GetVersion(), 1.0f + 47.0f * 9.0f);
  const char* expected[] = {"Is Selected",  "Class Icon",   "Display Damage", "Damage Time", "Is Hovering",
                            "Cur Hovering", "Static Frame", "Blink Time",     "Percent HPS"};
  ASSERT_EQ(info->GetPropertyCount(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_STREQ(info->GetProperty(i)->GetName(), expected[i]) << i;
  }
  CClientTeamInfo record;
  record.ResetProperties();
  EXPECT_EQ(record.GetClassIcon(), -1);
  EXPECT_EQ(record.GetPercentHps(), 1.0f);
  EXPECT_EQ(record.GetMemberId(), -1);
  EXPECT_EQ(record.GetMember(), nullptr);
}

// Display Damage after each step, as a string of 0s and 1s.
std::string DamageDisplayOver(CClientTeamInfo& record, int steps)
{
  std::string shown;
  for (int i = 0; i < steps; ++i) {
    record.Update(kTeamInfoStep);
    shown += record.GetDisplayDamage() ? '1' : '0';
  }
  return shown;
}

TEST(ClientTeamInfoDamageTest, AHitBlinksEveryQuarterSecondForTwoSeconds)
{
  CClientTeamInfo record;
  record.ShowDamage(0.6f, true);
  EXPECT_TRUE(record.GetDisplayDamage());
  EXPECT_EQ(record.GetPercentHps(), 0.6f);
  // On at once, toggling every fourth step until the 2 s run out at step
  // 32; the step after clears it.
  const std::string expected = "111"
                               "0000111100001111000011110000"
                               "1"
                               "00000000";
  EXPECT_EQ(DamageDisplayOver(record, 40), expected);
  EXPECT_EQ(record.GetDamageTime(), 0.0f);
}

TEST(ClientTeamInfoDamageTest, OnlyAShownFallToAnythingButZeroStartsTheDisplay)
{
  struct SCase {
    const char* name;
    float before;
    float after;
    bool show;
  };
  const SCase cases[] = {
      {"a fall to 0 (the member is down)", 1.0f, 0.0f, true},
      {"a rise", 0.4f, 0.8f, true},
      {"the same health", 0.5f, 0.5f, true},
      {"a fall not to be shown", 1.0f, 0.3f, false},
  };
  for (const SCase& c : cases) {
    CClientTeamInfo record;
    record.ShowDamage(c.before, false);
    record.ShowDamage(c.after, c.show);
    EXPECT_FALSE(record.GetDisplayDamage()) << c.name;
    EXPECT_EQ(record.GetDamageTime(), 0.0f) << c.name;
    EXPECT_EQ(record.GetPercentHps(), c.after) << c.name;
  }
}

TEST(ClientTeamInfoDamageTest, ASecondHitRestartsTheTwoSecondsButKeepsTheBlinkPhase)
{
  CClientTeamInfo record;
  record.ShowDamage(0.8f, true);
  EXPECT_EQ(DamageDisplayOver(record, 7), "1110000");
  record.ShowDamage(0.5f, true);
  EXPECT_TRUE(record.GetDisplayDamage());
  EXPECT_EQ(record.GetDamageTime(), 2.0f);
  // The next toggle still comes 0.25 s after the last one.
  EXPECT_EQ(DamageDisplayOver(record, 8), "00001111");
}

TEST(ClientTeamInfoFadeTest, HoverAndSelectionFadeInAQuarterSecond)
{
  CClientTeamInfo record;
  record.SetHovering(true);
  record.SetSelected(true, false);
  EXPECT_TRUE(record.IsSelected());
  EXPECT_EQ(record.GetIconBlitter().GetTarget(), 1.0f);
  record.Update(0.125f);
  EXPECT_FLOAT_EQ(record.GetCurHovering(), 0.5f);
  record.Update(0.5f);
  EXPECT_EQ(record.GetCurHovering(), 1.0f);
  EXPECT_EQ(record.GetIconBlitter().GetLevel(), 1.0f);

  record.SetHovering(false);
  record.SetSelected(false, false);
  record.Update(0.125f);
  EXPECT_FLOAT_EQ(record.GetCurHovering(), 0.5f);
  EXPECT_FLOAT_EQ(record.GetIconBlitter().GetLevel(), 0.5f);
  record.Update(0.125f);
  EXPECT_EQ(record.GetCurHovering(), 0.0f);
  EXPECT_EQ(record.GetIconBlitter().GetLevel(), 0.0f);
}
} // namespace
