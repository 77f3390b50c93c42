// The weapon-fire behaviours: the turns toward a target, the attack AIs'
// shoot component, and the whole firing cycle of a character, recorded state
// by state.

#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/items/KitInventoryTypes.h"

#include "core/FastMath.h"
#include "entities/AimWeaponAtTargetBehavior.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/EntityWalking.h"
#include "entities/PointWeaponAtTargetEntityBehavior.h"
#include "entities/ShootEntityBehavior.h"
#include "entities/ShootWeaponOnceBehavior.h"
#include "items/AmmunitionInventoryItem.h"
#include "items/CountInventoryItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/CategoryList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace EntityTest;

namespace
{

// Steps weapon behaviours by hand, one kFrameStep at a time, and checks what they do to the
// shooter: its facing, targeting point, sequence, ammunition and reuse delay. The fixture writes
// models and item definitions to files and loads them, NewGunner arms a shooter from them, and
// PlaceTarget sets the shared target at an exact angle. Triggers and discharge actions write to
// the common Log(), which a test clears just before the part it wants to observe. RunCycle turns
// many updates into the list of states passed, so that whole cycles can be compared at once.
constexpr float kDegree = 0.017453292f;
// Model numbers count from 1 in the order SetUp gives to SetModelTable, where "Gunner" is fifth
// and "Unarmed" sixth. The item definitions below count from 0.
constexpr int kGunnerModel = 5;
constexpr int kUnarmedModel = 6;

// Item definitions, by entry (sorted by name): 0 "!None"; 1 "Ammo"; 2
// "Phaser" (a game weapon, shot 0.1 s); 3 "Stunner" (a game weapon that does
// not recover); 4 "Wrench" (an engine item on 1 round of "Ammo").
constexpr int kAmmoItem = 1;
constexpr int kPhaserItem = 2;
constexpr int kStunnerItem = 3;
constexpr int kWrenchItem = 4;

// Logs that a use reached the weapon's discharge action.
class CUseLogAction : public CAction
{
public:
  bool Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart* instigator) override
  {
    // The instigator is dereferenced unchecked, so the action must be executed with one. Its name
    // in the log shows that the shooter was passed on, not just that the action ran.
    Log().push_back(std::string("used by ") + instigator->GetName());
    return true;
  }
};

// "Gunner": "Idle" and a 3-frame "Shoot1" (every frame a logging trigger)
// in 8 rotations, turning 90 degrees a second; "Unarmed": only "Idle".
class WeaponFire : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    InitMathTables();
    WriteModel("Gunner", 50.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f));
      CRotationSequence* shoot = ModelTest::MakeSequence(8, 3, 30.0f);
      AddTriggers(*shoot);
      model.AddSequence("Shoot1", shoot);
      model.SetPropertyFromText("Turn Speed", "90", nullptr);
    });
    WriteModel("Unarmed", 50.0f, [](CModel& model) { model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f)); });
    // The two numbers kGunnerModel and kUnarmedModel depend on this order, so a new model belongs
    // at the end.
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Gunner", "Unarmed"});
    FillKitInventoryTypes();
    WriteDefinition("!None", "CInventoryItemDefinition", "");
    WriteDefinition("Ammo", "CInventoryItemDefinition", "");
    WriteDefinition("Phaser", "COrvaneInventoryItemDefinition", "Inventory Type=Primary\nShot Duration=0.1\n");
    WriteDefinition("Stunner", "COrvaneInventoryItemDefinition",
                    "Inventory Type=Primary\nShot Duration=0.1\nRecover From Discharge=0\n");
    WriteDefinition("Wrench", "CInventoryItemDefinition", "Inventory Type=Primary\nAmmunition=Ammo\nReuse Delay=2\n");
    // The count includes "!None", which takes entry 0. Another definition whose name sorts between
    // these would shift the item constants above.
    ASSERT_EQ(LoadInventoryDefinitions(), 5);
    m_target.reset(NewEntity("target", kCrate));
  }

  static void WriteDefinition(const std::string& name, const std::string& className, const std::string& body)
  {
    std::string text = className + "\r\n{\r\n";
    // Each property in the body must end with a newline, because the loop goes on one past the
    // newline it finds. The lines come out indented by a tab inside the braces; an empty body
    // leaves the braces empty.
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      text += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", text + "}\r\n");
  }

  static std::unique_ptr<CEntityWalking> NewGunner(int model, int definition)
  {
    std::unique_ptr<CEntityWalking> gunner(new CEntityWalking());
    gunner->ResetProperties();
    gunner->SetName("gunner");
    gunner->SetModel(model);
    gunner->SetPosition(100.0f, 100.0f);
    gunner->SetFlags(LayerPartActive | LayerPartHasHitPoints);
    gunner->SetSequence("Idle");
    // A negative definition leaves the gunner without any item, as the turning tests and the
    // empty-primary test want it. "Wrench" is made as a plain CInventoryItem, which the shoot
    // component can fire but the firing cycle does not accept as a game weapon.
    if (definition >= 0) {
      CInventoryItem* item = nullptr;
      if (definition == kWrenchItem) {
        item = new CInventoryItem();
      } else {
        item = new COrvaneHandWeaponInventoryItem();
      }
      item->ResetProperties();
      item->SetDefinitionIndex(definition);
      gunner->GetInventoryObject().AddItem(item);
      // The item has just become the first of its inventory, so index 0 puts it in focus as the
      // primary.
      gunner->GetInventoryObject().SetFocusIndex(KitPrimaryType(), 0);
    }
    return gunner;
  }

  // The target's centre at the angle (degrees) and distance from the gunner's.
  void PlaceTarget(const CLayerPart* gunner, float degrees, float distance = 100.0f)
  {
    // SetPosition places the target by its position, not its centre, so the offset between the two
    // is added to the wanted centre. Without it small angles would be lost: at distance 100, 0.05
    // degree moves the centre by only about 0.09.
    SFloatPair from;
    SFloatPair centre;
    SFloatPair position;
    gunner->GetCenter(from);
    m_target->GetCenter(centre);
    m_target->GetPosition(position);
    m_target->SetPosition(from.x + distance * std::cos(degrees * kDegree) + position.x - centre.x,
                          from.y + distance * std::sin(degrees * kDegree) + position.y - centre.y);
  }

  std::unique_ptr<CEntityAnimated> m_target;
};

struct SAimTurnCase {
  const char* name;
  bool movable;
  bool hasTarget;
  float targetDegrees;
  float expectedFacingDegrees;
  bool expectedAimed; // CAimWeaponAtTargetBehavior's answer
};

TEST_F(WeaponFire, TurningTheWeaponTowardTheTarget)
{
  // At 90 degrees a second one step of a thirtieth of a second turns 3 degrees, so a target 30
  // degrees off gets only 3, while one 2 degrees off is reached exactly. The negative angle also
  // shows that the shorter way is taken.
  const SAimTurnCase cases[] = {
      {"a turn at the model's speed", true, true, 30.0f, 3.0f, true},
      {"a turn smaller than the step", true, true, -2.0f, -2.0f, true},
      {"0.05 degree is not turned", true, true, 0.05f, 0.0f, false},
      {"no target", true, false, 30.0f, 0.0f, false},
      {"an entity that cannot move", false, true, 30.0f, 0.0f, false},
  };
  for (const SAimTurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both behaviours must turn the shooter alike. They differ in the answer and in the targeting
    // point, which only the aiming one is checked for.
    for (const bool aim : {false, true}) {
      std::unique_ptr<CEntityAnimated> shooter(
          c.movable ? static_cast<CEntityAnimated*>(NewGunner(kGunnerModel, -1).release())
                    : NewEntity("crate", kGunnerModel));
      PlaceTarget(shooter.get(), c.targetDegrees);
      shooter->SetCurrentTarget(c.hasTarget ? m_target.get() : nullptr);
      shooter->SetTargetingPoint(SFloatPair{0.0f, 0.0f});
      bool answer = false;
      if (aim) {
        CAimWeaponAtTargetBehavior behavior;
        answer = behavior.Update(kFrameStep, shooter.get());
        EXPECT_EQ(answer, c.expectedAimed);
        SFloatPair centre;
        m_target->GetCenter(centre);
        // The targeting point moves to the target's centre only when the behaviour answers true;
        // otherwise it keeps the zero set above. That includes the target 0.05 degree off.
        EXPECT_FLOAT_EQ(shooter->GetTargetingPoint()->x, c.expectedAimed ? centre.x : 0.0f);
      } else {
        CPointWeaponAtTargetEntityBehavior behavior;
        EXPECT_TRUE(behavior.Update(kFrameStep, shooter.get()));
      }
      // The remainder brings the facing into the range from -pi to pi, so that a turn to -2
      // degrees compares equal even if it is kept as 358.
      const float facing = std::remainder(shooter->GetFacing(), 2.0f * 3.14159265f);
      EXPECT_NEAR(facing, c.expectedFacingDegrees * kDegree, 1e-4f);
      shooter->SetCurrentTarget(nullptr);
    }
  }
  // The registry gives the same class for this second name, so either name leads to the pointing
  // behaviour.
  EXPECT_STREQ(CClassRegistry::Get().FindClass("CTurnToTargetEntityBehavior")->GetClassName(),
               "CPointWeaponAtTargetEntityBehavior");
}

struct SShootCase {
  const char* name;
  int model;
  float targetDegrees; // NaN: no target
  bool delayRunning;
  bool fires;
  bool holdsSequence;
};

TEST_F(WeaponFire, TheShootComponentFiresWhenReadyAndWithinTheAngle)
{
  const std::uint32_t player = 1u << GetCategoryList().AddName("Player");
  // Zero degrees is a real angle, used by the last case, so the missing target is marked by NaN,
  // which has to be tested with isnan.
  const float none = std::nanf("");
  const SShootCase cases[] = {
      {"ready and within 10 degrees", kGunnerModel, 5.0f, false, true, true},
      {"outside the shoot angle", kGunnerModel, 15.0f, false, false, false},
      {"the reuse delay still runs", kGunnerModel, 5.0f, true, false, false},
      {"no target", kGunnerModel, none, false, false, false},
      {"no discharge sequence: discharged at once", kUnarmedModel, 0.0f, false, true, false},
  };
  for (const SShootCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityWalking> gunner = NewGunner(c.model, kWrenchItem);
    gunner->SetFlags(player);
    auto* ammo = new CAmmunitionInventoryItem();
    ammo->ResetProperties();
    ammo->SetDefinitionIndex(kAmmoItem);
    ammo->SetQuantity(1);
    gunner->GetInventoryObject().AddItem(ammo);
    // NewGunner added the weapon before the ammunition, so it is item 0.
    CInventoryItem* wrench = gunner->GetInventoryObject().GetItem(0);
    if (c.delayRunning) {
      // The delay starts at the definition's 2 and one second is counted off, leaving 1. A shot
      // would set it to 2 again, so finding 1 below proves that none was fired.
      wrench->StartReuseDelay(gunner.get());
      wrench->CountDownReuseDelay(1.0f);
    }
    if (!std::isnan(c.targetDegrees)) {
      PlaceTarget(gunner.get(), c.targetDegrees);
      gunner->SetCurrentTarget(m_target.get());
    }
    CShootEntityBehavior shoot;
    shoot.ResetProperties();
    EXPECT_TRUE(shoot.Begin(gunner.get()));
    // The first update answers false in every case, fired or not. Whether a shot began is seen
    // from HoldsSequence and the reuse delay.
    EXPECT_FALSE(shoot.Update(kFrameStep, gunner.get()));
    EXPECT_EQ(shoot.HoldsSequence(), c.holdsSequence);
    EXPECT_FLOAT_EQ(wrench->GetReuseDelay(), c.fires ? 2.0f : (c.delayRunning ? 1.0f : 0.0f));
    // The discharge at once pays the round.
    EXPECT_EQ(GetAmmunitionCount(gunner.get(), wrench->GetDefinition()), c.fires && !c.holdsSequence ? 0 : 1);
    // With a discharge sequence the round is still unspent after the first update, and later
    // updates answer true while the sequence plays. The limit of 10 keeps a sequence that does not
    // finish from hanging the test.
    if (c.holdsSequence) {
      EXPECT_STREQ(gunner->GetCurrentSequenceName(), "Shoot1");
      int steps = 0;
      while (shoot.Update(kFrameStep, gunner.get()) && steps < 10) {
        ++steps;
      }
      EXPECT_FALSE(shoot.HoldsSequence());
      EXPECT_STREQ(gunner->GetCurrentSequenceName(), "Idle");
    }
    gunner->SetCurrentTarget(nullptr);
  }
}

// The states the behaviour goes through, each named once when it starts,
// until it reaches the state given (after starting) or ends.
std::vector<std::string> RunCycle(CShootWeaponBehavior& behavior, CEntityAnimated* gunner, int until,
                                  std::vector<bool>* idleAnswers = nullptr)
{
  // The starting state is recorded before any update, and then only changes are added. The answers
  // of IsIdle are taken at changes alone, so that list is one shorter than the states. A state
  // entered and left within one update would not appear.
  std::vector<std::string> states{ShootWeaponStateList()->GetName(behavior.GetState())};
  // A cycle that stays where it is ends here after 100 updates and returns the states seen so far.
  for (int step = 0; step < 100; ++step) {
    if (!behavior.Update(kFrameStep, gunner)) {
      states.push_back("(ended)");
      break;
    }
    const std::string state = ShootWeaponStateList()->GetName(behavior.GetState());
    if (state == states.back()) {
      continue;
    }
    states.push_back(state);
    if (idleAnswers != nullptr) {
      idleAnswers->push_back(behavior.IsIdle());
    }
    // Tested only after a change, so a run may start in the very state it is to stop at and go
    // once round the cycle.
    if (behavior.GetState() == until) {
      break;
    }
  }
  return states;
}

TEST_F(WeaponFire, OneFullShootingCycle)
{
  std::unique_ptr<CEntityWalking> gunner = NewGunner(kGunnerModel, kPhaserItem);
  // Ahead of the gunner, who faces along x, so the first update can raise the arm without a turn.
  gunner->SetTargetingPoint(SFloatPair{300.0f, 103.0f});
  CShootWeaponBehavior behavior;
  behavior.ResetProperties();
  EXPECT_TRUE(behavior.Begin(gunner.get()));
  EXPECT_TRUE(behavior.IsIdle());

  // Idle to Raising Arm: the discharge sequence forwards, its triggers in order.
  Log().clear();
  behavior.Update(kFrameStep, gunner.get());
  EXPECT_EQ(behavior.GetState(), ShootWeaponRaisingArm);
  EXPECT_EQ(gunner->GetLastDischargeDefinitionIndex(), kPhaserItem);
  EXPECT_EQ(behavior.GetWeaponDefinition(), kPhaserItem);
  EXPECT_STREQ(gunner->GetCurrentSequenceName(), "Shoot1");
  while (behavior.GetState() == ShootWeaponRaisingArm) {
    behavior.Update(kFrameStep, gunner.get());
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"trigger 0", "trigger 1", "trigger 2"}));
  // Holding Beam: a wait of the shot duration.
  ASSERT_EQ(behavior.GetState(), ShootWeaponHoldingBeam);
  ASSERT_NE(behavior.GetWaitBehavior(), nullptr);
  EXPECT_FLOAT_EQ(behavior.GetWaitBehavior()->GetNumSeconds(), 0.1f);
  // Recovering: the same sequence backwards, from its last frame.
  while (behavior.GetState() == ShootWeaponHoldingBeam) {
    behavior.Update(kFrameStep, gunner.get());
  }
  ASSERT_EQ(behavior.GetState(), ShootWeaponRecovering);
  EXPECT_STREQ(gunner->GetCurrentSequenceName(), "Shoot1");
  // The frame is read before the first recovering update, to show that the sequence begins beyond
  // frame 2, the last of its three.
  std::vector<float> frames{gunner->GetCurrentFrame()};
  while (behavior.GetState() == ShootWeaponRecovering && frames.size() < 10) {
    behavior.Update(kFrameStep, gunner.get());
    frames.push_back(gunner->GetCurrentFrame());
  }
  EXPECT_GT(frames.front(), 2.0f);
  // The last entry is left out: it was read after the update that left Recovering, when the
  // backward play no longer has to hold.
  for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
    EXPECT_LT(frames[i], frames[i - 1]);
  }
  // Finished, then Idle again; the arm is down and "Idle" shows.
  std::vector<bool> idle;
  // The loop above stopped in the state after Recovering, so "Finished" is the starting entry and
  // only the change to "Idle" adds an answer.
  EXPECT_EQ(RunCycle(behavior, gunner.get(), ShootWeaponIdle, &idle), (std::vector<std::string>{"Finished", "Idle"}));
  EXPECT_EQ(idle, std::vector<bool>{true});
  EXPECT_STREQ(gunner->GetCurrentSequenceName(), "Idle");
}

TEST_F(WeaponFire, TheCycleStateByState)
{
  std::unique_ptr<CEntityWalking> gunner = NewGunner(kGunnerModel, kPhaserItem);
  gunner->SetTargetingPoint(SFloatPair{300.0f, 103.0f});
  CShootWeaponBehavior behavior;
  behavior.ResetProperties();
  behavior.Begin(gunner.get());
  // It never ends by itself: after the cycle it starts over.
  EXPECT_EQ(RunCycle(behavior, gunner.get(), ShootWeaponRaisingArm), (std::vector<std::string>{"Idle", "Raising Arm"}));
  std::vector<bool> idle;
  // This run starts in Raising Arm, where the one before it stopped, and goes round to it again.
  EXPECT_EQ(RunCycle(behavior, gunner.get(), ShootWeaponRaisingArm, &idle),
            (std::vector<std::string>{"Raising Arm", "Holding Beam", "Recovering", "Finished", "Idle", "Raising Arm"}));
  // One answer for each state after the first: Holding Beam and Recovering are busy, Finished and
  // Idle are idle, and Raising Arm is busy again.
  EXPECT_EQ(idle, (std::vector<bool>{false, false, true, true, false}));
}

TEST_F(WeaponFire, WithoutRecoveryTheHoldGoesStraightToFinished)
{
  std::unique_ptr<CEntityWalking> gunner = NewGunner(kGunnerModel, kStunnerItem);
  gunner->SetTargetingPoint(SFloatPair{300.0f, 103.0f});
  CShootWeaponBehavior behavior;
  behavior.ResetProperties();
  behavior.Begin(gunner.get());
  // "Stunner" differs from "Phaser" only in Recover From Discharge=0, so the missing "Recovering"
  // is due to that property.
  EXPECT_EQ(RunCycle(behavior, gunner.get(), ShootWeaponIdle),
            (std::vector<std::string>{"Idle", "Raising Arm", "Holding Beam", "Finished", "Idle"}));
}

TEST_F(WeaponFire, TheCycleWaitsUntilTheWeaponPointsAtTheTargetingPoint)
{
  std::unique_ptr<CEntityWalking> gunner = NewGunner(kGunnerModel, kPhaserItem);
  // Behind the gunner; it has no target to turn to.
  gunner->SetTargetingPoint(SFloatPair{0.0f, 103.0f});
  CShootWeaponBehavior behavior;
  behavior.ResetProperties();
  behavior.Begin(gunner.get());
  // The only entry is the starting state: all 100 updates passed without a change.
  EXPECT_EQ(RunCycle(behavior, gunner.get(), ShootWeaponRaisingArm), std::vector<std::string>{"Idle"});
}

TEST_F(WeaponFire, AModelWithoutTheRaiseUsesTheWeaponAtOnce)
{
  std::unique_ptr<CEntityWalking> gunner = NewGunner(kUnarmedModel, kPhaserItem);
  gunner->SetTargetingPoint(SFloatPair{300.0f, 103.0f});
  GetOrvaneItemDefinition(gunner->GetInventoryObject().GetItem(0))->SetDischargeAction(new CUseLogAction());
  CShootWeaponBehavior behavior;
  behavior.ResetProperties();
  behavior.Begin(gunner.get());
  // Cleared after Begin, so the single entry expected below shows that the weapon is used once,
  // during the updates.
  Log().clear();
  // Without a "Shoot1" sequence the cycle still passes through Raising Arm and is seen there after
  // an update; it does not jump from Idle to Holding Beam.
  EXPECT_EQ(RunCycle(behavior, gunner.get(), ShootWeaponHoldingBeam),
            (std::vector<std::string>{"Idle", "Raising Arm", "Holding Beam"}));
  EXPECT_EQ(Log(), std::vector<std::string>{"used by gunner"});
}

TEST_F(WeaponFire, ShootingOnceAimsAheadAndEnds)
{
  std::unique_ptr<CEntityWalking> gunner = NewGunner(kGunnerModel, kPhaserItem);
  // A target is set to show that Begin drops it and aims at a point 200 straight ahead of the
  // gunner's centre instead.
  gunner->SetCurrentTarget(m_target.get());
  CShootWeaponOnceBehavior once;
  once.ResetProperties();
  ASSERT_TRUE(once.Begin(gunner.get()));
  // Begin itself starts the raise, so unlike the repeating behaviour this one is not seen in Idle
  // first.
  EXPECT_EQ(once.GetState(), ShootWeaponRaisingArm);
  EXPECT_EQ(gunner->GetCurrentTarget(), nullptr);
  SFloatPair centre;
  gunner->GetCenter(centre);
  EXPECT_NEAR(gunner->GetTargetingPoint()->x, centre.x + 200.0f, 1e-3f);
  EXPECT_NEAR(gunner->GetTargetingPoint()->y, centre.y, 1e-3f);
  // No state matches -1 here, so the run goes on until Update answers false, which is recorded as
  // "(ended)".
  EXPECT_EQ(RunCycle(once, gunner.get(), -1),
            (std::vector<std::string>{"Raising Arm", "Holding Beam", "Recovering", "Finished", "(ended)"}));
}

TEST_F(WeaponFire, ShootingOnceWithAnEmptyPrimaryFinishesAtOnce)
{
  std::unique_ptr<CEntityWalking> gunner = NewGunner(kGunnerModel, -1);
  CShootWeaponOnceBehavior once;
  once.ResetProperties();
  // With nothing to fire, Begin answers false and leaves the state at Finished, so a caller that
  // updates it anyway gets the end at once.
  EXPECT_FALSE(once.Begin(gunner.get()));
  EXPECT_EQ(once.GetState(), ShootWeaponFinished);
  EXPECT_FALSE(once.Update(kFrameStep, gunner.get()));
  // An engine item is no game weapon either.
  std::unique_ptr<CEntityWalking> other = NewGunner(kGunnerModel, kWrenchItem);
  // The same object is begun again for other shooters; each call must judge the entity it is
  // given, not the one before.
  EXPECT_FALSE(once.Begin(other.get()));
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  EXPECT_FALSE(once.Begin(crate.get()));
}

} // namespace
