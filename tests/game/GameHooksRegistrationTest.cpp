// A game's objects answer the front end's hooks exactly while the game lives:
// a game made after another one went, or beside one still running, never
// finds a hook pointing into a game that is gone.

#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hooks/MissionFlow.h"
#include "game/Orvane.h"

#include "kit/frontend/KitRecordingCommands.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

void ExpectHooksOf(COrvane& game)
{
  EXPECT_EQ(GetInGameCommands(), &game.GetRoles().GetBars());
  EXPECT_EQ(GetControlLock(), &game.GetRoles().GetPause());
  EXPECT_EQ(GetMissionFlow(), &game.GetRoles().GetGameFlow());
  EXPECT_EQ(CGameHooks::FindInGameCommands(&game), &game.GetRoles().GetBars());
}

void ExpectNoCurrentHooks()
{
  EXPECT_EQ(GetInGameCommands(), nullptr);
  EXPECT_EQ(GetControlLock(), nullptr);
  EXPECT_EQ(GetMissionFlow(), nullptr);
}

TEST(GameHooksRegistration, TwoGamesInARowEachAnswerWhileTheyLiveAndLeaveNothingBehind)
{
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto game = std::make_unique<COrvane>();
    ExpectHooksOf(*game);
    const CLayerGame* gone = game.get();
    game.reset();
    ExpectNoCurrentHooks();
    EXPECT_EQ(CGameHooks::Find(gone).inGameCommands, nullptr);
  }
}

TEST(GameHooksRegistration, TheLaterOfTwoLiveGamesAnswersAndItsEndLeavesTheEarlierOnesOwn)
{
  auto first = std::make_unique<COrvane>();
  auto second = std::make_unique<COrvane>();
  ExpectHooksOf(*second);
  EXPECT_EQ(CGameHooks::FindInGameCommands(first.get()), &first->GetRoles().GetBars());
  second.reset();
  // None of the current hooks points into the game that went.
  ExpectNoCurrentHooks();
  EXPECT_EQ(CGameHooks::Find(first.get()).inGameCommands, &first->GetRoles().GetBars());
  first.reset();
  EXPECT_EQ(CGameHooks::FindInGameCommands(nullptr), nullptr);
}

// A test's stand-in for the bars' commands that goes while a game made after
// it still runs leaves the game's commands in place.
TEST(GameHooksRegistration, AStandInThatGoesBeforeALaterGameLeavesTheGamesCommands)
{
  auto standIn = std::make_unique<CKitRecordingCommands>();
  auto game = std::make_unique<COrvane>();
  standIn.reset();
  ExpectHooksOf(*game);
  game.reset();
  ExpectNoCurrentHooks();
}

} // namespace
