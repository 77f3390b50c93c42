// The actions that change a faction AI at run time: the categories it may
// target and the sub-AI of one of its states.

#include "scripting/actions/orders/ReplaceVraskStateAIAction.h"
#include "scripting/actions/orders/SetTargetTypeAction.h"
#include "scripting/actions/orders/VraskSetTargetTypeAction.h"

#include "ai/faction/VraskAI.h"
#include "ai/faction/VraskState.h"
#include "ai/skeleton/SkeletonAI.h"
#include "core/ClassRegistry.h"
#include "core/PropertyBuilder.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/core/SeededRandom.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/scripting/KitLivePart.h"
#include "kit/scripting/KitSides.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An AI that counts its living copies.
class CCountedStateAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CCountedStateAI)
public:
  CCountedStateAI() { ++s_live; }
  ~CCountedStateAI() override { --s_live; }
  // Counts templates and installed copies alike and is shared by the whole test program. A test
  // that compares it with a fixed number relies on no other copy being alive when it starts.
  static int s_live;
};

int CCountedStateAI::s_live = 0;
IMPLEMENT_PERSISTENT(CCountedStateAI, 1.0f, CLayerPartAI)
void CCountedStateAI::DeclareProperties(CPropertyBuilder<CCountedStateAI>&) {}

namespace
{
using V = CVraskAI;
using TCalls = std::vector<std::string>;

// A category besides the player's side, so that a changed mask can be told from the one SetUp
// gives the faction AI.
constexpr std::uint32_t kCrate = 0x8;

TEST(VraskActions, PropertiesAndDefaultsAreRegistered)
{
  const CClassInfo* setType = CVraskSetTargetTypeAction::GetStaticClassInfo();
  // The faction action derives from the skeleton one and gets its two properties from there or
  // adds its own; either way both must be found by these names, which object files use.
  EXPECT_EQ(setType->GetBase(), CSetTargetTypeAction::GetStaticClassInfo());
  EXPECT_NE(setType->FindProperty("Entity Name"), nullptr);
  EXPECT_NE(setType->FindProperty("Valid Targets"), nullptr);

  const CClassInfo* replace = CReplaceVraskStateAIAction::GetStaticClassInfo();
  for (const char* name : {"Target", "State", "New State AI"}) {
    EXPECT_NE(replace->FindProperty(name), nullptr) << name;
  }
  // Creating the object by its class name proves that the class is registered, which a direct
  // construction would not show.
  std::unique_ptr<CPersistentObject> created(CClassRegistry::Get().CreateObject("CReplaceVraskStateAIAction"));
  auto* action = dynamic_cast<CReplaceVraskStateAIAction*>(created.get());
  ASSERT_NE(action, nullptr);
  action->ResetProperties();
  EXPECT_EQ(action->GetState(), V::StatePatrol);
  EXPECT_EQ(action->GetNewStateAI(), nullptr);
  // Written out after a reset, the action shows its defaults: the text has to contain "$Trigger",
  // and the state appears by its name and not as a number.
  const std::string text = ObjectToText(action);
  EXPECT_NE(text.find("$Trigger"), std::string::npos) << text;
  EXPECT_NE(text.find("Patrol"), std::string::npos) << text;
}

TEST(VraskActions, ReplaceActionRoundTripsItsStateAndTemplate)
{
  CReplaceVraskStateAIAction action;
  // Both values differ from the defaults, Patrol and no template, so a reader that ignored the
  // text would be noticed.
  action.SetState(V::StateRunAway);
  action.SetNewStateAI(new CMessageSpyAI());
  const std::string text = ObjectToText(&action);
  CReplaceVraskStateAIAction loaded;
  ObjectFromText(&loaded, text);
  EXPECT_EQ(loaded.GetState(), V::StateRunAway);
  EXPECT_NE(dynamic_cast<CMessageSpyAI*>(loaded.GetNewStateAI()), nullptr);
  // Writing the loaded object again must give the same text, and the binary form must match too.
  // This also covers properties that the two checks above do not name.
  EXPECT_EQ(ObjectToText(&loaded), text);
  EXPECT_EQ(ObjectToBinary(&loaded), ObjectToBinary(&action));
}

// Two guards named "Guard" (one with a faction AI in Patrol whose sub-AI is a
// spy, one without any AI), a skeleton enemy and a player on a kit layer.
class VraskActionsTest : public testing::Test
{
protected:
  void SetUp() override
  {
    Kit::SeedSharedGenerators();
    m_layer.SetGameContext(&m_game);
    // Both guards carry the same name on purpose: an action aimed at "Guard" meets one target that
    // can take the change and one that cannot.
    m_guard = m_layer.AddPart("Guard", 100.0f, 100.0f, kLivePart | kEnemySide);
    m_plainGuard = m_layer.AddPart("Guard", 150.0f, 100.0f, kLivePart | kEnemySide);
    m_skeletonPart = m_layer.AddPart("Skeleton", 100.0f, 300.0f, kLivePart | kEnemySide);
    m_player = m_layer.AddPart("Player", 500.0f, 400.0f, kLivePart | kPlayerSide);
    m_crate = m_layer.AddPart("Crate", 500.0f, 50.0f, kLivePart | kCrate);
    m_ai = new CVraskAI();
    m_ai->ResetProperties();
    // Targets and sub-AI are set before Begin, so the AI starts in Patrol with the spy already in
    // place. The tests for the changed mask compare against this value.
    m_ai->SetValidTargets(kPlayerSide);
    m_patrolSpy = new CMessageSpyAI();
    m_ai->GetStateObject(V::StatePatrol)->SetSubAI(m_patrolSpy);
    m_guard->AddAI(m_ai);
    m_ai->Begin(m_guard);
    // The skeleton has an AI, but not a faction AI. It separates "no AI at all" from "an AI of the
    // wrong kind".
    m_skeleton = new CSkeletonAI();
    m_skeleton->ResetProperties();
    m_skeletonPart->AddAI(m_skeleton);
    m_skeleton->Begin(m_skeletonPart);
  }

  std::uint32_t FactionTargets() { return m_ai->GetTargeting().GetValidTargets(); }

  // The layer keeps a pointer to the game, so the game is declared first and is destroyed after
  // the layer.
  CKitGame m_game;
  CKitLayer m_layer;
  CLayerPart* m_guard = nullptr;
  CLayerPart* m_plainGuard = nullptr;
  CLayerPart* m_skeletonPart = nullptr;
  CLayerPart* m_player = nullptr;
  CLayerPart* m_crate = nullptr;
  CVraskAI* m_ai = nullptr;
  CMessageSpyAI* m_patrolSpy = nullptr;
  CSkeletonAI* m_skeleton = nullptr;
};

TEST_F(VraskActionsTest, SetTargetTypeChangesOnlyTheCategoriesOfEachFactionAI)
{
  // Execute looks up every part with the name and succeeds when at least one of them takes the
  // change. Here one guard of two does, so the result is true.
  CVraskSetTargetTypeAction action;
  action.SetEntityName("Guard");
  action.SetValidTargets(kPlayerSide | kCrate);
  // The plain guard fails on its own; the faction guard still takes the categories.
  EXPECT_TRUE(action.Execute(&m_layer, m_guard, nullptr, m_player));
  EXPECT_EQ(FactionTargets(), kPlayerSide | kCrate);
  // Only the mask changes. The AI stays in its state, has no state change waiting and does not
  // pick a target by itself.
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  EXPECT_FALSE(m_ai->IsStateChangePending());
  EXPECT_EQ(m_guard->GetCurrentTarget(), nullptr);

  // Called directly for one target, the action reports that target's own result: no AI, the wrong
  // kind of AI and a null target each give false.
  EXPECT_FALSE(action.ApplyToTarget(m_guard, nullptr, m_player, m_plainGuard));
  EXPECT_FALSE(action.ApplyToTarget(m_guard, nullptr, m_player, m_skeletonPart));
  EXPECT_FALSE(action.ApplyToTarget(m_guard, nullptr, m_player, nullptr));

  // The player is found by name but has no AI, so no target succeeds and the whole run fails.
  CVraskSetTargetTypeAction onPlain;
  onPlain.SetEntityName("Player");
  EXPECT_FALSE(onPlain.Execute(&m_layer, m_guard, nullptr, m_player));
}

TEST_F(VraskActionsTest, TheNextTargetAcquisitionOverwritesTheCategories)
{
  CVraskSetTargetTypeAction action;
  action.SetEntityName("Guard");
  action.SetValidTargets(kPlayerSide | kCrate);
  ASSERT_TRUE(action.Execute(&m_layer, m_guard, nullptr, m_player));
  // Taking a target sets the mask to that target's category. The crate's flags are kLivePart and
  // kCrate, and the mask ends up as kCrate alone: the player's side is gone, and the live flag is
  // not taken over.
  m_ai->SetTarget(m_guard, m_crate, V::StatePatrol);
  EXPECT_EQ(FactionTargets(), kCrate);
}

TEST_F(VraskActionsTest, TheSkeletonVariantReadFromAFileStaysASkeletonAction)
{
  CSetTargetTypeAction original;
  original.ResetProperties();
  original.SetEntityName("Guard");
  original.SetValidTargets(kCrate);
  std::unique_ptr<CPersistentObject> created(CClassRegistry::Get().CreateObject("CSetTargetTypeAction"));
  ASSERT_NE(created, nullptr);
  ObjectFromText(created.get(), ObjectToText(&original));
  // The object must have exactly the class named in the file. If it came back as the derived
  // faction action, the run below would change the guard's mask.
  EXPECT_EQ(dynamic_cast<CVraskSetTargetTypeAction*>(created.get()), nullptr);
  auto* loaded = dynamic_cast<CSetTargetTypeAction*>(created.get());
  ASSERT_NE(loaded, nullptr);
  // Neither guard has a skeleton AI, so the run fails and the faction guard keeps the mask from
  // SetUp. The same object does work on the skeleton itself.
  EXPECT_FALSE(loaded->Execute(&m_layer, m_guard, nullptr, m_player));
  EXPECT_EQ(FactionTargets(), kPlayerSide);
  EXPECT_TRUE(loaded->ApplyToTarget(m_guard, nullptr, m_player, m_skeletonPart));
}

TEST_F(VraskActionsTest, ReplaceFailsWithoutAFactionAIAndTreatsEachTargetOnItsOwn)
{
  // No state is set here, and the new sub-AI lands in Patrol, the default.
  CReplaceVraskStateAIAction action;
  action.SetTarget("Guard");
  action.SetNewStateAI(new CMessageSpyAI());
  EXPECT_TRUE(action.Execute(&m_layer, m_guard, nullptr, m_player));
  auto* installed = dynamic_cast<CMessageSpyAI*>(m_ai->GetStateObject(V::StatePatrol)->GetSubAI());
  ASSERT_NE(installed, nullptr);
  // The action installs a copy and keeps its own template, so the same action can run again or
  // serve several targets.
  EXPECT_NE(installed, action.GetNewStateAI());
  EXPECT_EQ(m_plainGuard->FindAI(CLayerPartAI::GetStaticClassInfo(), true), nullptr);

  EXPECT_FALSE(action.ApplyToTarget(m_guard, nullptr, m_player, m_plainGuard));
  EXPECT_FALSE(action.ApplyToTarget(m_guard, nullptr, m_player, m_skeletonPart));
  EXPECT_FALSE(action.ApplyToTarget(m_guard, nullptr, m_player, nullptr));
  CReplaceVraskStateAIAction onPlayer;
  onPlayer.SetTarget("Player");
  EXPECT_FALSE(onPlayer.Execute(&m_layer, m_guard, nullptr, m_player));

  CReplaceVraskStateAIAction outsideTheList;
  outsideTheList.SetTarget("Guard");
  // The count is one past the last valid state number. The action has to refuse it and leave the
  // sub-AI installed above untouched.
  outsideTheList.SetState(V::kStateObjectCount);
  outsideTheList.SetNewStateAI(new CMessageSpyAI());
  EXPECT_FALSE(outsideTheList.Execute(&m_layer, m_guard, nullptr, m_player));
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetSubAI(), installed);
}

TEST_F(VraskActionsTest, AnEmptyTemplateLeavesTheStateWithoutASubAI)
{
  CReplaceVraskStateAIAction action;
  action.SetTarget("Guard");
  // A missing template is a valid order and not a failure: it removes the sub-AI. The spy from
  // SetUp has been replaced at this point, so m_patrolSpy is not used again in this test.
  EXPECT_TRUE(action.Execute(&m_layer, m_guard, nullptr, m_player));
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetSubAI(), nullptr);
  // The state runs on without one.
  m_ai->Update(m_guard, 0.1f);
  // Asking for the current state ends and begins it again on the next update, so both the ending
  // and the beginning run without a sub-AI.
  m_ai->RequestState(V::StatePatrol, false);
  m_ai->Update(m_guard, 0.1f);
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
}

TEST_F(VraskActionsTest, EveryRunInstallsAFreshCopyAndDeletesThePreviousOne)
{
  CReplaceVraskStateAIAction action;
  action.SetTarget("Guard");
  // Attack is not the current state, so only the installation is tested, without any calls from a
  // running state.
  action.SetState(V::StateAttack);
  action.SetNewStateAI(new CCountedStateAI());
  // The state object itself stays the same through both runs; only its sub-AI is exchanged, so
  // this pointer may be kept.
  CVraskState* attack = m_ai->GetStateObject(V::StateAttack);
  ASSERT_TRUE(action.Execute(&m_layer, m_guard, nullptr, m_player));
  CLayerPartAI* first = attack->GetSubAI();
  ASSERT_NE(dynamic_cast<CCountedStateAI*>(first), nullptr);
  EXPECT_NE(first, action.GetNewStateAI());
  EXPECT_EQ(CCountedStateAI::s_live, 2);
  ASSERT_TRUE(action.Execute(&m_layer, m_guard, nullptr, m_player));
  // The first pointer is dead by now and must not be followed. It is not compared with the second
  // either, since the allocator may hand out the same address again; the live count is the proof.
  CLayerPartAI* second = attack->GetSubAI();
  ASSERT_NE(dynamic_cast<CCountedStateAI*>(second), nullptr);
  EXPECT_NE(second, action.GetNewStateAI());
  // The template and the second copy: the first copy is gone, not set aside.
  EXPECT_EQ(CCountedStateAI::s_live, 2);
  EXPECT_EQ(attack->GetOldAICount(), 0u);
  // The patrol state keeps its own sub-AI.
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetSubAI(), m_patrolSpy);
}

TEST_F(VraskActionsTest, TheCurrentStatesNewSubAIIsUpdatedWithoutBeginUntilTheStateBeginsAgain)
{
  CReplaceVraskStateAIAction action;
  action.SetTarget("Guard");
  action.SetNewStateAI(new CMessageSpyAI());
  ASSERT_TRUE(action.Execute(&m_layer, m_guard, nullptr, m_player));
  auto* installed = dynamic_cast<CMessageSpyAI*>(m_ai->GetStateObject(V::StatePatrol)->GetSubAI());
  ASSERT_NE(installed, nullptr);
  // Installing makes no call on the new sub-AI. The running state simply hands its next update to
  // it, so a sub-AI put into the current state has to cope with an Update before its Begin.
  EXPECT_TRUE(installed->calls.empty());
  m_ai->Update(m_guard, 0.1f);
  ASSERT_FALSE(installed->calls.empty());
  EXPECT_EQ(installed->calls.front(), "Update");
  // A request for the current state ends and begins it: now the sub-AI is begun.
  installed->calls.clear();
  m_ai->RequestState(V::StatePatrol, false);
  m_ai->Update(m_guard, 0.1f);
  ASSERT_FALSE(installed->calls.empty());
  EXPECT_EQ(installed->calls.front(), "Begin");
}
} // namespace
