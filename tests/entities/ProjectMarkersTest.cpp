// The project's own interface markers in data/ (drawn by
// tools/make_game_interface.py): the ground position marker shows the
// member's walk, run or crouch through the marker pool, the selection
// markers their idle rings and the bad position marker its blinking cross.
// The test's base folder links to the real data/Models.

#include "kit/TestPaths.h"
#include "kit/entities/EntityTestSupport.h"

#include "entities/TemporaryEntityManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace EntityTest;

// Takes markers from the pool by model number and checks the sequence each one shows, against the
// real model files instead of generated ones. The numbers below count from one through the table
// that SetUp registers, so the order there and the constants must change together. Each marker is
// asked for on behalf of a member that already stands in a layer.
constexpr int kSelection = 1;
constexpr int kMove = 2;
constexpr int kSelectionWeapon = 3;
constexpr int kRemoteSelection = 4;
constexpr int kBadPosition = 5;

class ProjectMarkers : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    // The link name is relative and lands in the current directory, so the base SetUp has to run
    // first. This overload throws if a "Models" entry already exists there.
    std::filesystem::create_directory_symlink(data / "Models", "Models");
    ModelTest::SetModelTable({"Interface/Selection", "Interface/Ground Position", "Interface/Selection Weapon",
                              "Interface/Remote Player Selection", "Interface/Bad Position Marker"});
  }

  void TearDown() override
  {
    // Loading through the link must not leave a Cache folder beside the real models. An EXPECT
    // lets the base TearDown run even when this fails.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Cache"));
    ModelTest::ModelFiles::TearDown();
  }
};

TEST_F(ProjectMarkers, TheMoveMarkerShowsEachMovementAndTheSelectionMarkerItsRing)
{
  CLoggingLayer layer;
  CEntityAnimated* member = NewEntity("member", kSelection);
  ASSERT_TRUE(layer.AddPart(member));
  CTemporaryEntityManager markers;
  const SFloatPair point{300.0f, 200.0f};
  for (const char* movement : {"Walk", "Run", "Crouch"}) {
    SCOPED_TRACE(movement);
    const int index = markers.Acquire(kMove, CEntityAnimated::GetStaticClassInfo(), point, member, movement, false);
    ASSERT_NE(index, CTemporaryEntityManager::kNoEntry);
    const CEntityAnimated* marker = markers.GetEntity(index);
    EXPECT_STREQ(marker->GetCurrentSequenceName(), movement);
    // More than one frame means that the marker really moves and is no still picture.
    EXPECT_GT(marker->GetCurrentSequence()->GetFramesPerRotation(), 1u);
    markers.Release(index);
  }
  // With no sequence named, the pool has to fall back to "Idle".
  const int selected =
      markers.Acquire(kSelection, CEntityAnimated::GetStaticClassInfo(), point, member, nullptr, false);
  ASSERT_NE(selected, CTemporaryEntityManager::kNoEntry);
  EXPECT_STREQ(markers.GetEntity(selected)->GetCurrentSequenceName(), "Idle");
  for (const int model : {kSelectionWeapon, kRemoteSelection, kBadPosition}) {
    SCOPED_TRACE(model);
    // Only the bad position marker is asked for "Idle" by name; the other two reach it through the
    // null default.
    const int index = markers.Acquire(model, CEntityAnimated::GetStaticClassInfo(), point, member,
                                      model == kBadPosition ? "Idle" : nullptr, false);
    ASSERT_NE(index, CTemporaryEntityManager::kNoEntry);
    EXPECT_STREQ(markers.GetEntity(index)->GetCurrentSequenceName(), "Idle");
    EXPECT_GT(markers.GetEntity(index)->GetCurrentSequence()->GetFramesPerRotation(), 1u) << "it blinks or pulses";
  }
}

} // namespace
