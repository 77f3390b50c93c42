// A guard on its beat, headless, on the project's own map "Patrol"
// (tools/make_patrol_walk.py): the walker "Sentry" walks the corners of the
// path polygon "Beat" round the block in a loop, by its path AI alone, and
// never walks into the block.

#include "ai/PatrolPathAI.h"
#include "core/FileTestSupport.h"
#include "entities/EntityOverlayWalking.h"
#include "world/LayerSaveData.h"

#include "world/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr float kStep = 1.0f / 30.0f;

class PatrolMapWalk : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_map.Load("Patrol.qop", {"Trooper"});
  }

  void TearDown() override
  {
    m_map.Unload();
    CFileTest::TearDown();
  }

  TProjectMapScene<> m_map;
};

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(PatrolMapWalk, TheSentryWalksTheCornersOfItsBeatInALoop)
{
  auto* sentry = m_map.FindNamed<CEntityOverlayWalking>("Sentry");
  ASSERT_NE(sentry, nullptr);
  auto* patrol = dynamic_cast<CPatrolPathAI*>(sentry->FindAI(CPatrolPathAI::GetStaticClassInfo(), false));
  ASSERT_NE(patrol, nullptr);
  const std::vector<CRect> walls = m_map.WallBoxes();
  ASSERT_EQ(walls.size(), 1u) << "the block";

  sentry->Activate();
  ASSERT_NE(patrol->GetPathPart(), nullptr);
  ASSERT_STREQ(patrol->GetPathPart()->GetName(), "Beat");
  ASSERT_EQ(patrol->GetUsablePointCount(), 4u);
  EXPECT_EQ(patrol->GetTargetPoint(), 0u) << "it stands on the first corner";

  std::vector<std::uint32_t> visited;
  std::uint32_t target = patrol->GetTargetPoint();
  int steps = 0;
  while (visited.size() < 5) {
    sentry->PreUpdate(kStep);
    sentry->Update(kStep);
    ASSERT_LT(++steps, 30000);
    CRect shape;
    sentry->GetBounds(shape, ShapeKindShape, 0);
    for (const CRect& wall : walls) {
      ASSERT_FALSE(Overlaps(shape, wall)) << "step " << steps << " at " << shape.left << ", " << shape.top;
    }
    if (patrol->GetTargetPoint() == target) {
      continue;
    }
    // A new corner is given only once the walker has reached the last one.
    const SFloatPair reached = patrol->GetPathPoint(target);
    SFloatPair centre;
    sentry->GetCenter(centre);
    EXPECT_LE(std::hypot(centre.x - reached.x, centre.y - reached.y), 10.0f) << "corner " << target;
    target = patrol->GetTargetPoint();
    visited.push_back(target);
  }
  const std::vector<std::uint32_t> loop = {1, 2, 3, 0, 1};
  EXPECT_EQ(visited, loop);
}

} // namespace
