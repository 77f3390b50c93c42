// What a view cone sees among obstacles: the wedge list after Recompute,
// read along probe directions, for the cases that decide its shape.

#include "kit/entities/ViewConeTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace
{

using namespace ViewConeTest;

// Builds scenes of walls around a viewer, has the view area cut its cone into wedges, and compares
// the distance read along chosen rays with one worked out by geometry. Later tests drive
// CViewWedgeList directly with wedges made by Chord(), to show how Insert drops, replaces, splits
// and recycles them, and the last one checks ViewWedgeDistanceAt on wedges filled in by hand.
// Angles are in radians, with 0 along the middle of the cone. A scene must have its walls before
// Recompute runs, and the tests without a scene call InitMathTables first.
constexpr float kViewDistance = 200.0f;

// Map points of the viewer's distance space around the scene's centre.
SFloatPair At(float x, float y)
{
  return FromDistanceSpace({500.0f, 500.0f}, x, y);
}

// One ray to read: its angle from the middle of the cone, within about ±0.785 for a quarter cone,
// and the distance expected there.
struct SProbe {
  float angle;
  float distance;
};

struct SSceneCase {
  const char* name;
  std::function<void(SViewConeScene&)> build;
  // A count of 0 means that the number of wedges is left unchecked and only the probes decide.
  std::size_t wedges;
  std::vector<SProbe> probes;
};

// The distance along the ray at angle t to the line x = c + slope y.
float ToLine(float c, float slope, float t)
{
  // Putting x = r cos t and y = r sin t into x = c + slope y and solving for r gives this
  // quotient. With slope 0 it is c / cos t: a wall at 100 is met at about 130.7 along the ray at
  // 0.7.
  return c / (std::cos(t) - slope * std::sin(t));
}

TEST(ViewConeVisibility, ObstaclesCutTheQuarterConeAsTheirEdgesDecide)
{
  // A wall across the whole cone at x = 100, its edge facing the viewer.
  auto wallAcross = [](std::uint32_t flags) {
    // The flags are captured by value because the returned builder runs later, in the loop over
    // the cases. The order of the two points gives the wall its facing; the next case but one
    // lists them the other way round.
    return [flags](SViewConeScene& t) { t.AddWall({At(100, 300), At(100, -300)}, false, flags); };
  };
  // An open cone is cut into 11 chords of kQuarterTurn / 11 each. A ray at the cone's side meets a
  // chord's end at 200, while the ray at 0 meets the middle of the sixth chord, at 200
  // cos(kQuarterTurn / 22), about 199.5.
  const SSceneCase cases[] = {
      {"no obstacle: 10 + 1 chords at the distance",
       [](SViewConeScene&) {},
       11,
       {{-0.785f, kViewDistance}, {0.0f, kViewDistance * std::cos(kQuarterTurn / 22.0f)}, {0.785f, kViewDistance}}},
      {"an edge turned from the viewer hides nothing",
       [](SViewConeScene& t) {
         t.AddWall({At(100, -300), At(100, 300)});
       },
       11,
       {{-0.785f, kViewDistance}, {0.785f, kViewDistance}}},
      {"both ends beyond the distance, crossing neither side: nothing hidden",
       [](SViewConeScene& t) {
         // The ends lie about 283 away, and the wall meets the lines of the cone's sides about 269
         // away, both past 200. On the middle ray it stands at 190, yet the open chord's 199.5 is
         // expected there.
         t.AddWall({At(190, 210), At(190, -210)});
       },
       11,
       {{-0.785f, kViewDistance}, {0.0f, kViewDistance * std::cos(kQuarterTurn / 22.0f)}}},
      {"a wall across the cone removes the chords behind it",
       wallAcross(kWallFlags),
       1,
       {{0.0f, 100.0f}, {0.7f, ToLine(100, 0, 0.7f)}, {-0.7f, ToLine(100, 0, -0.7f)}}},
      {"not Collideable: hides nothing",
       wallAcross(kWallFlags & ~LayerPartCollideable),
       11,
       {{-0.785f, kViewDistance}, {0.785f, kViewDistance}}},
      {"neither half nor full height: hides nothing",
       wallAcross(kWallFlags & ~LayerPartFullHeight),
       11,
       {{-0.785f, kViewDistance}, {0.785f, kViewDistance}}},
      {"crossing walls split at the crossing, the nearer on each side",
       [](SViewConeScene& t) {
         // This wall runs along x = 120 + 0.2 y and the next along x = 120 - 0.2 y, so they cross
         // at (120, 0). At angle -0.3 this one is met at about 118.3 and the other at about 133.9,
         // so this one must be seen there; at 0.3 it is the reverse.
         t.AddWall({At(140, 100), At(100, -100)});
         t.AddWall({At(100, 100), At(140, -100)});
       },
       // Each wall from the cone's side to the crossing, then the chords
       // the walls leave open beyond their ends.
       0,
       {{-0.3f, ToLine(120, 0.2f, -0.3f)},
        {-0.05f, ToLine(120, 0.2f, -0.05f)},
        {0.05f, ToLine(120, -0.2f, 0.05f)},
        {0.3f, ToLine(120, -0.2f, 0.3f)}}},
  };
  for (const SSceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    SViewConeScene scene;
    c.build(scene);
    scene.Recompute(kViewDistance, kQuarterTurn);
    const CViewWedgeList& wedges = scene.area->GetWedges();
    if (c.wedges != 0) {
      EXPECT_EQ(wedges.GetCount(), c.wedges);
    }
    for (const SProbe& probe : c.probes) {
      SCOPED_TRACE(probe.angle);
      EXPECT_NEAR(DistanceAt(wedges, probe.angle), probe.distance, 0.5f);
    }
  }
}

TEST(ViewConeVisibility, AnOpenQuarterConeIsElevenChordTrianglesReachingTheDistance)
{
  SViewConeScene scene;
  scene.Recompute(kViewDistance, kQuarterTurn);
  const CEntityAnimatedViewArea* area = scene.area;
  ASSERT_EQ(area->GetFanCount(), 11u);
  for (const CViewWedge* wedge = area->GetWedges().GetFirst(); wedge != nullptr; wedge = wedge->next) {
    EXPECT_NEAR(wedge->startDistance, kViewDistance, 0.01f);
    EXPECT_NEAR(wedge->endDistance, kViewDistance, 0.01f);
  }
  EXPECT_FLOAT_EQ(area->GetConeStart(), -kQuarterTurn / 2.0f);
  EXPECT_FLOAT_EQ(area->GetConeEnd(), kQuarterTurn / 2.0f);
}

// A wedge over the angles with a chord at the distance.
CViewWedge* Chord(CViewWedgeList& list, float a0, float a1, float distance)
{
  // The record comes from the list it will be inserted in, so GetRecordCount counts it. Only the
  // chord's ends lie at the distance; its middle is nearer, by the cosine of half the angle it
  // spans.
  CViewWedge* wedge = list.TakeRecord();
  wedge->start = {distance * std::cos(a0), distance * std::sin(a0)};
  wedge->end = {distance * std::cos(a1), distance * std::sin(a1)};
  wedge->direction = {wedge->end.x - wedge->start.x, wedge->end.y - wedge->start.y};
  Normalize2D(wedge->direction);
  wedge->startAngle = a0;
  wedge->endAngle = a1;
  wedge->startDistance = distance;
  wedge->endDistance = distance;
  return wedge;
}

std::vector<std::pair<float, float>> Angles(const CViewWedgeList& list)
{
  std::vector<std::pair<float, float>> angles;
  for (const CViewWedge* wedge = list.GetFirst(); wedge != nullptr; wedge = wedge->next) {
    angles.emplace_back(wedge->startAngle, wedge->endAngle);
  }
  return angles;
}

TEST(ViewWedgeList, AWedgeOverTheSameAnglesIsDroppedWhenFartherAndReplacesWhenEqual)
{
  InitMathTables();
  struct SCase {
    const char* name;
    float distance;
    bool replaces;
  };
  for (const SCase& c : {SCase{"farther", 150.0f, false}, SCase{"equal", 100.0f, true}}) {
    SCOPED_TRACE(c.name);
    CViewWedgeList list;
    list.SetCone(-0.5f, 0.5f, 200.0f);
    CViewWedge* listed = Chord(list, 0.1f, 0.3f, 100.0f);
    list.Insert(listed);
    CViewWedge* added = Chord(list, 0.1f, 0.3f, c.distance);
    // The angles match exactly, so nothing is left over to split off: one of the two wedges stays
    // whole, and at equal distance it is the newcomer.
    list.Insert(added);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetFirst(), c.replaces ? added : listed);
    EXPECT_FLOAT_EQ(list.GetFirst()->startDistance, 100.0f);
  }
}

TEST(ViewWedgeList, ANearerWedgeInsideAListedOneLeavesThree)
{
  InitMathTables();
  CViewWedgeList list;
  list.SetCone(-0.5f, 0.5f, 200.0f);
  list.Insert(Chord(list, 0.1f, 0.5f, 150.0f));
  CViewWedge* nearer = Chord(list, 0.2f, 0.3f, 100.0f);
  list.Insert(nearer);
  const std::vector<std::pair<float, float>> expected = {{0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.5f}};
  // Compared without tolerance: the cuts must take over the inserted wedge's own angles, not
  // values computed again.
  EXPECT_EQ(Angles(list), expected);
  EXPECT_EQ(list.GetFirst()->next, nearer);
  // The piece left after the cut must stay on the old chord. That chord's middle is at angle 0.3,
  // 150 cos 0.2 or about 147.0 away, so the ray at 0.4 meets it at about 147.7. A new chord drawn
  // from 0.3 to 0.5 would give about 149.3.
  EXPECT_NEAR(DistanceAt(list, 0.4f), 150.0f * std::cos(0.2f) / std::cos(0.4f - 0.3f), 0.5f);
}

TEST(ViewWedgeList, RecordsAreReusedAndAWedgeDroppedAtTheNestingLimitIsRecycled)
{
  InitMathTables();
  CViewWedgeList list;
  list.SetCone(-0.5f, 0.5f, 200.0f);
  for (int round = 0; round < 3; ++round) {
    list.FreeAll();
    list.Insert(Chord(list, 0.1f, 0.5f, 150.0f));
    list.Insert(Chord(list, 0.2f, 0.3f, 100.0f));
  }
  // Two records made, one copy: three, however many rounds.
  EXPECT_EQ(list.GetRecordCount(), 3u);
  // Past the nesting limit a wedge is not listed but goes back to the free list.
  list.FreeAll();
  {
    std::vector<std::unique_ptr<CViewWedgeList::CNestingScope>> open;
    // The loop opens one scope more than the limit. They all close with the block, so the
    // insertions after it are listed again.
    for (int i = 0; i <= CViewWedgeList::kNestingLimit; ++i) {
      open.push_back(std::make_unique<CViewWedgeList::CNestingScope>());
    }
    list.Insert(Chord(list, 0.1f, 0.2f, 100.0f));
  }
  EXPECT_EQ(list.GetCount(), 0u);
  list.Insert(Chord(list, 0.1f, 0.2f, 100.0f));
  list.Insert(Chord(list, 0.3f, 0.4f, 100.0f));
  list.Insert(Chord(list, -0.2f, -0.1f, 100.0f));
  EXPECT_EQ(list.GetCount(), 3u);
  // The three wedges do not overlap, so no copies are made and they need just the three free
  // records. Had the dropped one been lost, a fourth would have been made.
  EXPECT_EQ(list.GetRecordCount(), 3u);
}

} // namespace

namespace
{

TEST(ViewWedgeDistance, AlongARayTheSegmentLineOrTheNearerEndWhereThereIsNoCrossing)
{
  InitMathTables();
  // A wall across the ray at x = 100 from angle -0.4 to 0.4.
  CViewWedge across;
  across.start = {100.0f, -100.0f * std::tan(0.4f)};
  across.end = {100.0f, 100.0f * std::tan(0.4f)};
  across.direction = {0.0f, 1.0f};
  across.startAngle = -0.4f;
  across.endAngle = 0.4f;
  across.startDistance = 100.0f / std::cos(0.4f);
  across.endDistance = across.startDistance;
  // A segment from the viewer itself, and one the ray runs along.
  CViewWedge fromViewer = across;
  fromViewer.start = {0.0f, 0.0f};
  fromViewer.startDistance = 0.0f;
  // Its direction is the very ray the angle 0.3 reads from the tables.
  CViewWedge parallel = across;
  // Sine goes to y and cosine to x. The library's own sine and cosine could differ slightly from
  // the table's, and the ray would then cross the segment far away instead of being parallel.
  FastSinCos(&parallel.direction.y, &parallel.direction.x, 0.3f);
  parallel.start = {100.0f, 0.0f};
  parallel.startAngle = 0.0f;
  parallel.endAngle = 0.4f;
  parallel.startDistance = 100.0f;
  parallel.endDistance = 180.0f;
  struct SCase {
    const char* name;
    const CViewWedge& wedge;
    float angle;
    float distance;
  };
  // The nearer end is the nearer by angle, not by distance. For the parallel segment, 0.3 is 0.1
  // from the end angle and 0.3 from the start angle, so 180 is expected although the start is only
  // 100 away.
  const SCase cases[] = {
      {"head on", across, 0.0f, 100.0f},
      {"obliquely", across, 0.3f, 100.0f / std::cos(0.3f)},
      {"at its own start", across, -0.4f, across.startDistance},
      {"a start on the viewer: the nearer end", fromViewer, -0.3f, 0.0f},
      {"a ray parallel to the segment: the nearer end", parallel, 0.3f, 180.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ViewWedgeDistanceAt(c.wedge, c.angle), c.distance, 0.2f);
  }
}

} // namespace
