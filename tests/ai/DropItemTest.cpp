// Dropping items: the drop point in front of the dropper or at its target,
// the search for a free spot around it on a small wall map, the deploy
// sequence of animated parts, the item taken from the dropper, and the drop
// AI's older files.

#include "kit/graphics/ModelTestSupport.h"

#include "ai/actions/DropItemAction.h"
#include "ai/actions/DropItemAtTargetAction.h"
#include "ai/movement/DropItemAI.h"
#include "core/FastMath.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityWalking.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/TargetNames.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace
{

// Models by entry: 1 "Body" (the dropper), 2 "Mine" (an animated part with
// "Idle" and "Arm"), 3 "Post" (a plain entity). All are 6 x 6 boxes centred
// on their position.
constexpr int kBody = 1;
constexpr int kMine = 2;
constexpr int kPost = 3;
// Index of the sequence within "Mine": "Idle" is 0, "Arm" is 1.
constexpr int kArm = 1;

class DropItems : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // The sine and cosine tables must be filled before a drop or an expected value calls
    // FastSinCos.
    InitMathTables();
    // Restarts the shared random numbers for each test, which lets FirstFreeTry replay the same
    // angles from the same seed.
    Kit::SeedSharedGenerators();
    const auto box = [](CModel& model) { model.SetPropertyFromText("Bounds Poly", Kit::kCentredBox, nullptr); };
    ASSERT_TRUE(ModelTest::WriteModelFile("Body", [&](CModel& model) {
      box(model);
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
    }));
    ASSERT_TRUE(ModelTest::WriteModelFile("Mine", [&](CModel& model) {
      box(model);
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
      model.AddSequence("Arm", ModelTest::MakeSequence(1, 4, 10.0f));
      // Makes a dropped "Mine" an animated entity. "Post" goes without this property and comes out
      // as a plain one.
      model.SetPropertyFromText("Default Entity", "CEntityAnimated", nullptr);
    }));
    ASSERT_TRUE(ModelTest::WriteModelFile("Post", [&](CModel& model) {
      box(model);
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
    }));
    ModelTest::SetModelTable({"Body", "Mine", "Post"});
    FillKitInventoryTypes();
    // Empty definitions will do, since the tests look them up by name only.
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Mine.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 2);
    m_layer = std::make_unique<CKitLayer>();
    m_dropper = new CEntityWalking();
    m_dropper->ResetProperties();
    m_dropper->SetName("Dropper");
    m_dropper->SetModel(kBody);
    m_dropper->SetPosition(100.0f, 100.0f);
    m_dropper->SetFlags(LayerPartActive | LayerPartCollideable);
    // The qualified call picks the base's AddPart, which takes a finished part, rather than the
    // layer kit's own, which makes one from a name and a position.
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_dropper));
  }
  void TearDown() override
  {
    // Undoes SetUp backwards: the layer and its dropper go before the definitions and models they
    // were built on.
    m_layer.reset();
    GetInventoryDefinitionTable().DeleteObjects();
    ModelTest::ModelFiles::TearDown();
  }

  std::unique_ptr<CDropItemAction> NewDrop(int model, bool tryToFindSpot)
  {
    std::unique_ptr<CDropItemAction> drop(new CDropItemAction());
    drop->ResetProperties();
    drop->SetModel(model);
    // Dropped finds the new part by this name, so a test that drops in a loop has to remove each
    // part before the next round.
    drop->SetNewName("Dropped");
    drop->SetTryToFindSpot(tryToFindSpot);
    return drop;
  }

  CLayerPart* Dropped()
  {
    return FindSingleTarget(m_layer.get(), "Dropped", nullptr, nullptr, nullptr, nullptr, false, nullptr);
  }

  SFloatPair DroppedCentre()
  {
    // Stays at (-1, -1) if nothing was dropped, which fails the position checks instead of
    // crashing them.
    SFloatPair centre{-1.0f, -1.0f};
    if (CLayerPart* part = Dropped()) {
      part->GetCenter(centre);
    }
    return centre;
  }

  std::unique_ptr<CKitLayer> m_layer;
  CEntityWalking* m_dropper = nullptr;
};

struct SFacingCase {
  const char* name;
  float facing;
  float x;
  float y;
};

TEST_F(DropItems, TheDropPointLiesOffsetAlongTheFacing)
{
  const SFacingCase cases[] = {
      {"facing 0", 0.0f, 115.0f, 100.0f},
      {"facing pi/2", kFastTwoPi / 4.0f, 100.0f, 115.0f},
  };
  for (const SFacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_dropper->SetFacingAngle(c.facing);
    // A wall on the drop point does not matter without the spot search.
    CFreeRangePoly* wall = m_layer->AddPart("Wall", c.x, c.y);
    std::unique_ptr<CDropItemAction> drop = NewDrop(kPost, false);
    EXPECT_EQ(drop->GetOffsetInFrontOf(), 15.0f) << "the default";
    // The draw count is compared after the drop: without the spot search, no random number may be
    // used.
    const std::uint32_t draws = GetSharedRandom().GetDraws();
    EXPECT_TRUE(drop->Execute(m_layer.get(), nullptr, nullptr, m_dropper));
    EXPECT_EQ(GetSharedRandom().GetDraws(), draws);
    // The engine's table sine and cosine: about, not exactly.
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(&sine, &cosine, c.facing);
    const SFloatPair centre = DroppedCentre();
    // Computed with the same table functions as the drop, so the values agree to float precision.
    // The looser checks against c.x and c.y then confirm that the tables are within 0.05 pixels of
    // the true direction.
    EXPECT_FLOAT_EQ(centre.x, 100.0f + 15.0f * cosine);
    EXPECT_FLOAT_EQ(centre.y, 100.0f + 15.0f * sine);
    EXPECT_NEAR(centre.x, c.x, 0.05f);
    EXPECT_NEAR(centre.y, c.y, 0.05f);
    CLayerPart* dropped = Dropped();
    ASSERT_NE(dropped, nullptr);
    EXPECT_NE(dropped->GetFlags() & LayerPartActive, 0u);
    EXPECT_EQ(dropped->GetCreatedBy(), m_dropper);
    // Taken out of the layer before it is deleted, so the layer keeps no pointer to it and the
    // next case finds only its own part.
    m_layer->RemovePart(dropped);
    delete dropped;
    m_layer->RemovePart(wall);
    delete wall;
  }
}

// The search as the drop does it, for a 6 x 6 shape around a drop point
// inside an 8 x 8 wall with the dropper's centre beside it: the first try
// whose spot is clear of the wall and whose way from the centre does not
// cross it (the shape's box grown by the wall's is all that can meet).
int FirstFreeTry(std::uint32_t seed, SFloatPair point, SFloatPair centre, SFloatPair wall)
{
  // A private generator with the seed of the shared one, so working out the answer does not use up
  // the draws the drop is about to make.
  CRandom random(seed);
  // Half the 6 pixel shape plus half the 8 pixel wall: the two overlap when their centres are less
  // than 7 apart on both axes.
  constexpr float kReach = 3.0f + 4.0f;
  const auto inside = [&](float x, float y) {
    return std::fabs(x - wall.x) < kReach && std::fabs(y - wall.y) < kReach;
  };
  for (int i = 0; i < CDropItemAction::kSpotTries; ++i) {
    // Try 0 has radius 0 and tests the drop point itself. It still draws an angle, so the number
    // of draws equals the number of tries.
    const float radius = CDropItemAction::kSpotRadiusStep * static_cast<float>(i);
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(&sine, &cosine, random.RandomFloat(0.0f, kFastTwoPi));
    const SFloatPair candidate{point.x + radius * cosine, point.y + radius * sine};
    bool blocked = inside(candidate.x, candidate.y);
    // Walks the straight way from the dropper in 1000 small steps. Even the longest way here,
    // about 15 + 58 pixels, is sampled every 0.07 pixels, too finely to skip the wall. A spot that
    // is already blocked needs no walk.
    for (int step = 0; step <= 1000 && !blocked; ++step) {
      const float t = static_cast<float>(step) / 1000.0f;
      blocked = inside(centre.x + t * (candidate.x - centre.x), centre.y + t * (candidate.y - centre.y));
    }
    if (!blocked) {
      // A count rather than an index, to compare with the draws; 0 means that no try succeeded.
      return i + 1;
    }
  }
  return 0;
}

TEST_F(DropItems, TheSpotSearchKeepsTheDropPointWhenACandidateIsFreeAndReachable)
{
  m_layer->AddPart("Wall", 115.0f, 100.0f);
  std::unique_ptr<CDropItemAction> drop = NewDrop(kMine, true);
  const std::uint32_t draws = GetSharedRandom().GetDraws();
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, 0.0f);
  const SFloatPair point{100.0f + 15.0f * cosine, 100.0f + 15.0f * sine};
  // Holds only while nothing has drawn from the shared generator since SetUp; an extra draw would
  // shift the angles and change the count.
  const int expectedTries = FirstFreeTry(Kit::kDefaultSeed, point, {100.0f, 100.0f}, {115.0f, 100.0f});
  // Tries 0 to 3 have radii 0, 2, 4 and 6, all below the reach of 7 around a wall centred on the
  // drop point, so the fifth try is the first that can succeed.
  ASSERT_GT(expectedTries, 4) << "radii up to 6 all meet the wall";
  EXPECT_TRUE(drop->Execute(m_layer.get(), nullptr, nullptr, m_dropper));
  EXPECT_EQ(static_cast<int>(GetSharedRandom().GetDraws() - draws), expectedTries);
  const SFloatPair centre = DroppedCentre();
  // The candidate found settles only that the search succeeded; the part itself is placed at the
  // drop point.
  EXPECT_FLOAT_EQ(centre.x, point.x);
  EXPECT_FLOAT_EQ(centre.y, point.y);
  EXPECT_EQ(m_dropper->GetFlags() & LayerPartTemporarilyExcluded, 0u) << "the dropper's bit is given back";
  EXPECT_EQ(Dropped()->GetFlags() & LayerPartTemporarilyExcluded, 0u);
}

TEST_F(DropItems, WhenAllThirtyCandidatesFailThePartLandsOnTheDroppersCentre)
{
  // A wall across the way to a drop point 200 pixels ahead: no candidate
  // within 58 pixels of it can be reached.
  for (float y = -100.0f; y <= 300.0f; y += 8.0f) {
    // The pieces are 8 pixels high and set 8 apart, so 51 of them form a wall without gaps from y
    // = -104 to 304.
    m_layer->AddPart("Wall", 200.0f, y);
  }
  std::unique_ptr<CDropItemAction> drop = NewDrop(kPost, true);
  drop->SetOffsetInFrontOf(200.0f);
  const std::uint32_t draws = GetSharedRandom().GetDraws();
  EXPECT_TRUE(drop->Execute(m_layer.get(), nullptr, nullptr, m_dropper));
  // One draw for each of the 30 tries: the search gives up only after the last. The drop still
  // succeeds and falls back to the dropper's centre.
  EXPECT_EQ(GetSharedRandom().GetDraws() - draws, 30u);
  const SFloatPair centre = DroppedCentre();
  EXPECT_FLOAT_EQ(centre.x, 100.0f);
  EXPECT_FLOAT_EQ(centre.y, 100.0f);
}

TEST_F(DropItems, OnlyAnimatedPartsPlayTheDeploySequence)
{
  struct SDeployCase {
    int model;
    bool animated;
  };
  for (const SDeployCase& c : {SDeployCase{kMine, true}, SDeployCase{kPost, false}}) {
    SCOPED_TRACE(c.model);
    std::unique_ptr<CDropItemAction> drop = NewDrop(c.model, false);
    // Set for both models although "Post" has no second sequence; its drop must succeed all the
    // same and leave the setting unused.
    drop->SetDeploySequence(kArm);
    EXPECT_TRUE(drop->Deploy(m_layer.get(), m_dropper, {300.0f, 300.0f}, false));
    CLayerPart* dropped = Dropped();
    ASSERT_NE(dropped, nullptr);
    EXPECT_NE(dropped->GetFlags() & LayerPartActive, 0u);
    auto* animated = dynamic_cast<CEntityAnimated*>(dropped);
    EXPECT_EQ(animated != nullptr, c.animated);
    if (animated != nullptr) {
      ASSERT_EQ(animated->GetBehaviorStack().GetCount(), 1u);
      // The deploy sequence is the single behaviour on the stack and has the priority that must
      // complete, so it is meant to play out before others take over.
      EXPECT_EQ(animated->GetBehaviorStack().GetPriority(), BlockingPriorityMustComplete);
      const auto* deploy = dynamic_cast<CEntityBehaviorPlaySequenceOnce*>(animated->GetBehaviorStack().GetTop());
      ASSERT_NE(deploy, nullptr);
      EXPECT_EQ(deploy->GetSpeed(), 1.0f);
      EXPECT_EQ(deploy->GetDoneFrame(), 0.0f);
    }
    m_layer->RemovePart(dropped);
    delete dropped;
  }
}

TEST_F(DropItems, TheDropTakesOneOfTheDefinitionFromTheDropper)
{
  struct SConsumeCase {
    int rounds;
    const char* heldAfter;
  };
  const int mine = GetInventoryDefinitionTable().Find("Mine");
  // Taking one from a stack of 1 leaves no item, taking one from 3 leaves a stack of 2.
  for (const SConsumeCase& c : {SConsumeCase{1, ""}, SConsumeCase{3, "2"}}) {
    SCOPED_TRACE(c.rounds);
    CInventory& inventory = m_dropper->GetInventoryObject();
    auto* held = new CCountInventoryItem();
    held->ResetProperties();
    held->SetDefinitionIndex(mine);
    held->SetQuantity(c.rounds);
    inventory.AddItem(held);
    std::unique_ptr<CDropItemAction> drop = NewDrop(kPost, false);
    drop->SetDefinitionToConsume(mine);
    EXPECT_TRUE(drop->Execute(m_layer.get(), nullptr, nullptr, m_dropper));
    // An update of no time lets the inventory settle before it is counted. A used-up item still in
    // the list would show as "0" instead of an empty string.
    inventory.Update(m_dropper, 0.0f);
    std::string heldAfter;
    for (std::uint32_t i = 0; i < inventory.GetItemCount(); ++i) {
      heldAfter += std::to_string(inventory.GetItem(static_cast<int>(i))->GetQuantity());
    }
    EXPECT_EQ(heldAfter, c.heldAfter);
    // Empties the inventory so that the next case holds just its own stack, and so that the drop
    // after the loop finds nothing to consume.
    inventory.Clear();
    CLayerPart* dropped = Dropped();
    m_layer->RemovePart(dropped);
    delete dropped;
  }
  // Nothing held, or no instigator: the part is still made, or nothing is.
  std::unique_ptr<CDropItemAction> drop = NewDrop(kPost, false);
  drop->SetDefinitionToConsume(mine);
  EXPECT_TRUE(drop->Execute(m_layer.get(), nullptr, nullptr, m_dropper));
  EXPECT_NE(Dropped(), nullptr);
  // Without an instigator there is no one to drop in front of, so the action fails.
  EXPECT_FALSE(drop->Execute(m_layer.get(), nullptr, nullptr, nullptr));
}

TEST_F(DropItems, TheTargetDropUsesTheTargetingPointAndHasNoOffset)
{
  // Far from the dropper at (100, 100), so neither a drop in front of it nor the default offset of
  // 15 could land here by chance.
  m_dropper->SetTargetingPoint({240.0f, 160.0f});
  CDropItemAtTargetAction drop;
  drop.ResetProperties();
  drop.SetModel(kPost);
  drop.SetNewName("Dropped");
  drop.SetTryToFindSpot(false);
  EXPECT_TRUE(drop.Execute(m_layer.get(), nullptr, nullptr, m_dropper));
  const SFloatPair centre = DroppedCentre();
  EXPECT_FLOAT_EQ(centre.x, 240.0f);
  EXPECT_FLOAT_EQ(centre.y, 160.0f);
  EXPECT_FALSE(drop.Execute(m_layer.get(), nullptr, nullptr, nullptr));
  const std::string text = ObjectToText(&drop);
  // The object still has an offset, but its text form leaves the property out. The plain drop at
  // the end does write it, which proves that the key searched for is spelled correctly.
  EXPECT_EQ(text.find("Offset In Front Of"), std::string::npos) << text;
  EXPECT_NE(text.find("Model to Create=Post"), std::string::npos) << text;
  EXPECT_NE(text.find("Try to find a good spot=0"), std::string::npos) << text;
  std::unique_ptr<CDropItemAction> front = NewDrop(kPost, true);
  EXPECT_NE(ObjectToText(front.get()).find("Offset In Front Of=15"), std::string::npos) << ObjectToText(front.get());
}

struct SLegacyCase {
  const char* name;
  const char* keys;
  // Expected indices after the names in the text are resolved; 0 is what an unknown or absent name
  // gives.
  int model;
  int sequence;
  const char* newName;
  float offset;
};

TEST_F(DropItems, AnOlderDropAIFileFillsItsDefaultDropAtTargetAction)
{
  const SLegacyCase cases[] = {
      {"model and sequence", "\tModel to Create=Mine\r\n\tDeploy Sequence=Arm\r\n", kMine, kArm, "", 15.0f},
      {"name and offset", "\tNew Name=Mine 1\r\n\tOffset In Front Of=22.5\r\n", 0, 0, "Mine 1", 22.5f},
      {"missing names leave entry 0", "\tModel to Create=Nothing\r\n\tDeploy Sequence=Nothing\r\n", 0, 0, "", 15.0f},
      {"a missing sequence of a known model", "\tModel to Create=Mine\r\n\tDeploy Sequence=Nothing\r\n", kMine, 0, "",
       15.0f},
  };
  for (const SLegacyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDropItemAI> ai(new CDropItemAI());
    ai->ResetProperties();
    // The keys stand on the AI itself, as no nested action is given, and must end up in the action
    // the AI holds. Each case also carries an "X Offset" of 4, which must not leak into the offset
    // in front: the first case still expects 15.
    ObjectFromText(ai.get(), std::string("CDropItemAI\r\n{\r\n") + c.keys + "\tX Offset=4\r\n}\r\n");
    auto* drop = dynamic_cast<CDropItemAtTargetAction*>(ai->GetDestinationAction());
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetModel(), c.model);
    // The sequence name is looked up within the model: "Arm" of "Mine" gives 1, while "Nothing"
    // gives 0 and leaves the model as read.
    EXPECT_EQ(drop->GetDeploySequence(), c.sequence);
    // The name may be null when none was given; that counts as empty here.
    EXPECT_STREQ(drop->GetNewName() != nullptr ? drop->GetNewName() : "", c.newName);
    EXPECT_FLOAT_EQ(drop->GetOffsetInFrontOf(), c.offset);
  }
}

} // namespace
