// The project's quellor room in data/: the first mission's team selection
// stands in it, with six pads, its animated deck, a decoration and the
// sequences of the beam.

#include "kit/game/GameDataCopy.h"

#include "game/Orvane.h"
#include "graphics/Sequence.h"
#include "missions/MissionDescription.h"
#include "missions/OrvaneSaveData.h"
#include "missions/QuellorBackground.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Follows the chain from mission to room to sequences in the project's real data, so renaming the
// room or an effect sequence, or changing the number of pads, decorations or deck frames, has to
// be matched here.
TEST(QuellorRoomDataTest, TheFirstMissionStandsInTheProjectsQuellorRoom)
{
  // Declared before the game, so the copied data outlives it.
  CGameDataCopy data("tavrel-quellor-");
  auto game = std::make_unique<COrvane>(nullptr);
  game->Preload(nullptr);
  // Missions are counted from 0 here, and the current one must be set before its description is
  // asked for.
  game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
  const CMissionDescription* mission = game->GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  ASSERT_NE(mission, nullptr);
  EXPECT_STREQ(GetQuellorBackgroundTable().GetName(mission->GetQuellorBackground()), "Quellor Room");
  const CQuellorBackground* room = FindQuellorBackground(mission->GetQuellorBackground());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetPlaceCount(), 6u);
  EXPECT_TRUE(room->ShowsQuellorEffect());
  ASSERT_EQ(room->GetNernieCount(), 1u);
  EXPECT_NE(room->GetNernie(0), nullptr);
  const CSequence* deck = GetSequenceTable().GetSequence(room->GetBackgroundSequence());
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->GetFrameCount(), 4u);
  for (const char* name : {"Quellor Effect", "Quellor Overlay"}) {
    SCOPED_TRACE(name);
    // The index is checked before it is used, so a missing name stops the test instead of reaching
    // GetSequence.
    const int index = GetSequenceTable().Find(name);
    ASSERT_GE(index, 0);
    EXPECT_GT(GetSequenceTable().GetSequence(index)->GetFrameCount(), 0u);
  }
  game.reset();
}

} // namespace
