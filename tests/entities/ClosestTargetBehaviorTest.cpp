// The closest-target behaviour: which part it makes the entity's target
// under its distance, cone, category and flag settings.

#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitUpdateStep.h"

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityBehaviorStateSetClosestTarget.h"
#include "kernel/CategoryList.h"
#include "kernel/map/SortList2D.h"
#include "kernel/messages/StateDoneMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace EntityTest;

namespace
{

// One crate to place around the seeker. The three flags decide whether it carries the Player
// category, hit points and the Active flag.
struct SCandidate {
  const char* name;
  float dx; // from the seeker, which faces along +x
  float dy;
  bool player;
  bool hitPoints;
  bool active;
};

// One row of the table test: the behaviour's settings, the parts on the layer, and the name of the
// part that must end up as the target. Empty settings keep the defaults.
struct STargetCase {
  const char* name;
  const char* settings; // property lines "name=value", ';' between them
  std::vector<SCandidate> candidates;
  const char* expected; // "" for none
};

// A seeker at (200, 200) on a 640 x 480 layer facing along +x; candidates
// are crates around it, collideable unless a case says otherwise.
class ClosestTarget : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    InitMathTables();
    GetCategoryList().AddName("Enemy");
    // AddName's result is used as a bit number, so m_player is a mask that can be combined with
    // the part flags and compared with the valid targets.
    m_player = 1u << GetCategoryList().AddName("Player");
    m_seeker = NewEntity("seeker", kCrate, 200.0f, 200.0f);
    ASSERT_TRUE(m_layer.AddPart(m_seeker));
  }

  // Places a crate relative to the seeker and adds it to the layer, through which it is later
  // deleted; the returned pointer does not own it. Hit points and Active are taken away rather
  // than granted, so a true field leaves the crate as NewEntity made it.
  CEntityAnimated* AddCandidate(const SCandidate& c)
  {
    CEntityAnimated* part = NewEntity(c.name, kCrate, 200.0f + c.dx, 200.0f + c.dy);
    part->SetFlags(LayerPartCollideable | (c.player ? m_player : 0u));
    if (!c.hitPoints) {
      part->ClearFlags(LayerPartHasHitPoints);
    }
    if (!c.active) {
      part->ClearFlags(LayerPartActive);
    }
    EXPECT_TRUE(m_layer.AddPart(part));
    return part;
  }

  // Builds a behaviour with default properties, then applies the settings in order, so only the
  // named ones differ. Every line needs an '='. The last line has no ';' after it: its end is then
  // the string's size, and the next start lies past it, which ends the loop. An empty string never
  // enters the loop.
  static std::unique_ptr<CEntityBehaviorStateSetClosestTarget> NewBehavior(const std::string& settings)
  {
    std::unique_ptr<CEntityBehaviorStateSetClosestTarget> behavior(new CEntityBehaviorStateSetClosestTarget());
    behavior->ResetProperties();
    for (std::size_t at = 0; at < settings.size();) {
      std::size_t end = settings.find(';', at);
      if (end == std::string::npos) {
        end = settings.size();
      }
      const std::string line = settings.substr(at, end - at);
      const std::size_t equals = line.find('=');
      behavior->SetPropertyFromText(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), nullptr);
      at = end + 1;
    }
    return behavior;
  }

  CLoggingLayer m_layer;
  CEntityAnimated* m_seeker = nullptr;
  std::uint32_t m_player = 0;
};

TEST_F(ClosestTarget, Defaults)
{
  std::unique_ptr<CEntityBehaviorStateSetClosestTarget> behavior = NewBehavior("");
  EXPECT_EQ(behavior->GetMaxDistance(), 300u);
  // The setting is in degrees but is read back in radians; 0.017453292 is pi / 180, so the default
  // of 90 gives about 1.5708.
  EXPECT_NEAR(behavior->GetVisionConeRadians(), 90.0f * 0.017453292f, 1e-6f);
  EXPECT_EQ(behavior->GetValidTargets(), m_player);
  EXPECT_EQ(behavior->GetRequiredFlags(), LayerPartCollideable | LayerPartHasHitPoints | LayerPartActive);
  // Clearing both flag settings leaves Active alone.
  behavior = NewBehavior("Must Be Collideable=0;Must Have HPs=0");
  EXPECT_EQ(behavior->GetRequiredFlags(), LayerPartActive);
  EXPECT_TRUE(CAIMessage::IsType(CStateDoneMessage(), "CStateDoneMessage"));
}

TEST_F(ClosestTarget, TheTargetChosen)
{
  // Each row changes what decides its outcome. In the 90 degree row both side candidates are about
  // 100 away, so only the angle separates them: (64.3, 76.6) lies at 50 degrees and falls outside
  // the 45 degree half cone, (76.6, 64.3) at 40 degrees is inside. The one behind is nearest at 20
  // and still loses, so the cone test outranks distance.
  const STargetCase cases[] = {
      {"none in range", "", {{"far", 400.0f, 0.0f, true, true, true}}, ""},
      {"the nearer of two",
       "",
       {{"near", 50.0f, 0.0f, true, true, true}, {"nearer", 30.0f, 0.0f, true, true, true}},
       "nearer"},
      {"exactly Max Distance is not strictly closer", "", {{"edge", 300.0f, 0.0f, true, true, true}}, ""},
      {"just inside Max Distance", "", {{"inside", 299.0f, 0.0f, true, true, true}}, "inside"},
      {"a cone of 90 looks 45 degrees either side",
       "Vision Cone=90",
       {{"behind", -20.0f, 0.0f, true, true, true},
        {"at 50 degrees", 64.3f, 76.6f, true, true, true},
        {"at 40 degrees", 76.6f, 64.3f, true, true, true}},
       "at 40 degrees"},
      {"a cone of 360 looks all round", "Vision Cone=360", {{"behind", -20.0f, 0.0f, true, true, true}}, "behind"},
      {"a category that is not valid", "", {{"enemy", 20.0f, 0.0f, false, true, true}}, ""},
      {"no hit points while they are required", "", {{"ghost", 20.0f, 0.0f, true, false, true}}, ""},
      {"no hit points once neither flag is required",
       "Must Be Collideable=0;Must Have HPs=0",
       {{"ghost", 20.0f, 0.0f, true, false, true}},
       "ghost"},
      {"an inactive part never",
       "Must Be Collideable=0;Must Have HPs=0",
       {{"asleep", 20.0f, 0.0f, true, true, false}},
       ""},
  };
  for (const STargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CEntityAnimated*> added;
    for (const SCandidate& candidate : c.candidates) {
      added.push_back(AddCandidate(candidate));
    }
    // A target from before is replaced, also by none.
    m_seeker->SetCurrentTarget(m_seeker);
    std::unique_ptr<CEntityBehaviorStateSetClosestTarget> behavior = NewBehavior(c.settings);
    const bool found = behavior->Begin(m_seeker);
    CLayerPart* target = m_seeker->GetCurrentTarget();
    // Begin's result must agree with the target: true exactly when a part was chosen.
    EXPECT_EQ(found, c.expected[0] != '\0');
    EXPECT_EQ(target != nullptr ? std::string(target->GetName()) : std::string(), c.expected);
    // The target is cleared before the candidates are deleted, so the seeker does not keep a
    // pointer to a freed part. Removing them also keeps one row's crates out of the next row's
    // search.
    m_seeker->SetCurrentTarget(nullptr);
    for (CEntityAnimated* part : added) {
      m_layer.GetRecord().GetParts().RemoveAndDelete(part);
    }
  }
}

TEST_F(ClosestTarget, OfTwoAtTheSameDistanceTheOneListedLaterIsKept)
{
  CEntityAnimated* right = AddCandidate({"right", 40.0f, 0.0f, true, true, true});
  CEntityAnimated* below = AddCandidate({"below", 0.0f, 40.0f, true, true, true});
  // "below" is 90 degrees off the seeker's facing, outside the default cone, so the full circle is
  // needed for both to compete.
  std::unique_ptr<CEntityBehaviorStateSetClosestTarget> behavior = NewBehavior("Vision Cone=360");
  // The order in which the grid lists the two.
  CObjectPointerList found;
  // The expected winner is read from the grid rather than assumed, since the listing order need
  // not follow the order of adding. The query uses the behaviour's own required flags and the
  // Player mask, and the loop keeps whichever of the two comes last. So an equal distance replaces
  // an earlier find, although a part exactly at Max Distance is refused.
  m_layer.GetRecord().GetParts().Query(found, nullptr, 3, behavior->GetRequiredFlags(), 0, m_player);
  CLayerPart* later = nullptr;
  for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
    CLayerPart* part = found.GetPartAs<CLayerPart>(i);
    if (part == right || part == below) {
      later = part;
    }
  }
  // Guards against a query that listed neither crate, which would leave nothing to compare with.
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(behavior->Begin(m_seeker));
  EXPECT_EQ(m_seeker->GetCurrentTarget(), later);
  m_seeker->SetCurrentTarget(nullptr);
}

TEST_F(ClosestTarget, OnAStackItFinishesAStepAfterItFoundOne)
{
  CEntityAnimated* player = AddCandidate({"player", 20.0f, 0.0f, true, true, true});
  CEntityBehaviorStack& stack = m_seeker->GetBehaviorStack();
  // release() hands the behaviour over to the stack, so the test must not delete it.
  stack.Push(m_seeker, NewBehavior("").release(), BlockingPriorityInterruptable);
  stack.Update(kFrameStep, m_seeker);
  EXPECT_EQ(m_seeker->GetCurrentTarget(), player);
  // The first update already sets the target, yet the behaviour stays on the stack; the second
  // update removes it.
  EXPECT_EQ(stack.GetCount(), 1u);
  stack.Update(kFrameStep, m_seeker);
  EXPECT_EQ(stack.GetCount(), 0u);
  // Nothing found: dropped at once.
  m_seeker->SetCurrentTarget(nullptr);
  // The player is still 20 away, beyond a Max Distance of 5, so this search fails and one update
  // is enough to empty the stack.
  stack.Push(m_seeker, NewBehavior("Max Distance=5").release(), BlockingPriorityInterruptable);
  stack.Update(kFrameStep, m_seeker);
  EXPECT_EQ(stack.GetCount(), 0u);
}

} // namespace
