// The game's team actions that question and drive the squad: running an
// action for the team or for a player's selection, the field question and
// the voice responses sent to the player who has a member selected.

#include "game/actions/CheckForClassAction.h"
#include "game/actions/PlayClassFailSoundAction.h"
#include "game/messages/MemberResponseMessage.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitLiveStateGame.h"
#include "missions/actions/AddEffectToTeam.h"
#include "missions/actions/ExecuteActionOnSelectedAction.h"
#include "missions/actions/ExecuteActionOnTeamAction.h"

#include "entities/EntityBehaviorStack.h"
#include "entities/EntityCharacter.h"
#include "entities/orvane/OrvaneWarpEffectBehavior.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Fields by roster: member 0 is of field 1, member 1 of field 2.
constexpr int kTeamFirstField = 1;
constexpr int kTeamSecondField = 2;

class CPacketTeamGame : public CKitLiveStateGame
{
public:
  CPacketTeamGame() { packet.RegisterMessage(&CMemberResponseMessage::GetInstance()); }
  CNetPacket* GetPacketToPlayer(int player) override { return player == 0 ? &packet : nullptr; }
  CNetPacket packet;
};

class TeamActionsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CRecordingTestAction::ClearRuns();
    m_layer.SetGameContext(&m_game);
    AppendKitRosterMember(m_game.state)->SetField(kTeamFirstField);
    AppendKitRosterMember(m_game.state)->SetField(kTeamSecondField);
    std::vector<CLayerPart*> team;
    for (int i = 0; i < 3; ++i) {
      auto* member = new CEntityOrvaneTeamMember;
      member->ResetProperties();
      member->SetTeamMemberIndex(i % 2);
      // Without a model a part has no hit points; a negative damage gives it
      // some, so that it can be selected.
      member->SetCurrentDamage(-10.0f);
      EXPECT_TRUE(m_layer.CLayer::AddPart(member));
      m_members.push_back(member);
      team.push_back(member);
    }
    m_game.state.GetTeam().SetCurrentTeam(team);
    m_game.state.AddNetPlayer(1);
  }
  bool Run(CAction& action, CLayerPart* instigator)
  {
    return CAction::RunForObject(&action, &m_layer, nullptr, nullptr, instigator, nullptr);
  }

  CPacketTeamGame m_game;
  CKitLayer m_layer;
  std::vector<CEntityOrvaneTeamMember*> m_members;
};

TEST_F(TeamActionsTest, TheTeamActionRunsForEveryMemberAndStillFails)
{
  CExecuteActionOnTeamAction action;
  action.SetAction(new CRecordingTestAction("each"));
  EXPECT_FALSE(Run(action, m_members[0]));
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(CRecordingTestAction::Runs()[i].instigator, m_members[i]);
  }
}

TEST_F(TeamActionsTest, TheSelectionRunsUntilOneSucceeds)
{
  for (CEntityOrvaneTeamMember* member : m_members) {
    m_game.state.GetSelections().SelectMember(member, true, false, 0);
  }
  ASSERT_EQ(m_game.state.GetSelections().GetSelectedCount(0), 3);
  auto* each = new CRecordingTestAction("each");
  each->ScriptResults({false, true, true});
  CExecuteActionOnSelectedAction action;
  action.SetAction(each);
  EXPECT_TRUE(Run(action, m_members[1]));
  EXPECT_EQ(CRecordingTestAction::Runs().size(), 2u);

  // An instigator that no player has selected runs nothing.
  CRecordingTestAction::ClearRuns();
  CEntityCharacter stranger;
  stranger.ResetProperties();
  EXPECT_FALSE(Run(action, &stranger));
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
}

// Each member gets a copy of the template, which stays with the action; the
// template's elapsed time carries into the copies.
TEST_F(TeamActionsTest, EveryMemberWarpsWithItsOwnCopyOfTheTemplate)
{
  auto* warp = new COrvaneWarpEffectBehavior;
  warp->ResetProperties();
  warp->SetPropertyFromText("Cur Warp Time", "0.5", nullptr);
  CAddEffectToTeam action;
  action.ResetProperties();
  action.SetWarpBehavior(warp);
  EXPECT_TRUE(Run(action, m_members[0]));
  std::vector<CEntityBehavior*> copies;
  for (CEntityOrvaneTeamMember* member : m_members) {
    auto* copy = dynamic_cast<COrvaneWarpEffectBehavior*>(member->GetBehaviorStack().GetTop());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, warp);
    // The stack begins what it was given at its next update.
    member->GetBehaviorStack().Update(0.0f, member);
    EXPECT_EQ(copy->GetConnectedEntity(), member);
    EXPECT_FLOAT_EQ(copy->GetCurWarpTime(), 0.5f);
    copies.push_back(copy);
  }
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_EQ(warp->GetConnectedEntity(), nullptr);

  // Without a template the action still succeeds and pushes nothing.
  const std::uint32_t pushed = m_members[2]->GetBehaviorStack().GetCount();
  CAddEffectToTeam empty;
  empty.ResetProperties();
  EXPECT_TRUE(Run(empty, m_members[0]));
  EXPECT_EQ(m_members[2]->GetBehaviorStack().GetCount(), pushed);
}

TEST_F(TeamActionsTest, TheFieldQuestionPassesOtherCharacters)
{
  CEntityCharacter stranger;
  stranger.ResetProperties();
  CLayerPart* crate = m_layer.AddPart("Crate", 50.0f, 50.0f);
  struct SCase {
    const char* what;
    CLayerPart* target;
    bool answer;
  };
  const SCase cases[] = {
      {"a member of the field", m_members[0], true},
      {"a member of another field", m_members[1], false},
      {"a character of no squad", &stranger, true},
      {"no character", crate, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CCheckForClassAction check;
    check.ResetProperties();
    check.SetField(kTeamFirstField);
    EXPECT_EQ(Run(check, c.target), c.answer);
  }
}

TEST_F(TeamActionsTest, AFailResponseReachesOnlyTheSelectingPlayer)
{
  CPlayClassFailSoundAction fail;
  fail.ResetProperties();
  EXPECT_FALSE(Run(fail, m_members[0]));
  EXPECT_FALSE(m_game.packet.HasUnread());
  m_game.state.GetSelections().SelectMember(m_members[0], true, false, 0);
  m_game.packet.Reset();
  EXPECT_TRUE(Run(fail, m_members[0]));
  ASSERT_TRUE(m_game.packet.HasUnread());
  EXPECT_EQ(m_game.packet.ReadMessageType(), &CMemberResponseMessage::GetInstance());
}
} // namespace
