// The actions that give hit points back and call for reinforcements.

#include "scripting/actions/orders/CallForReinforcementsAction.h"
#include "scripting/actions/parts/GiveHealthAction.h"

#include "entities/EntityAnimated.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/ReinforcementsRequestMessage.h"
#include "kit/ai/KitWorld.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/scripting/KitLivePart.h"
#include "kit/scripting/KitSides.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Writes down who called for help and against whom.
class CRequestSpyAI : public CMessageSpyAI
{
public:
  // Adds one entry to each list per request, so the same index in both belongs to the same message
  // and the size is the number of requests heard. All messages still go on to the base spy.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    if (message.GetType() == CReinforcementsRequestMessage::TypeId()) {
      const auto& request = static_cast<CReinforcementsRequestMessage&>(message);
      requesters.push_back(request.GetRequester());
      wanted.push_back(request.GetWanted());
    }
    return CMessageSpyAI::HandleMessage(owner, message);
  }
  std::vector<CLayerPart*> requesters;
  std::vector<CLayerPart*> wanted;
};

TEST(RetargetAndHealthActions, PropertiesAndDefaultsAreRegistered)
{
  struct SCase {
    const CClassInfo* info;
    std::vector<std::string> properties;
  };
  const SCase cases[] = {
      {CGiveHealthAction::GetStaticClassInfo(), {"Target", "Health"}},
      {CCallForReinforcementsAction::GetStaticClassInfo(), {"Requester Name", "Max Distance"}},
  };
  for (const SCase& c : cases) {
    for (const std::string& name : c.properties) {
      EXPECT_NE(c.info->FindProperty(name.c_str()), nullptr) << name;
    }
  }
  CGiveHealthAction health;
  health.ResetProperties();
  EXPECT_STREQ(health.GetTargetText(), "$Instigator");
  CCallForReinforcementsAction call;
  call.ResetProperties();
  // The defaults are checked through the written text: the requester is "$Trigger" and the
  // greatest distance is 500. The range test below relies on that distance.
  const std::string text = ObjectToText(&call);
  EXPECT_NE(text.find("$Trigger"), std::string::npos) << text;
  EXPECT_NE(text.find("500"), std::string::npos) << text;
}

// Destructible entities of a model with 100 hit points.
class GiveHealthTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // The test model has 100 hit points, so a guard is dead once its damage reaches 100. AddGuard
    // uses it as model number 1.
    ASSERT_TRUE(Kit::WriteModelOne("Guard", {{"Idle", 1}}, "0, 0, 6, 0, 6, 6, 0, 6", "100"));
    m_layer.GetRecord().SetSize(640, 480);
    ASSERT_TRUE(m_layer.GetRecord().GetParts().SetSize(640, 480));
  }

  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Adds a live guard that has already taken the given damage. The hit-point flag is set on top of
  // the live flags to make it destructible.
  CEntityAnimated* AddGuard(const char* name, float damage)
  {
    auto* guard = new CEntityAnimated();
    guard->ResetProperties();
    guard->SetName(name);
    guard->SetModel(1);
    guard->SetPosition(100.0f, 100.0f);
    guard->SetFlags(kLivePart | LayerPartHasHitPoints);
    guard->SetCurrentDamage(damage);
    EXPECT_TRUE(m_layer.AddPart(guard));
    return guard;
  }

  CLayer m_layer;
};

// Health is taken off the damage: 60 becomes 35, and 10 stops at 0 instead of going negative.
// Damage of 100 or 150 means the guard is dead, so it stays as it is, yet the action still
// succeeds.
TEST_F(GiveHealthTest, HealsTheLivingNotTheDeadAndSucceedsOnBoth)
{
  struct SCase {
    float damage;
    float expected;
  };
  const SCase cases[] = {{60.0f, 35.0f}, {10.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {150.0f, 150.0f}};
  for (const SCase& c : cases) {
    CEntityAnimated* guard = AddGuard("Guard", c.damage);
    CGiveHealthAction action;
    action.ResetProperties();
    action.SetPropertyFromText("Health", "25", nullptr);
    // The guard is passed as the instigator, which is the default target of the action.
    EXPECT_TRUE(CAction::RunNamed(&action, &m_layer, nullptr, nullptr, guard, "test")) << c.damage;
    EXPECT_FLOAT_EQ(guard->GetCurrentDamage(), c.expected) << c.damage;
    guard->SetName("Done");
  }
}

// The rock is a plain part without hit points, so healing it fails. It stays the instigator in all
// three runs; only the target property changes, and naming the guard lowers the guard's damage
// from 50 to 25.
TEST_F(GiveHealthTest, FailsOnPartsThatCannotTakeHealth)
{
  auto* rock = new CFreeRangePoly();
  rock->ResetProperties();
  rock->SetName("Rock");
  ASSERT_TRUE(m_layer.AddPart(rock));
  CGiveHealthAction action;
  action.ResetProperties();
  action.SetPropertyFromText("Health", "25", nullptr);
  EXPECT_FALSE(CAction::RunNamed(&action, &m_layer, nullptr, nullptr, rock, "test"));
  // A name that resolves to nothing fails as well.
  action.SetPropertyFromText("Target", "Nobody", nullptr);
  EXPECT_FALSE(CAction::RunNamed(&action, &m_layer, nullptr, nullptr, rock, "test"));
  // A named destructible entity next to the rock is healed.
  CEntityAnimated* guard = AddGuard("Guard", 50.0f);
  action.SetPropertyFromText("Target", "Guard", nullptr);
  EXPECT_TRUE(CAction::RunNamed(&action, &m_layer, nullptr, nullptr, rock, "test"));
  EXPECT_FLOAT_EQ(guard->GetCurrentDamage(), 25.0f);
}

class CallForReinforcementsTest : public Kit::CKitWorld
{
protected:
  CRequestSpyAI* Listen(CLayerPart* part)
  {
    auto* spy = new CRequestSpyAI();
    part->AddAI(spy);
    return spy;
  }
};

// Each listener tests one condition against the default distance of 500. "Near" is 450 away on the
// caller's side and hears the call. "Far" is 600 away, "Other" is close but on the other side, and
// "Asleep" is close and on the right side but not active.
TEST_F(CallForReinforcementsTest, TheCallerAsksItsKindWithinRangeOnceAgainstItsTarget)
{
  CLayerPart* caller = m_layer->AddPart("Caller", 100.0f, 100.0f, kLivePart | kEnemySide);
  CLayerPart* member = m_layer->AddPart("Member", 160.0f, 100.0f, kLivePart | kPlayerSide);
  // The current target of the caller travels in the request as the one wanted.
  caller->SetCurrentTarget(member);
  CRequestSpyAI* near = Listen(m_layer->AddPart("Near", 550.0f, 100.0f, kLivePart | kEnemySide));
  CRequestSpyAI* far = Listen(m_layer->AddPart("Far", 700.0f, 100.0f, kLivePart | kEnemySide));
  CRequestSpyAI* other = Listen(m_layer->AddPart("Other", 200.0f, 100.0f, kLivePart | kPlayerSide));
  CRequestSpyAI* asleep = Listen(m_layer->AddPart("Asleep", 200.0f, 100.0f, LayerPartVisible | kEnemySide));

  CCallForReinforcementsAction action;
  action.ResetProperties();
  EXPECT_TRUE(CAction::RunNamed(&action, m_layer.get(), caller, nullptr, member, "test"));

  ASSERT_EQ(near->requesters.size(), 1u);
  EXPECT_EQ(near->requesters[0], caller);
  EXPECT_EQ(near->wanted[0], member);
  EXPECT_TRUE(far->requesters.empty());
  EXPECT_TRUE(other->requesters.empty());
  EXPECT_TRUE(asleep->requesters.empty());
}

// Two parts share the name "Post" and each sends a request, so the ally hears two. Both carry the
// caller as requester, not the post. The posts have no side of their own, so the side that picks
// the ally is the caller's. Without a current target, the wanted part is null.
TEST_F(CallForReinforcementsTest, EachNamedPartSendsTheCallersRequest)
{
  CLayerPart* caller = m_layer->AddPart("Caller", 100.0f, 100.0f, kLivePart | kEnemySide);
  m_layer->AddPart("Post", 300.0f, 100.0f, kLivePart);
  m_layer->AddPart("Post", 320.0f, 100.0f, kLivePart);
  CRequestSpyAI* ally = Listen(m_layer->AddPart("Ally", 200.0f, 100.0f, kLivePart | kEnemySide));

  CCallForReinforcementsAction action;
  action.ResetProperties();
  action.SetPropertyFromText("Requester Name", "Post", nullptr);
  EXPECT_TRUE(CAction::RunNamed(&action, m_layer.get(), caller, nullptr, caller, "test"));
  ASSERT_EQ(ally->requesters.size(), 2u);
  EXPECT_EQ(ally->requesters[0], caller);
  EXPECT_EQ(ally->wanted[0], nullptr);

  // Nothing named, or nobody to call: nothing is sent and the action fails.
  action.SetPropertyFromText("Requester Name", "Nobody", nullptr);
  EXPECT_FALSE(CAction::RunNamed(&action, m_layer.get(), caller, nullptr, caller, "test"));
  action.SetPropertyFromText("Requester Name", "Post", nullptr);
  // Without a trigger part there is no caller, even though the posts are found.
  EXPECT_FALSE(CAction::RunNamed(&action, m_layer.get(), nullptr, nullptr, caller, "test"));
  EXPECT_EQ(ally->requesters.size(), 2u);
}

TEST_F(CallForReinforcementsTest, ARequesterOfNoCategoryCallsNobody)
{
  CLayerPart* loner = m_layer->AddPart("Loner", 100.0f, 100.0f, kLivePart);
  CRequestSpyAI* ally = Listen(m_layer->AddPart("Ally", 200.0f, 100.0f, kLivePart | kEnemySide));
  // The ally is active and only 100 away, well within 500, so the call fails just because the
  // loner has no side. A null requester is accepted and fails in the same way.
  EXPECT_FALSE(SendReinforcementsRequest(loner, nullptr, 500.0f));
  EXPECT_FALSE(SendReinforcementsRequest(nullptr, nullptr, 500.0f));
  EXPECT_TRUE(ally->requesters.empty());
}

} // namespace
