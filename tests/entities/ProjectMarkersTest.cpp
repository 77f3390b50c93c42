// The project's own order markers in data/ (drawn by tools/make_sprites.py):
// the move marker shows the member's walk, run or crouch through the marker
// pool, the selection marker its idle ring. The test's base folder links to
// the real data/Models.

#include "kit/TestPaths.h"
#include "kit/entities/EntityTestSupport.h"

#include "entities/TemporaryEntityManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace EntityTest;

constexpr int kSelection = 1;
constexpr int kMove = 2;

class ProjectMarkers : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    std::filesystem::create_directory_symlink(data / "Models", "Models");
    ModelTest::SetModelTable({"Selection Marker", "Move Marker"});
  }

  void TearDown() override
  {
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
    EXPECT_GT(marker->GetCurrentSequence()->GetFramesPerRotation(), 1u);
    markers.Release(index);
  }
  const int selected =
      markers.Acquire(kSelection, CEntityAnimated::GetStaticClassInfo(), point, member, nullptr, false);
  ASSERT_NE(selected, CTemporaryEntityManager::kNoEntry);
  EXPECT_STREQ(markers.GetEntity(selected)->GetCurrentSequenceName(), "Idle");
}

} // namespace
