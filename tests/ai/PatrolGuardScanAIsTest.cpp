// The AIs that keep an idle character busy: the path walk in every order, the
// follower in formation, the guard at home, the sweeping scan and the old
// random-leg patrol, driven on walkers of a small model in a headless layer.

#include "ai/movement/FollowPathAI.h"
#include "ai/patrol/GuardPosAI.h"
#include "ai/patrol/OldBadPatrolAI.h"
#include "ai/patrol/PatrolAnAreaAI.h"
#include "ai/patrol/PatrolAreaAI.h"
#include "ai/patrol/PatrolFormationAI.h"
#include "ai/patrol/PatrolInvestigateAI.h"
#include "ai/patrol/PatrolPathAI.h"
#include "ai/patrol/ScanAreaAI.h"
#include "ai/patrol/ScanInvestigateAI.h"

#include "ai/actions/SendAIDoneMessage.h"
#include "core/ClassRegistry.h"
#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/Random.h"
#include "entities/EntityBehaviorFirePrimary.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityBehaviorStack.h"
#include "entities/EntityBehaviorTurnToTarget.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/EntityWalking.h"
#include "graphics/Frame.h"
#include "graphics/Polygon2D.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/Broadcaster.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/WayPointMap.h"
#include "kit/ai/LineCountingFrame.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/LayerReload.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// "Group/Name" for a property of a group.
std::string FullName(const CProperty& property)
{
  // A property whose group is null or empty gives its bare name without a slash: "Radius" stays
  // "Radius", while "Moving" in the group "Moving" becomes "Moving/Moving".
  const char* group = property.GetGroup();
  return group != nullptr && group[0] != '\0' ? std::string(group) + "/" + property.GetName() : property.GetName();
}

// Looks up each class by name in the registry and compares base, abstract flag, own properties in
// order, and version. Adding, removing or reordering a property of one of these classes means
// changing its row here too.
TEST(PatrolAIClasses, AreRegisteredWithTheirBasesVersionsRolesAndProperties)
{
  // The version here is the class's own number, not what GetVersion returns, and the properties
  // are the class's own, without those of its base.
  struct SCase {
    const char* name;
    const char* base;
    double version;
    bool abstract;
    std::vector<const char*> properties;
  };
  // The empty string among the properties of CPatrolPathAI is an entry too: it stands for a
  // property with neither group nor name and counts towards the total.
  const SCase cases[] = {
      {"CPatrolBaseAI", "CLayerPartAI", 1.0, true, {}},
      {"CInvestigateAreaAI", "CLayerPartAI", 1.0, true, {}},
      {"COldBadPatrolAI", "CLayerPartAI", 3.0, false, {"Return Home Dist"}},
      {"CPatrolAreaAI",
       "CPatrolBaseAI",
       2.0,
       false,
       {"Radius", "TimeOfLastChangeDirectionDueToCollide", "Moving/Moving", "Debug/Retry New Point"}},
      {"CPatrolAnAreaAI", "CPatrolAreaAI", 1.0, false, {"HomePos"}},
      {"CPatrolInvestigateAI", "CInvestigateAreaAI", 1.0, false, {"AI"}},
      {"CPatrolPathAI",
       "CPatrolBaseAI",
       3.0,
       false,
       {"Path Poly", "", "Order", "Ignore last point", "End of path action", "TimeBeforCanReviseData", "Revise Point",
        "Revising Data", "Target Point", "Moving/Moving"}},
      {"CFollowPathAI", "CPatrolPathAI", 1.0, false, {}},
      {"CPatrolFormationAI",
       "CPatrolBaseAI",
       1.0,
       false,
       {"Formation/Who To Follow", "Formation/Offset From Target", "Move/Move", "Part to follow",
        "Formation/Need To Restart"}},
      {"CGuardPosAI",
       "CPatrolBaseAI",
       1.0,
       false,
       {"Avg Time Between Turns", "Turn Invariance", "Idle Behavior", "Move To Behavior", "Debug/Going Home",
        "Debug/Next Try To Move", "Debug/Time Since Last Turn", "Debug/Turning"}},
      {"CScanAreaAI",
       "CPatrolBaseAI",
       2.0,
       false,
       {"Starting Angle", "Ending Angle", "Turning Speed", "Time Between Turning", "Start Out Waiting",
        "Start Counterclockwise", "Turn Sequence Name", "End Turn Action", "Execute Each Turn", "Reset Each Begin",
        "Current Time To Wait", "Current Start Angle", "Current End Angle", "Waiting", "Turning Flag",
        "Starting Facing Angle", "Complete Turn Time", "Current Turn Time"}},
      {"CScanInvestigateAI", "CInvestigateAreaAI", 1.0, false, {"AI"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(c.name);
    ASSERT_NE(info, nullptr);
    const CClassInfo* base = info->GetBase();
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->GetClassName(), c.base);
    EXPECT_EQ(info->IsAbstract(), c.abstract);
    // Inherited properties take the first indexes, so the class's own ones start at the base's
    // count.
    const std::uint32_t inherited = base->GetPropertyCount();
    // An assertion, not an expectation, because the loop below would otherwise ask for properties
    // past the end of the list.
    ASSERT_EQ(info->GetPropertyCount(), inherited + c.properties.size());
    for (std::size_t i = 0; i < c.properties.size(); ++i) {
      EXPECT_EQ(FullName(*info->GetProperty(inherited + static_cast<std::uint32_t>(i))), c.properties[i]);
    }
    // The registered version mixes the class's own number with its property count and the base's
    // registered version. CPatrolAnAreaAI, for one, gives 1 + 47 * 1 + 51 * the version of
    // CPatrolAreaAI, which was formed the same way, so a change in a base changes the version of
    // all classes derived from it.
    const double signature =
        c.version + 47.0 * static_cast<double>(c.properties.size()) + 51.0 * static_cast<double>(base->GetVersion());
    // The sum is formed in double and compared as float, the type the version is kept in; it grows
    // about fiftyfold with each level of derivation.
    EXPECT_FLOAT_EQ(info->GetVersion(), static_cast<float>(signature));
  }
}

// Properties are found here by bare name, without the group: "Retry New Point" is the one listed
// above as "Debug/Retry New Point". The rows expect 0 for the hidden ones, 3 for those of a debug
// group and 1 for the ordinary ones.
TEST(PatrolAIClasses, HiddenAndDebugPropertiesCarryTheirFlags)
{
  struct SCase {
    const char* className;
    const char* property;
    std::uint32_t flags;
  };
  const SCase cases[] = {
      {"CPatrolAreaAI", "TimeOfLastChangeDirectionDueToCollide", 0},
      {"CPatrolAreaAI", "Retry New Point", 3},
      {"CPatrolAnAreaAI", "HomePos", 0},
      {"CPatrolPathAI", "Target Point", 0},
      {"CPatrolPathAI", "Ignore last point", 1},
      {"CPatrolFormationAI", "Part to follow", 0},
      {"CGuardPosAI", "Turning", 3},
      {"CScanAreaAI", "Starting Facing Angle", 0},
      {"CScanAreaAI", "Turn Sequence Name", 1},
  };
  for (const SCase& c : cases) {
    const CProperty* property = CClassRegistry::Get().FindClass(c.className)->FindProperty(c.property);
    ASSERT_NE(property, nullptr) << c.className << " " << c.property;
    EXPECT_EQ(property->GetFlags(), c.flags) << c.className << " " << c.property;
  }
}

// Asks the registry for "CPatrolAI" and must get a COldBadPatrolAI, so that data saved under the
// old name still loads. The default leg lengths of 120 and 200 checked here are what the pinned
// legs further down are computed from.
TEST(PatrolAIClasses, TheOldPatrolLoadsUnderItsLegacyName)
{
  std::unique_ptr<CPersistentObject> loaded(CClassRegistry::Get().CreateObject("CPatrolAI"));
  // Stops the test before the static cast below if another class, or nothing, was created.
  ASSERT_NE(dynamic_cast<COldBadPatrolAI*>(loaded.get()), nullptr);
  auto* patrol = static_cast<COldBadPatrolAI*>(loaded.get());
  patrol->ResetProperties();
  EXPECT_FLOAT_EQ(patrol->GetReturnHomeDist(), -1.0f);
  EXPECT_EQ(patrol->GetShortestLeg(), 120);
  EXPECT_EQ(patrol->GetLongestLeg(), 200);
}

// The follower of a path differs from its base by defaults alone: the order goes to the end, and
// the end action is a done message where the base has none.
TEST(PatrolAIClasses, TheFollowPathHidesItsOrderAndReportsDoneAtTheEnd)
{
  CPatrolPathAI path;
  path.ResetProperties();
  EXPECT_EQ(path.GetOrder(), CPatrolPathAI::OrderBackAndForth);
  EXPECT_EQ(path.GetEndOfPathAction(), nullptr);
  CFollowPathAI follow;
  follow.ResetProperties();
  EXPECT_EQ(follow.GetOrder(), CPatrolPathAI::OrderGoToEnd);
  EXPECT_NE(dynamic_cast<CSendAIDoneMessage*>(follow.GetEndOfPathAction()), nullptr);
  // CFollowPathAI adds no property of its own, yet its class info gives other flags for "Order"
  // than its base does. Hiding the property in the derived class must leave the base's entry as it
  // was, which the last check confirms.
  const CProperty* order = CFollowPathAI::GetStaticClassInfo()->FindProperty("Order");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->GetFlags(), 0u);
  EXPECT_EQ(CPatrolPathAI::GetStaticClassInfo()->FindProperty("Order")->GetFlags(), 1u);
}

// Writes a scan to text, reads the text into a fresh scan and compares the two texts, so a
// property that is written but not read back shows up as a difference.
TEST(PatrolAIClasses, TheScanKeepsItsSweepThroughTheTextForm)
{
  CScanAreaAI scan;
  scan.ResetProperties();
  EXPECT_EQ(scan.GetStartingFacingAngle(), CScanAreaAI::kNoFacing);
  EXPECT_TRUE(scan.IsWaiting());
  // Angles and speed differ from the defaults, which sweep 45 degrees to either side at 10 degrees
  // a second; with default values a lost property would go unnoticed.
  scan.SetAngles(-30.0f, 60.0f, true, true);
  scan.SetTurningSpeed(20.0f);
  CScanAreaAI copy;
  copy.ResetProperties();
  ObjectFromText(&copy, ObjectToText(&scan));
  EXPECT_EQ(ObjectToText(&copy), ObjectToText(&scan));
}

// Walkers of a model with "Idle" and "Walk" (which moves them by nothing: the
// tests place them where their walks end) in a headless layer and game.
class PatrolAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    CRecordingTestAction::ClearRuns();
    // The AIs draw random numbers, so the shared generators start from the same seeds before each
    // test and a failure can be repeated.
    Kit::SeedSharedGenerators();
    // The outline is a 6 by 6 square, so a walker reaches 3 pixels from its middle; the ring of
    // walls in a later test is measured by it.
    ASSERT_TRUE(Kit::WriteModelOne("Guard", {{"Idle", 1}, {"Walk", 10}}, "0, 0, 6, 0, 6, 6, 0, 6"));
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
  }

  void TearDown() override
  {
    // The layer goes before the model table is emptied and the files are removed. It also has to
    // go before m_game: members are destroyed in reverse order of declaration, so without the
    // reset the layer would outlive the game it was given.
    m_layer.reset();
    // The model table is shared, so it is emptied here lest the next test find entries of this
    // one.
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Puts a new walker with model 1 into the current layer, idle and at home where it is placed.
  // The coordinates are the walker's position, not its centre; use PlaceCentre when the centre
  // matters.
  CEntityWalking* AddWalker(const char* name, float x, float y)
  {
    auto* walker = new CEntityWalking();
    walker->ResetProperties();
    walker->SetName(name);
    walker->SetModel(1);
    walker->SetPosition(x, y);
    walker->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartVisible);
    EXPECT_TRUE(walker->SetSequence("Idle"));
    // The call names CLayer because CKitLayer has an AddPart of its own, which builds polygon
    // parts and hides the base's.
    EXPECT_TRUE(m_layer->CLayer::AddPart(walker));
    // Home is taken after the position is set. Tests that move the walker later rely on home
    // staying at the coordinates given here.
    walker->StoreHomePosition();
    return walker;
  }

  // Puts the walker's centre on the point (plus the offset).
  static void PlaceCentre(CLayerPart* walker, const SFloatPair& point, SFloatPair offset = {0.0f, 0.0f})
  {
    SFloatPair centre;
    SFloatPair position;
    walker->GetCenter(centre);
    walker->GetPosition(position);
    // Position minus centre is the constant shift between the two, added to the wanted centre. A
    // part at (50, 50) with its centre at (53, 53), sent to (100, 100), gets the position (97,
    // 97).
    walker->SetPosition(point.x + offset.x + position.x - centre.x, point.y + offset.y + position.y - centre.y);
  }

  // A polygon part that blocks nothing, with the corners as given.
  CFreeRangePoly* AddPath(const char* name, const std::vector<SFloatPair>& corners, bool closed)
  {
    // The part sits at the origin, so that the polygon's corners are layer coordinates and can be
    // compared with the centres of walkers directly.
    CFreeRangePoly* part = m_layer->AddPart(name, 0.0f, 0.0f, LayerPartActive | LayerPartVisible);
    CPolygon2D polygon;
    for (const SFloatPair& corner : corners) {
      // Corners keep the order of the vector; the corner numbers expected by the tests are indexes
      // into it.
      polygon.InsertPoint(corner.x, corner.y, -1);
    }
    // Closing adds the edge from the last corner to the first, and it changes how many corners a
    // walk may use: an open polygon has one fewer.
    if (closed) {
      polygon.Close();
    }
    part->SetPolygon(polygon);
    return part;
  }

  // Table tests replace the layer for each row, so parts and AIs are created anew in each round
  // and pointers from the round before are not used again.
  std::unique_ptr<CKitLayer> m_layer;
  CKitGame m_game;
};

// Corner 0 is top left, 1 top right, 2 bottom right and 3 bottom left, as y grows downwards. The
// sides are 200 long and the first corner is not repeated at the end.
const std::vector<SFloatPair> kSquare = {{100.0f, 100.0f}, {300.0f, 100.0f}, {300.0f, 300.0f}, {100.0f, 300.0f}};

// Drives path walks without any real walking: StartWalk puts a walker on a corner with a
// configured AI, and Walk then moves the walker onto each target so that one update sees an
// arrival. What is tested is the choice of the next corner, not the movement.
class PatrolPathTest : public PatrolAITest
{
protected:
  // Begins a path AI on a walker at the corner; returns the AI.
  CPatrolPathAI* StartWalk(CPatrolPathAI* ai, std::uint32_t startCorner, CPatrolPathAI::EOrder order,
                           bool ignoreLast = false)
  {
    AddPath("Path", kSquare, true);
    m_walker = AddWalker("Walker", 0.0f, 0.0f);
    // Begin picks the corner nearest to the walker, so placing the centre on a corner decides
    // where the walk starts.
    PlaceCentre(m_walker, kSquare[startCorner]);
    // Defaults come first; called later, the reset would undo the settings below.
    ai->ResetProperties();
    ai->SetPathPoly("Path");
    ai->SetOrder(order);
    ai->SetIgnoreLastPoint(ignoreLast);
    // Without path finding the move goes straight for the corner. The test that counts path
    // queries switches it on again.
    ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    // The tests call Begin themselves after this, which leaves them room to set an end action or
    // other flags first.
    m_walker->AddAI(ai);
    return ai;
  }

  // Lets the walker arrive at each target corner in turn and lists the
  // corners it is sent to, with "end" after those where the end action ran.
  std::vector<std::string> Walk(CPatrolPathAI* ai, int arrivals)
  {
    std::vector<std::string> visits;
    // Stops early once the walk has no target, so a walk that goes to its end may return fewer
    // entries than arrivals were asked for.
    for (int i = 0; i < arrivals && ai->GetTargetPoint() != CPatrolPathAI::kNoPoint; ++i) {
      PlaceCentre(m_walker, ai->GetPathPoint(ai->GetTargetPoint()));
      // The number of runs is taken before the update; if it has grown afterwards, the end action
      // ran in this very step.
      const std::size_t runs = CRecordingTestAction::Runs().size();
      ai->Update(m_walker, 0.1f);
      // The update that arrives at the end both runs the action and picks the next corner, hence
      // "end" is listed before that corner.
      if (CRecordingTestAction::Runs().size() > runs) {
        visits.emplace_back("end");
      }
      visits.push_back(ai->GetTargetPoint() == CPatrolPathAI::kNoPoint ? std::string("none")
                                                                       : std::to_string(ai->GetTargetPoint()));
    }
    return visits;
  }

  CEntityWalking* m_walker = nullptr;
};

// Runs each order on a new layer and compares the list of targets with the one expected, including
// the moment at which the end action runs.
TEST_F(PatrolPathTest, EachOrderVisitsTheCornersOfAClosedSquare)
{
  struct SCase {
    CPatrolPathAI::EOrder order;
    std::uint32_t start;
    bool ignoreLast;
    int arrivals;
    std::vector<std::string> expected;
  };
  // Back and forth from corner 2 first goes down to 0, runs the action there, climbs to 3, runs it
  // again and turns: 8 arrivals give 8 corners and 2 ends. Forth and back starts upwards instead.
  // Going to the end from 0 stops after 4 of its 6 arrivals with "none". With the last point
  // ignored, corner 2 takes the part of corner 3.
  const SCase cases[] = {
      {CPatrolPathAI::OrderBackAndForth, 2, false, 8, {"1", "0", "end", "1", "2", "3", "end", "2", "1", "0"}},
      {CPatrolPathAI::OrderForthAndBack, 2, false, 5, {"3", "end", "2", "1", "0", "end", "1"}},
      {CPatrolPathAI::OrderLoop, 1, false, 6, {"2", "3", "end", "0", "1", "2", "3"}},
      {CPatrolPathAI::OrderGoToEnd, 0, false, 6, {"1", "2", "3", "end", "none"}},
      {CPatrolPathAI::OrderForthAndBack, 0, true, 5, {"1", "2", "end", "1", "0", "end", "1"}},
      {CPatrolPathAI::OrderLoop, 0, true, 4, {"1", "2", "end", "0", "1"}},
  };
  for (const SCase& c : cases) {
    // One number tells the rows apart in a failure message: order in the tens, start corner in the
    // units, 100 more when the last point is ignored.
    SCOPED_TRACE(static_cast<int>(c.order) * 10 + static_cast<int>(c.start) + (c.ignoreLast ? 100 : 0));
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    CRecordingTestAction::ClearRuns();
    auto* ai = StartWalk(new CPatrolPathAI, c.start, c.order, c.ignoreLast);
    // Set before Begin and after the reset in StartWalk; Walk recognises the end of the path by
    // the runs of this action.
    ai->SetEndOfPathAction(new CRecordingTestAction("end"));
    ai->Begin(m_walker);
    EXPECT_EQ(ai->GetTargetPoint(), c.start) << "starts at the nearest corner";
    // All 4 corners of the closed square can be used; ignoring the last leaves 0 to 2.
    EXPECT_EQ(ai->GetUsablePointCount(), c.ignoreLast ? 3u : 4u);
    EXPECT_EQ(Walk(ai, c.arrivals), c.expected);
  }
}

// The follower keeps its own end action, the done message, so the list holds no "end" and a spy on
// the same walker listens for the message instead.
TEST_F(PatrolPathTest, TheFollowPathStopsAtTheLastCornerAndReportsDoneOnce)
{
  auto* ai = StartWalk(new CFollowPathAI, 1, CPatrolPathAI::OrderGoToEnd);
  auto* spy = new CMessageSpyAI("AI Done");
  m_walker->AddAI(spy);
  ai->Begin(m_walker);
  const std::vector<std::string> expected = {"2", "3", "none"};
  EXPECT_EQ(Walk(ai, 5), expected);
  // With no target left, further updates must not send the message again, or whoever waits for it
  // would act more than once.
  for (int i = 0; i < 5; ++i) {
    ai->Update(m_walker, 0.1f);
  }
  EXPECT_EQ(std::count(spy->messages.begin(), spy->messages.end(), "AI Done"), 1);
}

// Follows the half-second wait through its updates: corner 1 is given at 0, the walk ends short
// after 0.1 seconds, 0.3 is too early, and 0.5 sends the walker to the same corner again.
TEST_F(PatrolPathTest, AWalkEndingElevenPixelsShortAsksForTheSameCornerAfterHalfASecond)
{
  auto* ai = StartWalk(new CPatrolPathAI, 0, CPatrolPathAI::OrderLoop);
  ai->Begin(m_walker);
  ASSERT_EQ(ai->GetTargetPoint(), 0u);
  PlaceCentre(m_walker, kSquare[0]);
  ai->Update(m_walker, 0.1f);
  // Arriving at corner 0 hands out corner 1 and starts the wait of 0.5 seconds before the target
  // may be revised.
  ASSERT_EQ(ai->GetTargetPoint(), 1u);
  // Beyond the corner along the walk, so that the walk counts as over.
  PlaceCentre(m_walker, kSquare[1], SFloatPair{11.0f, 0.0f});
  ai->Update(m_walker, 0.1f);
  // Eleven pixels off is no arrival: the target stays at corner 1 and its point is kept for
  // another try.
  EXPECT_TRUE(ai->IsRevising());
  EXPECT_EQ(ai->GetTargetPoint(), 1u);
  EXPECT_FLOAT_EQ(ai->GetRevisePoint().x, 300.0f);
  // Back at corner 0 the walker has the whole leg before it again when the corner is asked for
  // anew.
  PlaceCentre(m_walker, kSquare[0]);
  ai->Update(m_walker, 0.2f);
  EXPECT_TRUE(ai->IsRevising()) << "0.5 s after the corner was given: not yet";
  ai->Update(m_walker, 0.2f);
  // 0.1 + 0.2 + 0.2 seconds have now passed since the corner was given, so the walk is renewed.
  EXPECT_FALSE(ai->IsRevising());
  EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().x, 300.0f);
  EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().y, 100.0f);
  // The renewed walk starts a full wait of its own; if it ends short too, the next try is again
  // half a second off.
  EXPECT_FLOAT_EQ(ai->GetTimeBeforeCanRevise(), 0.5f);
  EXPECT_EQ(ai->GetTargetPoint(), 1u);
  // Ten pixels beyond counts as arrived.
  PlaceCentre(m_walker, kSquare[1], SFloatPair{10.0f, 0.0f});
  ai->Update(m_walker, 0.1f);
  EXPECT_FALSE(ai->IsRevising());
  EXPECT_EQ(ai->GetTargetPoint(), 2u);
}

// Counts the queries the layer's way point map has answered, to show that a loop plans its legs
// once and then reuses them, except where a corner has to be revised.
TEST_F(PatrolPathTest, ASecondPassOfTheLoopPlansNoNewPathAndARevisedCornerIsPlannedAgain)
{
  auto* ai = StartWalk(new CPatrolPathAI, 0, CPatrolPathAI::OrderLoop);
  // Undoes the clearing in StartWalk; without the flag no query would reach the map and the counts
  // would prove nothing.
  ai->GetMoveBehavior().SetMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  ai->Begin(m_walker);
  const CWayPointMap& map = *m_layer->GetRecord().GetPathData();
  EXPECT_EQ(Walk(ai, 4), (std::vector<std::string>{"1", "2", "3", "0"}));
  const std::uint64_t firstPass = map.GetPathQueryCount();
  // A lower bound, not an exact number, which leaves room for a query made by Begin; the checks
  // after it compare with this count exactly.
  EXPECT_GE(firstPass, 4u) << "every leg of the first pass is planned";
  EXPECT_EQ(Walk(ai, 4), (std::vector<std::string>{"1", "2", "3", "0"}));
  EXPECT_EQ(map.GetPathQueryCount(), firstPass) << "the second pass walks the kept paths";
  EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().x, kSquare[0].x);
  EXPECT_TRUE(ai->GetMoveBehavior().GetPath().HasPath());

  // A walk that ends short of corner 1 is sent there again, and that walk
  // is planned anew rather than taken from the kept paths.
  PlaceCentre(m_walker, kSquare[0]);
  // Arrival at corner 0 hands out corner 1 from the kept paths once more, so the query counted
  // below can come from the revision alone.
  ai->Update(m_walker, 0.1f);
  ASSERT_EQ(ai->GetTargetPoint(), 1u);
  EXPECT_EQ(map.GetPathQueryCount(), firstPass);
  PlaceCentre(m_walker, kSquare[1], SFloatPair{11.0f, 0.0f});
  ai->Update(m_walker, 0.1f);
  ASSERT_TRUE(ai->IsRevising());
  PlaceCentre(m_walker, kSquare[0]);
  // One step of half a second covers what is left of the wait, since 0.1 of it has passed already.
  ai->Update(m_walker, 0.5f);
  EXPECT_FALSE(ai->IsRevising());
  EXPECT_EQ(map.GetPathQueryCount(), firstPass + 1);
}

// With a single corner, stepping up or down by one would leave the range 0 to 0, and drawing a
// corner other than the present one could not succeed. The orders listed must all stay on corner
// 0. Going to the end is not among them, as that walk finishes with no target.
TEST_F(PatrolPathTest, WithOneUsableCornerNoOrderStepsPastItAndRandomStaysOnIt)
{
  const CPatrolPathAI::EOrder orders[] = {CPatrolPathAI::OrderBackAndForth, CPatrolPathAI::OrderForthAndBack,
                                          CPatrolPathAI::OrderLoop, CPatrolPathAI::OrderRandom};
  for (CPatrolPathAI::EOrder order : orders) {
    SCOPED_TRACE(static_cast<int>(order));
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    AddPath("Line", {{100.0f, 100.0f}, {300.0f, 100.0f}}, false);
    m_walker = AddWalker("Walker", 0.0f, 0.0f);
    PlaceCentre(m_walker, SFloatPair{100.0f, 100.0f});
    auto* ai = new CPatrolPathAI;
    ai->ResetProperties();
    ai->SetPathPoly("Line");
    ai->SetOrder(order);
    ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    m_walker->AddAI(ai);
    ai->Begin(m_walker);
    // An open line of two points has one usable corner, since the last point of an open polygon
    // does not count.
    ASSERT_EQ(ai->GetUsablePointCount(), 1u);
    for (int i = 0; i < 4; ++i) {
      ai->Update(m_walker, 0.1f);
      EXPECT_EQ(ai->GetTargetPoint(), 0u);
    }
  }
}

// Checks two ways of having no path: a part that exists but has no usable corner, and a name no
// part bears yet.
TEST_F(PatrolPathTest, APathWithoutUsableCornersIsNoPathAndAMissingOneIsLookedForAgain)
{
  AddPath("Dot", {{100.0f, 100.0f}}, false);
  m_walker = AddWalker("Walker", 50.0f, 50.0f);
  auto* ai = new CPatrolPathAI;
  ai->ResetProperties();
  ai->SetPathPoly("Dot");
  m_walker->AddAI(ai);
  ai->Begin(m_walker);
  // The part "Dot" is there, but a single open point leaves no usable corner, so it is not taken
  // as a path.
  EXPECT_EQ(ai->GetPathPart(), nullptr);
  ai->SetPathPoly("Later");
  // While there is no path, an update looks for the name again; finding nothing must do no harm.
  ai->Update(m_walker, 0.1f);
  EXPECT_EQ(ai->GetPathPart(), nullptr);
  CFreeRangePoly* later = AddPath("Later", kSquare, true);
  // The part came into the layer after Begin, and one update is enough to find it, with no new
  // Begin.
  ai->Update(m_walker, 0.1f);
  EXPECT_EQ(ai->GetPathPart(), later);
}

// The path part is not saved with the walk: a walk of a saved game finds it
// again when the game is taken up, before any step, and listens to it as the
// walk that was saved did, so the layer saves again as it was.
TEST_F(PatrolPathTest, AWalkOfALoadedGameFindsItsPathAgainBeforeItsFirstStep)
{
  auto* ai = StartWalk(new CPatrolPathAI, 1, CPatrolPathAI::OrderLoop);
  ai->Begin(m_walker);
  ASSERT_NE(ai->GetPathPart(), nullptr);
  for (const Kit::ELayerForm form : {Kit::ELayerForm::Text, Kit::ELayerForm::Binary}) {
    SCOPED_TRACE(Kit::NameOf(form));
    // Kept to the end of the round, where the loaded layer is saved in the same form and must give
    // the same string.
    const std::string saved = Kit::SaveLayer(*m_layer, form);
    CKitLayer loaded{1024, 768};
    loaded.SetGameContext(&m_game);
    ASSERT_TRUE(Kit::LoadLayer(loaded, saved, form));
    CObjectPointerList found;
    loaded.GetGrid()->FindByName(found, "Path", 0, 0, 0);
    ASSERT_EQ(found.GetCount(), 1u);
    auto* path = found.GetPartAs<CLayerPart>(0);
    // Emptied before the second search, so that the count of 1 below speaks of the walker alone.
    found.Reset();
    loaded.GetGrid()->FindByName(found, "Walker", 0, 0, 0);
    ASSERT_EQ(found.GetCount(), 1u);
    auto* walker = found.GetPartAs<CLayerPart>(0);
    auto* walk = dynamic_cast<CPatrolPathAI*>(walker->GetAI(0));
    ASSERT_NE(walk, nullptr);
    // Neither Begin nor Update is called on the loaded walk, so the path checked below can only
    // have been found by this call.
    walker->AfterGameLoad();
    EXPECT_EQ(walk->GetPathPart(), path);
    ASSERT_NE(path->GetBroadcaster(), nullptr);
    EXPECT_TRUE(path->GetBroadcaster()->HasListener(walk));
    // Also shows that finding the path changed nothing that is saved, such as the target corner or
    // the wait.
    EXPECT_EQ(Kit::SaveLayer(loaded, form), saved);
  }
}

// A draw of the present corner would leave the walker where it stands, so the next target must
// differ from the last one each time and stay within corners 0 to 3.
TEST_F(PatrolPathTest, RandomDrawsAnotherCornerEveryTime)
{
  auto* ai = StartWalk(new CPatrolPathAI, 0, CPatrolPathAI::OrderRandom);
  ai->Begin(m_walker);
  std::uint32_t previous = ai->GetTargetPoint();
  for (int i = 0; i < 12; ++i) {
    PlaceCentre(m_walker, ai->GetPathPoint(ai->GetTargetPoint()));
    ai->Update(m_walker, 0.1f);
    EXPECT_NE(ai->GetTargetPoint(), previous);
    EXPECT_LT(ai->GetTargetPoint(), 4u);
    previous = ai->GetTargetPoint();
  }
}

// Sets up a leader centred on (300, 300) and a follower whose place is 100 pixels behind it, at
// (200, 300) while the leader faces along x.
class PatrolFormationTest : public PatrolAITest
{
protected:
  // Does not call Begin: the tests first put the follower where they want it, and Begin then looks
  // up the leader and sends the follower off.
  void Start()
  {
    m_leader = AddWalker("Leader", 0.0f, 0.0f);
    PlaceCentre(m_leader, SFloatPair{300.0f, 300.0f});
    m_follower = AddWalker("Follower", 0.0f, 0.0f);
    m_ai = new CPatrolFormationAI;
    m_ai->ResetProperties();
    m_ai->SetWhoToFollow("Leader");
    m_ai->SetOffset(SFloatPair{-100.0f, 0.0f});
    m_ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    m_follower->AddAI(m_ai);
  }

  CEntityWalking* m_leader = nullptr;
  CEntityWalking* m_follower = nullptr;
  CPatrolFormationAI* m_ai = nullptr;
};

// The offset (-100, 0) turned by a quarter circle becomes (0, -100), so the place moves from (200,
// 300) to (300, 200). The tolerance takes up the rounding of sine and cosine.
TEST_F(PatrolFormationTest, TheFormationPointTurnsWithTheLeader)
{
  Start();
  m_leader->SetFacingAngle(kFastPi / 2.0f);
  const SFloatPair point = m_ai->GetFormationPoint(m_leader);
  EXPECT_NEAR(point.x, 300.0f, 1e-3f);
  EXPECT_NEAR(point.y, 200.0f, 1e-3f);
}

// Uses the final destination as the witness: it keeps the x of 200 given by Begin when the
// follower is near enough, and becomes 300 when it is sent after the leader.
TEST_F(PatrolFormationTest, AFollowerWithin16PixelsOfItsPlaceIsNotSentAnywhere)
{
  struct SCase {
    SFloatPair offset;
    bool sent;
  };
  // Vertical differences count 1.4029851 times: 12 pixels above is 16.8.
  const SCase cases[] = {{{12.0f, 0.0f}, false}, {{16.0f, 0.0f}, false}, {{17.0f, 0.0f}, true}, {{0.0f, 12.0f}, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.offset.x * 100 + c.offset.y);
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    Start();
    PlaceCentre(m_follower, SFloatPair{200.0f, 300.0f});
    m_ai->Begin(m_follower);
    ASSERT_EQ(m_ai->GetPartToFollow(), m_leader);
    const SFloatPair first = m_ai->GetMoveBehavior().GetFinalDest();
    EXPECT_FLOAT_EQ(first.x, 200.0f);
    // The leader moves on; the follower stands at the offset from its new place.
    PlaceCentre(m_leader, SFloatPair{400.0f, 300.0f});
    PlaceCentre(m_follower, SFloatPair{300.0f, 300.0f}, c.offset);
    // With the timer at 0 the next update decides at once whether to move; 0.5 is then set again
    // whether or not the follower was sent.
    m_ai->SetReplanTimer(0.0f);
    m_ai->Update(m_follower, 0.1f);
    EXPECT_FLOAT_EQ(m_ai->GetReplanTimer(), 0.5f);
    EXPECT_FLOAT_EQ(m_ai->GetMoveBehavior().GetFinalDest().x, c.sent ? 300.0f : 200.0f);
  }
}

// The three rows fit the squared distance divided by 32 * 32, held between 1 and 1.2: 20 pixels
// would give 0.39 and is raised to 1, 33 gives about 1.063, and 100 would give 9.8 and is cut to
// 1.2.
TEST_F(PatrolFormationTest, AFollowerFarBehindWalksUpTo1Point2TimesFaster)
{
  struct SCase {
    float behind;
    float ratio;
  };
  const SCase cases[] = {{20.0f, 1.0f}, {33.0f, 1089.0f / 1024.0f}, {100.0f, 1.2f}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.behind);
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    Start();
    PlaceCentre(m_follower, SFloatPair{200.0f - c.behind, 300.0f});
    m_ai->Begin(m_follower);
    // Ten seconds on the timer keep this update from planning a new move, so that it only adjusts
    // the speed of the walk.
    m_ai->SetReplanTimer(10.0f);
    m_ai->Update(m_follower, 0.01f);
    EXPECT_NEAR(m_ai->GetMoveBehavior().GetPlayRatio(), c.ratio, 1e-3f);
  }
}

TEST_F(PatrolFormationTest, AFollowerWithoutALeaderStands)
{
  Start();
  m_ai->SetWhoToFollow("Nobody");
  PlaceCentre(m_follower, SFloatPair{150.0f, 150.0f});
  m_ai->Begin(m_follower);
  EXPECT_EQ(m_ai->GetPartToFollow(), nullptr);
  // Two seconds in all, four times the half second between plans, so the missing leader is met by
  // more than one attempt.
  for (int i = 0; i < 20; ++i) {
    m_ai->Update(m_follower, 0.1f);
  }
  SFloatPair centre;
  m_follower->GetCenter(centre);
  EXPECT_FLOAT_EQ(centre.x, 150.0f);
  EXPECT_NE(m_ai->GetMoveBehavior().GetFinalDest().x, 0.0f) << "never sent to the map origin";

  // A leader that goes is forgotten.
  m_ai->SetWhoToFollow("Leader");
  m_ai->Begin(m_follower);
  ASSERT_EQ(m_ai->GetPartToFollow(), m_leader);
  m_layer->RemoveAndDeletePart(m_leader);
  // Checked before any update: the pointer must be cleared when the leader leaves the layer, not
  // at the next plan, as it would refer to a deleted part until then.
  EXPECT_EQ(m_ai->GetPartToFollow(), nullptr);
  // A full second is longer than the time between plans, so this update has to cope with having no
  // leader.
  m_ai->Update(m_follower, 1.0f);
}

class GuardPosTest : public PatrolAITest
{
};

// The limit is a distance from the stored home in either direction: 5 pixels still count as home,
// while 6, or 60 to the left, start a walk back.
TEST_F(GuardPosTest, FivePixelsFromHomeIdlesAtOnceAndSixWalksHomeFirst)
{
  struct SCase {
    float away;
    bool goesHome;
  };
  const SCase cases[] = {{0.0f, false}, {5.0f, false}, {6.0f, true}, {-60.0f, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.away);
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    CEntityWalking* guard = AddWalker("Guard", 200.0f, 200.0f);
    // Home was stored by AddWalker at (200, 200) and stays there; moving the guard now is what
    // puts it away from home.
    guard->SetPosition(200.0f + c.away, 200.0f);
    auto* ai = new CGuardPosAI;
    ai->ResetProperties();
    ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    guard->AddAI(ai);
    ai->Begin(guard);
    EXPECT_EQ(ai->IsGoingHome(), c.goesHome);
    if (!c.goesHome) {
      EXPECT_STREQ(guard->GetCurrentSequenceName(), "Idle");
      EXPECT_FLOAT_EQ(guard->GetPlayRatio(), 1.0f);
      continue;
    }
    EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().x, 200.0f);
    EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().y, 200.0f);
    // Home reached: the guard idles there.
    guard->SetPosition(200.0f, 200.0f);
    SFloatPair home{200.0f, 200.0f};
    PlaceCentre(guard, home);
    // The walk is declared finished by hand, as no real walking takes place; the next update then
    // treats the guard as back.
    ai->GetMoveBehavior().SetMoveFlags(CEntityBehaviorMoveToPos::MoveFinished);
    ai->Update(guard, 0.1f);
    EXPECT_FALSE(ai->IsGoingHome());
    // The time since the last turn starts at 0 on arrival and does not include the update that
    // noticed it.
    EXPECT_FLOAT_EQ(ai->GetTimeSinceLastTurn(), 0.0f);
    EXPECT_STREQ(guard->GetCurrentSequenceName(), "Idle");
  }
}

// Pins the curve at four times since the last turn: negative up to about 8.3 seconds, 0.43 a
// second at 12, and levelling off at 1.33, for which a million seconds stands in as the limit.
TEST(GuardTurnRate, FollowsItsCurveWithTheDefaults)
{
  EXPECT_NEAR(CGuardPosAI::TurnRate(12.0f, 0.25f, 12.0f), 0.43f, 0.005f);
  EXPECT_LT(CGuardPosAI::TurnRate(12.0f, 0.25f, 8.2f), 0.0f);
  EXPECT_GT(CGuardPosAI::TurnRate(12.0f, 0.25f, 8.35f), 0.0f);
  EXPECT_NEAR(CGuardPosAI::TurnRate(12.0f, 0.25f, 1.0e6f), 1.33f, 0.005f);
}

// Covers both ends of the turn test: long after a turn it must pass, and shortly after one it must
// not, so neither half depends on the random draw.
TEST_F(GuardPosTest, APassedTurnTestOnlyRestartsTheTimer)
{
  CEntityWalking* guard = AddWalker("Guard", 200.0f, 200.0f);
  auto* ai = new CGuardPosAI;
  ai->ResetProperties();
  guard->AddAI(ai);
  ai->Begin(guard);
  // Kept to show that a passed test leaves the guard facing as before and sets no turning flag;
  // what changes is the timer.
  const float facing = guard->GetFacing();
  // Long after the last turn the rate is about 1.33 a second: an update of a
  // second always passes.
  ai->SetTimeSinceLastTurn(1000.0f);
  ai->Update(guard, 1.0f);
  EXPECT_FLOAT_EQ(ai->GetTimeSinceLastTurn(), 0.0f);
  EXPECT_FLOAT_EQ(guard->GetFacing(), facing);
  EXPECT_FALSE(ai->IsTurning());
  // Early on the rate is negative: never.
  for (int i = 0; i < 8; ++i) {
    ai->Update(guard, 1.0f);
  }
  // Eight updates of a second reach 8.0, where the rate is still below 0. A ninth would reach 9,
  // where the rate is positive and the outcome would depend on the draw.
  EXPECT_FLOAT_EQ(ai->GetTimeSinceLastTurn(), 8.0f);
}

class ScanAreaTest : public PatrolAITest
{
protected:
  // Runs the scan in steps of a quarter second and notes the length of every
  // leg (the turning updates between two pauses) and the legs after which the
  // action ran.
  void Sweep(CScanAreaAI& scan, CEntityWalking* owner, int legs, std::vector<float>& lengths,
             std::vector<int>& actionAfter)
  {
    float turning = 0.0f;
    // The limit of 1000 steps ends the loop even if the scan never pauses, so a broken scan fails
    // the comparison instead of hanging.
    for (int step = 0; step < 1000 && static_cast<int>(lengths.size()) < legs; ++step) {
      // Read before the update, which may itself switch between waiting and turning; the step
      // counts for the state it began in.
      const bool waiting = scan.IsWaiting();
      const std::size_t runs = CRecordingTestAction::Runs().size();
      scan.Update(owner, 0.25f);
      if (CRecordingTestAction::Runs().size() > runs) {
        // The number of legs already noted. The action runs in a later update than the one that
        // ends the leg, so after the first leg this is 1, not 0.
        actionAfter.push_back(static_cast<int>(lengths.size()));
      }
      if (!waiting) {
        turning += 0.25f;
        if (scan.IsWaiting()) {
          lengths.push_back(turning);
          turning = 0.0f;
        }
      }
    }
  }
};

TEST_F(ScanAreaTest, TurnsOutToPlus45In4Point5SecondsThenSwingsIn9AndActsAfterEverySecondLeg)
{
  for (bool eachTurn : {false, true}) {
    SCOPED_TRACE(eachTurn);
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    CRecordingTestAction::ClearRuns();
    CEntityWalking* owner = AddWalker("Scanner", 200.0f, 200.0f);
    owner->SetFacingAngle(1.0f);
    CScanAreaAI scan;
    scan.ResetProperties();
    scan.SetEndTurnAction(new CRecordingTestAction("turned"), eachTurn);
    // The scan is a local object and is not given to the walker, so the test makes the attach call
    // itself.
    scan.OnAttach(owner);
    scan.Begin(owner);
    EXPECT_FLOAT_EQ(scan.GetStartingFacingAngle(), 1.0f);
    EXPECT_FLOAT_EQ(scan.GetCompleteTurnTime(), 4.5f);
    // Half-way through the first leg the eased turn is half-way too.
    for (int i = 0; i < 9; ++i) {
      scan.Update(owner, 0.25f);
    }
    // Nine quarter seconds are 2.25 of 4.5. An eased turn is slower at its ends than a steady one,
    // but symmetric, so at half time it has covered half the angle, 22.5 degrees.
    EXPECT_NEAR(owner->GetFacing(), 1.0f + 22.5f * kFastPi / 180.0f, 1e-4f);
    for (int i = 0; i < 9; ++i) {
      scan.Update(owner, 0.25f);
    }
    EXPECT_TRUE(scan.IsWaiting());
    EXPECT_NEAR(owner->GetFacing(), 1.0f + 45.0f * kFastPi / 180.0f, 1e-4f);

    // The leg has just ended and the pause begun, yet the action has not run, even when it is due
    // after each turn.
    EXPECT_TRUE(CRecordingTestAction::Runs().empty());

    // A fresh scan, because the first one has used up its opening leg; the lengths below have to
    // start with the 4.5 seconds of that leg.
    CScanAreaAI sweep;
    sweep.ResetProperties();
    sweep.SetEndTurnAction(new CRecordingTestAction("turned"), eachTurn);
    sweep.OnAttach(owner);
    sweep.Begin(owner);
    std::vector<float> lengths;
    std::vector<int> actionAfter;
    Sweep(sweep, owner, 5, lengths, actionAfter);
    // Exact comparison works here, as sums of 0.25 have no rounding error in float.
    const std::vector<float> expectedLengths = {4.5f, 9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_EQ(lengths, expectedLengths);
    // Five legs were asked for and the loop stops with the fifth, before its action could run, so
    // 5 is in neither list.
    const std::vector<int> expectedActions = eachTurn ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{2, 4};
    EXPECT_EQ(actionAfter, expectedActions);
  }
}

// A speed of 0 would mean dividing an angle by 0. The leg time is 0 instead, and the progress
// within a leg of no length must not turn the facing into NaN.
TEST_F(ScanAreaTest, ATurningSpeedOf0MakesLegsTakeNoTimeAndKeepsTheFacing)
{
  CEntityWalking* owner = AddWalker("Scanner", 200.0f, 200.0f);
  owner->SetFacingAngle(0.5f);
  CScanAreaAI scan;
  scan.ResetProperties();
  scan.SetTurningSpeed(0.0f);
  scan.OnAttach(owner);
  scan.Begin(owner);
  EXPECT_EQ(scan.GetCompleteTurnTime(), 0.0f);
  for (int i = 0; i < 10; ++i) {
    scan.Update(owner, 0.25f);
    EXPECT_EQ(scan.GetCompleteTurnTime(), 0.0f);
    EXPECT_FALSE(std::isnan(owner->GetFacing()));
    EXPECT_FLOAT_EQ(owner->GetFacing(), 0.5f);
  }
}

TEST_F(ScanAreaTest, WithoutResetEachBeginTheSweepGoesOnWhereItWas)
{
  CEntityWalking* owner = AddWalker("Scanner", 200.0f, 200.0f);
  CScanAreaAI scan;
  scan.ResetProperties();
  scan.SetResetEachBegin(false);
  scan.Begin(owner);
  for (int i = 0; i < 5; ++i) {
    scan.Update(owner, 0.25f);
  }
  // Taken after 1.25 seconds of updates; a second Begin without the reset must leave this time as
  // it is.
  const float left = scan.GetCurrentTurnTime();
  scan.Begin(owner);
  EXPECT_FLOAT_EQ(scan.GetCurrentTurnTime(), left);
}

TEST_F(PatrolAITest, TheAreaPatrolWandersInsideItsEllipseAroundHome)
{
  CEntityWalking* owner = AddWalker("Wanderer", 400.0f, 400.0f);
  SFloatPair home;
  owner->GetHomePosition(home);
  auto* ai = new CPatrolAreaAI;
  ai->ResetProperties();
  ai->SetRadius(100.0f);
  ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  owner->AddAI(ai);
  ai->Begin(owner);
  for (int i = 0; i < 20; ++i) {
    const SFloatPair point = ai->GetMoveBehavior().GetFinalDest();
    const float dx = point.x - home.x;
    // Undoes the flattening of the area: dividing by 0.712766 is multiplying by about 1.403, so
    // with a radius of 100 the points lie up to about 71 pixels above or below home.
    const float dy = (point.y - home.y) / 0.712766f;
    // The small factor allows for rounding at the rim.
    EXPECT_LT(dx * dx + dy * dy, 100.0f * 100.0f * 1.0001f);
    PlaceCentre(owner, point);
    ai->Update(owner, 0.1f);
    // The walker was put on the old point, so the update counts it as reached and must have drawn
    // another.
    EXPECT_NE(ai->GetMoveBehavior().GetFinalDest().x, point.x);
  }
}

// The walker's stored home is (400, 400), but the search has to centre on (600, 300), where its
// centre is when Begin is called.
TEST_F(PatrolAITest, TheInvestigatingPatrolWandersAroundWhereItBegan)
{
  CEntityWalking* owner = AddWalker("Searcher", 400.0f, 400.0f);
  PlaceCentre(owner, SFloatPair{600.0f, 300.0f});
  auto* ai = new CPatrolInvestigateAI;
  ai->ResetProperties();
  ai->GetAI().SetRadius(50.0f);
  owner->AddAI(ai);
  ai->Begin(owner);
  EXPECT_FLOAT_EQ(ai->GetAI().GetHomePos().x, 600.0f);
  EXPECT_FLOAT_EQ(ai->GetAI().GetHomePos().y, 300.0f);
  const SFloatPair point = ai->GetAI().GetMoveBehavior().GetFinalDest();
  // A plain circle is enough as a bound, since the flattened area lies inside it.
  EXPECT_LT(std::hypot(point.x - 600.0f, point.y - 300.0f), 50.0f);
}

// Draws from a second generator with the same seed and works out each leg independently. Another
// draw in the patrol, or a different order of draws, would put the two out of step and fail the
// legs that follow.
TEST_F(PatrolAITest, TheOldPatrolSeededWith2342342WalksPinnedLegs)
{
  CEntityWalking* owner = AddWalker("Old", 500.0f, 400.0f);
  auto* ai = new COldBadPatrolAI;
  owner->AddAI(ai);
  ai->ResetProperties();
  // An independent draw of the same sequence: direction, then length.
  CRandom model(COldBadPatrolAI::kSeed);
  SFloatPair position;
  for (int leg = 0; leg < 4; ++leg) {
    SCOPED_TRACE(leg);
    // Read before the update, because the end of the leg is measured from where the walker stands
    // when the leg starts.
    owner->GetPosition(position);
    // One of 12 directions, 30 degrees apart. Flattening the vertical part bends them towards the
    // horizontal: 30 degrees becomes about 22.
    const float angle = static_cast<float>(model.RandomInt(12)) * kFastPi / 6.0f;
    float direction = std::atan2(0.712766f * std::sin(angle), std::cos(angle));
    // atan2 answers between minus and plus half a circle; the patrol keeps its direction between 0
    // and a full circle.
    if (direction < 0.0f) {
      direction += 2.0f * kFastPi;
    }
    // The defaults 120 and 200 leave a span of 80, so a draw of 12 gives a leg of 132 pixels.
    const float length = static_cast<float>(120 + static_cast<int>(model.RandomInt(80)));
    ai->Update(owner, 0.1f);
    EXPECT_NEAR(ai->GetLegDirection(), direction, 1e-5f);
    EXPECT_NEAR(ai->GetLegEnd().x, position.x + length * std::cos(direction), 1e-3f);
    EXPECT_NEAR(ai->GetLegEnd().y, position.y + length * std::sin(direction), 1e-3f);
    EXPECT_EQ(owner->GetBehaviorStack().GetPriority(), BlockingPrioritySouldComplete);
    EXPECT_TRUE(ai->HasStartedWalking());
    // An empty stack makes the next update start another leg; otherwise the walker would still be
    // busy with this one.
    owner->GetBehaviorStack().Clear(owner);
  }
  // AddWalker does not set this flag, so it comes from the patrol.
  EXPECT_NE(owner->GetFlags() & LayerPartTriesToCollide, 0u);
}

TEST_F(PatrolAITest, TheOldPatrolBoxedInPausesAndShortensItsLegs)
{
  CEntityWalking* owner = AddWalker("Old", 500.0f, 400.0f);
  // A ring of walls round the walker, 3 pixels off its shape.
  SFloatPair centre;
  owner->GetCenter(centre);
  // Each wall is 32 pixels wide with its middle 22 from the walker's, so its near side is 6 away,
  // 3 beyond the walker's own reach of 3. Neighbouring walls overlap and leave no gap to slip
  // through.
  const float offsets[][2] = {{-22.0f, 0.0f},   {22.0f, 0.0f},  {0.0f, -22.0f},  {0.0f, 22.0f},
                              {-22.0f, -22.0f}, {22.0f, 22.0f}, {-22.0f, 22.0f}, {22.0f, -22.0f}};
  for (const auto& offset : offsets) {
    CFreeRangePoly* wall = m_layer->AddPart(nullptr, 0.0f, 0.0f);
    CPolygon2D box;
    const float x = centre.x + offset[0];
    const float y = centre.y + offset[1];
    box.InsertPoint(x - 16.0f, y - 16.0f, -1);
    box.InsertPoint(x + 16.0f, y - 16.0f, -1);
    box.InsertPoint(x + 16.0f, y + 16.0f, -1);
    box.InsertPoint(x - 16.0f, y + 16.0f, -1);
    box.Close();
    wall->SetPolygon(box);
  }
  auto* ai = new COldBadPatrolAI;
  owner->AddAI(ai);
  ai->ResetProperties();
  ai->StartNextLeg(owner);
  // Finding no way out takes 10 off both lengths, 120 to 110 and 200 to 190, so that later tries
  // look for shorter ways.
  EXPECT_EQ(ai->GetShortestLeg(), 110);
  EXPECT_EQ(ai->GetLongestLeg(), 190);
  EXPECT_EQ(owner->GetBehaviorStack().GetPriority(), BlockingPrioritySouldComplete);
  // A play ratio of 0 holds the animation still during the pause.
  EXPECT_FLOAT_EQ(owner->GetPlayRatio(), 0.0f);
  ai->SetLegLengths(5, 10);
  ai->StartNextLeg(owner);
  EXPECT_EQ(ai->GetShortestLeg(), 5) << "not shortened at 5";
  ai->SetLegLengths(8, 10);
  ai->StartNextLeg(owner);
  // A shortest leg of 8 is still above 5 and loses 5, while the longest stays at 10: the two
  // lengths have separate limits.
  EXPECT_EQ(ai->GetShortestLeg(), 3);
  EXPECT_EQ(ai->GetLongestLeg(), 10);
}

// Counts the lines drawn. The closing edge appears for the random order as well as for the loop,
// since both can go from the last corner to the first.
TEST_F(PatrolPathTest, TheDebugDrawingLeavesOutTheClosingEdgeUnlessTheWalkLoops)
{
  InitMathTables();
  struct SCase {
    CPatrolPathAI::EOrder order;
    bool ignoreLast;
    int edges;
  };
  // Three usable corners give a loop 3 edges and forth and back 2; four corners give 4 and 3.
  const SCase cases[] = {{CPatrolPathAI::OrderLoop, false, 4},         {CPatrolPathAI::OrderRandom, false, 4},
                         {CPatrolPathAI::OrderBackAndForth, false, 3}, {CPatrolPathAI::OrderGoToEnd, false, 3},
                         {CPatrolPathAI::OrderLoop, true, 3},          {CPatrolPathAI::OrderForthAndBack, true, 2}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order) + (c.ignoreLast ? 10 : 0));
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    auto* ai = StartWalk(new CPatrolPathAI, 0, c.order, c.ignoreLast);
    ai->Begin(m_walker);
    CLineCountingFrame frame;
    frame.Create(640, 480, 16);
    ai->DrawDebug(m_walker, &frame);
    EXPECT_EQ(frame.lines, c.edges + 4) << "the edges and the target's square";
  }
}

// The AIs are neither attached nor begun, so the drawing has to manage with default properties and
// the owner passed in.
TEST_F(PatrolAITest, EveryPatrolDrawsItsDebugShapes)
{
  InitMathTables();
  CEntityWalking* owner = AddWalker("Owner", 300.0f, 300.0f);
  CPatrolAreaAI area;
  area.ResetProperties();
  CPatrolAnAreaAI anArea;
  anArea.ResetProperties();
  CPatrolFormationAI formation;
  formation.ResetProperties();
  // Names the one part in the layer, so the formation has someone to draw its place for.
  formation.SetWhoToFollow("Owner");
  CScanAreaAI scan;
  scan.ResetProperties();
  COldBadPatrolAI old;
  old.ResetProperties();
  // The distance is -1 by default; 50 gives the drawing a real one.
  old.SetReturnHomeDist(50.0f);
  CAIBase* ais[] = {&area, &anArea, &formation, &scan, &old};
  for (CAIBase* ai : ais) {
    SCOPED_TRACE(ai->GetClassInfo()->GetClassName());
    CLineCountingFrame frame;
    frame.Create(640, 480, 16);
    ai->DrawDebug(owner, &frame);
    EXPECT_GT(frame.lines, 0);
  }
}

TEST_F(PatrolAITest, AnAreaPatrolRefusedFivePointsRestsASecondBeforeTryingAgain)
{
  CEntityWalking* owner = AddWalker("Boxed", 300.0f, 300.0f);
  auto* ai = new CPatrolAreaAI;
  ai->ResetProperties();
  owner->AddAI(ai);
  // Every point of the area lies inside a wall: the move behaviour refuses them all.
  CFreeRangePoly* wall = m_layer->AddPart("Wall", 0.0f, 0.0f);
  CPolygon2D everywhere;
  everywhere.InsertPoint(40.0f, 40.0f, -1);
  everywhere.InsertPoint(600.0f, 40.0f, -1);
  everywhere.InsertPoint(600.0f, 600.0f, -1);
  everywhere.InsertPoint(40.0f, 600.0f, -1);
  everywhere.Close();
  wall->SetPolygon(everywhere);
  ai->Begin(owner);
  // Begin has tried its five points, all refused, and set a rest of one second instead of trying
  // on without end.
  ASSERT_FLOAT_EQ(ai->GetRetryNewPoint(), 1.0f);
  ai->Update(owner, 0.5f);
  EXPECT_FLOAT_EQ(ai->GetRetryNewPoint(), 0.5f);
  ai->Update(owner, 0.5f);
  // The rest ran out in this update and five more tries failed; had no new try been made, the
  // value would be 0.
  EXPECT_FLOAT_EQ(ai->GetRetryNewPoint(), 1.0f) << "five more points refused";
}

TEST_F(GuardPosTest, AWaitBeforeTheNextTryIdlesAndThenBeginsAgain)
{
  CEntityWalking* guard = AddWalker("Guard", 200.0f, 200.0f);
  auto* ai = new CGuardPosAI;
  ai->ResetProperties();
  ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  guard->AddAI(ai);
  // Begun at home, so the guard idles; it is moved away only afterwards, and the walk home has to
  // come from the wait running out.
  ai->Begin(guard);
  guard->SetPosition(260.0f, 200.0f);
  ai->SetNextTryToMove(1.0f);
  ai->Update(guard, 0.5f);
  EXPECT_FALSE(ai->IsGoingHome()) << "still waiting";
  ai->Update(guard, 0.5f);
  EXPECT_TRUE(ai->IsGoingHome()) << "begun again, 60 pixels from home";
}

// After an ordinary leg the stack may be interrupted, and a collision picks a new end; with a
// stack that must complete, the collision changes neither the leg nor the stack.
TEST_F(PatrolAITest, ACollisionStartsTheOldPatrolOnANewLegUnlessItsStackMustComplete)
{
  CEntityWalking* owner = AddWalker("Old", 500.0f, 400.0f);
  auto* ai = new COldBadPatrolAI;
  owner->AddAI(ai);
  ai->ResetProperties();
  ai->Update(owner, 0.1f);
  const SFloatPair first = ai->GetLegEnd();
  ai->OnCollide(owner, nullptr, SFloatPair{0.0f, 0.0f}, SFloatPair{1.0f, 0.0f}, 0.0f);
  const SFloatPair second = ai->GetLegEnd();
  EXPECT_TRUE(first.x != second.x || first.y != second.y);
  // The leg's behaviours are removed first, so that the wait pushed next is what sets the priority
  // of the stack.
  owner->GetBehaviorStack().Clear(owner);
  owner->GetBehaviorStack().Push(owner, CreateWaitBehavior(5.0f), BlockingPriorityMustComplete);
  ai->OnCollide(owner, nullptr, SFloatPair{0.0f, 0.0f}, SFloatPair{1.0f, 0.0f}, 0.0f);
  EXPECT_FLOAT_EQ(ai->GetLegEnd().x, second.x);
  EXPECT_EQ(owner->GetBehaviorStack().GetPriority(), BlockingPriorityMustComplete);
}

// Starts one leg with a usable item in hand and looks at what is on the behaviour stack, once with
// the player 300 pixels away and once 700.
TEST_F(PatrolAITest, AnArmedOldPatrolNearTheFirstPlayerFiresOnTheWay)
{
  const char* definition = "CInventoryItemDefinition\r\n{\r\n}\r\n";
  WriteFile("Inventory/Item Definitions/Stick.txt", definition);
  FillKitInventoryTypes();
  // One definition was written, and the item below refers to it by index 0, so the test stops
  // unless exactly one was loaded.
  ASSERT_EQ(LoadInventoryDefinitions(), 1);
  struct SCase {
    SFloatPair player;
    bool fires;
  };
  // The first player 300 pixels north fires; 700 pixels off it does not.
  const SCase cases[] = {{{500.0f, 100.0f}, true}, {{500.0f, 1100.0f}, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.player.y);
    m_layer = std::make_unique<CKitLayer>(1024, 768);
    m_layer->SetGameContext(&m_game);
    CEntityWalking* owner = AddWalker("Old", 500.0f, 400.0f);
    auto* item = new CInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(0);
    owner->GetInventoryObject().AddItem(item);
    owner->GetInventoryObject().SetFocusIndex(KitPrimaryType(), 0);
    // Checked first, because a patrol that cannot use its item would not fire either, and the far
    // case would then pass for the wrong reason.
    ASSERT_TRUE(owner->CanUseItem(KitPrimaryType()));
    CEntityWalking* player = AddWalker("Player", c.player.x, c.player.y);
    m_game.GetPlayerListHolder().AddPart(player);
    auto* ai = new COldBadPatrolAI;
    owner->AddAI(ai);
    ai->ResetProperties();
    // Starts the leg with m_game as the current game, whose player list holds the player added
    // above.
    m_game.RunAsCurrentGame([&] { ai->StartNextLeg(owner); });
    CEntityBehaviorStack& stack = owner->GetBehaviorStack();
    ASSERT_GE(stack.GetCount(), 1u);
    EXPECT_EQ(stack.GetPriority(), BlockingPrioritySouldComplete);
    // Run last first: the walk and the turn to the leg, then the play ratio,
    // the shot and the turn towards the player.
    EXPECT_EQ(stack.GetCount() >= 3, c.fires) << stack.GetCount();
    const bool aimsOrFires = dynamic_cast<CEntityBehaviorTurnToTarget*>(stack.GetTop()) != nullptr ||
                             dynamic_cast<CEntityBehaviorFirePrimary*>(stack.GetTop()) != nullptr;
    EXPECT_EQ(aimsOrFires, c.fires);
    // The game outlives the layer of this round, so its list must let go of the player before the
    // next round replaces the layer.
    m_game.GetPlayerListHolder().Clear();
  }
}

} // namespace
