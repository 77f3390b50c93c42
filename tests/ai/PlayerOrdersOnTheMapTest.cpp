// A squad member's orders, headless, on the project's map "Doorway": with a
// player AI the walker "Trooper" walks a queued move order round the block
// and through the opened doorway, is stunned, refuses an order while it lies
// there, gets up and idles again.

#include "ai/combat/StunAI.h"
#include "ai/control/PlayerAI.h"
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
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/StunMessage.h"
#include "kit/ai/DoorwayMap.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "kit/kernel/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The map part of the fixture is loaded once per test, and time passes only when the test updates
// a part, through Step or directly.
class PlayerOrdersOnTheMap : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_map.SetGameContext(&m_game);
    m_map.Load("Doorway.qop", {"Trooper", "Door"});
  }

  void TearDown() override
  {
    m_map.Unload();
    CFileTest::TearDown();
  }

  template <class T> T* FindNamed(const char* name) { return m_map.FindNamed<T>(name); }

  // One step of the layer for the two parts that take part.
  void Step(CLayerPart* trooper, CLayerPart* door)
  {
    trooper->PreUpdate(kFrameStep);
    trooper->Update(kFrameStep);
    door->Update(kFrameStep);
  }

  TProjectMapScene<> m_map;
  CKitGame m_game;
};

TEST_F(PlayerOrdersOnTheMap, AMemberWalksItsOrderIsStunnedRefusesAnOrderGetsUpAndIdles)
{
  auto* door = FindNamed<CEntityAnimated>("Door");
  ASSERT_NE(door, nullptr);
  auto* doorAI = dynamic_cast<CDoorAI*>(door->FindAI(CDoorAI::GetStaticClassInfo(), false));
  ASSERT_NE(doorAI, nullptr);
  CAIMessage open("Open Door");
  door->HandleMessage(open);
  // Stops early once the door is open and gives up after 90 steps; the assertion below tells the
  // two endings apart. The walk leads through this doorway, so the door has to be open first.
  for (int i = 0; i < 90 && doorAI->GetState() != CDoorAI::DoorOpen; ++i) {
    door->Update(kFrameStep);
  }
  ASSERT_EQ(doorAI->GetState(), CDoorAI::DoorOpen);

  auto* trooper = FindNamed<CEntityOverlayWalking>("Trooper");
  ASSERT_NE(trooper, nullptr);
  auto* player = new CPlayerAI;
  player->ResetProperties();
  auto* idle = new CMessageSpyAI;
  // The spy stands in as the idle AI, so its log shows when the player AI hands control back to
  // it.
  player->SetCurrentAI(idle);
  trooper->AddAI(player);
  // Drops the calls logged during set-up, so that the front entry after the walk comes from the
  // walk itself.
  idle->calls.clear();

  // The game's move order: clear, then queue the move.
  player->ClearOrders(trooper);
  ASSERT_TRUE(player->QueueOrderNode(CreatePlayerMoveToPos(trooper, kBeyondTheDoorway, 1.0f, true, false), false));
  int steps = 0;
  // The order leaves the queue when the walk ends. A walker that gets stuck fails the assertion,
  // which leaves the test instead of looping forever.
  while (player->GetOrderCount() > 0) {
    Step(trooper, door);
    ASSERT_LT(++steps, 4000);
  }
  SFloatPair centre;
  trooper->GetCenter(centre);
  EXPECT_LT(std::hypot(centre.x - kBeyondTheDoorway.x, centre.y - kBeyondTheDoorway.y), 4.0f);
  EXPECT_EQ(idle->calls.front(), "Begin") << "the queue ran out: the idle AI took over";

  CStunMessage stun(nullptr, 0, true, 1.0f);
  EXPECT_TRUE(trooper->HandleMessage(stun));
  ASSERT_TRUE(player->IsStunned());
  // IsStunned holds as soon as the message is handled, but the collision flag is checked after
  // three steps of the fall.
  Step(trooper, door);
  Step(trooper, door);
  Step(trooper, door);
  EXPECT_EQ(trooper->GetFlags() & LayerPartCollideable, 0u) << "lying on the ground";
  // A refused order is not taken over by the player AI, so the test keeps ownership and frees it
  // here.
  std::unique_ptr<CMessageSpyAI> refused(new CMessageSpyAI);
  EXPECT_FALSE(player->QueueOrder(refused.get(), false));

  idle->calls.clear();
  // Counts from zero again, so the 25 steps expected below do not include the three made above.
  for (steps = 0; player->IsStunned(); ++steps) {
    Step(trooper, door);
    ASSERT_LT(steps, 200);
  }
  EXPECT_GE(steps, 25) << "about a second on the ground";
  EXPECT_NE(trooper->GetFlags() & LayerPartCollideable, 0u) << "up again";
  EXPECT_TRUE(player->AcceptsOrders());
  // One more step after the stun has ended lets the idle AI log an Update after its Begin.
  Step(trooper, door);
  ASSERT_FALSE(idle->calls.empty());
  EXPECT_EQ(idle->calls.front(), "Begin");
  EXPECT_EQ(idle->calls.back(), "Update") << "idling";
}

} // namespace
