// A move order carried out end to end, headless, on the project's own map
// "Walls" (tools/make_maps.py) with its own walker "Trooper"
// (tools/make_sprites.py): the order is made and begun, then updated each
// step as the player AI updates it, and the walker goes round the long wall
// by the way points of the map's areas, moving by its sequences' frame deltas.

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityOverlayWalking.h"
#include "entities/PlayerMoveToPos.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/WayPointMap.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "kit/kernel/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The map's walker stands west of the long wall, nearer its north end than
// its south, so that the way round to this point east of it is by the
// northern way points.
constexpr SFloatPair kClicked{464.0f, 200.0f};

struct SPaceCase {
  CEntityWalking::EMovementSpeed speed;
  const char* moving;
  const char* idle;
};

class WallsMapWalk : public CFileTest, public testing::WithParamInterface<SPaceCase>
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_map.Load("Walls.qop", {"Trooper"});
  }

  void TearDown() override
  {
    m_map.Unload();
    CFileTest::TearDown();
  }

  // The map's walker, found by its name.
  CEntityOverlayWalking* FindTrooper() { return m_map.FindNamed<CEntityOverlayWalking>("Trooper"); }

  // The map's walls: its free-range polygons that block.
  std::vector<CRect> WallBoxes() const { return m_map.WallBoxes(); }

  TProjectMapScene<> m_map;
};

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_P(WallsMapWalk, GoesRoundTheWallToTheClickedPointAndIdles)
{
  const std::vector<CRect> walls = WallBoxes();
  ASSERT_EQ(walls.size(), 2u);
  ASSERT_GT(m_map.GetLayer()->GetRecord().GetPathData()->GetWayPointCount(), 0u);
  CEntityOverlayWalking* trooper = FindTrooper();
  ASSERT_NE(trooper, nullptr);
  ASSERT_NE(trooper->GetModel(), nullptr);
  SFloatPair start;
  trooper->GetCenter(start);
  ASSERT_LT(start.x, 288.0f);
  trooper->SetMovementSpeed(GetParam().speed);
  std::unique_ptr<CPlayerMoveToPos> order(CreatePlayerMoveToPos(trooper, kClicked, 1.0f, true, false));
  ASSERT_NE(order, nullptr);
  ASSERT_TRUE(order->Begin(trooper));
  EXPECT_STREQ(trooper->GetCurrentSequenceName(), GetParam().moving);
  float furthestFromTheLine = 0.0f;
  int steps = 0;
  for (bool goesOn = true; goesOn;) {
    // As the player AI: the order, then the walker's own move with collision.
    goesOn = order->Update(kFrameStep, trooper);
    trooper->PreUpdate(kFrameStep);
    trooper->Update(kFrameStep);
    ASSERT_LT(++steps, 4000);
    CRect shape;
    trooper->GetBounds(shape, ShapeKindShape, 0);
    for (const CRect& wall : walls) {
      ASSERT_FALSE(Overlaps(shape, wall)) << "step " << steps << " at " << shape.left << ", " << shape.top;
    }
    SFloatPair centre;
    trooper->GetCenter(centre);
    furthestFromTheLine = std::max(furthestFromTheLine, std::fabs(centre.y - start.y));
  }
  SFloatPair centre;
  trooper->GetCenter(centre);
  EXPECT_LT(std::hypot(centre.x - kClicked.x, centre.y - kClicked.y), 4.0f);
  // Round the wall, not through it: its north end is about 100 pixels above the start.
  EXPECT_GT(furthestFromTheLine, start.y - 96.0f);
  EXPECT_STREQ(trooper->GetCurrentSequenceName(), GetParam().idle);
}

INSTANTIATE_TEST_SUITE_P(EveryPace, WallsMapWalk,
                         testing::Values(SPaceCase{CEntityWalking::MovementWalk, "Walk", "Idle"},
                                         SPaceCase{CEntityWalking::MovementRun, "Run", "Idle"},
                                         SPaceCase{CEntityWalking::MovementCrouch, "Crouch", "IdleCrouch"}),
                         [](const testing::TestParamInfo<SPaceCase>& info) { return std::string(info.param.moving); });

} // namespace
