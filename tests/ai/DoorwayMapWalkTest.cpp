// A move order through a door, headless, on the project's own map "Doorway"
// (tools/make_doorway.py): the door is asked to open, and once it has, the
// walker "Trooper" goes round the block and through the doorway to a point
// beyond the wall, by the way points of the map's areas.

#include "ai/devices/DoorAI.h"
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
#include "kernel/messages/AIMessage.h"
#include "kit/ai/DoorwayMap.h"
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
#include <vector>

namespace
{

class DoorwayMapWalk : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_map.Load("Doorway.qop", {"Trooper", "Door"});
  }

  void TearDown() override
  {
    m_map.Unload();
    CFileTest::TearDown();
  }

  template <class T> T* FindNamed(const char* name) { return m_map.FindNamed<T>(name); }

  // The block and the two halves of the wall.
  std::vector<CRect> WallBoxes() const { return m_map.WallBoxes(); }

  TProjectMapScene<> m_map;
};

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(DoorwayMapWalk, GoesRoundTheBlockAndThroughTheOpenedDoor)
{
  ASSERT_EQ(WallBoxes().size(), 3u);
  ASSERT_GT(m_map.GetLayer()->GetRecord().GetPathData()->GetWayPointCount(), 0u);
  auto* door = FindNamed<CEntityAnimated>("Door");
  ASSERT_NE(door, nullptr);
  auto* doorAI = dynamic_cast<CDoorAI*>(door->FindAI(CDoorAI::GetStaticClassInfo(), false));
  ASSERT_NE(doorAI, nullptr);
  ASSERT_EQ(doorAI->GetState(), CDoorAI::DoorClosed);
  ASSERT_NE(door->GetFlags() & LayerPartCollideable, 0u) << "a closed door blocks";

  CAIMessage open("Open Door");
  EXPECT_TRUE(door->HandleMessage(open));
  EXPECT_TRUE(open.IsHandled());
  for (int i = 0; i < 90 && doorAI->GetState() != CDoorAI::DoorOpen; ++i) {
    door->Update(kFrameStep);
  }
  ASSERT_EQ(doorAI->GetState(), CDoorAI::DoorOpen);
  ASSERT_EQ(door->GetFlags() & LayerPartCollideable, 0u);

  CEntityOverlayWalking* trooper = FindNamed<CEntityOverlayWalking>("Trooper");
  ASSERT_NE(trooper, nullptr);
  SFloatPair start;
  trooper->GetCenter(start);
  std::unique_ptr<CPlayerMoveToPos> order(CreatePlayerMoveToPos(trooper, kBeyondTheDoorway, 1.0f, true, false));
  ASSERT_NE(order, nullptr);
  ASSERT_TRUE(order->Begin(trooper));
  const std::vector<CRect> walls = WallBoxes();
  float furthestFromTheLine = 0.0f;
  bool wentThroughTheDoorway = false;
  int steps = 0;
  for (bool goesOn = true; goesOn;) {
    // As the player AI: the order, then the walker's own move with collision;
    // the door goes on being updated as the layer would.
    goesOn = order->Update(kFrameStep, trooper);
    trooper->PreUpdate(kFrameStep);
    trooper->Update(kFrameStep);
    door->Update(kFrameStep);
    ASSERT_LT(++steps, 4000);
    CRect shape;
    trooper->GetBounds(shape, ShapeKindShape, 0);
    for (const CRect& wall : walls) {
      ASSERT_FALSE(Overlaps(shape, wall)) << "step " << steps << " at " << shape.left << ", " << shape.top;
    }
    SFloatPair centre;
    trooper->GetCenter(centre);
    furthestFromTheLine = std::max(furthestFromTheLine, std::fabs(centre.y - start.y));
    if (centre.x > kDoorwayWallWest && centre.x < kDoorwayWallEast) {
      wentThroughTheDoorway = wentThroughTheDoorway || (centre.y > kDoorwayGapTop && centre.y < kDoorwayGapBottom);
    }
  }
  SFloatPair centre;
  trooper->GetCenter(centre);
  EXPECT_LT(std::hypot(centre.x - kBeyondTheDoorway.x, centre.y - kBeyondTheDoorway.y), 4.0f);
  EXPECT_TRUE(wentThroughTheDoorway);
  // Round the block, not through it: it reaches 64 pixels above and below the start.
  EXPECT_GT(furthestFromTheLine, 64.0f);
  EXPECT_EQ(doorAI->GetState(), CDoorAI::DoorOpen);
}

} // namespace
