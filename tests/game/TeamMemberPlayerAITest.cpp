// The squad member with its player AI: a crouching member is hit by a shot
// only where nothing stands between it and the shot; the move states.

#include "game/EntityOrvaneTeamMember.h"

#include "ai/control/PlayerAI.h"
#include "core/FastMath.h"
#include "graphics/Polygon2D.h"
#include "kit/world/KitGame.h"
#include "kit/world/KitLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class TeamMemberPlayerAITest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InitMathTables();
    layer = std::make_unique<CKitLayer>();
    layer->SetGameContext(&game);
    member = new CEntityOrvaneTeamMember;
    member->ResetProperties();
    member->SetName("Member");
    member->SetPosition(100.0f, 100.0f);
    member->SetFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable);
    layer->CLayer::AddPart(member);
    player = new CPlayerAI;
    player->ResetProperties();
    member->AddAI(player);
    wall = layer->AddPart("Wall", 150.0f, 100.0f);
    shot = layer->AddPart("Shot", 200.0f, 100.0f);
  }

  CKitGame game;
  std::unique_ptr<CKitLayer> layer;
  CEntityOrvaneTeamMember* member = nullptr;
  CPlayerAI* player = nullptr;
  CLayerPart* wall = nullptr;
  CLayerPart* shot = nullptr;
};

TEST_F(TeamMemberPlayerAITest, ACrouchingMemberIsHitOnlyWhereNothingStandsBetween)
{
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
    member->SetMoveState(c.moveState);
    if (c.wallStands) {
      wall->SetFlags(LayerPartCollideable);
    } else {
      wall->ClearFlags(LayerPartCollideable);
    }
    CSegment2D sweep(c.sweepKind, false);
    EXPECT_EQ(player->AllowCollision(member, shot, &sweep), c.allowed)
        << "move state " << c.moveState << ", wall " << c.wallStands << ", kind " << c.sweepKind;
    EXPECT_EQ(member->GetFlags() & LayerPartTemporarilyExcluded, 0u) << "the exclusion is given back";
  }
  CSegment2D sweep(1, false);
  EXPECT_TRUE(player->AllowCollision(member, nullptr, &sweep)) << "no other part";
}

TEST_F(TeamMemberPlayerAITest, AClearLineKeepsTheFlagsEachPartHadBefore)
{
  shot->SetFlags(LayerPartTemporarilyExcluded);
  member->SetFlags(LayerPartTemporarilyExcluded);
  EXPECT_FALSE(player->HasClearLine(member, shot, nullptr, false));
  EXPECT_NE(shot->GetFlags() & LayerPartTemporarilyExcluded, 0u);
  EXPECT_NE(member->GetFlags() & LayerPartTemporarilyExcluded, 0u);
  const SFloatPair below{0.0f, 60.0f};
  EXPECT_TRUE(player->HasClearLine(member, shot, &below, false)) << "the offset passes below the wall";
}

TEST_F(TeamMemberPlayerAITest, RunningWithAWayBackRemembersTheStateBefore)
{
  EXPECT_EQ(member->GetMoveState(), 1) << "walking from the start";
  member->SetMoveState(0);
  EXPECT_EQ(member->GetMovementSpeed(), CEntityWalking::MovementCrouch);
  member->SetMoveState(3);
  EXPECT_EQ(member->GetRememberedMoveState(), 0);
  EXPECT_EQ(member->GetMovementSpeed(), CEntityWalking::MovementRun);
  member->SetMoveState(2);
  EXPECT_EQ(member->GetRememberedMoveState(), -1);
  member->SetGroupName("Alpha");
  EXPECT_STREQ(member->GetGroupName(), "Alpha");
  member->SetGroupName(nullptr);
  EXPECT_EQ(member->GetGroupName(), nullptr);
}

} // namespace
