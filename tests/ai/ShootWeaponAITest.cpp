// The weapon order of a squad member: the firing cycle recorded state by
// state, firing until the target is dead, the order ending when the member
// switches items, the interrupt answer, a shot that hits a bystander, a model
// without a discharge sequence, and the weak target and weapon references.

#include "ai/combat/ShootWeaponAI.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/HitTargetMessage.h"

#include "ai/actions/SendAIDoneMessage.h"
#include "core/ClassRegistry.h"
#include "core/FastMath.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/EntityWalking.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Model indices count from 1 here and follow the order of the names given to SetModelTable in
// SetUp: "Gunner", "Unarmed", "Crate". Reordering that list means changing these constants with
// it.
constexpr int kGunnerModel = 1;
constexpr int kUnarmedModel = 2;
constexpr int kCrateModel = 3;
// Item definitions by entry (sorted by name): 0 "Phaser" (shot 0.1 s, recovers),
// 1 "Stunner" (shot 0.1 s, no recovery).
constexpr int kPhaser = 0;
constexpr int kStunner = 1;

// SetUp writes the models and item definitions to files and loads the tables from them. AddGunner
// and AddTarget then fill m_layer, and NewOrder makes an order that is not added to the gunner's
// AIs, so most tests step it by hand with Begin and Update. The spy does sit among the gunner's
// AIs and records what is sent there.
class ShootWeaponAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    InitMathTables();
    // Recorded runs are static and outlive a test, so they are cleared before each one. Tests that
    // loop over cases clear them again per pass.
    CRecordingTestAction::ClearRuns();
    WriteModel("Gunner", 50.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f));
      model.AddSequence("Shoot1", ModelTest::MakeSequence(8, 3, 30.0f));
      model.SetPropertyFromText("Turn Speed", "90", nullptr);
    });
    // The same as "Gunner" except that "Shoot1" is left out, which leaves the order no discharge
    // sequence to play.
    WriteModel("Unarmed", 50.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f));
      model.SetPropertyFromText("Turn Speed", "90", nullptr);
    });
    WriteModel("Crate", 100.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      // ATargetPlayingDeadIsNotShotAgain asks for this sequence as "DEAD", so that test relies on
      // letter case not mattering.
      model.AddSequence("Dead", ModelTest::MakeSequence(1, 1, 1.0f));
    });
    ModelTest::SetModelTable({"Gunner", "Unarmed", "Crate"});
    WriteDefinition("Phaser", "Inventory Type=Primary\nShot Duration=0.1\n");
    WriteDefinition("Stunner", "Inventory Type=Primary\nShot Duration=0.1\nRecover From Discharge=0\n");
    FillKitInventoryTypes();
    // Both definitions must load, because kPhaser and kStunner are positions in the sorted table.
    // A further definition whose name sorts before "Stunner" would shift them.
    ASSERT_EQ(LoadInventoryDefinitions(), 2);
    // The record and its parts are sized separately, and both need the same 640 by 480 area. The
    // gunner at (100, 100) and crates placed 100 pixels to its east or south fit inside it.
    m_layer.GetRecord().SetSize(640, 480);
    ASSERT_TRUE(m_layer.GetRecord().GetParts().SetSize(640, 480));
  }

  void TearDown() override
  {
    // The definition and model tables are reached through free functions and not held by the
    // fixture, so they are emptied for the next test. m_layer is a member and is destroyed only
    // after this method, when the tables are already empty.
    GetInventoryDefinitionTable().Clear();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // The build callback runs before the hit points and the 6 by 6 bounds are set, so these two
  // values apply whatever the callback sets. The return type must stay void because ASSERT_TRUE
  // leaves the function with a plain return.
  template <class Build> void WriteModel(const char* name, float hitPoints, Build build)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    build(model);
    model.SetPropertyFromText("Hit Points", std::to_string(hitPoints).c_str(), nullptr);
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  static void WriteDefinition(const std::string& name, const std::string& body)
  {
    std::string text = "COrvaneInventoryItemDefinition\r\n{\r\n";
    // Each line of the body must end in a newline, the last one included. For "Inventory
    // Type=Primary" the newline is found at 22 and the next line starts at 23. Without a closing
    // newline find gives npos, and end + 1 would wrap to 0 and start the body again.
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      text += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", text + "}\r\n");
  }

  // A gunner at (100, 100) facing east, holding a hand weapon of the
  // definition, with a message spy among its AIs.
  CEntityWalking* AddGunner(int model, int definition, bool kills = true)
  {
    auto* gunner = new CEntityWalking();
    gunner->ResetProperties();
    gunner->SetName("gunner");
    gunner->SetModel(model);
    gunner->SetPosition(100.0f, 100.0f);
    gunner->SetFlags(LayerPartActive | LayerPartVisible);
    gunner->SetSequence("Idle");
    auto* weapon = new COrvaneHandWeaponInventoryItem();
    weapon->ResetProperties();
    weapon->SetDefinitionIndex(definition);
    weapon->SetWeaponKills(kills);
    gunner->GetInventoryObject().AddItem(weapon);
    EXPECT_TRUE(m_layer.AddPart(gunner));
    // A new gunner replaces the spy that CountMessages reads, so in a loop that adds a gunner per
    // pass the counts start again from zero.
    m_spy = new CMessageSpyAI();
    gunner->AddAI(m_spy);
    return gunner;
  }

  // A crate of 100 hit points with its centre at the angle (degrees) and
  // distance from the gunner's centre.
  CEntityAnimated* AddTarget(CLayerPart* gunner, float degrees, float distance = 100.0f)
  {
    auto* crate = new CEntityAnimated();
    crate->ResetProperties();
    crate->SetName("crate");
    crate->SetModel(kCrateModel);
    crate->SetFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints);
    crate->SetSequence("Idle");
    EXPECT_TRUE(m_layer.AddPart(crate));
    SFloatPair from;
    SFloatPair centre;
    SFloatPair position;
    gunner->GetCenter(from);
    crate->GetCenter(centre);
    crate->GetPosition(position);
    const float radians = degrees * 0.017453292f;
    // SetPosition takes the part's position, not its centre, so the offset between the two is
    // added back. At 90 degrees and distance 100 the cosine is about 0 and the sine 1, which puts
    // the crate's centre 100 pixels below the gunner's, since y grows southwards.
    crate->SetPosition(from.x + distance * std::cos(radians) + position.x - centre.x,
                       from.y + distance * std::sin(radians) + position.y - centre.y);
    return crate;
  }

  // A fresh order with a recording "Done action" labelled "done".
  static std::unique_ptr<CShootWeaponAI> NewOrder(bool fireUntilDead = false)
  {
    std::unique_ptr<CShootWeaponAI> ai(new CShootWeaponAI());
    ai->ResetProperties();
    // ResetProperties gives the order a CSendAIDoneMessage as its done action. Replacing it lets a
    // test tell the done action, seen as a recorded run, from an "AI Done" message seen by the
    // spy.
    ai->SetDoneAction(new CRecordingTestAction("done"));
    ai->SetFireUntilDead(fireUntilDead);
    return ai;
  }

  // Begins the order, then updates until it is over (or 600 updates), the
  // state recorded each time it changes.
  static std::vector<std::uint32_t> RunOrder(CShootWeaponAI& ai, CLayerPart* gunner, int limit = 600)
  {
    // The list opens with the state Begin leaves behind. After that only the state at the end of
    // each update is compared, so one entered and left within a single update would not show. If
    // the limit runs out, the last entry is something other than 6.
    ai.Begin(gunner);
    std::vector<std::uint32_t> states{ai.GetState()};
    for (int i = 0; i < limit && ai.GetState() != CShootWeaponAI::StateDone; ++i) {
      ai.Update(gunner, kFrameStep);
      if (ai.GetState() != states.back()) {
        states.push_back(ai.GetState());
      }
    }
    return states;
  }

  // Counts exact matches over all the spy has recorded since AddGunner made it; nothing resets the
  // list in between.
  int CountMessages(const char* name) const
  {
    return static_cast<int>(std::count(m_spy->messages.begin(), m_spy->messages.end(), std::string(name)));
  }

  CLayer m_layer;
  CMessageSpyAI* m_spy = nullptr;
};

TEST_F(ShootWeaponAITest, TheCycleStateByState)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  // The gunner starts out facing east, so a crate at 90 degrees makes it turn a quarter circle
  // before it can fire.
  CEntityAnimated* crate = AddTarget(gunner, 90.0f);
  gunner->SetCurrentTarget(crate);
  std::unique_ptr<CShootWeaponAI> ai = NewOrder();
  // Turning, waiting for the weapon, discharging, the fire delay, recovering,
  // finished, and the order over.
  EXPECT_EQ(RunOrder(*ai, gunner), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 0, 6}));
  EXPECT_EQ(ai->GetWeaponIndex(), kPhaser);
  EXPECT_EQ(ai->GetShootSequenceName(), std::string("Shoot1"));
  // The delay is the Phaser's "Shot Duration" of 0.1, taken over from its definition.
  EXPECT_FLOAT_EQ(ai->GetFireDelay(), 0.1f);
  EXPECT_TRUE(ai->GetShouldRecover());
  EXPECT_EQ(gunner->GetLastDischargeDefinitionIndex(), kPhaser);
  // Facing the target (south on the map) within the turn's tolerance.
  EXPECT_NEAR(gunner->GetFacing(), 1.5707964f, 0.1f);
  EXPECT_STREQ(gunner->GetCurrentSequenceName(), "Idle");
  // "Done action" ran once with the owner as trigger and instigator, so no
  // "AI Done" was sent besides; the weapon is free again and dropped.
  ASSERT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});
  // The ASSERT above ends the test when no run was recorded, so index 0 exists here.
  const CRecordingTestAction::SRun& run = CRecordingTestAction::Runs()[0];
  EXPECT_EQ(run.triggerPart, gunner);
  EXPECT_EQ(run.instigator, gunner);
  EXPECT_EQ(run.triggerAI, ai.get());
  EXPECT_EQ(run.layer, &m_layer);
  EXPECT_EQ(CountMessages("AI Done"), 0);
  EXPECT_EQ(ai->GetWeapon(), nullptr);
  auto* weapon = static_cast<COrvaneWeaponInventoryItem*>(gunner->GetInventoryObject().GetItem(0));
  EXPECT_FALSE(weapon->IsCurrentlyUsing());
  // The order is over: later updates change nothing.
  ai->Update(gunner, kFrameStep);
  EXPECT_EQ(ai->GetState(), CShootWeaponAI::StateDone);
  EXPECT_EQ(CRecordingTestAction::Runs().size(), 1u);
}

TEST_F(ShootWeaponAITest, WithoutADoneActionTheOrderEndsWithAIDone)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kStunner);
  // The crate is straight ahead and needs no real turn, yet the order still starts in state 1.
  gunner->SetCurrentTarget(AddTarget(gunner, 0.0f));
  std::unique_ptr<CShootWeaponAI> ai = NewOrder();
  ai->SetDoneAction(nullptr);
  // A weapon that does not recover skips state 5.
  EXPECT_EQ(RunOrder(*ai, gunner), (std::vector<std::uint32_t>{1, 2, 3, 4, 0, 6}));
  EXPECT_EQ(CountMessages("AI Done"), 1);
}

TEST_F(ShootWeaponAITest, TheWeaponIsInUseOnlyWhileTurning)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  gunner->SetCurrentTarget(AddTarget(gunner, 90.0f));
  std::unique_ptr<CShootWeaponAI> ai = NewOrder();
  ai->Begin(gunner);
  ASSERT_EQ(ai->GetState(), CShootWeaponAI::StateTurning);
  auto* weapon = static_cast<COrvaneWeaponInventoryItem*>(gunner->GetInventoryObject().GetItem(0));
  EXPECT_EQ(ai->GetWeapon(), weapon);
  EXPECT_TRUE(weapon->IsCurrentlyUsing());
  // The loop has no step limit and relies on the turn coming to an end.
  while (ai->GetState() == CShootWeaponAI::StateTurning) {
    ai->Update(gunner, kFrameStep);
  }
  // The flag is read one update after the turn is over, so the weapon has to be free by then, not
  // at the very moment state 1 is left.
  ai->Update(gunner, kFrameStep);
  EXPECT_FALSE(weapon->IsCurrentlyUsing());
}

// One row of the table in the test below. Zero works as "never" for shotsToKill because the count
// is compared after it has been raised, so it is at least 1.
struct SFireUntilDeadCase {
  const char* name;
  bool fireUntilDead;
  bool kills;      // the weapon's setting: "Kill" or "Stun"
  int shotsToKill; // the target dies after this many shots; 0: never
  int expectedShots;
};

TEST_F(ShootWeaponAITest, FireUntilDeadRepeatsWhileTheTargetLives)
{
  // In the second row the crate dies during the third discharge and no fourth shot follows. In the
  // third row it would also die at shot 3, but a weapon set to stun ends the order after the
  // first, so the crate is never damaged.
  const SFireUntilDeadCase cases[] = {
      {"one shot without the flag", false, true, 0, 1},
      {"until the target is dead", true, true, 3, 3},
      {"a stun weapon fires once", true, false, 3, 1},
  };
  for (const SFireUntilDeadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingTestAction::ClearRuns();
    CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser, c.kills);
    CEntityAnimated* crate = AddTarget(gunner, 0.0f);
    gunner->SetCurrentTarget(crate);
    std::unique_ptr<CShootWeaponAI> ai = NewOrder(c.fireUntilDead);
    ai->Begin(gunner);
    int shots = 0;
    for (int i = 0; i < 3000 && ai->GetState() != CShootWeaponAI::StateDone; ++i) {
      const std::uint32_t before = ai->GetState();
      ai->Update(gunner, kFrameStep);
      // A shot is counted on the step from state 2 to state 3, seen by comparing the state before
      // and after one update. Staying in state 3 for several updates therefore counts once.
      if (before == CShootWeaponAI::StateWaitingForWeapon && ai->GetState() == CShootWeaponAI::StateDischarging) {
        ++shots;
        if (shots == c.shotsToKill) {
          // Damage is set by hand to the crate's full 100 hit points. Doing it during the
          // discharge means the target is already dead when the order decides whether to fire
          // again.
          crate->SetCurrentDamage(100.0f);
        }
      }
    }
    EXPECT_EQ(ai->GetState(), CShootWeaponAI::StateDone);
    EXPECT_EQ(shots, c.expectedShots);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"done"});
    // Both parts leave the layer so that the next case starts without them. The order still exists
    // at this point and has to cope with its target and owner being deleted first.
    m_layer.RemoveAndDeletePart(crate);
    m_layer.RemoveAndDeletePart(gunner);
  }
}

TEST_F(ShootWeaponAITest, ATargetPlayingDeadIsNotShotAgain)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  CEntityAnimated* crate = AddTarget(gunner, 0.0f);
  gunner->SetCurrentTarget(crate);
  std::unique_ptr<CShootWeaponAI> ai = NewOrder(true);
  ai->Begin(gunner);
  // Reaching state 5 means one shot has been fired while the decision to repeat is still ahead.
  while (ai->GetState() != CShootWeaponAI::StateRecovering) {
    ai->Update(gunner, kFrameStep);
  }
  crate->SetSequence("DEAD");
  for (int i = 0; i < 100 && ai->GetState() != CShootWeaponAI::StateDone; ++i) {
    ai->Update(gunner, kFrameStep);
  }
  EXPECT_EQ(ai->GetState(), CShootWeaponAI::StateDone);
  // Hit points remain, so it is the sequence alone that stops the order from firing again.
  EXPECT_GT(crate->GetHitPoints(), 0.0f);
}

TEST_F(ShootWeaponAITest, SwitchingTheItemEndsTheOrderAtOnce)
{
  // States 3 and 4 refuse an interrupt message, but switching items ends the order there as well.
  for (const std::uint32_t switchIn : {1u, 3u, 4u}) {
    SCOPED_TRACE(switchIn);
    CRecordingTestAction::ClearRuns();
    CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
    gunner->SetCurrentTarget(AddTarget(gunner, 90.0f));
    std::unique_ptr<CShootWeaponAI> ai = NewOrder();
    ai->Begin(gunner);
    // For state 1 the body never runs, as Begin already leaves the order turning.
    while (ai->GetState() != switchIn) {
      ai->Update(gunner, kFrameStep);
    }
    // The newly added item becomes the current one.
    auto* other = new COrvaneHandWeaponInventoryItem();
    other->ResetProperties();
    other->SetDefinitionIndex(kStunner);
    gunner->GetInventoryObject().AddItem(other);
    ai->Update(gunner, kFrameStep);
    EXPECT_EQ(ai->GetState(), CShootWeaponAI::StateDone);
    EXPECT_EQ(CountMessages("AI Done"), 1);
    EXPECT_TRUE(CRecordingTestAction::Runs().empty());
    // An order that is over reports it once.
    ai->Update(gunner, kFrameStep);
    EXPECT_EQ(CountMessages("AI Done"), 1);
  }
}

TEST_F(ShootWeaponAITest, AnOrderWithoutAnItemStaysFinished)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  // The item goes before Begin, so the order finds no weapon and does not enter state 1. Its first
  // update then ends it with "AI Done", although NewOrder gave it a done action.
  gunner->GetInventoryObject().RemoveAt(0);
  std::unique_ptr<CShootWeaponAI> ai = NewOrder();
  ai->Begin(gunner);
  EXPECT_EQ(ai->GetState(), CShootWeaponAI::StateFinished);
  EXPECT_EQ(ai->GetWeapon(), nullptr);
  ai->Update(gunner, kFrameStep);
  EXPECT_EQ(ai->GetState(), CShootWeaponAI::StateDone);
  EXPECT_EQ(CountMessages("AI Done"), 1);
}

TEST_F(ShootWeaponAITest, OnlyTheDischargeAndTheFireDelayRefuseAnInterruption)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  // This order is never begun. Its state is forced with SetState, so the answer can depend on the
  // state alone.
  CShootWeaponAI ai;
  ai.ResetProperties();
  for (std::uint32_t state = 0; state <= 6; ++state) {
    SCOPED_TRACE(state);
    ai.SetState(state);
    CCanInterruptMessage message;
    // The message counts as handled in all seven states, even where the answer is no; the answer
    // itself travels in the message.
    EXPECT_TRUE(ai.HandleMessage(gunner, message));
    EXPECT_EQ(message.GetAnswer(), state != 3 && state != 4);
  }
}

TEST_F(ShootWeaponAITest, AShotThatHitsABystanderClearsTheTarget)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  CEntityAnimated* crate = AddTarget(gunner, 0.0f);
  CEntityAnimated* bystander = AddTarget(gunner, 45.0f);
  gunner->SetCurrentTarget(crate);
  // The targeting point lies due south of the gunner.
  SFloatPair centre;
  gunner->GetCenter(centre);
  gunner->SetTargetingPoint(SFloatPair{centre.x, centre.y + 100.0f});
  std::unique_ptr<CShootWeaponAI> ai = NewOrder();
  ai->Begin(gunner);
  // The crate lies at 0 degrees and the targeting point at 90, so an angle of 0 shows that a
  // target takes precedence over the point.
  EXPECT_NEAR(ai->GetFacingBehavior().GetAngleToTurnTo(), 0.0f, 1e-3f);

  CHitTargetMessage hitTarget(crate);
  // Hitting the intended target is left unhandled and changes nothing. Hitting another part is
  // handled and clears the target, and the same message sent again is unhandled because no target
  // is left to clear.
  EXPECT_FALSE(ai->HandleMessage(gunner, hitTarget));
  EXPECT_EQ(ai->GetTarget(), crate);
  CHitTargetMessage hitBystander(bystander);
  EXPECT_TRUE(ai->HandleMessage(gunner, hitBystander));
  EXPECT_EQ(ai->GetTarget(), nullptr);
  EXPECT_FALSE(ai->HandleMessage(gunner, hitBystander));

  // The next aim (after the 0.2 s aim interval) goes to the targeting point.
  ai->Update(gunner, 0.25f);
  EXPECT_NEAR(ai->GetFacingBehavior().GetAngleToTurnTo(), 1.5707964f, 1e-3f);
}

TEST_F(ShootWeaponAITest, AMuzzleInsideAnObstacleDropsTheTarget)
{
  for (const bool walled : {false, true}) {
    SCOPED_TRACE(walled ? "a wall over the muzzle" : "a clear muzzle");
    CRecordingTestAction::ClearRuns();
    CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
    CEntityAnimated* crate = AddTarget(gunner, 0.0f);
    gunner->SetCurrentTarget(crate);
    // The muzzle is 30 pixels ahead of the centre.
    gunner->SetLastDischarge(SFloatPair{30.0f, 0.0f}, "Shoot1");
    SFloatPair centre;
    gunner->GetCenter(centre);
    CLayerPart* wall = nullptr;
    if (walled) {
      wall = CKitLayer::MakePart("wall", centre.x + 25.0f, centre.y, LayerPartActive | LayerPartCollideable);
      ASSERT_TRUE(m_layer.AddPart(wall));
    }
    std::unique_ptr<CShootWeaponAI> ai = NewOrder();
    const std::vector<std::uint32_t> states = RunOrder(*ai, gunner);
    EXPECT_EQ(states,
              walled ? (std::vector<std::uint32_t>{1, 0, 6}) : (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 0, 6}));
    // A completed order keeps its target; only the blocked muzzle clears it. The blocked order
    // goes from turning straight to finished, without a shot.
    EXPECT_EQ(ai->GetTarget(), walled ? nullptr : crate);
    if (wall != nullptr) {
      m_layer.RemoveAndDeletePart(wall);
    }
    m_layer.RemoveAndDeletePart(crate);
    m_layer.RemoveAndDeletePart(gunner);
  }
}

TEST_F(ShootWeaponAITest, WithoutADischargeSequenceTheDoneActionRunsTwice)
{
  // The Phaser recovers after a shot, but with no sequence to play state 5 is passed over along
  // with the fire delay in state 4.
  CEntityWalking* gunner = AddGunner(kUnarmedModel, kPhaser);
  gunner->SetCurrentTarget(AddTarget(gunner, 0.0f));
  std::unique_ptr<CShootWeaponAI> ai = NewOrder();
  // The weapon is used at once: nothing to play, so the delay is skipped.
  EXPECT_EQ(RunOrder(*ai, gunner), (std::vector<std::uint32_t>{1, 2, 3, 0, 6}));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"done", "done"}));
  EXPECT_EQ(CountMessages("AI Done"), 0);
}

TEST_F(ShootWeaponAITest, ADyingOrDeletedTargetOrWeaponIsForgotten)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  CEntityAnimated* crate = AddTarget(gunner, 0.0f);
  gunner->SetCurrentTarget(crate);
  std::unique_ptr<CShootWeaponAI> ai = NewOrder();
  ai->Begin(gunner);
  ASSERT_EQ(ai->GetTarget(), crate);
  ASSERT_NE(ai->GetWeapon(), nullptr);
  // The notice is sent by hand while the crate still exists on the layer, so the notice alone must
  // make the order drop it.
  ai->Notify(crate, "Died");
  EXPECT_EQ(ai->GetTarget(), nullptr);

  gunner->SetCurrentTarget(crate);
  ai->Begin(gunner);
  ASSERT_EQ(ai->GetTarget(), crate);
  // The gunner's own reference is cleared first, leaving the order's as the one under test when
  // the crate is deleted.
  gunner->SetCurrentTarget(nullptr);
  m_layer.RemoveAndDeletePart(crate);
  EXPECT_EQ(ai->GetTarget(), nullptr);

  // A removed item is deleted at the end of the inventory's next update.
  gunner->GetInventoryObject().RemoveAt(0);
  gunner->GetInventoryObject().Update(gunner, 0.0f);
  EXPECT_EQ(ai->GetWeapon(), nullptr);
}

TEST_F(ShootWeaponAITest, WeaponAndTargetReadFromASavedGameAreListenedTo)
{
  CEntityWalking* gunner = AddGunner(kGunnerModel, kPhaser);
  // The member aims at itself here only so that both references lie inside
  // the one saved part.
  gunner->SetCurrentTarget(gunner);
  // Unlike the orders from NewOrder, this one is added to the gunner's AIs, so it is saved and
  // read back as part of the gunner.
  auto* ai = new CShootWeaponAI();
  ai->ResetProperties();
  gunner->AddAI(ai);
  ai->Begin(gunner);
  ASSERT_NE(ai->GetWeapon(), nullptr);
  // With the gunner's own target cleared before saving, the target found after reading can only
  // come from the order's reference.
  gunner->SetCurrentTarget(nullptr);
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    std::unique_ptr<CEntityWalking> read(new CEntityWalking());
    read->ResetProperties();
    if (binary) {
      ASSERT_TRUE(ObjectFromBinary(read.get(), ObjectToBinary(gunner, true), true));
    } else {
      ObjectFromText(read.get(), ObjectToText(gunner, true), true);
    }
    CShootWeaponAI* readAI = nullptr;
    // The spy was added to the gunner first, so the order is looked up by type and not by a fixed
    // index.
    for (std::uint32_t i = 0; i < read->GetAICount() && readAI == nullptr; ++i) {
      readAI = dynamic_cast<CShootWeaponAI*>(read->GetAI(i));
    }
    ASSERT_NE(readAI, nullptr);
    EXPECT_EQ(readAI->GetState(), CShootWeaponAI::StateTurning);
    // The reference must lead to the newly read member, not back to the gunner it was saved from.
    EXPECT_EQ(readAI->GetTarget(), read.get());
    ASSERT_EQ(readAI->GetWeapon(), read->GetInventoryObject().GetItem(0));
    // Both joined the listener lists: the removed item is forgotten once the
    // inventory's next update deletes it.
    read->GetInventoryObject().RemoveAt(0);
    read->GetInventoryObject().Update(read.get(), 0.0f);
    EXPECT_EQ(readAI->GetWeapon(), nullptr);
    readAI->Notify(read.get(), "Died");
    EXPECT_EQ(readAI->GetTarget(), nullptr);
  }
}

TEST_F(ShootWeaponAITest, TheOrderIsRegisteredWithItsProperties)
{
  const CClassInfo* info = CClassRegistry::Get().FindClass("CShootWeaponAI");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->IsAbstract());
  CShootWeaponAI ai;
  ai.ResetProperties();
  EXPECT_NE(dynamic_cast<CSendAIDoneMessage*>(ai.GetDoneAction()), nullptr);
  // Entry 0 is a valid definition, so -1 stands for no weapon.
  EXPECT_EQ(ai.GetWeaponIndex(), -1);
  EXPECT_FALSE(ai.GetFireUntilDead());
  const char* hidden[] = {"Play Ratio",          "Fire Delay",    "Facing Angle", "Idle Behavior",
                          "Play Sequence",       "Wait Behavior", "Weapon Index", "Should Recover",
                          "Shoot Sequence Name", "Target",        "Weapon"};
  for (const char* name : hidden) {
    const CProperty* property = info->FindProperty(name);
    // The next line dereferences the property, hence an ASSERT here and an EXPECT for the flags.
    ASSERT_NE(property, nullptr) << name;
    EXPECT_EQ(property->GetFlags(), 0u) << name;
  }
  for (const char* name : {"State", "Done action", "Turn Sequence Name", "Fire Until Dead"}) {
    const CProperty* property = info->FindProperty(name);
    ASSERT_NE(property, nullptr) << name;
    EXPECT_EQ(property->GetFlags(), 1u) << name;
  }
}

} // namespace
