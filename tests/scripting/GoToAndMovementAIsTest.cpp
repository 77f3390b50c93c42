// The go-to and movement AIs on a walker of the movement tests' "Mover"
// model (30 pixels a second): arrival by touch, offset, radius and sight, the
// starting action, the walk up to a point within an item's reach, the walk
// ahead, the spread over free spots, the strike, the bounce and the
// collisions passed through.

#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/MovementTestSupport.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/SweepTestParts.h"

#include "ai/combat/StrikeTargetAI.h"
#include "ai/movement/BounceAI.h"
#include "ai/movement/GoForwardAI.h"
#include "ai/movement/GoHomeAI.h"
#include "ai/movement/GoToAI.h"
#include "ai/movement/GotoPointAndDoActionAI.h"
#include "ai/movement/GotoRadiusAI.h"
#include "ai/movement/GotoTargetsAI.h"
#include "ai/movement/IgnoreCollisionAI.h"
#include "core/FastMath.h"
#include "core/Property.h"
#include "core/TextObjectFile.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityDestructable.h"
#include "entities/EntityWalking.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/kernel/MessageSpyAI.h"
#include "scripting/orvane/GotoRadiusAndGiveItemAI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

// Drives the movement AIs by hand on small walkers in a 640 x 480 layer, with models and item
// definitions that are first written to files and then loaded. A test places parts, sets up an AI,
// calls Begin once and then either updates the AI alone to check one decision or steps the AI and
// walker together until the AI ends. Results are read from the AI's state, the walker's place and
// facing, the messages a spy AI receives and the labels left by recording actions. Those labels
// are shared by all the actions, so they are cleared before each test and again between cases that
// count them.
constexpr float kPi = 3.14159265f;
// Model numbers count from 1 in the order of the names given to SetModelTable: "Mover" is 1 and
// "Striker" is 2.
constexpr int kMover = 1;
constexpr int kStriker = 2;
// Item definitions: 0 "Knife" (a game weapon of reach 60 that stabs), 1
// "Pebble" (a plain definition of reach 25).
constexpr int kKnife = 0;
// Both indices have to match the entries that LoadInventoryDefinitions makes of the two files
// SetUp writes; the tests compare them directly with the indices the AIs and items report.
constexpr int kPebble = 1;

using EntityTest::MakeStepSequence;

// "Mover" walks 2 pixels a frame at 15 frames a second (30 pixels a
// second) and turns 360 degrees a second; "Striker" walks the same and has a
// "Stab" of 6 frames. Both have a 6 x 6 shape.
class GoToAndMovementAIs : public ModelTest::ModelFiles
{
protected:
  // Builds the world from the bottom up: math tables, model files, the model table that names
  // them, inventory types, item definitions and last the layer. A walker added by a test needs its
  // model in the table, and an item needs its definition loaded.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    InitMathTables();
    // The recorded labels belong to the class and not to one action, so labels from an earlier
    // test would otherwise be counted in this one.
    CRecordingTestAction::ClearRuns();
    WriteModel("Mover", false);
    WriteModel("Striker", true);
    ModelTest::SetModelTable({"Mover", "Striker"});
    WriteFile("Inventory/Item Definitions/Knife.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tInventory Type=Primary\r\n\tStrike Damage Radius=60\r\n"
              "\tDischarge Sequence=Stab\r\n\tWeapon Damage=30\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Pebble.txt",
              "CInventoryItemDefinition\r\n{\r\n\tStrike Damage Radius=25\r\n}\r\n");
    // The knife's file names the inventory type "Primary", so the types are filled in before the
    // definitions are loaded.
    FillKitInventoryTypes();
    ASSERT_EQ(LoadInventoryDefinitions(), 2);
    m_layer = std::make_unique<CLayer>();
    m_layer->GetRecord().SetSize(640, 480);
    // The record and its parts container are sized separately, and both get the same 640 x 480.
    // Parts placed by the tests have to lie inside that area.
    ASSERT_TRUE(m_layer->GetRecord().GetParts().SetSize(640, 480));
  }

  void TearDown() override
  {
    // The layer goes first, while the model table is still filled, so that nothing in the layer is
    // left with a model number whose entry has gone.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Builds a model in memory and writes it to the cache path under its own name. Both models get
  // the same speeds, hit points and bounds; the flag only decides whether there is a "Stab"
  // sequence for a strike to play.
  static void WriteModel(const char* name, bool stabs)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    model.AddSequence("Idle", ModelTest::MakeSequence(16, 1, 1.0f));
    // 2 pixels a frame x 15 frames a second gives the 30 pixels a second that the step limits of
    // the tests rely on: 100 pixels take a little over 3 seconds.
    model.AddSequence("Walk", MakeStepSequence(8, 15.0f, 2.0f));
    if (stabs) {
      model.AddSequence("Stab", ModelTest::MakeSequence(16, 6, 15.0f));
    }
    model.SetPropertyFromText("Move/Turn Speed", "360", nullptr);
    model.SetPropertyFromText("Hit Points", "50", nullptr);
    // The corners run from (0, 0) to (6, 6), so a walker's position is the top left corner of its
    // shape and its centre lies 3 pixels further each way. AddWalker depends on this.
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // A walker whose centre is at (x, y), with a spy that records the messages
  // its AIs are offered.
  CEntityWalking* AddWalker(const char* name, float x, float y, int model = kMover)
  {
    auto* walker = new CEntityWalking();
    walker->ResetProperties();
    walker->SetName(name);
    walker->SetModel(model);
    // Half of the 6-pixel shape is taken off, so that callers can give centres: a walker asked for
    // at (200, 200) is positioned at (197, 197).
    walker->SetPosition(x - 3.0f, y - 3.0f);
    walker->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartHasHitPoints);
    walker->ClearFlags(LayerPartStationary);
    // The layer now holds the raw pointer. A test that reuses the name or the spot in a loop takes
    // the part out with RemovePart before deleting it.
    EXPECT_TRUE(m_layer->AddPart(walker));
    return walker;
  }

  // An 8 x 8 box centred at (x, y).
  CShapedPart* AddPost(const char* name, float x, float y, std::uint32_t flags = LayerPartActive)
  {
    auto* post = new CShapedPart(name, BoxPolygon(8.0f, 8.0f), x - 4.0f, y - 4.0f);
    // Sets the whole flag word, so a post has just the flags passed in. With the default it is
    // active but not collideable, and a walker can walk right onto its centre; tests that need a
    // touch or a sight line pass more flags.
    post->SetFlagWord(flags);
    EXPECT_TRUE(m_layer->AddPart(post));
    return post;
  }

  // Unlike the other two helpers this takes the top left corner and not the centre: (225, 150)
  // with 10 x 100 covers x 225 to 235 and y 150 to 250. The wall is collideable and full height,
  // which is what a sight line meets.
  CShapedPart* AddWall(float x, float y, float width, float height)
  {
    auto* wall = new CShapedPart("wall", BoxPolygon(width, height), x, y);
    wall->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
    EXPECT_TRUE(m_layer->AddPart(wall));
    return wall;
  }

  // Reads the centre back from the part, so that expected distances follow where the part really
  // is and not where it was asked to be.
  static SFloatPair Centre(const CLayerPart* part)
  {
    SFloatPair centre;
    part->GetCenter(centre);
    return centre;
  }

  // One step as a part runs its AI: the AI, then the walker's own move.
  static void Step(CAIBase& ai, CEntityWalking* walker)
  {
    // The AI goes first, so that a move or turn it decides on is carried out by the walker in the
    // same step. A test that calls only the AI's Update leaves out the walker's own PreUpdate and
    // Update.
    ai.Update(walker, kFrameStep);
    walker->PreUpdate(kFrameStep);
    walker->Update(kFrameStep);
  }

  // Makes an AI with its default properties. Path finding is switched off unless asked for, so
  // that a walk goes straight for its goal and the distances can be worked out by hand.
  template <class T> static std::unique_ptr<T> MakeAI(bool pathFinding = false)
  {
    auto ai = std::make_unique<T>();
    ai->ResetProperties();
    // The check is made at compile time because GetMoveBehavior is called only for the go-to
    // family and the walk ahead; other AI classes can then use this helper without having that
    // method. The flag is cleared after ResetProperties, so the reset cannot bring it back.
    if constexpr (std::is_base_of_v<CGoToAI, T> || std::is_same_v<T, CGoForwardAI>) {
      if (!pathFinding) {
        ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
      }
    }
    return ai;
  }

  // A give-item AI for the part it is triggered by, to give an item of that
  // definition to an owner within 20 pixels of it.
  static std::unique_ptr<CGotoRadiusAndGiveItemAI> MakeGiveItemAI(CShapedPart* crate, int definition)
  {
    // "$Trigger" makes the destination whatever part is set as the trigger, so no name has to
    // match. The tests put the crate 15 pixels to the side of the walker, which is inside the
    // radius of 20, so the first update already arrives.
    auto ai = MakeAI<CGotoRadiusAndGiveItemAI>();
    ai->SetTrigger(crate);
    ai->SetDestination("$Trigger");
    ai->SetRadius(20.0f);
    ai->GetItemToGive().SetInventoryItemDefinition(definition);
    return ai;
  }

  static void GiveItem(CEntityWalking* walker, CInventoryItem* item, int definition)
  {
    // The reset comes before the index is set, since it puts the item back to its defaults. The
    // inventory is handed the pointer and deletes the item later, so callers must not delete it
    // themselves.
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    walker->GetInventoryObject().AddItem(item);
  }

  std::unique_ptr<CLayer> m_layer;
};

// --- Registration ---

struct SMovementClassCase {
  // Class information is compared by address: each class has one static record, and a class's base
  // must be the very record its parent returns.
  CClassInfo* info;
  CClassInfo* base;
};

TEST_F(GoToAndMovementAIs, ClassesAreRegisteredWithTheirVersionsAndBases)
{
  const SMovementClassCase cases[] = {
      {CGoToAI::GetStaticClassInfo(), CLayerPartAI::GetStaticClassInfo()},
      {CGotoRadiusAI::GetStaticClassInfo(), CGoToAI::GetStaticClassInfo()},
      {CGotoPointAndDoActionAI::GetStaticClassInfo(), CGotoRadiusAI::GetStaticClassInfo()},
      {CGotoRadiusAndGiveItemAI::GetStaticClassInfo(), CGotoRadiusAI::GetStaticClassInfo()},
      {CGoHomeAI::GetStaticClassInfo(), CPatrolBaseAI::GetStaticClassInfo()},
      {CGoForwardAI::GetStaticClassInfo(), CLayerPartAI::GetStaticClassInfo()},
      {CGotoTargetsAI::GetStaticClassInfo(), CLayerPartAI::GetStaticClassInfo()},
      {CStrikeTargetAI::GetStaticClassInfo(), CGotoRadiusAI::GetStaticClassInfo()},
      {CBounceAI::GetStaticClassInfo(), CFlyweightLayerPartAI::GetStaticClassInfo()},
      {CIgnoreCollisionAI::GetStaticClassInfo(), CLayerPartAI::GetStaticClassInfo()},
  };
  for (const SMovementClassCase& c : cases) {
    EXPECT_EQ(c.info->GetBase(), c.base) << c.info->GetClassName();
    EXPECT_FALSE(c.info->IsAbstract()) << c.info->GetClassName();
  }
}

TEST_F(GoToAndMovementAIs, GoToPropertiesInOrderAndHiddenOnesInTheSubclasses)
{
  const CClassInfo* goTo = CGoToAI::GetStaticClassInfo();
  const char* names[] = {"Destination",        "Offset",       "Starting Action",     "Finished",
                         "Move Finished",      "Failed Path",  "Move Behavior",       "Done action",
                         "Make New Home",      "Play Ratio",   "Time To Try To Move", "Set Facing Angle",
                         "Turn Sequence Name", "Facing Angle", "Need to Call Start"};
  // A class's property list starts with those it inherits, so its own begin at the inherited
  // count. The loop checks their order from there, which keeps the test independent of how many
  // the base classes have.
  const std::uint32_t first = goTo->GetInheritedCount();
  ASSERT_EQ(goTo->GetPropertyCount() - first, 15u);
  for (std::uint32_t i = 0; i < 15; ++i) {
    EXPECT_STREQ(goTo->GetProperty(first + i)->GetName(), names[i]);
  }
  // The radius AI takes the facing from the goal: that property leaves the files.
  EXPECT_EQ(CGotoRadiusAI::GetStaticClassInfo()->FindProperty("Facing Angle"), nullptr);
  for (const char* hidden : {"Destination", "Offset", "Set Facing Angle", "Radius", "Y to X Ratio"}) {
    const CProperty* property = CGotoPointAndDoActionAI::GetStaticClassInfo()->FindProperty(hidden);
    ASSERT_NE(property, nullptr) << hidden;
    // These properties are hidden in another way than "Facing Angle" above: they can still be
    // found by name, but their flags are zero. A null result and a zero flag word are therefore
    // different outcomes, and the null check has to come first.
    EXPECT_EQ(property->GetFlags(), 0u) << hidden;
  }
  EXPECT_NE(CGotoRadiusAI::GetStaticClassInfo()->FindProperty("Radius")->GetFlags(), 0u);
  const CProperty* los = CStrikeTargetAI::GetStaticClassInfo()->FindProperty("Check LOS");
  ASSERT_NE(los, nullptr);
  EXPECT_EQ(los->GetFlags(), 0u);
}

TEST_F(GoToAndMovementAIs, OlderOffsetKeysSetTheHalvesOfTheOffset)
{
  auto ai = MakeAI<CGoToAI>();
  CTextObjectFile file;
  // The two keys are written with different capitals on purpose of coverage: both must be
  // recognised. Each sets one half only, so the second call must leave the 12.5 of the first in
  // place.
  ai->ReadUnknownKey("x offset", "12.5", file);
  ai->ReadUnknownKey("Y Offset", "-3", file);
  EXPECT_FLOAT_EQ(ai->GetOffset().x, 12.5f);
  EXPECT_FLOAT_EQ(ai->GetOffset().y, -3.0f);
}

// --- Go-to ---

TEST_F(GoToAndMovementAIs, TouchingTheDestinationBeforeThePathEndsFinishesAtOnce)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  CShapedPart* post = AddPost("Post", 300.0f, 200.0f, LayerPartActive | LayerPartCollideable);
  auto ai = MakeAI<CGoToAI>();
  ai->SetDestination("Post");
  ai->SetDoneAction(new CRecordingTestAction("done"));
  ai->Begin(walker);
  // Begin makes the destination the walker's current target; finishing clears it again, which is
  // checked below.
  EXPECT_EQ(walker->GetCurrentTarget(), post);
  for (int i = 0; i < 5; ++i) {
    Step(*ai, walker);
  }
  ASSERT_FALSE(ai->IsFinished());
  // The destination stays no obstacle for the path query once it was asked.
  EXPECT_EQ(post->GetFlags() & LayerPartTemporarilyExcluded, 0u);
  // The touch is reported by hand, since after 5 steps the walker is still far from the post. 296
  // is the left edge of the 8-pixel box centred at 300, and the normal points back towards the
  // walker.
  ai->OnCollide(walker, post, SFloatPair{296.0f, 200.0f}, SFloatPair{-1.0f, 0.0f}, 0.0f);
  EXPECT_TRUE(ai->IsFinished());
  EXPECT_EQ(walker->GetCurrentTarget(), nullptr);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});
  Step(*ai, walker);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u) << "nothing happens once finished";
}

TEST_F(GoToAndMovementAIs, WithAnOffsetTheOwnerWalksBesideTheDestinationThenRunsTheDoneAction)
{
  // The goal is (310, 200), beyond the post as seen from the walker. The post is not collideable
  // here, so the walker passes over it instead of finishing by touch.
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  CShapedPart* post = AddPost("Post", 300.0f, 200.0f);
  auto ai = MakeAI<CGoToAI>();
  ai->SetDestination("Post");
  ai->SetOffset(SFloatPair{10.0f, 0.0f});
  ai->SetDoneAction(new CRecordingTestAction("done"));
  ai->Begin(walker);
  int steps = 0;
  // The limit keeps a walk that never ends from hanging the test. 110 pixels at 30 pixels a second
  // need less than 4 seconds.
  while (!ai->IsFinished() && steps < 600) {
    Step(*ai, walker);
    ++steps;
  }
  ASSERT_TRUE(ai->IsFinished());
  EXPECT_FALSE(ai->HasFailedPath());
  const SFloatPair goal{Centre(post).x + 10.0f, Centre(post).y};
  EXPECT_LT(std::hypot(Centre(walker).x - goal.x, Centre(walker).y - goal.y), 4.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});
}

TEST_F(GoToAndMovementAIs, StartingActionRunsOncePerBeginOnTheFirstUpdate)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  AddPost("Post", 400.0f, 200.0f);
  auto ai = MakeAI<CGoToAI>();
  ai->SetDestination("Post");
  ai->SetStartingAction(new CRecordingTestAction("start"));
  ai->SetDoneAction(nullptr);
  ai->Begin(walker);
  // Begin only arms the starting action; the first update runs it and later ones do not.
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  for (int i = 0; i < 3; ++i) {
    Step(*ai, walker);
  }
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"start"});
  // The walk of 200 pixels is still under way here. A new Begin arms the starting action again all
  // the same.
  ai->Begin(walker);
  Step(*ai, walker);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"start", "start"}));
}

struct SRadiusCase {
  // Offset of the walker from the goal in pixels; negative dy is above it.
  float dx;
  float dy;
  bool arrives;
};

// Radius 50 with the default ratio: 40 to the side is inside, 40 above counts
// 40 x 1.4029851 = 56.1 and is not; 33 above is 46.3 (the walker's centre
// lies within a pixel of where it was placed).
TEST_F(GoToAndMovementAIs, RadiusCountsVerticalDistancesByTheRatio)
{
  const SRadiusCase cases[] = {
      {40.0f, 0.0f, true}, {-40.0f, 0.0f, true}, {0.0f, -40.0f, false}, {0.0f, 40.0f, false}, {0.0f, -33.0f, true}};
  for (const SRadiusCase& c : cases) {
    // Every case starts with no labels and with its own goal and walker. Both parts are removed at
    // the end, because the goal is looked up by name and a leftover "Goal" could be found in place
    // of the new one.
    CRecordingTestAction::ClearRuns();
    CShapedPart* post = AddPost("Goal", 300.0f, 200.0f);
    CEntityWalking* walker = AddWalker("walker", 300.0f + c.dx, 200.0f + c.dy);
    auto ai = MakeAI<CGotoRadiusAI>();
    ai->SetDestination("Goal");
    ai->SetRadius(50.0f);
    ai->SetDoneAction(new CRecordingTestAction("done"));
    ai->Begin(walker);
    // One update of the AI alone is enough: arrival is decided where the walker stands, before it
    // has moved.
    ai->Update(walker, kFrameStep);
    EXPECT_EQ(ai->IsFinished(), c.arrives) << c.dx << ", " << c.dy;
    EXPECT_EQ(CRecordingTestAction::RunLabels().size(), c.arrives ? 1u : 0u);
    m_layer->RemovePart(walker);
    m_layer->RemovePart(post);
    delete walker;
    delete post;
  }
}

TEST_F(GoToAndMovementAIs, WithLineOfSightCheckedAWallKeepsTheOwnerWalkingInsideTheRadius)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  // A sight line at the height class of the test meets full-height parts only.
  AddPost("Goal", 260.0f, 200.0f, LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
  // The wall covers x 225 to 235 across the line from the walker at 200 to the goal at 260. The 60
  // pixels between them are within the radius of 80, so only the blocked sight can keep the AI
  // from arriving.
  CShapedPart* wall = AddWall(225.0f, 150.0f, 10.0f, 100.0f);
  auto ai = MakeAI<CGotoRadiusAI>();
  ai->SetDestination("Goal");
  ai->SetRadius(80.0f);
  ai->SetCheckLineOfSight(true);
  ai->Begin(walker);
  ai->Update(walker, kFrameStep);
  EXPECT_FALSE(ai->IsFinished());
  EXPECT_FALSE(ai->IsAtGoal(walker));
  // With only the active flag left, the wall is neither collideable nor full height and the sight
  // line passes through it. Nothing has moved, so the changed answer comes from the flags alone.
  wall->SetFlagWord(LayerPartActive);
  EXPECT_TRUE(ai->IsAtGoal(walker));
  ai->SetCheckLineOfSight(false);
  wall->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
  EXPECT_TRUE(ai->IsAtGoal(walker)) << "without the check the wall does not matter";
}

TEST_F(GoToAndMovementAIs, RadiusAIWithFacingTurnsToTheTargetBeforeFinishing)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  // 30 pixels below counts as 30 x 1.4029851 = 42.1, inside the radius of 60, so the move ends on
  // the first update and only the turn is left. Angles grow from the right towards the bottom of
  // the screen, so the goal lies at a quarter turn.
  AddPost("Goal", 200.0f, 230.0f);
  auto ai = MakeAI<CGotoRadiusAI>();
  ai->SetDestination("Goal");
  ai->SetRadius(60.0f);
  ai->SetSetFacingAngle(true);
  ai->Begin(walker);
  ai->Update(walker, kFrameStep);
  EXPECT_TRUE(ai->IsMoveFinished());
  EXPECT_FALSE(ai->IsFinished());
  EXPECT_NEAR(ai->GetTurnBehavior().GetAngleToTurnTo(), kPi / 2.0f, 0.05f);
  // At 360 degrees a second a quarter turn takes about 0.25 seconds, well within the 60 steps
  // allowed.
  for (int i = 0; i < 60 && !ai->IsFinished(); ++i) {
    Step(*ai, walker);
  }
  EXPECT_TRUE(ai->IsFinished());
  EXPECT_NEAR(walker->GetFacing(), kPi / 2.0f, 0.11f);
}

// --- Point and action ---

struct SReachCase {
  bool armed;
  // The radius in pixels that the AI should take: 60 comes from the knife's "Strike Damage
  // Radius", 10 is what it uses with nothing in hand.
  float reach;
};

TEST_F(GoToAndMovementAIs, PointAndActionStopsWithinTheReachOfTheItemInHand)
{
  const SReachCase cases[] = {{true, 60.0f}, {false, 10.0f}};
  for (const SReachCase& c : cases) {
    CRecordingTestAction::ClearRuns();
    CEntityWalking* walker = AddWalker("walker", 100.0f, 200.0f);
    if (c.armed) {
      GiveItem(walker, new COrvaneInventoryItem(), kKnife);
    }
    // The point has to be set before Begin, which takes both the target and the reach from the
    // walker. That is why the radius can be checked before the first step.
    walker->SetTargetingPoint(SFloatPair{300.0f, 200.0f});
    auto ai = MakeAI<CGotoPointAndDoActionAI>();
    ai->SetDestinationAction(new CRecordingTestAction("arrived"));
    ai->SetDoneAction(new CRecordingTestAction("done"));
    ai->Begin(walker);
    EXPECT_FLOAT_EQ(ai->GetRadius(), c.reach);
    EXPECT_TRUE(ai->IsTargetSet());
    float stoppedAt = 0.0f;
    for (int i = 0; i < 900 && !ai->IsFinished(); ++i) {
      Step(*ai, walker);
      // Zero stands for "not stopped yet", so only the first step with the move finished is
      // recorded. The turn that follows cannot change the distance measured.
      if (ai->IsMoveFinished() && stoppedAt == 0.0f) {
        stoppedAt = 300.0f - Centre(walker).x;
      }
    }
    ASSERT_TRUE(ai->IsFinished()) << c.reach;
    EXPECT_LT(stoppedAt, c.reach);
    // The walker advances about 2 pixels a frame, so it should stop less than 3 pixels inside the
    // reach: between 57 and 60 with the knife, between 7 and 10 without.
    EXPECT_GT(stoppedAt, c.reach - 3.0f) << "stops as soon as it is within reach";
    EXPECT_NEAR(walker->GetFacing(), 0.0f, 0.11f);
    // Two actions run at the end, in this order: first the one meant for the destination, then the
    // general done action.
    EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"arrived", "done"}));
    m_layer->RemovePart(walker);
    delete walker;
  }
}

// --- Go forward ---

struct SForwardCase {
  float distance;
  float facing;
  // Expected offset of the goal from the walker's centre: the distance times the cosine and the
  // sine of the facing. 50 at a quarter turn gives (0, 50), straight down.
  float dx;
  float dy;
};

TEST_F(GoToAndMovementAIs, GoForwardAimsAlongTheFacing)
{
  const SForwardCase cases[] = {{50.0f, 0.0f, 50.0f, 0.0f}, {50.0f, kPi / 2.0f, 0.0f, 50.0f}};
  for (const SForwardCase& c : cases) {
    CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
    walker->SetFacingAngle(c.facing);
    auto ai = MakeAI<CGoForwardAI>();
    ai->SetDistToMove(c.distance);
    const SFloatPair centre = Centre(walker);
    ai->Begin(walker);
    // The goal is fixed in Begin from the walker's centre and facing at that moment, so no step is
    // needed to read it.
    const SFloatPair goal = ai->GetMoveBehavior().GetFinalDest();
    // The sine and cosine come from the fast table.
    EXPECT_NEAR(goal.x, centre.x + c.dx, 0.1f);
    EXPECT_NEAR(goal.y, centre.y + c.dy, 0.1f);
    m_layer->RemovePart(walker);
    delete walker;
  }
}

TEST_F(GoToAndMovementAIs, GoForwardWalksThenReportsDoneAndATinyDistanceGivesNoGoal)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  auto ai = MakeAI<CGoForwardAI>();
  ai->SetDistToMove(30.0f);
  ai->SetDoneAction(new CRecordingTestAction("done"));
  ai->Begin(walker);
  for (int i = 0; i < 300 && !ai->IsDone(); ++i) {
    Step(*ai, walker);
  }
  ASSERT_TRUE(ai->IsDone());
  EXPECT_NEAR(Centre(walker).x, 230.0f, 4.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});

  auto tiny = MakeAI<CGoForwardAI>();
  tiny->SetDistToMove(0.0005f);
  // The final destination is read before Begin and compared exactly afterwards: a distance as
  // small as 0.0005 must leave it untouched, not set it to a point next to the walker.
  const SFloatPair before = tiny->GetMoveBehavior().GetFinalDest();
  tiny->Begin(walker);
  EXPECT_EQ(tiny->GetMoveBehavior().GetFinalDest().x, before.x);
  EXPECT_EQ(tiny->GetMoveBehavior().GetFinalDest().y, before.y);
}

// --- Go to targets ---

TEST_F(GoToAndMovementAIs, TargetsSpreadOverFreeSpotsAndChooseAgainAfterASecond)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 300.0f);
  CShapedPart* a = AddPost("A", 200.0f, 200.0f);
  CShapedPart* b = AddPost("B", 300.0f, 200.0f);
  CShapedPart* c = AddPost("C", 400.0f, 200.0f);
  // The sentry stands on A, the target closest to the walker, so A is passed over. B is next in
  // the list and also nearer than C (about 141 against 224 pixels), so this case does not tell
  // list order from distance.
  AddWalker("sentry", 200.0f, 200.0f);
  EXPECT_TRUE(CGotoTargetsAI::IsTargetSpotTaken(a, walker));
  EXPECT_FALSE(CGotoTargetsAI::IsTargetSpotTaken(b, walker));
  auto ai = MakeAI<CGotoTargetsAI>();
  ai->SetTargets("A, B, C");
  ai->Begin(walker);
  EXPECT_EQ(ai->GetChosenPart(), b);
  EXPECT_EQ(ai->GetChosenIndex(), 1);
  Step(*ai, walker);
  EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateWalking);
  // The timer still reads the full second after this step, so it is set when the walk starts and
  // counts down from the next update.
  EXPECT_FLOAT_EQ(ai->GetReplanTimer(), 1.0f);
  // A third part steps onto B while the owner walks.
  AddWalker("intruder", 300.0f, 200.0f);
  int steps = 0;
  // Ends as soon as another part is chosen. The taken spot is not noticed at once, only when the
  // timer has run out; the 60-step limit stops the loop if that never happens.
  while (ai->GetChosenPart() == b && steps < 60) {
    Step(*ai, walker);
    ++steps;
  }
  EXPECT_EQ(ai->GetChosenPart(), c);
  EXPECT_GE(steps, 29) << "chosen again only once the re-plan timer ran out";
  // Choosing and walking are separate states: the new choice needs one more update before the walk
  // to it starts.
  Step(*ai, walker);
  EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateWalking);
  EXPECT_NEAR(ai->GetMovement()->GetFinalDest().x, Centre(c).x, 0.01f);
}

TEST_F(GoToAndMovementAIs, TargetsAllTakenFailsWithAIDone)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 300.0f);
  auto* spy = new CMessageSpyAI();
  // The spy is one of the walker's own AIs, so it receives the messages offered to the walker,
  // while the AI under test is updated from outside.
  walker->AddAI(spy);
  AddPost("A", 200.0f, 200.0f);
  AddWalker("sentry", 200.0f, 200.0f);
  auto ai = MakeAI<CGotoTargetsAI>();
  ai->SetTargets("A");
  ai->SetDoneAction(new CRecordingTestAction("done"));
  ai->Begin(walker);
  // Begin already finds that no spot is free. The update then reports "AI Done" and ends without
  // running the done action, so the message alone does not mean that the walker arrived. No
  // movement is made, as no walk started.
  EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateFailed);
  ai->Update(walker, kFrameStep);
  EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateEnded);
  EXPECT_EQ(spy->messages, std::vector<std::string>{"AI Done"});
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  EXPECT_EQ(ai->GetMovement(), nullptr);
}

TEST_F(GoToAndMovementAIs, TouchingTheChosenPartArrivesAndOnlyExactlyOneTurns)
{
  // The setting is a number and not a plain switch: 2 is not zero, yet it must not cause a turn.
  for (const std::uint8_t turn : {std::uint8_t{2}, std::uint8_t{1}}) {
    CRecordingTestAction::ClearRuns();
    CEntityWalking* walker = AddWalker("walker", 200.0f, 300.0f);
    CShapedPart* a = AddPost("A", 200.0f, 200.0f);
    auto ai = MakeAI<CGotoTargetsAI>();
    ai->SetTargets("A");
    ai->SetSetFacingAngleOfTarget(turn);
    ai->SetDoneAction(new CRecordingTestAction("done"));
    ai->Begin(walker);
    // Starts the walk, since the touch below is meant for an AI in the walking state. From there
    // the states go one update at a time: arrived, start turn, then turning or done.
    Step(*ai, walker);
    ASSERT_EQ(ai->GetState(), CGotoTargetsAI::StateWalking);
    ai->OnCollide(walker, a, SFloatPair{200.0f, 204.0f}, SFloatPair{0.0f, 1.0f}, 1.0f);
    EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateArrived);
    ai->Update(walker, kFrameStep);
    EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateStartTurn);
    ai->Update(walker, kFrameStep);
    EXPECT_EQ(ai->GetState(), turn == 1 ? CGotoTargetsAI::StateTurning : CGotoTargetsAI::StateDone) << int(turn);
    m_layer->RemovePart(walker);
    m_layer->RemovePart(a);
    delete walker;
    delete a;
  }
}

TEST_F(GoToAndMovementAIs, TargetsWalkToTheSpotAndRunTheDoneAction)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 260.0f);
  CShapedPart* a = AddPost("A", 200.0f, 200.0f);
  auto ai = MakeAI<CGotoTargetsAI>();
  ai->SetTargets("A");
  ai->SetDoneAction(new CRecordingTestAction("done"));
  ai->Begin(walker);
  // The comparison relies on the order of the states, with the ended one after those of the walk
  // and the turn. A failed choice ends there too, so the distance and the label below are what
  // show a real arrival.
  for (int i = 0; i < 400 && ai->GetState() < CGotoTargetsAI::StateEnded; ++i) {
    Step(*ai, walker);
  }
  EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateEnded);
  EXPECT_LT(std::hypot(Centre(walker).x - Centre(a).x, Centre(walker).y - Centre(a).y), 4.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});
  EXPECT_EQ(ai->GetChosenPart(), nullptr);
}

TEST_F(GoToAndMovementAIs, AChosenPartThatIsDestroyedIsDropped)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 300.0f);
  CShapedPart* a = AddPost("A", 200.0f, 200.0f);
  auto ai = MakeAI<CGotoTargetsAI>();
  ai->SetTargets("A");
  ai->Begin(walker);
  ASSERT_EQ(ai->GetChosenPart(), a);
  // The part goes between Begin, which chose it, and the first update. The AI must notice the
  // deletion by itself, as nothing tells it here.
  m_layer->RemovePart(a);
  delete a;
  EXPECT_EQ(ai->GetChosenPart(), nullptr);
  // Choosing again finds no part: the walk fails instead of using a dead one.
  Step(*ai, walker);
  Step(*ai, walker);
  EXPECT_EQ(ai->GetState(), CGotoTargetsAI::StateEnded);
}

// --- Strike ---

TEST_F(GoToAndMovementAIs, StrikeWalksIntoReachTurnsAndPlaysTheItemsSequence)
{
  CEntityWalking* striker = AddWalker("striker", 100.0f, 200.0f, kStriker);
  auto* knife = new COrvaneHandWeaponInventoryItem();
  GiveItem(striker, knife, kKnife);
  // Full height: the sight line meets it.
  CShapedPart* victim = AddPost("victim", 300.0f, 200.0f, LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
  // A strike takes its destination from the walker's current target, so this has to be set before
  // Begin.
  striker->SetCurrentTarget(victim);
  auto ai = MakeAI<CStrikeTargetAI>(true);
  ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  ai->SetDoneAction(new CRecordingTestAction("done"));
  ai->Begin(striker);
  EXPECT_EQ(ai->GetItemDef(), 0);
  EXPECT_FLOAT_EQ(ai->GetRadius(), 60.0f);
  // The knife is a hand weapon of the game, so the AI follows the same object both as item and as
  // weapon. Begin also stores its definition index as the striker's last discharge.
  EXPECT_EQ(ai->GetInventoryItem(), knife);
  EXPECT_EQ(ai->GetWeapon(), knife);
  EXPECT_EQ(striker->GetLastDischargeDefinitionIndex(), kKnife);
  int steps = 0;
  // Stops when the strike behaviour appears or when the done action has run without one. The
  // assertion after the loop tells the two apart.
  for (; steps < 900 && ai->GetStrikeBehavior() == nullptr && CRecordingTestAction::RunLabels().empty(); ++steps) {
    Step(*ai, striker);
  }
  ASSERT_NE(ai->GetStrikeBehavior(), nullptr);
  EXPECT_LT(striker->DistanceSquaredTo(Centre(victim), 1.4029851f), 60.0f * 60.0f);
  // The strike starts soon after the reach is entered: the walker covers about 140 of the 200
  // pixels and stops between 55 and 60 from the victim.
  EXPECT_GT(Centre(victim).x - Centre(striker).x, 55.0f);
  EXPECT_NEAR(striker->GetFacing(), 0.0f, 0.11f);
  EXPECT_STREQ(striker->GetCurrentSequenceName(), "Stab");
  EXPECT_TRUE(knife->IsCurrentlyUsing());
  // "Stab" has 6 frames at 15 a second, so it lasts 0.4 seconds. Its end runs the done action,
  // puts the striker back to "Idle" and releases the knife.
  for (int i = 0; i < 60 && CRecordingTestAction::RunLabels().empty(); ++i) {
    Step(*ai, striker);
  }
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});
  EXPECT_STREQ(striker->GetCurrentSequenceName(), "Idle");
  EXPECT_FALSE(knife->IsCurrentlyUsing());
  EXPECT_EQ(striker->GetCurrentTarget(), victim) << "the strike keeps its target";
}

TEST_F(GoToAndMovementAIs, StrikeWithAnEmptyHandRunsItsDoneHandlingOnTheFirstUpdate)
{
  CEntityWalking* striker = AddWalker("striker", 100.0f, 200.0f, kStriker);
  CShapedPart* post = AddPost("Post", 300.0f, 200.0f);
  striker->SetCurrentTarget(post);
  auto ai = MakeAI<CStrikeTargetAI>();
  ai->SetDoneAction(new CRecordingTestAction("done"));
  ai->Begin(striker);
  // With nothing in hand the definition is -1 and the radius stays at 40. The target is 200 pixels
  // away, yet the done action runs on the first update: without an item there is no walk.
  EXPECT_EQ(ai->GetItemDef(), -1);
  EXPECT_FLOAT_EQ(ai->GetRadius(), 40.0f);
  ai->Update(striker, kFrameStep);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});
}

TEST_F(GoToAndMovementAIs, StrikeReachOfAPlainItemComesFromItsDefinitionAndADeletedItemIsDropped)
{
  CEntityWalking* striker = AddWalker("striker", 100.0f, 200.0f, kStriker);
  GiveItem(striker, new CInventoryItem(), kPebble);
  auto* knife = new COrvaneHandWeaponInventoryItem();
  GiveItem(striker, knife, kKnife);
  CShapedPart* post = AddPost("Post", 300.0f, 200.0f);
  striker->SetCurrentTarget(post);
  // The current index picks the item in hand: 0 is the pebble given first, 1 the knife. It is set
  // before each Begin because the AI takes its item and reach there.
  striker->GetInventoryObject().SetCurrentIndex(0);
  auto plain = MakeAI<CStrikeTargetAI>();
  plain->Begin(striker);
  EXPECT_FLOAT_EQ(plain->GetRadius(), 25.0f);
  EXPECT_EQ(plain->GetInventoryItem(), nullptr) << "only the game's items are followed";
  striker->GetInventoryObject().SetCurrentIndex(1);
  auto armed = MakeAI<CStrikeTargetAI>();
  armed->Begin(striker);
  ASSERT_EQ(armed->GetInventoryItem(), knife);
  // Deleted at the end of the inventory's next update.
  striker->GetInventoryObject().RemoveAt(1);
  // RemoveAt only takes the knife out; this update deletes it, even with a time of zero. The AI
  // must then hold neither the item nor the weapon.
  striker->GetInventoryObject().Update(striker, 0.0f);
  EXPECT_EQ(armed->GetInventoryItem(), nullptr);
  EXPECT_EQ(armed->GetWeapon(), nullptr);
}

// --- Bounce and ignored collisions ---

struct SBounceCase {
  float height;
  // Vertical speed, positive upwards. In the first case a height of -4 is mirrored to 4 and a fall
  // of 100 becomes a rise of 50, half as fast. In the second the ball already rises, so its speed
  // of 10 is kept. In the third it is above the ground and nothing changes.
  float rising;
  float expectedHeight;
  float expectedRising;
};

TEST_F(GoToAndMovementAIs, BounceTurnsAFallBelowTheGroundIntoADampedRise)
{
  const SBounceCase cases[] = {
      {-4.0f, -100.0f, 4.0f, 50.0f}, {-4.0f, 10.0f, 4.0f, 10.0f}, {3.0f, -100.0f, 3.0f, -100.0f}};
  // One AI serves all the balls in turn, without a Begin or a reset between them: the result
  // depends only on the owner's height and velocity.
  CBounceAI bounce;
  bounce.ResetProperties();
  for (const SBounceCase& c : cases) {
    CEntityWalking* ball = AddWalker("ball", 100.0f, 100.0f);
    ball->SetRenderingHeightFloat(c.height);
    SMotionVector velocity;
    velocity.x = 7.0f;
    velocity.z = c.rising;
    ball->SetVelocity(velocity);
    bounce.Update(ball, kFrameStep);
    EXPECT_FLOAT_EQ(ball->GetHeight(), c.expectedHeight);
    EXPECT_FLOAT_EQ(ball->GetVelocityRecord()->z, c.expectedRising);
    EXPECT_FLOAT_EQ(ball->GetVelocityRecord()->x, 7.0f);
    m_layer->RemovePart(ball);
    delete ball;
  }
}

TEST_F(GoToAndMovementAIs, IgnoreCollisionPassesThroughListedClassesAndCategories)
{
  CEntityWalking* owner = AddWalker("owner", 100.0f, 100.0f);
  CEntityWalking* other = AddWalker("other", 200.0f, 100.0f);
  CShapedPart* post = AddPost("post", 300.0f, 100.0f, LayerPartActive | LayerPartCollideable);
  CIgnoreCollisionAI ai;
  ai.ResetProperties();
  // With no classes and no categories listed, nothing is ignored. A missing other part also counts
  // as an allowed collision.
  EXPECT_TRUE(ai.AllowCollision(owner, other, nullptr));
  EXPECT_TRUE(ai.AllowCollision(owner, nullptr, nullptr));
  ai.AddClass(CEntityCharacter::GetStaticClassInfo());
  EXPECT_FALSE(ai.AllowCollision(owner, other, nullptr)) << "a class derived from the listed one";
  EXPECT_TRUE(ai.AllowCollision(owner, post, nullptr));
  // A category is a bit of the flag word.
  constexpr std::uint32_t kCategory = 0x1;
  ai.SetCategories(kCategory);
  EXPECT_TRUE(ai.AllowCollision(owner, post, nullptr));
  // Adds the category bit to the flags the post already has, since SetFlagWord replaces the whole
  // word. The post is of no listed class, so a matching category is enough by itself to ignore the
  // collision.
  post->SetFlagWord(post->GetFlags() | kCategory);
  EXPECT_FALSE(ai.AllowCollision(owner, post, nullptr));
}

// --- Give item ---

TEST_F(GoToAndMovementAIs, GiveItemGivesTheOwnerTheItemRemovesThePartAndReportsDone)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  auto* spy = new CMessageSpyAI();
  walker->AddAI(spy);
  CShapedPart* crate = AddPost("Crate", 215.0f, 200.0f);
  auto ai = MakeGiveItemAI(crate, kKnife);
  ai->SetSucceedPickupAction(new CRecordingTestAction("picked up"));
  ai->Begin(walker);
  EXPECT_EQ(ai->GetDoneAction(), nullptr) << "the pick-up has no done action";
  // Nothing but the item to give was set, so the required item is taken from that same definition.
  EXPECT_EQ(ai->GetRequiredItem(), 0);
  ai->Update(walker, kFrameStep);
  ASSERT_EQ(walker->GetInventoryObject().GetItemCount(), 1u);
  EXPECT_EQ(walker->GetInventoryObject().GetItem(0)->GetDefinitionIndex(), kKnife);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"picked up"});
  // The crate is only marked and still exists, so its flags can be read here.
  EXPECT_NE(crate->GetFlags() & LayerPartMarkedForDeletion, 0u) << "the part picked up from dies";
  EXPECT_EQ(spy->messages, std::vector<std::string>{"AI Done"});
  EXPECT_FALSE(ai->IsFinished()) << "the task that runs it ends it";
}

TEST_F(GoToAndMovementAIs, GiveItemRefusedWithoutTheRequiredItemAndFailsWhenThePartHasGone)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  auto* spy = new CMessageSpyAI();
  walker->AddAI(spy);
  CShapedPart* crate = AddPost("Crate", 215.0f, 200.0f);
  auto ai = MakeGiveItemAI(crate, kPebble);
  // The walker has to own a pebble already to be given one. It has none, so the fail action runs,
  // nothing is given and the crate stays.
  ai->SetMustHaveItem(true);
  ai->SetFailPickupAction(new CRecordingTestAction("refused"));
  EXPECT_EQ(ai->GetRequiredItem(), kPebble);
  ai->Begin(walker);
  ai->Update(walker, kFrameStep);
  EXPECT_EQ(walker->GetInventoryObject().GetItemCount(), 0u);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"refused"});
  EXPECT_EQ(crate->GetFlags() & LayerPartMarkedForDeletion, 0u);
  EXPECT_EQ(spy->messages, std::vector<std::string>{"AI Done"});

  spy->messages.clear();
  // Removes and deletes the crate while it is still the AI's trigger. The trigger then reads null,
  // and the next update fails the path: "AI Done" is sent again, but no second "refused" is
  // recorded.
  m_layer->RemovePart(crate);
  delete crate;
  EXPECT_EQ(ai->GetTrigger(), nullptr);
  ai->Update(walker, kFrameStep);
  EXPECT_TRUE(ai->HasFailedPath());
  EXPECT_EQ(spy->messages, std::vector<std::string>{"AI Done"});
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u);
}

TEST_F(GoToAndMovementAIs, GiveItemThatGivesNothingFailsAndThePartKeepsItsItem)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  CShapedPart* crate = AddPost("Crate", 215.0f, 200.0f);
  // The pebble's definition is the engine's kind, which the give cannot hand out.
  auto ai = MakeGiveItemAI(crate, kPebble);
  ai->SetSucceedPickupAction(new CRecordingTestAction("picked up"));
  ai->SetFailPickupAction(new CRecordingTestAction("refused"));
  ai->Begin(walker);
  ai->Update(walker, kFrameStep);
  EXPECT_EQ(walker->GetInventoryObject().GetItemCount(), 0u);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"refused"});
  EXPECT_EQ(crate->GetFlags() & LayerPartMarkedForDeletion, 0u) << "the crate still holds what it gives";
}

// --- Go home ---

struct SHomeCase {
  // Pixels to the right of home. The two cases sit on both sides of the limit, and exactly 5
  // already belongs to the walk.
  float away;
  CGoHomeAI::EState state;
};

TEST_F(GoToAndMovementAIs, GoHomeOnlyTurnsCloserThanFivePixelsAndWalksFromFive)
{
  const SHomeCase cases[] = {{4.0f, CGoHomeAI::StateTurning}, {5.0f, CGoHomeAI::StateGoingHome}};
  for (const SHomeCase& c : cases) {
    CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
    walker->StoreHomePosition();
    SFloatPair home;
    walker->GetHomePosition(home);
    // Home is stored first and the walker moved away afterwards, by its position and not its
    // centre. Begin compares the two and picks the state, so no update is needed.
    walker->SetPosition(home.x + c.away, home.y);
    auto ai = std::make_unique<CGoHomeAI>();
    ai->ResetProperties();
    ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    ai->Begin(walker);
    EXPECT_EQ(ai->GetState(), c.state) << c.away;
    m_layer->RemovePart(walker);
    delete walker;
  }
}

TEST_F(GoToAndMovementAIs, GoHomeWalksBackTurnsToTheStartFacingAndReportsDoneOnce)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  auto* spy = new CMessageSpyAI();
  walker->AddAI(spy);
  walker->StoreHomePosition();
  SFloatPair home;
  walker->GetHomePosition(home);
  walker->SetPosition(home.x + 40.0f, home.y);
  walker->SetFacingAngle(kPi);
  auto ai = std::make_unique<CGoHomeAI>();
  ai->ResetProperties();
  ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  ai->Begin(walker);
  // Covers the walk of 40 pixels and the turn that follows it, since the end state is reached only
  // after both.
  for (int i = 0; i < 600 && ai->GetState() != CGoHomeAI::StateEnd; ++i) {
    Step(*ai, walker);
  }
  ASSERT_EQ(ai->GetState(), CGoHomeAI::StateEnd);
  // The walk takes the walker's centre to the point it keeps as home.
  EXPECT_LT(std::hypot(Centre(walker).x - home.x, Centre(walker).y - home.y), 4.0f);
  // The remainder brings the difference into the range from minus half a turn to half a turn. A
  // facing of 6.2 against a start of 0 then counts as -0.08 and not as almost a full turn.
  const float turnLeft = std::remainder(walker->GetFacing() - walker->GetStartFacing(), 2.0f * kPi);
  EXPECT_NEAR(turnLeft, 0.0f, 0.11f);
  // One more step after the end: the list must still hold a single message.
  Step(*ai, walker);
  EXPECT_EQ(spy->messages, std::vector<std::string>{"AI Done"});
}

// --- Debug drawing ---

// A frame that keeps the antialiased lines drawn into it, with their colours.
class CLineKeepingFrame : public CFrame
{
public:
  struct SLine {
    float x1, y1, x2, y2;
    CColor colour;
  };
  // Stores the line in place of drawing it. The colour is copied out of the pointer, so the list
  // stays valid after the caller's colour has gone.
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override
  {
    lines.push_back(SLine{x1, y1, x2, y2, *color});
  }
  std::vector<SLine> lines;
};

TEST_F(GoToAndMovementAIs, GoToDrawsCrossesAtTheTargetAndTheOffsetPointJoinedInRed)
{
  CEntityWalking* walker = AddWalker("walker", 200.0f, 200.0f);
  CShapedPart* post = AddPost("Post", 300.0f, 200.0f);
  auto ai = MakeAI<CGoToAI>();
  ai->SetDestination("Post");
  ai->SetOffset(SFloatPair{10.0f, -20.0f});
  ai->Begin(walker);
  CLineKeepingFrame frame;
  ai->DrawDestination(walker, &frame);
  const SFloatPair c = Centre(post);
  const SFloatPair o{c.x + 10.0f, c.y - 20.0f};
  // Asserted before the loop, which reads five entries by index. They come in drawing order: two
  // strokes of the cross at the target, the joining line, then two strokes of the cross at the
  // offset point.
  ASSERT_EQ(frame.lines.size(), 5u);
  // Each stroke runs from 3 pixels before the centre to 4 pixels past it, so the crosses are not
  // symmetric: around x = 300 a stroke goes from 297 to 304, and the opposite one from 303 to 296.
  const float expected[5][4] = {{c.x - 3, c.y - 3, c.x + 4, c.y + 4},
                                {c.x + 3, c.y - 3, c.x - 4, c.y + 4},
                                {c.x, c.y, o.x, o.y},
                                {o.x - 3, o.y - 3, o.x + 4, o.y + 4},
                                {o.x + 3, o.y - 3, o.x - 4, o.y + 4}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(frame.lines[i].x1, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(frame.lines[i].y1, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(frame.lines[i].x2, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(frame.lines[i].y2, expected[i][3]) << i;
  }
  // Puts the three channels into a vector, so that one comparison covers them and a failure prints
  // all the values.
  const auto rgb = [](const CColor& colour) {
    return std::vector<int>{colour.GetRed(), colour.GetGreen(), colour.GetBlue()};
  };
  EXPECT_EQ(rgb(frame.lines[2].colour), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(rgb(frame.lines[0].colour), (std::vector<int>{255, 255, 0}));
  // With a facing to turn to, an arrow of three lines follows at the offset point.
  ai->SetSetFacingAngle(true);
  frame.lines.clear();
  ai->DrawDestination(walker, &frame);
  EXPECT_EQ(frame.lines.size(), 8u);
  // Without an offset nothing is drawn.
  ai->SetOffset(SFloatPair{0.0f, 0.0f});
  frame.lines.clear();
  ai->DrawDestination(walker, &frame);
  EXPECT_TRUE(frame.lines.empty());
}

} // namespace
