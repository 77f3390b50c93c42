// The squad member with its player AI: a crouching member is hit by a shot
// only where nothing stands between it and the shot; the move states.

#include "game/players/EntityOrvaneTeamMember.h"

#include "ai/control/PlayerAI.h"
#include "core/FastMath.h"
#include "graphics/Polygon2D.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Puts a squad member under a player AI on a small layer and asks two things: may a shot's sweep
// hit it, and how does its move state set the speed and the remembered state. Setup places the
// member, wall and shot at x 100, 150 and 200 on the same y, so the wall lies on the straight line
// between the other two. Tests change the answer through the wall's collision flag, the move
// state, the sweep kind or an offset to the line.
class TeamMemberPlayerAITest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InitMathTables();
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    m_member = new CEntityOrvaneTeamMember;
    m_member->ResetProperties();
    m_member->SetName("Member");
    m_member->SetPosition(100.0f, 100.0f);
    m_member->SetFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable);
    // The qualified call takes the base class's AddPart for a finished part; the calls below use
    // the form that makes a part from a name and a position.
    m_layer->CLayer::AddPart(m_member);
    m_player = new CPlayerAI;
    m_player->ResetProperties();
    m_member->AddAI(m_player);
    m_wall = m_layer->AddPart("Wall", 150.0f, 100.0f);
    m_shot = m_layer->AddPart("Shot", 200.0f, 100.0f);
  }

  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  CEntityOrvaneTeamMember* m_member = nullptr;
  CPlayerAI* m_player = nullptr;
  CLayerPart* m_wall = nullptr;
  CLayerPart* m_shot = nullptr;
};

TEST_F(TeamMemberPlayerAITest, ACrouchingMemberIsHitOnlyWhereNothingStandsBetween)
{
  // A hit is refused only when crouching, a standing wall and sweep kind 1 come together; each
  // later row changes one of the three.
  struct SCase {
    int moveState;
    bool wallStands;
    int sweepKind;
    bool allowed;
  };
  const SCase cases[] = {
      {0, true, 1, false}, // crouching behind the wall
      {0, false, 1, true}, // crouching in the open
      {1, true, 1, true},  // walking: the shot decides
      {0, true, 0, true},  // an ordinary movement sweep
  };
  for (const SCase& c : cases) {
    m_member->SetMoveState(c.moveState);
    if (c.wallStands) {
      m_wall->SetFlags(LayerPartCollideable);
    } else {
      m_wall->ClearFlags(LayerPartCollideable);
    }
    CSegment2D sweep(c.sweepKind, false);
    EXPECT_EQ(m_player->AllowCollision(m_member, m_shot, &sweep), c.allowed)
        << "move state " << c.moveState << ", wall " << c.wallStands << ", kind " << c.sweepKind;
    EXPECT_EQ(m_member->GetFlags() & LayerPartTemporarilyExcluded, 0u) << "the exclusion is given back";
  }
  // The last case left the member crouching and the wall standing, so the missing part alone
  // decides here.
  CSegment2D sweep(1, false);
  EXPECT_TRUE(m_player->AllowCollision(m_member, nullptr, &sweep)) << "no other part";
}

TEST_F(TeamMemberPlayerAITest, AClearLineKeepsTheFlagsEachPartHadBefore)
{
  // Both ends carry the flag beforehand, so a line test that simply cleared it afterwards would be
  // caught.
  m_shot->SetFlags(LayerPartTemporarilyExcluded);
  m_member->SetFlags(LayerPartTemporarilyExcluded);
  EXPECT_FALSE(m_player->HasClearLine(m_member, m_shot, nullptr, false));
  EXPECT_NE(m_shot->GetFlags() & LayerPartTemporarilyExcluded, 0u);
  EXPECT_NE(m_member->GetFlags() & LayerPartTemporarilyExcluded, 0u);
  const SFloatPair below{0.0f, 60.0f};
  EXPECT_TRUE(m_player->HasClearLine(m_member, m_shot, &below, false)) << "the offset passes below the wall";
}

TEST_F(TeamMemberPlayerAITest, RunningWithAWayBackRemembersTheStateBefore)
{
  EXPECT_EQ(m_member->GetMoveState(), 1) << "walking from the start";
  m_member->SetMoveState(0);
  EXPECT_EQ(m_member->GetMovementSpeed(), CEntityWalking::MovementCrouch);
  // State 3 stores the state it replaces, here 0; going on to state 2 drops the stored one to -1.
  m_member->SetMoveState(3);
  EXPECT_EQ(m_member->GetRememberedMoveState(), 0);
  EXPECT_EQ(m_member->GetMovementSpeed(), CEntityWalking::MovementRun);
  m_member->SetMoveState(2);
  EXPECT_EQ(m_member->GetRememberedMoveState(), -1);
  m_member->SetGroupName("Alpha");
  EXPECT_STREQ(m_member->GetGroupName(), "Alpha");
  m_member->SetGroupName(nullptr);
  EXPECT_EQ(m_member->GetGroupName(), nullptr);
}

} // namespace
