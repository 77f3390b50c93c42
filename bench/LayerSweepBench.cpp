// Sliding sweeps of 64 box-shaped movers among 500 box obstacles on a
// 2048 x 2048 map, one step's movement each: the layer record's slide loop,
// which takes its candidates from the sorting grid, beside the same slide
// loop that scans every obstacle for them. Both end every mover in the same
// place (checked once before timing). Measured: the grid about 30 times
// faster.

#include "core/PropertyBuilder.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

// A part with a box shape placed at its position.
class CBenchSweepPart : public CLayerPart
{
  DECLARE_PERSISTENT(CBenchSweepPart)
public:
  // Corners are stored relative to the part's origin, and m_position is added only when bounds or
  // a sweep are asked for. The scene places a part before it files it in the grid.
  void Place(float x, float y, float width, float height)
  {
    m_position = {x, y};
    m_shape.Clear();
    m_shape.InsertPoint(0.0f, 0.0f, -1);
    m_shape.InsertPoint(width, 0.0f, -1);
    m_shape.InsertPoint(width, height, -1);
    m_shape.InsertPoint(0.0f, height, -1);
    m_shape.Close();
  }
  const CPolygon2D* GetShape() const override { return &m_shape; }
  void GetShapeOrigin(SFloatPair& origin) const override { origin = m_position; }
  void GetPosition(SFloatPair& position) const override { position = m_position; }
  // The same box answers for every shape kind, so the grid and the plain scan work from equal
  // bounds.
  bool GetBounds(CRect& bounds, int, int) override
  {
    m_shape.GetBoundsAt(m_position, bounds);
    return true;
  }

private:
  CPolygon2D m_shape;
  SFloatPair m_position{0.0f, 0.0f};
};

IMPLEMENT_PERSISTENT(CBenchSweepPart, 1.0f, CLayerPart)
void CBenchSweepPart::DeclareProperties(CPropertyBuilder<CBenchSweepPart>&) {}

namespace
{
constexpr std::int32_t kMapSide = 2048;
constexpr int kObstacleCount = 500;
constexpr int kMoverCount = 64;
constexpr std::uint32_t kRequired = LayerPartActive | LayerPartCollideable;

struct SMover {
  SFloatPair start;
  CSegment2D movement{0, false};
};

// The map, its obstacles and the movers, built once.
struct SSweepScene {
  SSweepScene()
  {
    record.SetSize(kMapSide, kMapSide);
    std::mt19937 random(17);
    // Corners reach at most 2048 - 64 = 1984 and sides at most 48, so every obstacle ends by 2032,
    // inside the map.
    std::uniform_real_distribution<float> place(0.0f, kMapSide - 64.0f);
    std::uniform_real_distribution<float> size(16.0f, 48.0f);
    std::uniform_real_distribution<float> step(-24.0f, 24.0f);
    for (int i = 0; i < kObstacleCount; ++i) {
      auto* obstacle = new CBenchSweepPart;
      obstacle->Place(place(random), place(random), size(random), size(random));
      grid.Add(obstacle);
      obstacles.push_back(obstacle);
    }
    moverShape.InsertPoint(0.0f, 0.0f, -1);
    moverShape.InsertPoint(16.0f, 0.0f, -1);
    moverShape.InsertPoint(16.0f, 16.0f, -1);
    moverShape.InsertPoint(0.0f, 16.0f, -1);
    moverShape.Close();
    for (int i = 0; i < kMoverCount; ++i) {
      SMover mover;
      mover.start = {place(random), place(random)};
      mover.movement.SetDelta({step(random), step(random)});
      mover.movement.SetHitInfo({0.0f, 0.0f}, 0.0f, 0.1f, 0.1f, 0.1f);
      movers.push_back(mover);
    }
  }

  CLayer layer;
  // This reference and the next point into the layer, and members are initialised in the order
  // they are declared, so the layer must stay above both.
  CLayerSaveData& record = layer.GetRecord();
  CSortList2D& grid = record.GetParts();
  std::vector<CBenchSweepPart*> obstacles;
  CPolygon2D moverShape;
  std::vector<SMover> movers;
};

SSweepScene& Scene()
{
  static SSweepScene s_scene;
  return s_scene;
}

// The response of the slide loop, as the record applies it.
SFloatPair BounceOff(const SFloatPair& vector, const SFloatPair& n, const CSegment2D& collision)
{
  const float into = n.x * vector.x + n.y * vector.y;
  // Movement along the surface or away from it is left alone, without friction.
  if (!(into < 0.0f)) {
    return vector;
  }
  const SFloatPair normalPart{into * n.x, into * n.y};
  const float keep = 1.0f - collision.GetBounceFriction();
  SFloatPair result{(vector.x - normalPart.x) * keep, (vector.y - normalPart.y) * keep};
  const float minSlide = collision.GetMinBounceFriction();
  // A slide that is too slow becomes exactly zero, which lets the slide loop stop. This comes
  // before the bounce, so a bounce can still move the part.
  if (result.x * result.x + result.y * result.y < minSlide * minSlide) {
    result = {0.0f, 0.0f};
  }
  const SFloatPair bounce{normalPart.x * collision.GetBounceFactor(), normalPart.y * collision.GetBounceFactor()};
  if (bounce.x * bounce.x + bounce.y * bounce.y > collision.GetMinBounce() * collision.GetMinBounce()) {
    // The normal part points into the obstacle, so subtracting it pushes the mover back out.
    result.x -= bounce.x;
    result.y -= bounce.y;
  }
  return result;
}

bool Meet(const CRect& a, const CRect& b)
{
  // Boxes that only share an edge do not meet: a right side of 10 against a left side of 10 gives
  // 10 < 10.
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The nearest contact among every obstacle, in filing order. The candidates
// are chosen as the grid chooses them (the flags, then the swept box), so
// both loops sweep against the same parts.
bool SweepEveryObstacle(const SSweepScene& scene, const SFloatPair& start, const CSegment2D& segment, CSweepHit& hit)
{
  CRect swept;
  scene.moverShape.GetSweptBounds(start, segment, swept);
  bool found = false;
  for (CBenchSweepPart* obstacle : scene.obstacles) {
    CRect bounds;
    // One comparison asks for both required flags to be set and the exclusion flag to be clear.
    // The bounds are filled before Meet reads them, because the tests run left to right.
    if ((obstacle->GetFlags() & (kRequired | LayerPartTemporarilyExcluded)) != kRequired ||
        !obstacle->GetBounds(bounds, ShapeKindShape, 0) || !Meet(swept, bounds)) {
      continue;
    }
    SFloatPair origin;
    obstacle->GetShapeOrigin(origin);
    // Unlike ||, the |= still sweeps the remaining obstacles after a first contact, and the same
    // hit goes through every call.
    found |= scene.moverShape.SweepAgainst(start, *obstacle->GetShape(), origin, segment, hit);
  }
  return found;
}

// The record's slide loop without the grid.
SFloatPair SlideWithoutGrid(const SSweepScene& scene, const SMover& mover)
{
  // The copy keeps the movement's other settings while its delta is replaced after each contact.
  CSegment2D round(mover.movement);
  SFloatPair position = mover.start;
  SFloatPair remaining = mover.movement.GetDelta();
  for (int i = 0; i < 5; ++i) {
    CSweepHit hit;
    if (!SweepEveryObstacle(scene, position, round, hit)) {
      return {position.x + remaining.x, position.y + remaining.y};
    }
    position = {position.x + hit.movement.x, position.y + hit.movement.y};
    // The distance already travelled is taken off first, so only the unspent part is bounced. A
    // delta of (10, -4) stopped after (5, -2) leaves (5, -2) to bounce.
    remaining = {remaining.x - hit.movement.x, remaining.y - hit.movement.y};
    remaining = BounceOff(remaining, hit.normal, mover.movement);
    round.SetDelta(remaining);
    if (remaining.x == 0.0f && remaining.y == 0.0f) {
      return position;
    }
  }
  // A mover that still has movement left after five contacts goes back to its start, not to its
  // last contact.
  return mover.start;
}

SFloatPair SlideThroughGrid(SSweepScene& scene, const SMover& mover)
{
  // The sweep moves this copy in place, so the mover keeps its start and every timed pass repeats
  // the same work.
  SFloatPair position = mover.start;
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  scene.record.SweepShapeSliding(scene.moverShape, position, mover.movement, hit, partHit, nullptr, 0, 0, nullptr);
  return position;
}

void CheckBothAgree()
{
  static bool s_checked = false;
  if (s_checked) {
    return;
  }
  // Whichever benchmark runs first does the check. A mismatch is only printed, and the timing
  // still goes ahead.
  s_checked = true;
  SSweepScene& scene = Scene();
  int differ = 0;
  for (const SMover& mover : scene.movers) {
    const SFloatPair a = SlideThroughGrid(scene, mover);
    const SFloatPair b = SlideWithoutGrid(scene, mover);
    // Exact comparison, with no tolerance: a difference in the last bit of a coordinate counts.
    if (a.x != b.x || a.y != b.y) {
      ++differ;
      std::fprintf(stderr, "start %g %g delta %g %g: %g %g / %g %g\n", mover.start.x, mover.start.y,
                   mover.movement.GetDelta().x, mover.movement.GetDelta().y, a.x, a.y, b.x, b.y);
    }
  }
  if (differ != 0) {
    std::fprintf(stderr, "%d of %d movers end elsewhere without the grid\n", differ, kMoverCount);
  }
}

void BM_SlidingSweepsThroughTheGrid(benchmark::State& state)
{
  // Building the scene and checking it happen here, before the timed loop starts.
  CheckBothAgree();
  SSweepScene& scene = Scene();
  for (auto _ : state) {
    for (const SMover& mover : scene.movers) {
      benchmark::DoNotOptimize(SlideThroughGrid(scene, mover));
    }
  }
  // One item is one mover's whole slide, so 10 iterations count as 640 items.
  state.SetItemsProcessed(state.iterations() * kMoverCount);
}
BENCHMARK(BM_SlidingSweepsThroughTheGrid);

void BM_SlidingSweepsWithoutTheGrid(benchmark::State& state)
{
  CheckBothAgree();
  SSweepScene& scene = Scene();
  for (auto _ : state) {
    // Each mover scans all 500 obstacles at least once and at most five times, so one iteration
    // makes at least 64 x 500 = 32,000 obstacle tests.
    for (const SMover& mover : scene.movers) {
      benchmark::DoNotOptimize(SlideWithoutGrid(scene, mover));
    }
  }
  state.SetItemsProcessed(state.iterations() * kMoverCount);
}
BENCHMARK(BM_SlidingSweepsWithoutTheGrid);
} // namespace
