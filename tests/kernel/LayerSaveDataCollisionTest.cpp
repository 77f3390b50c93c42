#include "kit/kernel/SweepTestParts.h"

#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kObstacle = LayerPartActive | LayerPartCollideable | LayerPartVisible;
constexpr std::uint32_t kCategoryA = 0x1;
constexpr std::uint32_t kCategoryB = 0x2;
constexpr float kNear = 1e-3f;

// The movement with bounce factor, minimum bounce, bounce friction and
// minimum bounce friction, and a velocity.
CSegment2D Movement(SFloatPair delta, float bounceFactor = 0.0f, float minBounce = 0.1f, float bounceFriction = 0.0f,
                    float minBounceFriction = 0.1f, SFloatPair velocity = {0.0f, 0.0f})
{
  CSegment2D segment(0, false);
  segment.SetDelta(delta);
  segment.SetHitInfo(velocity, bounceFactor, minBounce, bounceFriction, minBounceFriction);
  return segment;
}

std::string NameOf(const CLayerPart* part)
{
  return CCollisionTestAI::NameOf(part);
}

bool RefusesEveryPair(CLayerPart*, CLayerPart*)
{
  return false;
}

class CRefusingSegment : public CSegment2D
{
public:
  using CSegment2D::CSegment2D;
  bool MayCollide(CLayerPart*, CLayerPart*) override
  {
    ++m_asked;
    return false;
  }
  int m_asked = 0;
};

// A 640 x 480 map whose record sweeps over the layer's grid.
class LayerSaveDataCollisionTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_record.SetSize(640, 480);
    ASSERT_TRUE(m_grid.SetSize(640, 480));
  }

  CShapedPart* FileBox(const char* name, float x, float y, float width, float height, std::uint32_t flags = kObstacle)
  {
    return FilePart(new CShapedPart(name, BoxPolygon(width, height), x, y), flags);
  }

  template <class TPart> TPart* FilePart(TPart* part, std::uint32_t flags = kObstacle)
  {
    part->SetFlagWord(flags);
    EXPECT_TRUE(m_grid.Add(part));
    return part;
  }

  // A point from (150, 100) along the movement; (the wall of the tests has
  // its left edge at x = 200, so contacts lie on x = 199).
  bool TracePoint(CSegment2D& segment, CSweepHit* hit, CLayerPart** partHit, CLayerPart* ignored = nullptr,
                  std::uint32_t anyOf = 0, std::uint32_t excluded = 0, SweepFilterFunction filter = nullptr)
  {
    return m_record.TraceLine({150.0f, 100.0f}, segment, hit, partHit, anyOf, excluded, ignored, filter);
  }

  CLayer m_layer;
  CLayerSaveData& m_record = m_layer.GetRecord();
  CSortList2D& m_grid = m_record.GetParts();
  std::vector<SContactHeard> m_heard;
};

TEST_F(LayerSaveDataCollisionTest, LineTestReportsTheContactOnePixelOutsideTheEdge)
{
  CShapedPart* wall = FileBox("wall", 200, 0, 60, 400);
  CSegment2D segment(0, false);
  segment.SetDelta({200.0f, 0.0f});
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  ASSERT_TRUE(TracePoint(segment, &hit, &partHit));
  EXPECT_EQ(partHit, wall);
  EXPECT_NEAR(hit.fraction, 0.245f, kNear);
  EXPECT_NEAR(hit.movement.x, 49.0f, kNear);
  EXPECT_NEAR(hit.contact.x, 199.0f, kNear);
  EXPECT_NEAR(hit.contact.y, 100.0f, kNear);
  EXPECT_FLOAT_EQ(hit.normal.x, -1.0f);
  EXPECT_FLOAT_EQ(hit.normal.y, 0.0f);

  // Short of the wall nothing is hit.
  segment.SetDelta({40.0f, 0.0f});
  EXPECT_FALSE(TracePoint(segment, nullptr, &partHit));
  EXPECT_EQ(partHit, nullptr);
}

TEST_F(LayerSaveDataCollisionTest, LineTestSkipsPartsByFlagsAndHeightClass)
{
  struct SCase {
    const char* what;
    std::uint32_t flags;
    int heightClass;
    std::uint32_t anyOf, excluded;
    bool hits;
  };
  const SCase cases[] = {
      {"plain obstacle", kObstacle, 0, 0, 0, true},
      {"temporarily excluded", kObstacle | LayerPartTemporarilyExcluded, 0, 0, 0, false},
      {"not collideable", kObstacle & ~LayerPartCollideable, 0, 0, 0, false},
      {"not active", kObstacle & ~LayerPartActive, 0, 0, 0, false},
      {"no height, class 1", kObstacle, 1, 0, 0, false},
      {"half height, class 1", kObstacle | LayerPartHalfHeight, 1, 0, 0, true},
      {"full height, class 1", kObstacle | LayerPartFullHeight, 1, 0, 0, true},
      {"half height, class 2", kObstacle | LayerPartHalfHeight, 2, 0, 0, false},
      {"full height, class 2", kObstacle | LayerPartFullHeight, 2, 0, 0, true},
      {"caller's excluded category", kObstacle | kCategoryA, 0, 0, kCategoryA, false},
      {"caller's any-of met", kObstacle | kCategoryA, 0, kCategoryA | kCategoryB, 0, true},
      {"caller's any-of missed", kObstacle | kCategoryA, 0, kCategoryB, 0, false},
      {"half height, class 1 with any-of of category", kObstacle | LayerPartHalfHeight, 1, kCategoryB, 0, true},
  };
  CShapedPart* wall = FileBox("wall", 200, 0, 60, 400);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    wall->SetFlagWord(c.flags);
    CSegment2D segment(c.heightClass, false);
    segment.SetDelta({200.0f, 0.0f});
    CLayerPart* partHit = nullptr;
    EXPECT_EQ(TracePoint(segment, nullptr, &partHit, nullptr, c.anyOf, c.excluded), c.hits);
  }
}

// Lines that end at a box's centre, or run on through it, meet it from every
// side: level lines (no y movement) and upright ones (no x movement) too, also
// where they run along the sorting grid's cell lines (every 64 pixels) or
// through its cell corners and the box's corners.
TEST_F(LayerSaveDataCollisionTest, LinesMeetABoxFromEverySideAlongAndAcrossTheGridLines)
{
  struct SCase {
    const char* what;
    SFloatPair from;
    SFloatPair to;
    SFloatPair contact;
  };
  // The box spans x 240..304 and y 176..240; its centre is (272, 208).
  const SCase cases[] = {
      {"level from the west", {100.0f, 208.0f}, {272.0f, 208.0f}, {239.0f, 208.0f}},
      {"level from the east", {500.0f, 208.0f}, {272.0f, 208.0f}, {305.0f, 208.0f}},
      {"upright from the north", {272.0f, 20.0f}, {272.0f, 208.0f}, {272.0f, 175.0f}},
      {"upright from the south", {272.0f, 460.0f}, {272.0f, 208.0f}, {272.0f, 241.0f}},
      {"level along a grid row", {100.0f, 192.0f}, {272.0f, 192.0f}, {239.0f, 192.0f}},
      {"upright along a grid column", {256.0f, 400.0f}, {256.0f, 208.0f}, {256.0f, 241.0f}},
      {"level through the box", {100.0f, 208.0f}, {500.0f, 208.0f}, {239.0f, 208.0f}},
      {"upright through the box", {272.0f, 460.0f}, {272.0f, 20.0f}, {272.0f, 241.0f}},
  };
  CShapedPart* box = FileBox("box", 240, 176, 64, 64);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CSegment2D segment(c.from, c.to, 2, false);
    box->SetFlagWord(kObstacle | LayerPartFullHeight);
    CSweepHit hit;
    InitHitFraction(hit);
    CLayerPart* partHit = nullptr;
    ASSERT_TRUE(m_record.TraceLine(c.from, segment, &hit, &partHit, 0, 0, nullptr, nullptr));
    EXPECT_EQ(partHit, box);
    EXPECT_NEAR(hit.contact.x, c.contact.x, kNear);
    EXPECT_NEAR(hit.contact.y, c.contact.y, kNear);
    partHit = nullptr;
    EXPECT_TRUE(m_record.TraceLine(c.from, segment, nullptr, &partHit, 0, 0, nullptr, nullptr));
    EXPECT_EQ(partHit, box);
  }

  // Diagonals through cell corners ((192, 128) and (256, 192), or (320, 96))
  // and then exactly through a corner of the box: (240, 176) or (304, 176).
  const SFloatPair diagonals[][2] = {{{128.0f, 64.0f}, {272.0f, 208.0f}}, {{384.0f, 96.0f}, {272.0f, 208.0f}}};
  for (const auto& line : diagonals) {
    CSegment2D segment(line[0], line[1], 2, false);
    CSweepHit hit;
    InitHitFraction(hit);
    CLayerPart* partHit = nullptr;
    ASSERT_TRUE(m_record.TraceLine(line[0], segment, &hit, &partHit, 0, 0, nullptr, nullptr));
    EXPECT_EQ(partHit, box);
    EXPECT_LT(hit.fraction, 1.0f);
  }
}

TEST_F(LayerSaveDataCollisionTest, NearestContactWinsAndEqualFractionsStayWithTheFirstCandidate)
{
  // The far wall is filed first, so the query meets it first.
  FileBox("far", 300, 0, 20, 400);
  CShapedPart* near = FileBox("near", 200, 0, 20, 400);
  CSegment2D segment(0, false);
  segment.SetDelta({300.0f, 0.0f});
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  ASSERT_TRUE(TracePoint(segment, &hit, &partHit));
  EXPECT_EQ(partHit, near);

  // Two walls in the same place: the one filed (and met) first keeps the hit.
  for (const bool firstIsA : {true, false}) {
    m_grid.Clear();
    CShapedPart* a = nullptr;
    CShapedPart* b = nullptr;
    if (firstIsA) {
      a = FileBox("a", 200, 0, 20, 400);
      b = FileBox("b", 200, 0, 20, 400);
    } else {
      b = FileBox("b", 200, 0, 20, 400);
      a = FileBox("a", 200, 0, 20, 400);
    }
    CSweepHit equal;
    ASSERT_TRUE(TracePoint(segment, &equal, &partHit));
    EXPECT_EQ(partHit, firstIsA ? a : b);
  }
}

TEST_F(LayerSaveDataCollisionTest, AGivenHitRecordOnlyAcceptsNearerContacts)
{
  FileBox("wall", 200, 0, 60, 400);
  CSegment2D segment(0, false);
  segment.SetDelta({200.0f, 0.0f});
  CSweepHit hit;
  hit.fraction = 0.2f;
  CLayerPart* partHit = nullptr;
  EXPECT_FALSE(TracePoint(segment, &hit, &partHit));
  EXPECT_FLOAT_EQ(hit.fraction, 0.2f);
  hit.fraction = 0.3f;
  EXPECT_TRUE(TracePoint(segment, &hit, &partHit));
  EXPECT_NEAR(hit.fraction, 0.245f, kNear);
}

TEST_F(LayerSaveDataCollisionTest, VetoesOfTheFilterTheAIsAndTheRecord)
{
  CShapedPart* wall = FileBox("wall", 200, 0, 60, 400);
  auto* wallAI = new CCollisionTestAI;
  wall->AddAI(wallAI);
  CShapedPart* mover = FileBox("mover", 140, 95, 10, 10);
  auto* moverAI = new CCollisionTestAI;
  mover->AddAI(moverAI);
  const CPolygon2D& shape = mover->m_shape;
  CLayerPart* partHit = nullptr;
  auto sweep = [&](CSegment2D& segment, CLayerPart* moving, SweepFilterFunction filter) {
    CSweepHit hit;
    return m_record.SweepShape(shape, {140.0f, 95.0f}, segment, &hit, &partHit, moving, 0, 0, filter);
  };
  CSegment2D plain(0, false);
  plain.SetDelta({200.0f, 0.0f});
  ASSERT_TRUE(sweep(plain, mover, nullptr));
  EXPECT_EQ(partHit, wall);

  EXPECT_FALSE(sweep(plain, mover, &RefusesEveryPair));
  // Every AI is still asked after the filter said no.
  EXPECT_EQ(wallAI->m_allowAsked, 2);
  EXPECT_EQ(moverAI->m_allowAsked, 2);

  wallAI->m_allows = false;
  EXPECT_FALSE(sweep(plain, mover, nullptr));
  wallAI->m_allows = true;
  moverAI->m_allows = false;
  EXPECT_FALSE(sweep(plain, mover, nullptr));
  // Without a mover only the obstacle's AIs and the filter are asked.
  EXPECT_TRUE(sweep(plain, nullptr, nullptr));
  moverAI->m_allows = true;

  // The record's own filter counts for a mover only.
  CRefusingSegment refusing(0, false);
  refusing.SetDelta({200.0f, 0.0f});
  EXPECT_FALSE(sweep(refusing, mover, nullptr));
  EXPECT_EQ(refusing.m_asked, 1);
  EXPECT_TRUE(sweep(refusing, nullptr, nullptr));
  EXPECT_EQ(refusing.m_asked, 1);
}

TEST_F(LayerSaveDataCollisionTest, TheMoverAndTheShapeWhereItStartsAreNotObstacles)
{
  CShapedPart* mover = FileBox("mover", 140, 95, 10, 10);
  CSegment2D segment(0, false);
  segment.SetDelta({40.0f, 0.0f});
  CLayerPart* partHit = nullptr;
  CSweepHit hit;
  EXPECT_FALSE(m_record.SweepShape(mover->m_shape, {140.0f, 95.0f}, segment, &hit, &partHit, mover, 0, 0, nullptr));
  EXPECT_FALSE(m_record.SweepShape(mover->m_shape, {140.0f, 95.0f}, segment, &hit, &partHit, nullptr, 0, 0, nullptr));
  // The same shape placed elsewhere is an obstacle.
  EXPECT_TRUE(m_record.SweepShape(mover->m_shape, {100.0f, 95.0f}, segment, &hit, &partHit, nullptr, 0, 0, nullptr));
  EXPECT_EQ(partHit, mover);
  // A part without a shape is never hit.
  mover->m_hasShape = false;
  const CPolygon2D box = BoxPolygon(10, 10);
  EXPECT_FALSE(m_record.SweepShape(box, {100.0f, 95.0f}, segment, &hit, &partHit, nullptr, 0, 0, nullptr));
}

// A member placed on her spawn marker stands overlapping it: she steps off it
// in any direction but toward its centre, which still hits it; a shape clear
// of the marker is stopped by it as any obstacle.
TEST_F(LayerSaveDataCollisionTest, AShapeOverlappingAPartWhereItStartsStepsOffItButNotFurtherIn)
{
  CShapedPart* marker = FileBox("marker", 88, 88, 24, 24);
  CShapedPart* member = FilePart(new CShapedPart("member", BoxPolygon(32, 32), 84, 84), 0);
  struct SCase {
    const char* what;
    SFloatPair start;
    SFloatPair delta;
    bool stopped;
  };
  const SCase cases[] = {
      {"centre on centre, east", {84, 84}, {40, 0}, false},
      {"centre on centre, north-east", {84, 84}, {28, -28}, false},
      {"centre on centre, north", {84, 84}, {0, -40}, false},
      {"centre on centre, north-west", {84, 84}, {-28, -28}, false},
      {"centre on centre, west", {84, 84}, {-40, 0}, false},
      {"centre on centre, south-west", {84, 84}, {-28, 28}, false},
      {"centre on centre, south", {84, 84}, {0, 40}, false},
      {"centre on centre, south-east", {84, 84}, {28, 28}, false},
      {"west of its centre, away west", {76, 84}, {-40, 0}, false},
      {"west of its centre, along it north", {76, 84}, {0, -40}, false},
      {"west of its centre, along it south", {76, 84}, {0, 40}, false},
      {"west of its centre, toward it east", {76, 84}, {40, 0}, true},
      {"west of its centre, toward it south-east", {76, 84}, {28, 8}, true},
      {"clear of it to the west, east into it", {40, 84}, {40, 0}, true},
      {"clear of it to the north, south into it", {84, 40}, {0, 40}, true},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.what);
    CSegment2D segment = Movement(test.delta);
    CSweepHit hit;
    CLayerPart* partHit = nullptr;
    EXPECT_EQ(m_record.SweepShape(member->m_shape, test.start, segment, &hit, &partHit, member, 0, 0, nullptr),
              test.stopped);
    EXPECT_EQ(partHit, test.stopped ? marker : nullptr);
  }
}

TEST_F(LayerSaveDataCollisionTest, APassThroughPartIsTouchedWithFirstContactOneAndTheBlockingPartHearsZero)
{
  CShapedPart* curtain = FileBox("curtain", 180, 0, 5, 400);
  auto* curtainAI = new CCollisionTestAI(&m_heard);
  curtainAI->m_letsPass = true;
  curtain->AddAI(curtainAI);
  CShapedPart* wall = FileBox("wall", 200, 0, 60, 400);
  wall->AddAI(new CCollisionTestAI(&m_heard));
  CShapedPart* mover = FileBox("mover", 10, 10, 1, 1);

  CSegment2D segment(0, true);
  segment.SetDelta({200.0f, 0.0f});
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  ASSERT_TRUE(TracePoint(segment, &hit, &partHit, mover));
  EXPECT_EQ(partHit, wall);
  ASSERT_EQ(m_heard.size(), 2u);
  EXPECT_EQ(m_heard[0].owner, "curtain");
  EXPECT_EQ(m_heard[0].other, "mover");
  EXPECT_FLOAT_EQ(m_heard[0].firstContact, 1.0f);
  EXPECT_NEAR(m_heard[0].contact.x, 179.0f, kNear);
  EXPECT_FLOAT_EQ(m_heard[0].normal.x, -1.0f);
  EXPECT_EQ(m_heard[1].owner, "wall");
  EXPECT_FLOAT_EQ(m_heard[1].firstContact, 0.0f);
  EXPECT_NEAR(m_heard[1].contact.x, 199.0f, kNear);
  // The blocking part hears the normal pointing away from the mover.
  EXPECT_FLOAT_EQ(m_heard[1].normal.x, 1.0f);

  // Without the notify flag, or without a mover, nobody is told.
  m_heard.clear();
  CSegment2D quiet(0, false);
  quiet.SetDelta({200.0f, 0.0f});
  CSweepHit again;
  EXPECT_TRUE(TracePoint(quiet, &again, &partHit, mover));
  CSweepHit onceMore;
  EXPECT_TRUE(TracePoint(segment, &onceMore, &partHit, nullptr));
  EXPECT_TRUE(m_heard.empty());

  // Without a hit record any blocking contact will do. Asked for a mover (a
  // path's line, a step it may take), the part it walks through is no
  // answer; asked for no mover, any contact is, the pass-through part's too.
  EXPECT_TRUE(TracePoint(segment, nullptr, &partHit, mover));
  EXPECT_EQ(partHit, wall);
  EXPECT_TRUE(TracePoint(segment, nullptr, &partHit, nullptr));
  EXPECT_EQ(partHit, curtain);
  CSegment2D shortOfTheWall(0, false);
  shortOfTheWall.SetDelta({45.0f, 0.0f});
  EXPECT_FALSE(TracePoint(shortOfTheWall, nullptr, &partHit, mover));
  EXPECT_TRUE(m_heard.empty());
}

// Sliding a point from (150, 100) into a wall whose left edge is x = 200 (the
// contact lies on x = 199).
TEST_F(LayerSaveDataCollisionTest, SlidingRespondsToTheWallByTheBounceValues)
{
  struct SCase {
    const char* what;
    CSegment2D movement;
    SFloatPair end;
    SFloatPair velocity;
  };
  const SCase cases[] = {
      // The 51 x 51 left after the contact loses its part into the wall, and
      // half the rest to friction.
      {"diagonal slide", Movement({100, 100}, 0.0f, 0.1f, 0.5f, 0.1f, {300, 300}), {199, 174.5f}, {0, 150}},
      // 0.051 along the wall is left: below the minimum bounce friction it stops.
      {"slide below the minimum", Movement({100, 0.1f}, 0.0f, 0.1f, 0.0f, 0.1f), {199, 100.049f}, {0, 0}},
      {"slide above the minimum", Movement({100, 0.1f}, 0.0f, 0.1f, 0.0f, 0.01f), {199, 100.1f}, {0, 0}},
      // Head on with bounce factor 1: the remaining 51 come back.
      {"head-on reversal", Movement({100, 0}, 1.0f, 0.1f, 0.0f, 0.1f, {300, 0}), {148, 100}, {-300, 0}},
      // Only the velocity comes back: the 51 pixels left are below the
      // minimum bounce of 100, the velocity of 150 above it.
      {"bounce below the minimum", Movement({100, 0}, 1.0f, 100.0f, 0.0f, 0.1f, {150, 0}), {199, 100}, {-150, 0}},
  };
  CShapedPart* wall = FileBox("wall", 200, 0, 60, 400);
  const CPolygon2D point = PointPolygon();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    SFloatPair position{150.0f, 100.0f};
    CSweepHit hit;
    CLayerPart* partHit = nullptr;
    ASSERT_TRUE(m_record.SweepShapeSliding(point, position, c.movement, hit, partHit, nullptr, 0, 0, nullptr));
    EXPECT_EQ(partHit, wall);
    EXPECT_NEAR(position.x, c.end.x, kNear);
    EXPECT_NEAR(position.y, c.end.y, kNear);
    EXPECT_NEAR(hit.velocity.x, c.velocity.x, kNear);
    EXPECT_NEAR(hit.velocity.y, c.velocity.y, kNear);
    EXPECT_NEAR(hit.contact.x, 199.0f, kNear);
    EXPECT_FLOAT_EQ(hit.normal.x, -1.0f);
  }
}

TEST_F(LayerSaveDataCollisionTest, SlidingWithoutAHitMovesAllTheWay)
{
  FileBox("wall", 200, 0, 60, 400);
  const CPolygon2D point = PointPolygon();
  SFloatPair position{150.0f, 100.0f};
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  const CSegment2D away = Movement({-100, 20}, 0.0f, 0.1f, 0.0f, 0.1f, {7, 8});
  EXPECT_FALSE(m_record.SweepShapeSliding(point, position, away, hit, partHit, nullptr, 0, 0, nullptr));
  EXPECT_EQ(partHit, nullptr);
  EXPECT_FLOAT_EQ(position.x, 50.0f);
  EXPECT_FLOAT_EQ(position.y, 120.0f);
  EXPECT_FLOAT_EQ(hit.fraction, 1.0f);
  EXPECT_FLOAT_EQ(hit.velocity.x, 7.0f);
  EXPECT_FLOAT_EQ(hit.velocity.y, 8.0f);
}

TEST_F(LayerSaveDataCollisionTest, FiveUnresolvedRoundsLeaveTheShapeWhereItStarted)
{
  // A corridor from x = 190 to x = 200: bouncing back and forth with bounce
  // factor 1 never uses up 100 pixels in 5 rounds.
  FileBox("left", 100, 0, 90, 400);
  CShapedPart* right = FileBox("right", 200, 0, 90, 400);
  const CPolygon2D point = PointPolygon();
  SFloatPair position{195.0f, 100.0f};
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  const CSegment2D movement = Movement({100, 0}, 1.0f, 0.1f, 0.0f, 0.1f, {30, 0});
  ASSERT_TRUE(m_record.SweepShapeSliding(point, position, movement, hit, partHit, nullptr, 0, 0, nullptr));
  EXPECT_FLOAT_EQ(position.x, 195.0f);
  EXPECT_FLOAT_EQ(position.y, 100.0f);
  EXPECT_FLOAT_EQ(hit.fraction, 0.0f);
  EXPECT_FLOAT_EQ(hit.movement.x, 0.0f);
  EXPECT_FLOAT_EQ(hit.movement.y, 0.0f);
  EXPECT_FLOAT_EQ(hit.contact.x, 195.0f);
  EXPECT_FLOAT_EQ(hit.contact.y, 100.0f);
  // Five reversals of the velocity leave it reversed.
  EXPECT_FLOAT_EQ(hit.velocity.x, -30.0f);
  // The fifth contact is on the right wall.
  EXPECT_EQ(partHit, right);

  // With 22 pixels (4 right, 8 left, 8 right, 2 left) the fourth round ends
  // the movement without a contact: it resolves.
  position = {195.0f, 100.0f};
  ASSERT_TRUE(m_record.SweepShapeSliding(point, position, Movement({22, 0}, 1.0f, 0.1f, 0.0f, 0.1f), hit, partHit,
                                         nullptr, 0, 0, nullptr));
  EXPECT_NEAR(position.x, 197.0f, kNear);
  EXPECT_EQ(partHit, right);
}

TEST_F(LayerSaveDataCollisionTest, SlidingPassesThroughAPartWhoseAILetsTheMoverPass)
{
  CShapedPart* curtain = FileBox("curtain", 180, 0, 5, 400);
  auto* curtainAI = new CCollisionTestAI(&m_heard);
  curtainAI->m_letsPass = true;
  curtain->AddAI(curtainAI);
  CShapedPart* mover = FileBox("mover", 10, 10, 1, 1);
  const CPolygon2D point = PointPolygon();
  SFloatPair position{150.0f, 100.0f};
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  CSegment2D movement = Movement({100, 0});
  CSegment2D notifying(0, true);
  notifying.SetDelta(movement.GetDelta());
  EXPECT_FALSE(m_record.SweepShapeSliding(point, position, notifying, hit, partHit, mover, 0, 0, nullptr));
  EXPECT_FLOAT_EQ(position.x, 250.0f);
  ASSERT_EQ(m_heard.size(), 1u);
  EXPECT_EQ(m_heard[0].owner, "curtain");
  EXPECT_FLOAT_EQ(m_heard[0].firstContact, 1.0f);
}

// The entity is a 10 x 10 box at (140, 95), the wall's left edge x = 200.
class MoveEntityTest : public LayerSaveDataCollisionTest
{
protected:
  void SetUp() override
  {
    LayerSaveDataCollisionTest::SetUp();
    m_wall = FileBox("wall", 200, 0, 60, 400);
    m_mover = FilePart(new CTestMover("mover", BoxPolygon(10, 10), 140, 95));
    m_mover->AddAI(new CCollisionTestAI(&m_heard));
  }

  CShapedPart* m_wall = nullptr;
  CTestMover* m_mover = nullptr;
};

TEST_F(MoveEntityTest, WithoutAHitTheEntityReachesItsPendingPosition)
{
  m_mover->m_motion = Movement({30, 5}, 0.0f, 0.1f, 0.0f, 0.1f, {60, 10});
  CSweepHit hit;
  EXPECT_FALSE(m_record.MoveEntity(m_mover, hit, nullptr));
  EXPECT_FLOAT_EQ(m_mover->m_position.x, 170.0f);
  EXPECT_FLOAT_EQ(m_mover->m_position.y, 100.0f);
  EXPECT_EQ(m_mover->m_applyCount, 0);
  EXPECT_TRUE(m_heard.empty());
}

TEST_F(MoveEntityTest, AHitSlidesTheEntityAppliesTheVelocityAndTellsItsAIs)
{
  // The box's right edge meets the wall (at x = 199) after 49 of 100 pixels.
  m_mover->m_motion = Movement({100, 100}, 0.0f, 0.1f, 0.5f, 0.1f, {300, 300});
  CSweepHit hit;
  EXPECT_FALSE(m_record.MoveEntity(m_mover, hit, nullptr));
  EXPECT_NEAR(m_mover->m_position.x, 189.0f, kNear);
  EXPECT_NEAR(m_mover->m_position.y, 169.5f, kNear);
  EXPECT_EQ(m_mover->m_applyCount, 1);
  EXPECT_NEAR(m_mover->m_appliedVelocity.x, 0.0f, kNear);
  EXPECT_NEAR(m_mover->m_appliedVelocity.y, 150.0f, kNear);
  ASSERT_EQ(m_heard.size(), 1u);
  EXPECT_EQ(m_heard[0].owner, "mover");
  EXPECT_EQ(m_heard[0].other, "wall");
  EXPECT_FLOAT_EQ(m_heard[0].firstContact, 0.0f);
  EXPECT_FLOAT_EQ(m_heard[0].normal.x, -1.0f);
  // The entity was re-filed where it ended.
  EXPECT_TRUE(m_grid.Contains(m_mover, 1));
}

TEST_F(MoveEntityTest, TheFilterFunctionReachesTheSweep)
{
  m_mover->m_motion = Movement({100, 0});
  CSweepHit hit;
  m_record.MoveEntity(m_mover, hit, &RefusesEveryPair);
  EXPECT_FLOAT_EQ(m_mover->m_position.x, 240.0f);
}

TEST_F(MoveEntityTest, NoMovementDoesNothingAndAShapelessEntityMovesFreely)
{
  m_mover->m_motion = Movement({0, 0});
  CSweepHit hit;
  EXPECT_FALSE(m_record.MoveEntity(m_mover, hit, nullptr));
  EXPECT_EQ(m_mover->m_setPositionCount, 0);

  m_mover->m_hasShape = false;
  m_mover->m_motion = Movement({100, 0});
  EXPECT_FALSE(m_record.MoveEntity(m_mover, hit, nullptr));
  EXPECT_FLOAT_EQ(m_mover->m_position.x, 240.0f);
  EXPECT_EQ(m_mover->m_applyCount, 0);
}

TEST(EntityBaseMotionTest, TheBaseClearsTheRecordAndDoesNotMove)
{
  CEntityBase entity;
  CSegment2D motion = Movement({5, 6}, 1.0f, 2.0f, 3.0f, 4.0f, {7, 8});
  EXPECT_FALSE(entity.GetMotion(motion));
  EXPECT_FLOAT_EQ(motion.GetDelta().x, 0.0f);
  EXPECT_FLOAT_EQ(motion.GetLength(), 0.0f);
  EXPECT_FLOAT_EQ(motion.GetVelocity().y, 0.0f);
  EXPECT_FLOAT_EQ(motion.GetBounceFactor(), 0.0f);
  EXPECT_FLOAT_EQ(motion.GetMinBounceFriction(), 0.0f);
  CLayerSaveData record;
  CSweepHit hit;
  EXPECT_FALSE(record.MoveEntity(&entity, hit, nullptr));
}

TEST_F(LayerSaveDataCollisionTest, FindPartCollidingAtPlacesTheShapeCentreOnThePoint)
{
  // A 20 x 20 box whose centre is (20, 20).
  CShapedPart* part = FileBox("part", 10, 10, 20, 20);
  CShapedPart* block = FileBox("block", 100, 100, 40, 40);
  const std::uint32_t required = LayerPartActive | LayerPartCollideable;
  EXPECT_EQ(m_layer.FindPartCollidingAt(part, {105, 105}, required, LayerPartTemporarilyExcluded), block);
  // Covering 70..90: short of the block.
  EXPECT_EQ(m_layer.FindPartCollidingAt(part, {80, 80}, required, LayerPartTemporarilyExcluded), nullptr);
  // The flag masks choose the candidates.
  block->SetFlagWord(kObstacle | LayerPartTemporarilyExcluded);
  EXPECT_EQ(m_layer.FindPartCollidingAt(part, {105, 105}, required, LayerPartTemporarilyExcluded), nullptr);
  block->SetFlagWord(kObstacle & ~LayerPartActive);
  EXPECT_EQ(m_layer.FindPartCollidingAt(part, {105, 105}, required, 0), nullptr);
  block->SetFlagWord(kObstacle);

  // Here: at the part's own centre, never the part itself.
  EXPECT_EQ(m_layer.FindPartCollidingHere(part, required, 0), nullptr);
  CShapedPart* overlapping = FileBox("overlapping", 25, 25, 10, 10);
  EXPECT_EQ(m_layer.FindPartCollidingHere(part, required, 0), overlapping);

  // A part without a shape meets nothing.
  part->m_hasShape = false;
  EXPECT_EQ(m_layer.FindPartCollidingAt(part, {105, 105}, required, 0), nullptr);
}

TEST_F(LayerSaveDataCollisionTest, FindPartCollidingAtPlacesAShapeWithItsOwnOrigin)
{
  // A polygon part: its points lie in map coordinates (origin (0, 0)) and its
  // position is elsewhere; its centre is (315, 315).
  CPolygon2D square = BoxPolygon(30, 30);
  square.Translate(300, 300);
  auto* polygonPart = new CShapedPart("polygon", square, 50, 50);
  polygonPart->m_hasFixedOrigin = true;
  FilePart(polygonPart);
  CShapedPart* block = FileBox("block", 100, 100, 40, 40);
  EXPECT_EQ(m_layer.FindPartCollidingAt(polygonPart, {120, 120}, 0, 0), block);
  EXPECT_EQ(m_layer.FindPartCollidingAt(polygonPart, {60, 60}, 0, 0), nullptr);
}

TEST_F(LayerSaveDataCollisionTest, AnAIMaySweepAgainFromInsideAVeto)
{
  CShapedPart* wall = FileBox("wall", 200, 0, 60, 400);
  FileBox("other", 300, 0, 20, 400);
  class CSweepingAI : public CAIBase
  {
  public:
    explicit CSweepingAI(CLayerSaveData& record) : m_record(record) {}
    bool AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*) override
    {
      CSegment2D inner(0, false);
      inner.SetDelta({100.0f, 0.0f});
      CLayerPart* innerHit = nullptr;
      m_innerHit |= m_record.TraceLine({280.0f, 100.0f}, inner, nullptr, &innerHit, 0, 0, nullptr, nullptr);
      return true;
    }
    CLayerSaveData& m_record;
    bool m_innerHit = false;
  };
  auto* ai = new CSweepingAI(m_record);
  wall->AddAI(ai);
  CSegment2D segment(0, false);
  segment.SetDelta({300.0f, 0.0f});
  CSweepHit hit;
  CLayerPart* partHit = nullptr;
  ASSERT_TRUE(TracePoint(segment, &hit, &partHit));
  EXPECT_TRUE(ai->m_innerHit);
  EXPECT_EQ(partHit, wall);
}

TEST_F(LayerSaveDataCollisionTest, TheCircleQueryWithLineOfSightSkipsHiddenParts)
{
  FileBox("seen", 140, 90, 4, 4);
  FileBox("wall", 200, 0, 10, 400);
  FileBox("hidden", 240, 90, 4, 4);
  std::vector<std::string> found;
  auto collect = [](CLayerPart* part, void* context, float) {
    static_cast<std::vector<std::string>*>(context)->push_back(NameOf(part));
  };
  m_grid.QuerySweptCircle(collect, &found, {100.0f, 92.0f}, nullptr, 160.0f, 1.0f, ShapeKindShape, 0, 0, 0, true,
                          nullptr);
  // The wall is seen too: its own line ends at its centre, and it is
  // excluded while its line is tested.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"seen", "wall"}));
}
} // namespace
