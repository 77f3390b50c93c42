// A move order carried out end to end, headless, on the project's own map
// "Walls" (tools/make_maps.py) with its own walker "Trooper"
// (tools/make_sprites.py): the order is made and begun, then updated each
// step as the player AI updates it, and the walker goes round the long wall
// by the way points of the map's areas, moving by its sequences' frame deltas.

#include "core/FastMath.h"
#include "core/FileTestSupport.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityOverlayWalking.h"
#include "entities/PlayerMoveToPos.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/ScreenDepthScope.h"
#include "world/FreeRangePoly.h"
#include "world/GroundTextureTable.h"
#include "world/Layer.h"
#include "world/LayerSaveData.h"
#include "world/SortList2D.h"
#include "world/WayPointMap.h"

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

constexpr float kStep = 1.0f / 30.0f;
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
    InitMathTables();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Models", "Textures"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    std::filesystem::create_directory("Levels");
    std::filesystem::copy_file(data / "Levels" / "Walls.qop", "Levels/Walls.qop");
    const char* models[] = {"!Unknown Model", "Marker", "Trooper"};
    GetModelTable().SetEntries(models, 3);
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    SetGroundTextureTableForTesting(&m_textures);
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CLayer>(&m_backBuffer);
    m_layer->SetPartialFileName("Walls.qop");
    CTextObjectFile file;
    ASSERT_TRUE(file.Open("Levels/Walls.qop", kOpenRead, false));
    ASSERT_TRUE(m_layer->LoadFromText(file));
    file.Close();
  }

  void TearDown() override
  {
    m_layer.reset();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // The map's walker, found by its name.
  CEntityOverlayWalking* FindTrooper()
  {
    CObjectPointerList all;
    m_layer->GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      auto* walker = dynamic_cast<CEntityOverlayWalking*>(all.GetPartAs<CLayerPart>(i));
      if (walker != nullptr && std::strcmp(walker->GetName(), "Trooper") == 0) {
        return walker;
      }
    }
    return nullptr;
  }

  // The map's walls: its free-range polygons that block.
  std::vector<CRect> WallBoxes()
  {
    CObjectPointerList all;
    m_layer->GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    std::vector<CRect> walls;
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      auto* part = dynamic_cast<CFreeRangePoly*>(all.GetPartAs<CLayerPart>(i));
      if (part != nullptr && (part->GetFlags() & LayerPartCollideable) != 0) {
        walls.emplace_back();
        part->GetBounds(walls.back(), ShapeKindShape, 0);
      }
    }
    return walls;
  }

  CScreenDepthScope m_screen{16};
  CFrameTable m_textures{nullptr, "Textures"};
  CFrame m_backBuffer;
  std::unique_ptr<CLayer> m_layer;
};

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_P(WallsMapWalk, GoesRoundTheWallToTheClickedPointAndIdles)
{
  const std::vector<CRect> walls = WallBoxes();
  ASSERT_EQ(walls.size(), 2u);
  ASSERT_GT(m_layer->GetRecord().GetPathData()->GetWayPointCount(), 0u);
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
    goesOn = order->Update(kStep, trooper);
    trooper->PreUpdate(kStep);
    trooper->Update(kStep);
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
