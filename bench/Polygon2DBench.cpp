// Point-in-polygon and polygon overlap on 25-point polygons (non-convex
// stars, closed): CPolygon2D::ContainsPoint beside boost::geometry::within,
// and CPolygon2D::IntersectsAt beside boost::geometry::intersects on the same
// polygons placed at the same offsets. The test points all lie inside the
// bounding box and the offsets all make the boxes overlap, so no answer comes
// from a box test alone.

#include "graphics/Polygon2D.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>

#include <cmath>
#include <random>
#include <vector>

namespace
{
namespace bg = boost::geometry;

using SBoostPoint = bg::model::d2::point_xy<float>;
using CBoostPolygon = bg::model::polygon<SBoostPoint>;

// With an odd count, corners 0 and 24 both get the outer radius in Star, so the outline has 13
// outer and 12 inner corners and two outer ones meet where it closes.
constexpr int kCorners = 25;
constexpr int kPointCount = 256;
constexpr int kOffsetCount = 64;

// A star of 25 corners whose radius alternates between outer and inner.
CPolygon2D Star(float outer, float inner, float turn)
{
  CPolygon2D polygon;
  for (int i = 0; i < kCorners; ++i) {
    // The corners are spread evenly over one full turn, about 0.251 radians apart, and turn
    // rotates the whole star.
    const float angle = turn + 6.2831853f * static_cast<float>(i) / kCorners;
    const float radius = (i % 2 == 0) ? outer : inner;
    polygon.InsertPoint(radius * std::cos(angle), radius * std::sin(angle), -1);
  }
  polygon.Close();
  return polygon;
}

// The offset is added to each point, so the result is a moved copy and the later Boost calls need
// no translation of their own.
CBoostPolygon ToBoost(const CPolygon2D& polygon, const SFloatPair& offset)
{
  CBoostPolygon result;
  for (std::uint32_t i = 0; i < polygon.GetPointCount(); ++i) {
    const SFloatPair& point = polygon.GetPoint(i);
    bg::append(result.outer(), SBoostPoint(point.x + offset.x, point.y + offset.y));
  }
  // Boost's default polygon type expects a closed, clockwise ring. This call appends the first
  // point if the ends differ and reverses the ring if its order is wrong; Star's rising angles run
  // counter-clockwise with y up.
  bg::correct(result);
  return result;
}

// Members initialise in declaration order, so first must stay above boostFirst, and both stars
// exist before the constructor body uses them.
struct SShapes {
  CPolygon2D first = Star(100.0f, 55.0f, 0.0f);
  CPolygon2D second = Star(60.0f, 30.0f, 0.3f);
  CBoostPolygon boostFirst = ToBoost(first, {0.0f, 0.0f});
  std::vector<SFloatPair> points;
  std::vector<SFloatPair> offsets;
  std::vector<CBoostPolygon> boostSeconds;

  SShapes()
  {
    // The fixed seed repeats the same inputs on each run of a build. Points and offsets draw from
    // one generator, so changing kPointCount changes the offsets too.
    std::mt19937 random(3);
    const CRect& box = first.GetBounds();
    std::uniform_real_distribution<float> x(static_cast<float>(box.left), static_cast<float>(box.right));
    std::uniform_real_distribution<float> y(static_cast<float>(box.top), static_cast<float>(box.bottom));
    for (int i = 0; i < kPointCount; ++i) {
      points.push_back({x(random), y(random)});
    }
    // Anywhere the boxes overlap: deep overlap, arms between arms, corners.
    std::uniform_real_distribution<float> shift(-155.0f, 155.0f);
    // offsets[i] and boostSeconds[i] describe the same placement and must be filled together. The
    // radii reach 100 + 60 = 160 at most, so a shift of up to 155 leaves a narrow overlap of the
    // boxes at the extremes.
    for (int i = 0; i < kOffsetCount; ++i) {
      offsets.push_back({shift(random), shift(random)});
      boostSeconds.push_back(ToBoost(second, offsets.back()));
    }
  }
};

// Built on the first call and then shared read-only by the benchmarks, which fetch it before their
// timed loops so that construction isn't measured.
const SShapes& Shapes()
{
  static const SShapes shapes;
  return shapes;
}

// Returns whether both libraries give the same answers, and sets inside to the number of points
// that ContainsPoint accepts. Boost's within counts a point on the border as outside.
bool ContainsAgree(const SShapes& shapes, int& inside)
{
  inside = 0;
  int differ = 0;
  for (const SFloatPair& p : shapes.points) {
    const bool ours = shapes.first.ContainsPoint(p.x, p.y);
    differ += ours != bg::within(SBoostPoint(p.x, p.y), shapes.boostFirst) ? 1 : 0;
    inside += ours ? 1 : 0;
  }
  return differ <= 2; // points on an edge may fall either way
}

void BM_ContainsPointOurs(benchmark::State& state)
{
  const SShapes& shapes = Shapes();
  int inside = 0;
  // The check runs before timing starts, and a failure returns without entering the loop.
  if (!ContainsAgree(shapes, inside)) {
    state.SkipWithError("the point tests disagree");
    return;
  }
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const SFloatPair& p = shapes.points[i];
    hits += shapes.first.ContainsPoint(p.x, p.y) ? 1 : 0;
    i = (i + 1) % shapes.points.size();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
  // A fraction from 0 to 1: 64 accepted points of 256 would show as 0.25. It tells how the inputs
  // split between the two answers.
  state.counters["inside share"] = static_cast<double>(inside) / kPointCount;
}

void BM_ContainsPointBoostWithin(benchmark::State& state)
{
  const SShapes& shapes = Shapes();
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const SFloatPair& p = shapes.points[i];
    hits += bg::within(SBoostPoint(p.x, p.y), shapes.boostFirst) ? 1 : 0;
    // The index wraps as in the other point loop, so both visit the points in the same order and
    // carry the same overhead.
    i = (i + 1) % shapes.points.size();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}

// Unlike the point check, this one allows no difference: a single offset with unlike answers fails
// it. The first polygon stays at the origin, matching the zero offset of boostFirst.
bool IntersectsAgree(const SShapes& shapes, int& meeting)
{
  meeting = 0;
  int differ = 0;
  for (std::size_t i = 0; i < shapes.offsets.size(); ++i) {
    const bool ours = shapes.first.IntersectsAt(shapes.second, {0.0f, 0.0f}, shapes.offsets[i]);
    differ += ours != bg::intersects(shapes.boostFirst, shapes.boostSeconds[i]) ? 1 : 0;
    meeting += ours ? 1 : 0;
  }
  return differ == 0;
}

void BM_IntersectsAtOurs(benchmark::State& state)
{
  const SShapes& shapes = Shapes();
  int meeting = 0;
  if (!IntersectsAgree(shapes, meeting)) {
    state.SkipWithError("the overlap tests disagree");
    return;
  }
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // The offset is passed with each call here, while the Boost loop reads polygons that were
    // moved during setup.
    hits += shapes.first.IntersectsAt(shapes.second, {0.0f, 0.0f}, shapes.offsets[i]) ? 1 : 0;
    i = (i + 1) % shapes.offsets.size();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
  state.counters["meeting share"] = static_cast<double>(meeting) / kOffsetCount;
}

// Makes no agreement check itself, so it still reports a time when BM_IntersectsAtOurs is skipped.
void BM_IntersectsBoost(benchmark::State& state)
{
  const SShapes& shapes = Shapes();
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    hits += bg::intersects(shapes.boostFirst, shapes.boostSeconds[i]) ? 1 : 0;
    i = (i + 1) % shapes.offsets.size();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ContainsPointOurs);
BENCHMARK(BM_ContainsPointBoostWithin);
BENCHMARK(BM_IntersectsAtOurs);
BENCHMARK(BM_IntersectsBoost);
} // namespace
