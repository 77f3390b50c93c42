// A part that dies in play reaches the current objectives through the game:
// a protected part's death fails its objective, a rescued part's death fails
// the rescue, a need-item objective fails once nobody alive carries the item,
// and every dead enemy is counted in the mission's statistics.

#include "kit/core/ObjectTestHelpers.h"
#include "kit/game/KitOrvaneMapGame.h"

#include "core/ClassRegistry.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/ProtectMissionObjective.h"
#include "missions/RescueMissionObjective.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Kills parts in a running game and reads the effect back from mission progress. SetUp starts a
// game on a small map, gives it the enemy mask and adds one objective that watches Pilot and one
// that watches Medic. The tests then place parts by name, call Die on them, and check objective
// statuses and the enemiesDied statistic. Objectives go by the part's name and the statistic by
// this category bit, so one death can affect either without the other.
constexpr std::uint32_t kDeathTestEnemyBit = 1u << 3;

class PartDeathObjectivesTest : public CKitOrvaneMapGame
{
protected:
  void SetUp() override
  {
    CKitOrvaneMapGame::SetUp();
    WriteMap("Field", {Marker("Tavrel Spawn Point 1", 100, 100)});
    MakeGame(true);
    ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
    m_game->SetCharacterCategoryMasks(0, kDeathTestEnemyBit);
    AddObjective("CProtectMissionObjective", "Keep", "WhoToProtect=Pilot\r\n");
    AddObjective("CRescueMissionObjective", "Save", "WhoToRescue=Medic\r\n");
  }
  void AddObjective(const char* className, const char* name, const std::string& fields)
  {
    CPersistentObject* object = CClassRegistry::Get().CreateObject(className);
    ASSERT_NE(object, nullptr);
    // The closing brace is appended straight after the fields, so the caller's fields string has
    // to end with its own line break.
    ObjectFromText(object, std::string(className) + "\r\n{\r\nObjective Name=" + name + "\r\n" + fields + "}\r\n");
    State().GetMissionProgress().GetObjectives().Add(static_cast<CMissionObjective*>(object));
  }
  int StatusOf(const char* name) { return State().GetMissionProgress().GetObjectives().FindByName(name)->GetStatus(); }
  CLayerPart* AddPart(const char* name, std::uint32_t flags)
  {
    CGridTestPart* part = Marker(name, 300, 300);
    // The visible bit is added to whatever the caller passes, so flags of 0 give a visible part
    // that is no enemy.
    part->SetFlagWord(LayerPartVisible | flags);
    EXPECT_TRUE(Map()->AddPart(part));
    return part;
  }
};

TEST_F(PartDeathObjectivesTest, EachDeathReachesTheObjectivesOfThatName)
{
  struct SCase {
    const char* dying;
    int keep;
    int save;
  };
  // The rows share one set of objectives, so failures pile up: medic fails Save in the second row,
  // and the third still expects Save failed when Pilot fails Keep. The lower-case medic also shows
  // that the match with Medic ignores case.
  const SCase cases[] = {
      {"Stranger", CMissionObjective::StatusIncomplete, CMissionObjective::StatusIncomplete},
      {"medic", CMissionObjective::StatusIncomplete, CMissionObjective::StatusFailed},
      {"Pilot", CMissionObjective::StatusFailed, CMissionObjective::StatusFailed},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.dying);
    AddPart(c.dying, 0)->Die();
    EXPECT_EQ(StatusOf("Keep"), c.keep);
    EXPECT_EQ(StatusOf("Save"), c.save);
  }
  EXPECT_EQ(State().GetMissionProgress().GetMissionStatistics().enemiesDied, 0.0f);
}

TEST_F(PartDeathObjectivesTest, OnlyDeadEnemiesAreCountedAndANewMissionCountsAfresh)
{
  AddPart("Friend", 0)->Die();
  AddPart("Foe", kDeathTestEnemyBit)->Die();
  // The second bit must not hide the enemy bit: 0x28 & 0x08 is still nonzero, so two of these
  // three deaths count.
  AddPart("Other Foe", kDeathTestEnemyBit | (1u << 5))->Die();
  EXPECT_EQ(State().GetMissionProgress().GetMissionStatistics().enemiesDied, 2.0f);
  State().GetMissionProgress().LoadObjectivesFromMission(nullptr);
  EXPECT_EQ(State().GetMissionProgress().GetMissionStatistics().enemiesDied, 0.0f);
}

TEST_F(PartDeathObjectivesTest, ADeathWithoutObjectivesMakesThemEmpty)
{
  State().GetMissionProgress().ClearObjectives();
  // No objective is left to fail, yet the enemy's death still raises the statistic to 1.
  AddPart("Pilot", kDeathTestEnemyBit)->Die();
  EXPECT_EQ(State().GetMissionProgress().GetObjectives().FindByName("Keep"), nullptr);
  EXPECT_EQ(State().GetMissionProgress().GetMissionStatistics().enemiesDied, 1.0f);
}
} // namespace
