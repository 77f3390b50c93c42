// The fan against the ray-casting reference on seeded scenes of walls: along
// every direction away from the wedge boundaries the fan reaches the nearest
// accepted edge or chord, and what it covers along the ray has no gap.

#include "kit/entities/ViewConeReference.h"
#include "kit/entities/ViewConeTestSupport.h"

#include <random>

namespace
{

using namespace ViewConeTest;

constexpr int kScenes = 200;
constexpr int kDirections = 1000;
constexpr float kDistance = 200.0f;
// Directions that pass this close to a wedge's end are left out: there the
// nearest segment changes, the fan's corners are kept to 1/16 pixel and the
// angles come from the tables (a step of the sine table).
constexpr double kBoundaryPixels = 0.25;
constexpr double kBoundaryRadians = 6.283185307179586 / (kSineTableSize - 1);

bool NearWedgeBoundary(const CViewWedgeList& wedges, double angle)
{
  auto near = [angle](double boundary, double distance) {
    const double apart = std::fabs(angle - boundary);
    return apart < kBoundaryRadians || apart * distance < kBoundaryPixels;
  };
  for (const CViewWedge* wedge = wedges.GetFirst(); wedge != nullptr; wedge = wedge->next) {
    if (near(wedge->startAngle, wedge->startDistance) || near(wedge->endAngle, wedge->endDistance)) {
      return true;
    }
  }
  return false;
}

// Up to 30 walls of one edge each, in either direction, around the viewer.
std::vector<CLayerPart*> AddRandomWalls(SViewConeScene& scene, std::mt19937& random)
{
  std::uniform_int_distribution<int> count(0, 30);
  std::uniform_real_distribution<float> offset(-260.0f, 260.0f);
  std::vector<CLayerPart*> walls;
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    const SFloatPair a{SViewConeScene::kCentre.x + offset(random), SViewConeScene::kCentre.y + offset(random)};
    const SFloatPair b{SViewConeScene::kCentre.x + offset(random), SViewConeScene::kCentre.y + offset(random)};
    walls.push_back(scene.AddWall({a, b}));
  }
  return walls;
}

TEST(ViewConeReference, TheFanReachesTheNearestSegmentAlongEveryDirectionWithoutCracks)
{
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> facing(-3.1f, 3.1f);
  std::uniform_real_distribution<float> opening(0.3f, 3.0f);
  int compared = 0;
  for (int scene = 0; scene < kScenes; ++scene) {
    SCOPED_TRACE(scene);
    SViewConeScene s;
    const std::vector<CLayerPart*> walls = AddRandomWalls(s, random);
    s.Recompute(kDistance, opening(random), facing(random));
    const CViewConeReference reference(*s.area, SViewConeScene::kCentre, walls);
    const double start = s.area->GetConeStart();
    const double end = s.area->GetConeEnd();
    int failures = 0;
    for (int i = 0; i < kDirections && failures < 3; ++i) {
      const double angle = start + (end - start) * (i + 0.5) / kDirections;
      if (NearWedgeBoundary(s.area->GetWedges(), angle)) {
        continue;
      }
      const SFanReach fan = FanReachAlong(*s.area, SViewConeScene::kCentre, angle);
      const CViewConeReference::SHit hit = reference.HitAlong(angle);
      ++compared;
      // Across the segment: where a ray meets it at a grazing angle, the
      // fan's corners, kept to 1/16 pixel, move the crossing far along it.
      if (std::fabs(fan.reach - hit.distance) * hit.sine > 0.5 || fan.crack) {
        ++failures;
        ADD_FAILURE() << "direction " << angle << ": fan " << fan.reach << (fan.crack ? " (crack)" : "")
                      << ", reference " << hit.distance << " at sine " << hit.sine;
      }
    }
  }
  // Most directions lie away from the boundaries.
  EXPECT_GT(compared, kScenes * kDirections * 8 / 10);
}

} // namespace
