// A guard on its beat, headless, on the project's own map "Patrol"
// (tools/make_patrol_walk.py): the walker "Sentry" walks the corners of the
// path polygon "Beat" round the block in a loop, by its path AI alone, and
// never walks into the block; meanwhile the squad member "Scout" steps on
// the sand and on the rock, and its footsteps carry as far as each ground lets
// them.

#include "ai/noise/Noise.h"
#include "ai/noise/NoiseManager.h"
#include "ai/patrol/PatrolPathAI.h"
#include "entities/EntityOverlayWalking.h"
#include "kernel/DefinitionLists.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/missions/KitSelectableBit.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "rules/SurfaceType.h"
#include "rules/orvane/OrvaneSurfaceType.h"
#include "scripting/actions/sound/AddFootstepAndSoundBySurfaceTypeAction.h"

#include "kit/kernel/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

// The game's answers for the squad: the selectable category, and footsteps
// that carry as far as the surface type's "Max Distance".
class CPatrolGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  std::uint32_t GetSelectableCategoryMask() const override { return kSelectableBit; }
  float GetSurfaceMaxDistance(int surfaceType) const override { return GetSurfaceTypeMaxDistance(surfaceType); }
  COrvaneSaveData saveData;
};

void WriteText(const std::filesystem::path& path, const char* text)
{
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class PatrolMapWalk : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // The ground textures of the data, described as ground with a surface:
    // sand is "Generic", rock is "Metal", whose footsteps carry 40 pixels.
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    std::filesystem::create_directory("Textures");
    for (const char* texture : {"Sand", "Grass", "Rock", "Water"}) {
      std::filesystem::create_symlink(data / "Textures" / (std::string(texture) + ".tga"),
                                      std::filesystem::path("Textures") / (std::string(texture) + ".tga"));
    }
    WriteText("Textures/Sand.TXT", "CGroundTextureFrame\r\n{\r\n\tSurface Type=Generic\r\n}\r\n");
    WriteText("Textures/Grass.TXT", "CGroundTextureFrame\r\n{\r\n\tSurface Type=Generic\r\n}\r\n");
    WriteText("Textures/Rock.TXT", "CGroundTextureFrame\r\n{\r\n\tSurface Type=Metal\r\n}\r\n");
    WriteText("Surface Types/Generic.STY", "CSurfaceType\r\n{\r\n}\r\n");
    WriteText("Surface Types/Metal.STY", "COrvaneSurfaceType\r\n{\r\n\tMax Distance=40\r\n}\r\n");
    const char* surfaces[] = {"!None", "Generic", "Metal"};
    GetSurfaceTypeTable().SetEntries(surfaces, 3);
    m_map.SetGameContext(&m_game);
    m_map.Load("Patrol.qop", {"Trooper"}, {"Models"});
  }

  void TearDown() override
  {
    m_map.Unload();
    GetSurfaceTypeTable().DeleteObjects();
    GetSurfaceTypeTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // A footstep of the walker, in this test's game.
  bool Step(CAction& footstep, CLayerPart* walker)
  {
    bool result = false;
    m_game.RunAsCurrentGame(
        [&] { result = CAction::RunNamed(&footstep, m_map.GetLayer(), walker, nullptr, walker, "test"); });
    return result;
  }

  CPatrolGame m_game;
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
    sentry->PreUpdate(kFrameStep);
    sentry->Update(kFrameStep);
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

TEST_F(PatrolMapWalk, TheScoutsFootstepsOnSandAndRockCarryAsFarAsTheGroundLetsThem)
{
  auto* sentry = m_map.FindNamed<CEntityOverlayWalking>("Sentry");
  auto* scout = m_map.FindNamed<CEntityOverlayWalking>("Scout");
  ASSERT_NE(sentry, nullptr);
  ASSERT_NE(scout, nullptr);
  scout->SetFlags(kSelectableBit);
  CLayer* layer = m_map.GetLayer();
  struct SCase {
    SFloatPair place;
    const char* surface;
    float radius;
  };
  const SCase cases[] = {{{208.0f, 240.0f}, "Generic", 100.0f}, {{432.0f, 240.0f}, "Metal", 40.0f}};
  CAddFootstepAndSoundBySurfaceTypeAction footstep;
  footstep.ResetProperties();
  sentry->Activate();
  CNoiseManager& noises = m_game.saveData.GetNoiseManager();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.surface);
    // The sentry goes on with its beat meanwhile.
    for (int i = 0; i < 30; ++i) {
      sentry->PreUpdate(kFrameStep);
      sentry->Update(kFrameStep);
    }
    scout->SetPosition(c.place.x - 6.0f, c.place.y - 6.0f);
    ASSERT_EQ(layer->GetSurfaceTypeAt(static_cast<int>(c.place.x), static_cast<int>(c.place.y)),
              GetSurfaceTypeList()->Find(c.surface));
    EXPECT_TRUE(Step(footstep, scout));
    EXPECT_EQ(footstep.GetLastSurfaceType(), GetSurfaceTypeList()->Find(c.surface));
    ASSERT_NE(noises.GetFirst(), nullptr);
    EXPECT_EQ(noises.GetFirst()->GetSoundPart(), scout);
    EXPECT_FLOAT_EQ(noises.GetFirst()->GetRadius(), c.radius);
  }
  // The guard's own footsteps make no noise: it is no squad member.
  CNoise* newest = noises.GetFirst();
  EXPECT_FALSE(Step(footstep, sentry));
  EXPECT_EQ(noises.GetFirst(), newest);
}

} // namespace
