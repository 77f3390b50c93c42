// The actions that change an enemy's state machine: its sub-AIs, the
// categories it may target and its target.

#include "scripting/actions/orders/SetAttackAIAction.h"
#include "scripting/actions/orders/SetPatrolAIAction.h"
#include "scripting/actions/orders/SetPursueAIAction.h"
#include "scripting/actions/orders/SetTargetAction.h"
#include "scripting/actions/orders/SetTargetTypeAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "core/ClassRegistry.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/scripting/KitLivePart.h"
#include "kit/scripting/KitSides.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Each action is checked twice: its class info must know the listed properties, and an object
// created by class name must save the expected default target. An action missing from the registry
// or a renamed property fails here.
TEST(SkeletonRetargetActions, PropertiesAndDefaultsAreRegistered)
{
  struct SCase {
    const CClassInfo* info;
    std::vector<std::string> properties;
    std::string targetDefault;
  };
  const SCase cases[] = {
      {CSetPatrolAIAction::GetStaticClassInfo(), {"Patrol AI", "Target"}, "$Trigger"},
      {CSetPursueAIAction::GetStaticClassInfo(), {"Pursue AI", "Target"}, "$Trigger"},
      {CSetAttackAIAction::GetStaticClassInfo(), {"Attack AI", "Target"}, "$Trigger"},
      {CSetTargetTypeAction::GetStaticClassInfo(), {"Entity Name", "Valid Targets"}, "$Trigger"},
      {CSetTargetAction::GetStaticClassInfo(), {"Target to attack", "Attacker"}, "$Instigator"},
  };
  for (const SCase& c : cases) {
    for (const std::string& name : c.properties) {
      EXPECT_NE(c.info->FindProperty(name.c_str()), nullptr) << c.info->GetClassName() << " " << name;
    }
    std::unique_ptr<CPersistentObject> action(CClassRegistry::Get().CreateObject(c.info->GetClassName()));
    ASSERT_NE(action, nullptr);
    action->ResetProperties();
    const std::string text = ObjectToText(action.get());
    EXPECT_NE(text.find(c.targetDefault), std::string::npos) << text;
  }
  CSetPatrolAIAction patrol;
  patrol.ResetProperties();
  EXPECT_EQ(patrol.GetAI(), nullptr);
}

// An enemy (a part with a skeleton AI in Patrol) and a player part on a kit layer.
class SkeletonRetargetActionsTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_layer.SetGameContext(&m_game);
    m_enemy = m_layer.AddPart("Enemy", 100.0f, 100.0f, kLivePart | kEnemySide);
    m_player = m_layer.AddPart("Player", 200.0f, 100.0f, kLivePart | kPlayerSide);
    // The crate has neither a side flag nor a skeleton AI, so it can stand in as a victim without
    // a side and as an attacker that must fail.
    m_plain = m_layer.AddPart("Crate", 300.0f, 300.0f, kLivePart);
    m_skeleton = new CSkeletonAI();
    m_skeleton->ResetProperties();
    m_skeleton->SetPatrolAI(m_enemy, new CMessageSpyAI());
    m_enemy->AddAI(m_skeleton);
    m_skeleton->Begin(m_enemy);
    ASSERT_EQ(m_skeleton->GetState(), CSkeletonAI::StatePatrol);
  }

  // Declared before the layer, which is given its address, so that it is destroyed after the
  // layer.
  CKitGame m_game;
  CKitLayer m_layer;
  CLayerPart* m_enemy = nullptr;
  CLayerPart* m_player = nullptr;
  CLayerPart* m_plain = nullptr;
  CSkeletonAI* m_skeleton = nullptr;
};

// Hears "Delete" from the sub-AI it watches.
std::vector<std::string> WatchCalls(CMessageSpyAI& watcher)
{
  std::vector<std::string> calls = watcher.calls;
  // Drops the other recorded calls, so the result has one entry for each delete notice. The
  // watcher's own list stays as it is.
  calls.erase(std::remove_if(calls.begin(), calls.end(), [](const std::string& c) { return c != "Notify Delete"; }),
              calls.end());
  return calls;
}

TEST_F(SkeletonRetargetActionsTest, EachRunGivesTheEnemyItsOwnCopyReplacingTheLast)
{
  struct SCase {
    const char* what;
    // This builds the action around the given AI, and the next member reads the matching sub-AI
    // back from the skeleton, so one loop body serves all three actions.
    std::function<CAction*(CLayerPartAI*)> make;
    std::function<CLayerPartAI*(CSkeletonAI&)> held;
    // True when giving the enemy this sub-AI sends its state machine back to StateAny instead of
    // leaving it in Patrol.
    bool restarts;
  };
  // The enemy is in Patrol when the action runs, and only replacing the patrol AI restarts it. The
  // pursue and attack AIs change without touching the state.
  const SCase cases[] = {
      {"patrol",
       [](CLayerPartAI* ai) {
         auto* action = new CSetPatrolAIAction();
         action->ResetProperties();
         action->SetAI(ai);
         return action;
       },
       [](CSkeletonAI& s) { return s.GetPatrolAI(); }, true},
      {"pursue",
       [](CLayerPartAI* ai) {
         auto* action = new CSetPursueAIAction();
         action->ResetProperties();
         action->SetAI(ai);
         return action;
       },
       [](CSkeletonAI& s) { return s.GetPursueAI(); }, false},
      {"attack",
       [](CLayerPartAI* ai) {
         auto* action = new CSetAttackAIAction();
         action->ResetProperties();
         action->SetAI(ai);
         return action;
       },
       [](CSkeletonAI& s) { return s.GetAttackAI(); }, false},
  };
  for (const SCase& c : cases) {
    // The patrol row ends in StateAny, so each row starts the skeleton again to be back in Patrol.
    m_skeleton->Begin(m_enemy);
    auto* own = new CMessageSpyAI();
    std::unique_ptr<CAction> action(c.make(own));
    ASSERT_TRUE(action->Execute(&m_layer, m_enemy, nullptr, m_player)) << c.what;
    auto* first = dynamic_cast<CMessageSpyAI*>(c.held(*m_skeleton));
    ASSERT_NE(first, nullptr) << c.what;
    // Another object of the same class, so the skeleton got a copy and does not share the action's
    // AI.
    EXPECT_NE(first, own) << c.what;
    EXPECT_EQ(first->GetClassInfo(), own->GetClassInfo()) << c.what;
    EXPECT_EQ(m_skeleton->GetState(), c.restarts ? CSkeletonAI::StateAny : CSkeletonAI::StatePatrol) << c.what;
    CMessageSpyAI watcher;
    // The watcher has to listen before the second run, because that run replaces and deletes this
    // copy. The pointer must not be used afterwards.
    first->AddListener(&watcher);
    ASSERT_TRUE(action->Execute(&m_layer, m_enemy, nullptr, m_player)) << c.what;
    auto* second = dynamic_cast<CMessageSpyAI*>(c.held(*m_skeleton));
    ASSERT_NE(second, nullptr) << c.what;
    EXPECT_NE(second, own) << c.what;
    // The first copy was deleted, and the action still holds its own.
    EXPECT_EQ(WatchCalls(watcher), (std::vector<std::string>{"Notify Delete"})) << c.what;
    // No call reached the action's own AI, neither to start it nor to delete it, so it can serve
    // as the model for further copies.
    EXPECT_EQ(own->calls.size(), 0u) << c.what;
  }
}

TEST_F(SkeletonRetargetActionsTest, AnEmptyAIOrAPartWithoutSkeletonFails)
{
  CLayerPartAI* kept = m_skeleton->GetPursueAI();
  // Without a pursue AI in place, the comparison below could not show that the failed action left
  // it alone.
  ASSERT_NE(kept, nullptr);
  CSetPursueAIAction empty;
  empty.ResetProperties();
  EXPECT_FALSE(empty.Execute(&m_layer, m_enemy, nullptr, m_player));
  EXPECT_EQ(m_skeleton->GetPursueAI(), kept);

  CSetAttackAIAction onPlayer;
  onPlayer.ResetProperties();
  onPlayer.SetAI(new CMessageSpyAI());
  // The trigger is the enemy, which has a skeleton, so the failure comes from the part named here.
  onPlayer.SetTarget("Player");
  EXPECT_FALSE(onPlayer.Execute(&m_layer, m_enemy, nullptr, m_player));
  CSetTargetTypeAction typeOnPlayer;
  typeOnPlayer.ResetProperties();
  typeOnPlayer.SetEntityName("Player");
  EXPECT_FALSE(typeOnPlayer.Execute(&m_layer, m_enemy, nullptr, m_player));
}

TEST_F(SkeletonRetargetActionsTest, SetTargetTypeStoresTheCategoriesAndRestarts)
{
  CSetTargetTypeAction action;
  action.ResetProperties();
  action.SetValidTargets(kEnemySide | kPlayerSide);
  EXPECT_TRUE(action.Execute(&m_layer, m_enemy, nullptr, m_player));
  EXPECT_EQ(m_skeleton->GetTargetType().GetValidTargets(), kEnemySide | kPlayerSide);
  EXPECT_EQ(m_skeleton->GetState(), CSkeletonAI::StateAny);
}

TEST_F(SkeletonRetargetActionsTest, SetTargetEngagesACollideableVictimWithoutASightingTest)
{
  struct SCase {
    const char* victim;
    // 0 stands for the usual flags of the player, used where the victim is not the player.
    std::uint32_t victimFlags;
    bool result;
    const char* report;
  };
  // The victim in the second row has the player side and is active and visible, but lacks the rest
  // of kLivePart, and is refused without a target being set. The third row names no part, so it
  // fails with a message.
  const SCase cases[] = {
      {"Player", kLivePart | kPlayerSide, true, nullptr},
      {"Player", LayerPartActive | LayerPartVisible | kPlayerSide, false, nullptr},
      {"Nobody", 0, false, "Could not find specified LayerPart"},
  };
  for (const SCase& c : cases) {
    // The first row ends in Attack, so the enemy is put back into Patrol before each row.
    m_skeleton->Begin(m_enemy);
    m_player->AssignFlags(c.victimFlags != 0 ? c.victimFlags : kLivePart | kPlayerSide);
    m_game.debugMessages.clear();
    CSetTargetAction action;
    action.ResetProperties();
    action.SetVictim(c.victim);
    // Run by the player's trigger: "Attacker" names the enemy.
    action.SetAttacker("Enemy");
    EXPECT_EQ(action.Execute(&m_layer, m_player, nullptr, m_player), c.result) << c.victim;
    EXPECT_EQ(m_enemy->GetCurrentTarget(), c.result ? m_player : nullptr) << c.victim;
    EXPECT_EQ(m_skeleton->GetState(), c.result ? CSkeletonAI::StateAttack : CSkeletonAI::StatePatrol) << c.victim;
    if (c.report != nullptr) {
      ASSERT_FALSE(m_game.debugMessages.empty());
      EXPECT_EQ(m_game.debugMessages.front(), c.report);
    }
  }
  // The default victim is the instigator; a part without skeleton cannot attack.
  m_skeleton->Begin(m_enemy);
  CSetTargetAction byDefault;
  byDefault.ResetProperties();
  // The crate is accepted though it has no side flag, so being named as the victim is enough
  // without belonging to a side.
  EXPECT_TRUE(byDefault.Execute(&m_layer, m_enemy, nullptr, m_plain));
  EXPECT_EQ(m_enemy->GetCurrentTarget(), m_plain);
  CSetTargetAction fromCrate;
  fromCrate.ResetProperties();
  fromCrate.SetAttacker("Crate");
  EXPECT_FALSE(fromCrate.Execute(&m_layer, m_enemy, nullptr, m_player));
}

} // namespace
