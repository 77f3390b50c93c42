/*
 * Drives the run-away and same-as-parent AIs by calling PickRunPoint, Begin and Update directly on
 * entities in a small layer, without running the layer itself. The fixture writes three models to
 * disk, names them in the model table and reseeds the shared random generator before each test.
 * The run-away tests replay the expected draws on a second generator with the same seed, so they
 * depend on the number and order of draws as well as on the chosen point. The same-as-parent tests
 * change the parent, update the child's AI once and compare the child's sequence, frame, facing
 * and visibility.
 */
#include "ai/alert/RunAwayRetreatAI.h"
#include "ai/flow/SameAsParentAI.h"

#include "core/FastMath.h"
#include "core/Property.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityMovable.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/AIMessage.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/SeededRandom.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/MessageSpyAI.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

namespace
{

// These follow the order of the names given to SetModelTable in SetUp, counting from 1.
constexpr int kRunnerModel = 1;
constexpr int kRiderModel = 2;
constexpr int kShortRiderModel = 3;

// An animated entity whose current target the test sets.
class CTargetedEntity : public CEntityAnimated
{
public:
  CLayerPart* GetCurrentTarget() const override { return target; }
  // Not owned; the tests point it at another part of the same layer, and null means there is no
  // target.
  CLayerPart* target = nullptr;
};

// "Runner" and "Rider" have "Idle" and "Walk" of 10 frames; "Short Rider"
// only "Idle".
class RetreatAndSameAsParentTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // The recorded runs and the random generators are shared between tests, so both are put back
    // to a known state here.
    CRecordingTestAction::ClearRuns();
    Kit::SeedSharedGenerators();
    WriteModel("Runner", {"Idle", "Walk"});
    WriteModel("Rider", {"Idle", "Walk"});
    WriteModel("Short Rider", {"Idle"});
    ModelTest::SetModelTable({"Runner", "Rider", "Short Rider"});
    m_layer.GetRecord().SetSize(640, 480);
    ASSERT_TRUE(m_layer.GetRecord().GetParts().SetSize(640, 480));
  }

  void TearDown() override
  {
    // Empties the shared model table so that no entries from this test stay behind.
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  void WriteModel(const char* name, std::initializer_list<const char*> sequences)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    for (const char* sequence : sequences) {
      model.AddSequence(sequence, ModelTest::MakeSequence(1, 10, 10.0f));
    }
    // The shape reaches from 0 to 6 on both axes, to one side of the part's position, so the tests
    // ask a part for its centre instead of using its position.
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  CTargetedEntity* AddEntity(const char* name, int model, float x, float y, const char* sequence = "Idle")
  {
    auto* entity = new CTargetedEntity();
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(model);
    entity->SetPosition(x, y);
    entity->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartVisible);
    // Comes after SetModel, because the sequence is looked up by name in the entity's model.
    EXPECT_TRUE(entity->SetSequence(sequence));
    EXPECT_TRUE(m_layer.AddPart(entity));
    return entity;
  }

  // A run-away AI that offers its points straight, without path finding,
  // so that every point is accepted.
  static std::unique_ptr<CRunAwayRetreatAI> MakeRunAway(float radius, bool pathFinding = false)
  {
    auto ai = std::make_unique<CRunAwayRetreatAI>();
    // Has to come before the radius and the move flags are set, or it would undo them.
    ai->ResetProperties();
    ai->SetRadius(radius);
    if (!pathFinding) {
      ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    }
    return ai;
  }

  static SFloatPair CenterOf(const CLayerPart* part)
  {
    SFloatPair centre;
    part->GetCenter(centre);
    return centre;
  }

  CLayer m_layer;
};

TEST_F(RetreatAndSameAsParentTest, RunAwayPropertiesAreRegisteredInOrder)
{
  const CClassInfo* info = CRunAwayRetreatAI::GetStaticClassInfo();
  EXPECT_TRUE(info->IsDerivedFrom(CRetreatAI::GetStaticClassInfo()));
  // Grouped names are stored by their last part ("Moving/Moving" as "Moving").
  struct SCase {
    const char* name;
    std::uint32_t flags;
  };
  const SCase cases[] = {
      {"TimeOfLastChangeDirectionDueToCollide", 0},
      {"Moving", 1},
      {"Retry New Point", 3},
      {"Radius", 3},
  };
  // The class's own four properties come last in the list, after the inherited ones, so the check
  // starts four from the end.
  const int first = info->GetCount() - 4;
  ASSERT_GE(first, 0);
  for (int i = 0; i < 4; ++i) {
    const CProperty* property = info->GetProperty(static_cast<std::uint32_t>(first + i));
    EXPECT_STREQ(property->GetName(), cases[i].name);
    EXPECT_EQ(property->GetFlags(), cases[i].flags) << cases[i].name;
  }
}

// The distance is drawn in proportion to the radius, so with 0 the offset vanishes whatever angle
// comes up, and the point is exactly the centre the AI starts from.
TEST_F(RetreatAndSameAsParentTest, WithRadiusZeroEveryRunPointIsTheCentre)
{
  CTargetedEntity* runner = AddEntity("Runner", kRunnerModel, 300.0f, 200.0f);
  CTargetedEntity* target = AddEntity("Target", kRunnerModel, 100.0f, 150.0f);
  auto ai = MakeRunAway(0.0f);

  // Without a target: the owner's home.
  ASSERT_TRUE(ai->PickRunPoint(runner));
  SFloatPair home;
  runner->GetHomePosition(home);
  EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().x, home.x);
  EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().y, home.y);

  // With one: the target's centre.
  runner->target = target;
  ASSERT_TRUE(ai->PickRunPoint(runner));
  const SFloatPair centre = CenterOf(target);
  EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().x, centre.x);
  EXPECT_FLOAT_EQ(ai->GetMoveBehavior().GetFinalDest().y, centre.y);
}

TEST_F(RetreatAndSameAsParentTest, TheFirstRunPointLiesInTheConeAwayFromTheTarget)
{
  // The target straight west of the runner: the cone opens due east.
  CTargetedEntity* runner = AddEntity("Runner", kRunnerModel, 300.0f, 200.0f);
  CTargetedEntity* target = AddEntity("Target", kRunnerModel, 150.0f, 200.0f);
  runner->target = target;
  auto ai = MakeRunAway(100.0f);
  // Seeded like the shared generator, so it yields the same values as long as they are drawn in
  // the same order: first the angle, then the distance.
  CRandom reference = Kit::MakeSeededRandom();

  ASSERT_TRUE(ai->PickRunPoint(runner));

  const float bearing = target->GetBearingToPart(runner, nullptr, 1.0f);
  EXPECT_NEAR(bearing, 0.0f, 1e-3f);
  // An eighth of a turn to either side of the bearing from the target to the runner, so the cone
  // is a quarter turn wide.
  const float angle = reference.RandomFloat(bearing - kFastPi / 4.0f, bearing + kFastPi / 4.0f);
  // For radius 100 the distance lies between 83.33 and 120.
  const float distance = reference.RandomFloat(0.8333333f * 100.0f, 1.2f * 100.0f);
  EXPECT_GE(angle, -kFastPi / 4.0f - 1e-3f);
  EXPECT_LT(angle, kFastPi / 4.0f + 1e-3f);
  EXPECT_GE(distance, 83.33f);
  EXPECT_LT(distance, 120.0f);
  const SFloatPair centre = CenterOf(target);
  const SFloatPair& offered = ai->GetMoveBehavior().GetFinalDest();
  EXPECT_NEAR(offered.x, centre.x + distance * std::cos(angle), 1e-3f);
  // The offset starts at the target's centre, and its y part is flattened by the factor. At 45
  // degrees and distance 100 the point lies about 70.7 along x but 50.4 along y.
  EXPECT_NEAR(offered.y, centre.y + 0.71276593f * distance * std::sin(angle), 1e-3f);
  // Equal counts show that the first point was accepted: two draws and no further try.
  EXPECT_EQ(GetSharedRandom().GetDraws(), reference.GetDraws());
  EXPECT_EQ(ai->GetRetryNewPoint(), 0.0f);
}

TEST_F(RetreatAndSameAsParentTest, WithoutAnAcceptedPointTheOwnerWaitsASecondAndTriesAgain)
{
  // A plain animated entity cannot plan a path: every point is refused.
  CTargetedEntity* runner = AddEntity("Runner", kRunnerModel, 300.0f, 200.0f);
  runner->target = AddEntity("Target", kRunnerModel, 150.0f, 200.0f);
  auto ai = MakeRunAway(100.0f, true);
  CRandom reference = Kit::MakeSeededRandom();

  EXPECT_FALSE(ai->PickRunPoint(runner));
  EXPECT_FLOAT_EQ(ai->GetRetryNewPoint(), 1.0f);
  // Five tries in the cone, then five over the whole circle, two draws each.
  for (int i = 0; i < 20; ++i) {
    reference.Next();
  }
  EXPECT_EQ(GetSharedRandom().GetDraws(), reference.GetDraws());

  const std::uint32_t drawsBefore = GetSharedRandom().GetDraws();
  // Half of the one-second wait passes; no point is tried while time is left, so the draw count
  // stands still.
  ai->Update(runner, 0.5f);
  EXPECT_FLOAT_EQ(ai->GetRetryNewPoint(), 0.5f);
  EXPECT_EQ(GetSharedRandom().GetDraws(), drawsBefore);
  // The wait reaches zero and the new attempt happens within this same update, using another 20
  // draws and setting the wait back to one second.
  ai->Update(runner, 0.5f);
  // The next attempt ran, failed again and waits again.
  EXPECT_EQ(GetSharedRandom().GetDraws(), drawsBefore + 20);
  EXPECT_FLOAT_EQ(ai->GetRetryNewPoint(), 1.0f);
}

TEST_F(RetreatAndSameAsParentTest, EachArrivalPicksTheNextPointAndOffersAIDone)
{
  // AddEntity makes entities of another class, so this one is set up by hand in the same order:
  // model, position, flags, sequence, layer.
  auto* runner = new CEntityMovable();
  runner->ResetProperties();
  runner->SetName("Runner");
  runner->SetModel(kRunnerModel);
  runner->SetPosition(300.0f, 200.0f);
  runner->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartVisible);
  ASSERT_TRUE(runner->SetSequence("Idle"));
  ASSERT_TRUE(m_layer.AddPart(runner));
  // With radius 0 the run point is the target's centre, which is where the
  // runner stands: the walk is over at the first update.
  runner->SetCurrentTarget(AddEntity("Target", kRunnerModel, 300.0f, 200.0f));
  // The run-away AI is driven from outside and not added to the runner; the spy on the runner
  // shows the message it sends to its owner.
  auto* spy = new CMessageSpyAI();
  runner->AddAI(spy);
  auto ai = MakeRunAway(0.0f);
  ASSERT_TRUE(ai->Begin(runner));
  ai->Update(runner, 0.1f);
  // Counts over Begin and Update together, so a second message for the same arrival would fail as
  // well.
  EXPECT_EQ(std::count(spy->messages.begin(), spy->messages.end(), "AI Done"), 1);
  runner->SetCurrentTarget(nullptr);
}

TEST_F(RetreatAndSameAsParentTest, AChildFollowsItsParentsSequenceFrameAndFacing)
{
  CTargetedEntity* parent = AddEntity("Parent", kRunnerModel, 200.0f, 200.0f, "Walk");
  CTargetedEntity* child = AddEntity("Child", kRiderModel, 200.0f, 200.0f);
  child->SetParent(parent);
  child->SetFlags(LayerPartStationary);
  CSameAsParentAI ai;
  ai.ResetProperties();
  ai.Begin(child);
  // A stationary child could not follow along, so Begin clears the flag.
  EXPECT_EQ(child->GetFlags() & LayerPartStationary, 0u);

  // All three values differ from the child's own, which starts in "Idle", so one Update has to
  // carry over the sequence, the frame and the facing.
  parent->SetCurrentFrame(3.5f);
  parent->SetFacingAngle(1.25f);
  ai.Update(child, 0.1f);
  EXPECT_STREQ(child->GetCurrentSequenceName(), "Walk");
  EXPECT_FLOAT_EQ(child->GetCurrentFrame(), 3.5f);
  EXPECT_FLOAT_EQ(child->GetFacing(), 1.25f);
  EXPECT_NE(child->GetFlags() & LayerPartVisible, 0u);
}

TEST_F(RetreatAndSameAsParentTest, AChildHidesWhileItsParentPlaysASequenceItLacks)
{
  CTargetedEntity* parent = AddEntity("Parent", kRunnerModel, 200.0f, 200.0f, "Walk");
  CTargetedEntity* child = AddEntity("Child", kShortRiderModel, 200.0f, 200.0f);
  child->SetParent(parent);
  CSameAsParentAI ai;
  ai.ResetProperties();

  ai.Update(child, 0.1f);
  // With no "Walk" of its own the child keeps "Idle" and is hidden; it shows again as soon as the
  // parent plays a sequence both have.
  EXPECT_EQ(child->GetFlags() & LayerPartVisible, 0u);
  EXPECT_STREQ(child->GetCurrentSequenceName(), "Idle");

  ASSERT_TRUE(parent->SetSequence("Idle"));
  ai.Update(child, 0.1f);
  EXPECT_NE(child->GetFlags() & LayerPartVisible, 0u);
}

TEST_F(RetreatAndSameAsParentTest, WhenTheParentWrapsTheChildsFrameZeroTriggerRunsOnceForTheChild)
{
  CTargetedEntity* parent = AddEntity("Parent", kRunnerModel, 200.0f, 200.0f, "Walk");
  CTargetedEntity* child = AddEntity("Child", kRiderModel, 200.0f, 200.0f, "Walk");
  child->SetParent(parent);
  CRotationSequence* sequence = child->GetCurrentSequence();
  ASSERT_NE(sequence, nullptr);
  const auto* descriptor =
      dynamic_cast<const CObjectArrayProperty*>(CRotationSequence::GetStaticClassInfo()->FindProperty("Trigger"));
  ASSERT_NE(descriptor, nullptr);
  // The trigger array is sized through its property descriptor, which FindProperty hands out as
  // const. The single trigger keeps its default frame, 0.
  const_cast<CObjectArrayProperty*>(descriptor)->Resize(PropertyTarget(sequence), 1);
  sequence->GetTriggers()[0].m_action.Reset(new CRecordingTestAction("frame 0"));
  CSameAsParentAI ai;
  ai.ResetProperties();

  // The first update brings the child to frame 8.5; whatever it triggers is cleared. Going from
  // 8.5 to 0.5 then runs backwards, which counts as a wrap past frame 0.
  parent->SetCurrentFrame(8.5f);
  ai.Update(child, 0.1f);
  CRecordingTestAction::ClearRuns();
  parent->SetCurrentFrame(0.5f);
  ai.Update(child, 0.1f);

  int forChild = 0;
  for (const auto& run : CRecordingTestAction::Runs()) {
    // Counts the runs made for the child alone, so a run on behalf of another part does not
    // disturb the result.
    forChild += run.triggerPart == child ? 1 : 0;
  }
  EXPECT_EQ(forChild, 1);
  EXPECT_FLOAT_EQ(child->GetCurrentFrame(), 0.5f);
}

TEST_F(RetreatAndSameAsParentTest, ANonAnimatedOwnerOrParentIsLeftAlone)
{
  CTargetedEntity* child = AddEntity("Child", kRiderModel, 200.0f, 200.0f, "Walk");
  child->SetCurrentFrame(4.0f);
  CSameAsParentAI ai;
  ai.ResetProperties();
  // The child has no parent here, and the next call has no owner at all; both must return without
  // touching the child's frame or sequence.
  ai.Update(child, 0.1f);
  ai.Update(nullptr, 0.1f);
  EXPECT_FLOAT_EQ(child->GetCurrentFrame(), 4.0f);
  EXPECT_STREQ(child->GetCurrentSequenceName(), "Walk");
}

} // namespace
