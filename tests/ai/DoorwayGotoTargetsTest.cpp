// Three walkers sent through the doorway of the project's own map "Doorway"
// (tools/make_doorway.py), headless, each by a go-to-targets AI given the
// same three spots beyond the wall: once the door is open they find their
// way round the block and through the doorway by the map's way points, and
// they spread over the spots, since a spot another walker stands on is not
// chosen.

#include "ai/devices/DoorAI.h"
#include "ai/movement/GotoTargetsAI.h"
#include "entities/EntityOverlayWalking.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/messages/AIMessage.h"
#include "kit/ai/DoorwayMap.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"

#include "kit/kernel/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{

struct SSpot {
  const char* name;
  SFloatPair centre;
};

// Beyond the wall, far enough apart for a walker on each.
constexpr SSpot kSpots[] = {{"Spot A", {480.0f, 240.0f}}, {"Spot B", {540.0f, 200.0f}}, {"Spot C", {540.0f, 280.0f}}};

class DoorwayGotoTargets : public CFileTest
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

  // A walker like the map's "Trooper", its centre at (x, y).
  CEntityOverlayWalking* AddTrooper(const char* name, const CEntityOverlayWalking& like, float x, float y)
  {
    auto* trooper = new CEntityOverlayWalking();
    trooper->ResetProperties();
    trooper->SetName(name);
    trooper->SetModel(like.GetModelIndex());
    trooper->AssignFlags(like.GetFlags());
    trooper->SetPosition(x - 6.0f, y - 6.0f);
    EXPECT_TRUE(trooper->SetSequence("Idle"));
    EXPECT_TRUE(m_map.GetLayer()->AddPart(trooper));
    return trooper;
  }

  void OpenTheDoor(CEntityAnimated* door, CDoorAI* doorAI)
  {
    CAIMessage open("Open Door");
    ASSERT_TRUE(door->HandleMessage(open));
    for (int i = 0; i < 90 && doorAI->GetState() != CDoorAI::DoorOpen; ++i) {
      door->Update(kFrameStep);
    }
    ASSERT_EQ(doorAI->GetState(), CDoorAI::DoorOpen);
  }

  TProjectMapScene<> m_map;
};

TEST_F(DoorwayGotoTargets, ThreeWalkersSpreadOverThreeSpotsBeyondTheDoorway)
{
  ASSERT_GT(m_map.GetLayer()->GetRecord().GetPathData()->GetWayPointCount(), 0u);
  auto* door = m_map.FindNamed<CEntityAnimated>("Door");
  ASSERT_NE(door, nullptr);
  auto* doorAI = dynamic_cast<CDoorAI*>(door->FindAI(CDoorAI::GetStaticClassInfo(), false));
  ASSERT_NE(doorAI, nullptr);
  OpenTheDoor(door, doorAI);

  auto* first = m_map.FindNamed<CEntityOverlayWalking>("Trooper");
  ASSERT_NE(first, nullptr);
  std::vector<CEntityOverlayWalking*> troopers{first, AddTrooper("Trooper 2", *first, 96.0f, 150.0f),
                                               AddTrooper("Trooper 3", *first, 96.0f, 330.0f)};
  for (const SSpot& spot : kSpots) {
    m_map.GetLayer()->AddPart(CKitLayer::MakePart(spot.name, spot.centre.x, spot.centre.y, LayerPartActive));
  }
  std::vector<CGotoTargetsAI*> ais;
  std::vector<CMessageSpyAI*> spies;
  for (CEntityOverlayWalking* trooper : troopers) {
    spies.push_back(new CMessageSpyAI());
    trooper->AddAI(spies.back());
    auto* ai = new CGotoTargetsAI();
    ai->ResetProperties();
    ai->SetTargets("Spot A, Spot B, Spot C");
    // Attached to an active part, the AI begins at once.
    trooper->AddAI(ai);
    ais.push_back(ai);
  }

  std::vector<bool> throughTheDoorway(troopers.size(), false);
  const auto allEnded = [&] {
    return std::all_of(ais.begin(), ais.end(),
                       [](const CGotoTargetsAI* ai) { return ai->GetState() >= CGotoTargetsAI::StateEnded; });
  };
  int steps = 0;
  for (; steps < 4000 && !allEnded(); ++steps) {
    for (std::size_t i = 0; i < troopers.size(); ++i) {
      troopers[i]->PreUpdate(kFrameStep);
      troopers[i]->Update(kFrameStep);
      SFloatPair centre;
      troopers[i]->GetCenter(centre);
      if (centre.x > kDoorwayWallWest && centre.x < kDoorwayWallEast && centre.y > kDoorwayGapTop &&
          centre.y < kDoorwayGapBottom) {
        throughTheDoorway[i] = true;
      }
    }
    door->Update(kFrameStep);
  }
  ASSERT_TRUE(allEnded()) << "after " << steps << " steps";

  std::set<std::string> taken;
  for (std::size_t i = 0; i < troopers.size(); ++i) {
    EXPECT_TRUE(throughTheDoorway[i]) << troopers[i]->GetName();
    // Arrived and done: the done action told the walker, nothing failed.
    EXPECT_EQ(spies[i]->messages, std::vector<std::string>{"AI Done"}) << troopers[i]->GetName();
    SFloatPair centre;
    troopers[i]->GetCenter(centre);
    EXPECT_GT(centre.x, kDoorwayWallEast) << troopers[i]->GetName();
    const SSpot* nearest = &kSpots[0];
    for (const SSpot& spot : kSpots) {
      if (std::hypot(centre.x - spot.centre.x, centre.y - spot.centre.y) <
          std::hypot(centre.x - nearest->centre.x, centre.y - nearest->centre.y)) {
        nearest = &spot;
      }
    }
    EXPECT_LT(std::hypot(centre.x - nearest->centre.x, centre.y - nearest->centre.y), 8.0f) << troopers[i]->GetName();
    taken.insert(nearest->name);
  }
  EXPECT_EQ(taken.size(), 3u) << "each walker on a spot of its own";
}

} // namespace
