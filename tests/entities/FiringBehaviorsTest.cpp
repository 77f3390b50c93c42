// The firing behaviours: a primary fire on the behaviour stack in each way it
// can get there, the dry fire and its sound (sox-made sounds on the capture
// output), and the throw of a secondary item.

#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitNewEntity.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/items/KitCountedItem.h"
#include "kit/items/KitInventoryTypes.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityBehaviorFirePrimary.h"
#include "entities/EntityBehaviorFireSecondary.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityGrenade.h"
#include "entities/EntityWalking.h"
#include "items/BatteryInventoryItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/CategoryList.h"
#include "kernel/map/SortList2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace EntityTest;

namespace
{

// Positions in the model table of SetUp, counted from 1. "Grenade" has no constant here because
// only the definition of the "Stun Grenade" refers to it, by name.
constexpr int kShooterModel = 5;
constexpr int kPlainModel = 6;

// Item definitions, by entry (the table sorts them by name): 0 "!None"; 1
// "Ammo"; 2 "Blaster" (a primary firing "Shoot1", 2 rounds of "Ammo"); 3 "Dud"
// (a secondary without projectile); 4 "Laser" (a primary on a battery); 5
// "Rock" (a secondary thrown as a "Crate", 1 round of "Ammo"); 6 "Stun
// Grenade" (a secondary thrown as a grenade on a battery).
constexpr int kAmmoEntry = 1;
// These numbers follow the sorted names and count from 0. A new definition moves all entries that
// sort behind it.
constexpr int kBlasterEntry = 2;
constexpr int kDudEntry = 3;
constexpr int kLaserEntry = 4;
constexpr int kRockEntry = 5;
constexpr int kStunGrenadeEntry = 6;

CInventoryItem* NewCountedItem(int definition, int quantity = 1)
{
  return Kit::NewCountedItem(definition, quantity, kAmmoEntry);
}

// Every part the layer's grid holds.
std::vector<CLayerPart*> PartsOf(CLayer& layer)
{
  CObjectPointerList found;
  layer.GetRecord().GetParts().Query(found, nullptr, 5, 0, 0, 0);
  std::vector<CLayerPart*> parts;
  for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
    parts.push_back(found.GetPartAs<CLayerPart>(i));
  }
  return parts;
}

// Logs the part it ran on and its instigator.
class CShotAction : public CAction
{
public:
  bool Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator) override
  {
    // A null trigger part also fails the cast and is logged as "elsewhere".
    const bool onShot = dynamic_cast<CEntityProjectile*>(triggerPart) != nullptr;
    Log().push_back(std::string(onShot ? "shot action on the shot" : "shot action elsewhere") + " by " +
                    (instigator != nullptr ? instigator->GetName() : "nobody"));
    return true;
  }
};

// A fire behaviour that logs when its Begin has returned and when it is
// deleted: the stack must keep it alive through its own Begin.
class CWatchedFirePrimary : public CEntityBehaviorFirePrimary
{
public:
  ~CWatchedFirePrimary() override { Log().push_back("fire deleted"); }
  bool Begin(CEntityAnimated* entity) override
  {
    // Begin pushes the discharge onto the very stack that holds this behaviour. The line written
    // after it shows that the object was still alive when the base method returned; the
    // destructor's line must come later.
    const bool begun = CEntityBehaviorFirePrimary::Begin(entity);
    Log().push_back("fire begin returned");
    return begun;
  }
};

// "Shooter": "Idle" and a 3-frame "Shoot1" in 8 rotations; "Plain": only
// "Idle"; "Grenade": a model whose entities are stun grenades. The sound
// bank holds the sox-made "Dryfire.wav" and "Laser Bounce.wav".
class Firing : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    WriteModel("Shooter", 50.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f));
      // Three frames at 30 a second last 0.1 s, about three update steps.
      model.AddSequence("Shoot1", ModelTest::MakeSequence(8, 3, 30.0f));
    });
    WriteModel("Plain", 50.0f, [](CModel& model) { model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f)); });
    WriteModel("Grenade", 10.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      // Each "Grenade" projectile is made after this default entity, which is how a throw yields a
      // CEntityGrenade and not a plain projectile.
      auto* grenade = new CEntityGrenade();
      grenade->ResetProperties();
      // The property table gives only the untyped address of the field, so the type in this cast
      // has to match the field's real type exactly; the compiler cannot check it.
      static_cast<TObjectPtr<CPersistentObject>*>(
          CModel::GetStaticClassInfo()->FindProperty("Default Entity")->Field(PropertyTarget(&model)))
          ->Reset(grenade);
    });
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Shooter", "Plain", "Grenade"});
    // The item types have to exist before the definitions are loaded, since those name "Primary"
    // and "Secondary".
    FillKitInventoryTypes();
    WriteDefinition("!None", "");
    WriteDefinition("Ammo", "");
    WriteDefinition("Blaster",
                    "Inventory Type=Primary\nAmmunition=Ammo\nRounds Needed=2\nProjectile=Crate\nReuse Delay=0.5\n");
    WriteDefinition("Laser", "Inventory Type=Primary\nEnergy=-5\nProjectile=Crate\n");
    WriteDefinition("Rock", "Inventory Type=Secondary\nAmmunition=Ammo\nProjectile=Crate\nReuse Delay=1\n");
    WriteDefinition("Stun Grenade", "Inventory Type=Secondary\nEnergy=-4\nProjectile=Grenade\n");
    WriteDefinition("Dud", "Inventory Type=Secondary\n");
    // Seven files were written, "!None" included. A different count would also mean that the entry
    // constants no longer fit.
    ASSERT_EQ(LoadInventoryDefinitions(), 7);
    // AddName gives the number of the category, and the shift turns it into the flag bit that
    // marks an entity as a player.
    m_player = 1u << GetCategoryList().AddName("Player");
  }

  void TearDown() override
  {
    // The log is shared by all tests, so lines left here would show up in the next one.
    Log().clear();
    EntityModels::TearDown();
  }

  static void WriteDefinition(const std::string& name, const std::string& body)
  {
    // The text form is the class name and a block in braces, with one tabbed "Name=Value" line per
    // property and CR LF line ends. The definition's own name is not in the text; it comes from
    // the file name.
    std::string text = "CInventoryItemDefinition\r\n{\r\n";
    // Each line of the body must end with a newline, because the loop steps from one to the next.
    // An empty body gives a block without properties.
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      text += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", text + "}\r\n");
  }

  // The sounds of the dry fire made by sox, and the bank read again.
  void LoadSoxSounds()
  {
    ASSERT_TRUE(Run("sox -n -r 22050 -c 1 -b 16 Sounds/Dryfire.wav synth 0.5 square 300"));
    // The quotes keep the shell from splitting the file name at its space.
    ASSERT_TRUE(Run("sox -n -r 22050 -c 1 -b 16 'Sounds/Laser Bounce.wav' synth 0.5 sine 900"));
    // Five sounds: the two made here and three that were in the folder already.
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 5);
  }

  static CEntityWalking* NewShooter(const char* name, int model, float x = 100.0f, float y = 100.0f)
  {
    return Kit::NewMovingEntity<CEntityWalking>(name, model, x, y);
  }

  // The character holds the item in focus of its type.
  static CInventoryItem* Give(CEntityCharacter* character, int definition, int type, int quantity = 1)
  {
    CInventory& inventory = character->GetInventoryObject();
    CInventoryItem* item = NewCountedItem(definition, quantity);
    inventory.AddItem(item);
    // AddItem puts the item at the end, so the last index is the one to focus. An item given later
    // for the same type takes the focus from an earlier one.
    inventory.SetFocusIndex(type, static_cast<int>(inventory.GetItemCount()) - 1);
    return item;
  }

  static CBatteryInventoryItem* GiveBattery(CEntityCharacter* character, float charge)
  {
    // The battery is only added and gets no focus: a weapon that needs energy finds it in the
    // inventory. The pointer returned is for reading the charge; the inventory keeps the item.
    auto* battery = new CBatteryInventoryItem();
    battery->ResetProperties();
    battery->SetCurrentCharge(charge);
    character->GetInventoryObject().AddItem(battery);
    return battery;
  }

  static int HeldAmmunition(CEntityCharacter* character)
  {
    // The blaster's definition serves only to name the ammunition, so this counts the rounds of
    // "Ammo".
    return GetAmmunitionCount(
        character, dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(kBlasterEntry)));
  }

  // The voices the capture output plays for the sound: its sample and the
  // duplicates that overlapping plays took.
  static int PlayingVoices(const char* name)
  {
    int voices = 0;
    // An unknown sound has no sample, so the loop does not start and the result is 0.
    for (CSoundSample* sample = GetSoundBank().FindSample(name); sample != nullptr; sample = sample->GetDuplicate()) {
      voices += sample->IsPlaying() ? 1 : 0;
    }
    return voices;
  }

  CLoggingGame m_game;
  std::uint32_t m_player = 0;
};

// How the fire behaviour gets onto the stack: pushed with a priority of its own, plain-pushed
// above a move that has not begun, or plain-pushed after the move has begun.
enum EPushWay {
  PushedAtSouldComplete,
  PlainAboveInterruptableMove,
  PlainOntoRunningStack,
};

// One way onto the stack and what must hold after the step: the top and size of the stack, its
// priority, whether the weapon was fired, the sequence shown and the complete log.
struct SPrimaryCase {
  const char* name;
  int model;
  EPushWay way;
  // After the step that meets the fire behaviour.
  const char* topClass; // "" for an empty stack
  std::uint32_t count;
  int priority;
  bool fired;
  const char* sequence;
  std::vector<std::string> log;
};

TEST_F(Firing, APrimaryFireOnTheStack)
{
  // In the first two cases the fire behaviour begins, puts the discharge in its own place and is
  // deleted. In the third the running move stays: the fire behaviour is deleted without a begin,
  // and the move begins a second time. In the last there is no "Shoot1" to play, so the shot goes
  // off inside Begin and the stack ends empty at Idle priority.
  const SPrimaryCase cases[] = {
      {"pushed at SouldComplete: the discharge is pushed at SouldComplete again",
       kShooterModel,
       PushedAtSouldComplete,
       "CEntityBehaviorPlaySequenceOnce",
       1,
       BlockingPrioritySouldComplete,
       true,
       "Shoot1",
       {"fire begin returned", "fire deleted"}},
      {"above an Interruptable move: the discharge goes on top and begins at once",
       kShooterModel,
       PlainAboveInterruptableMove,
       "CEntityBehaviorPlaySequenceOnce",
       2,
       BlockingPriorityInterruptable,
       true,
       "Shoot1",
       {"fire begin returned", "fire deleted"}},
      {"plain-pushed onto a running stack: never begun, nothing fired",
       kShooterModel,
       PlainOntoRunningStack,
       "",
       1,
       BlockingPriorityInterruptable,
       false,
       "Idle",
       {"move begin", "fire deleted", "move begin"}},
      {"a model without the discharge sequence discharges at once",
       kPlainModel,
       PushedAtSouldComplete,
       "",
       0,
       BlockingPriorityIdle,
       true,
       "Idle",
       {"fire begin returned", "fire deleted"}},
  };
  for (const SPrimaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    std::unique_ptr<CEntityWalking> shooter(NewShooter("shooter", c.model));
    // Only the player's character pays for its shots, and the check of the rounds below needs
    // that.
    shooter->SetFlags(m_player);
    shooter->SetSequence("Idle");
    CInventoryItem* blaster = Give(shooter.get(), kBlasterEntry, KitPrimaryType());
    // The rounds are added without a focus, so the blaster stays the item that fires.
    shooter->GetInventoryObject().AddItem(NewCountedItem(kAmmoEntry, 3));
    CEntityBehaviorStack& stack = shooter->GetBehaviorStack();
    auto* fire = new CWatchedFirePrimary();
    fire->ResetProperties();
    if (c.way == PushedAtSouldComplete) {
      stack.Push(shooter.get(), fire, BlockingPrioritySouldComplete);
    } else {
      stack.Push(shooter.get(), new CLoggingBehavior("move", true, 100), BlockingPriorityInterruptable);
      if (c.way == PlainOntoRunningStack) {
        // This update lets the move begin, which is the only difference from the case before: a
        // stack that is already running does not begin a plain-pushed behaviour.
        stack.Update(kFrameStep, shooter.get());
      }
      stack.PushPlain(fire);
    }
    stack.Update(kFrameStep, shooter.get());
    const CEntityBehavior* top = stack.GetTop();
    if (c.topClass[0] != '\0') {
      ASSERT_NE(top, nullptr);
      EXPECT_STREQ(top->GetClassInfo()->GetClassName(), c.topClass);
    } else if (top != nullptr) {
      // In the plain-pushed case the move is still on top, so here it is enough that no discharge
      // sequence got there.
      EXPECT_EQ(dynamic_cast<const CEntityBehaviorPlaySequenceOnce*>(top), nullptr);
    }
    EXPECT_EQ(stack.GetCount(), c.count);
    EXPECT_EQ(stack.GetPriority(), c.priority);
    // Either trace proves the shot: the reuse delay of 0.5 s has started, or some of the 3 rounds
    // are gone.
    EXPECT_EQ(blaster->GetReuseDelay() > 0.0f || HeldAmmunition(shooter.get()) < 3, c.fired);
    EXPECT_STREQ(shooter->GetCurrentSequenceName(), c.sequence);
    EXPECT_EQ(Log(), c.log);
    // The behaviours left on the stack are ended while the shooter still exists.
    stack.Clear(shooter.get());
  }
}

TEST_F(Firing, TheMoveBelowADischargeBeginsWhenTheSequenceEnds)
{
  std::unique_ptr<CEntityWalking> shooter(NewShooter("shooter", kShooterModel));
  shooter->SetSequence("Idle");
  // No rounds are given. Without kWeaponsUseAmmunition the character fires all the same.
  Give(shooter.get(), kBlasterEntry, KitPrimaryType());
  CEntityBehaviorStack& stack = shooter->GetBehaviorStack();
  stack.Push(shooter.get(), new CLoggingBehavior("move", true, 100), BlockingPriorityInterruptable);
  stack.PushPlain(CreateFirePrimaryBehavior(0.5f));
  int steps = 0;
  // The first log line is the sign that the move has begun. The limit of 30 steps ends the loop if
  // it never does.
  while (Log().empty() && steps < 30) {
    stack.Update(kFrameStep, shooter.get());
    ++steps;
  }
  // Three frames at 30 per second, then the move.
  EXPECT_EQ(Log(), std::vector<std::string>{"move begin"});
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 5);
  // The discharge returned to what the entity showed, on its last frame.
  EXPECT_STREQ(shooter->GetCurrentSequenceName(), "Idle");
  stack.Clear(shooter.get());
}

TEST_F(Firing, TheDischargeAtOnceNamesTheBehaviourAsItsOwnerAndPaysForThePlayer)
{
  // The player's character pays 2 of its 3 rounds through the discharge
  // action; another character pays nothing.
  for (const bool player : {true, false}) {
    SCOPED_TRACE(player ? "player" : "other");
    // "Plain" has no "Shoot1", so the discharge happens within the single update below and the
    // stack is empty after it.
    std::unique_ptr<CEntityWalking> shooter(NewShooter("shooter", kPlainModel));
    if (player) {
      shooter->SetFlags(m_player);
    }
    Give(shooter.get(), kBlasterEntry, KitPrimaryType());
    shooter->GetInventoryObject().AddItem(NewCountedItem(kAmmoEntry, 3));
    shooter->GetBehaviorStack().Push(shooter.get(), CreateFirePrimaryBehavior(-1.0f), BlockingPriorityMustComplete);
    shooter->GetBehaviorStack().Update(kFrameStep, shooter.get());
    EXPECT_EQ(shooter->GetBehaviorStack().GetCount(), 0u);
    // The blaster needs 2 rounds a shot: 3 - 2 = 1 for the player, while the other keeps all 3.
    EXPECT_EQ(HeldAmmunition(shooter.get()), player ? 1 : 3);
  }
}

TEST_F(Firing, OnlyCharactersFire)
{
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  // A crate is animated but no character. The behaviour is accepted on the stack, then refuses to
  // begin and is dropped by the update.
  crate->GetBehaviorStack().Push(crate.get(), CreateFirePrimaryBehavior(0.0f), BlockingPrioritySouldComplete);
  crate->GetBehaviorStack().Update(kFrameStep, crate.get());
  EXPECT_EQ(crate->GetBehaviorStack().GetCount(), 0u);
  auto* secondary = new CEntityBehaviorFireSecondary();
  secondary->ResetProperties();
  // Begin is called directly here, without a stack. Nothing took the behaviour over, so the test
  // deletes it itself.
  EXPECT_FALSE(secondary->Begin(crate.get()));
  delete secondary;
  std::unique_ptr<CEntityBehavior> made(CreateFirePrimaryBehavior(0.25f));
  EXPECT_FLOAT_EQ(static_cast<CEntityBehaviorFirePrimary*>(made.get())->GetAngleToFire(), 0.25f);
}

TEST_F(Firing, ADryFireMovesTheFocusOnAndOnlyTheLeadHearsIt)
{
  // The sounds must be in the bank before the first dry fire, or there would be no voices to
  // count.
  LoadSoxSounds();
  // Both on a layer of the game, which knows the lead.
  CLoggingLayer layer;
  layer.SetGameContext(&m_game);
  CEntityWalking* lead = NewShooter("lead", kShooterModel);
  ASSERT_TRUE(layer.AddPart(lead));
  CEntityWalking* otherShooter = NewShooter("other", kShooterModel);
  ASSERT_TRUE(layer.AddPart(otherShooter));
  // The lead is found through the game's player list. The other shooter is not on it, so its dry
  // fires stay silent.
  m_game.GetPlayerListHolder().AddPart(lead);
  for (CEntityWalking* character : {lead, otherShooter}) {
    // This flag makes the rounds a condition for firing. Without it the empty blaster would simply
    // shoot.
    character->SetFlags(CEntityCharacter::kWeaponsUseAmmunition);
    // The laser gets index 0 and the blaster index 1, so a focus that moves on from the blaster
    // lands on 0.
    Give(character, kLaserEntry, KitPrimaryType());
    Give(character, kBlasterEntry, KitPrimaryType()); // focused, and out of rounds
  }
  struct SStep {
    CEntityWalking* character;
    const char* what;
    int focusAfter; // after the focus delay
    int voices;
  } steps[] = {
      {lead, "out of rounds: the focus moves to the laser, the lead hears it", 0, 1},
      {otherShooter, "out of rounds: the focus moves, nobody hears it", 0, 1},
      // The laser has no battery: it is only not ready, which is silent.
      {lead, "not ready: nothing", 0, 1},
      {lead, "nothing in focus: the lead hears it", -1, 2},
      {otherShooter, "nothing in focus: nobody hears it", -1, 2},
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.focusAfter == -1) {
      // Index -1 leaves the type without an item in focus, which counts as a dry fire although the
      // character still holds two weapons.
      step.character->GetInventoryObject().SetFocusIndex(KitPrimaryType(), -1);
    }
    GetSoundDevice()->NextUpdate();
    step.character->GetBehaviorStack().Push(step.character, CreateFirePrimaryBehavior(0.0f),
                                            BlockingPrioritySouldComplete);
    step.character->GetBehaviorStack().Update(kFrameStep, step.character);
    // The focus moves only after a delay, and two updates of 0.2 s are more than enough to let it
    // pass.
    step.character->GetInventoryObject().Update(step.character, 0.2f);
    step.character->GetInventoryObject().Update(step.character, 0.2f);
    EXPECT_EQ(step.character->GetInventoryObject().GetFocusIndex(KitPrimaryType()), step.focusAfter);
    EXPECT_EQ(PlayingVoices(CEntityBehaviorFireWeapon::kDryFireSound), step.voices);
  }
  EXPECT_EQ(PlayingVoices("Laser Bounce.wav"), 0);
  // The game outlives the layer of this test, so its list must let go of the lead before the layer
  // deletes it.
  m_game.GetPlayerListHolder().Clear();
}

TEST_F(Firing, TheFocusWaitsForItsDelayBeforeItMoves)
{
  std::unique_ptr<CEntityWalking> shooter(NewShooter("shooter", kShooterModel));
  shooter->SetFlags(CEntityCharacter::kWeaponsUseAmmunition);
  Give(shooter.get(), kLaserEntry, KitPrimaryType());
  Give(shooter.get(), kBlasterEntry, KitPrimaryType());
  shooter->GetBehaviorStack().Push(shooter.get(), CreateFirePrimaryBehavior(0.0f), BlockingPrioritySouldComplete);
  shooter->GetBehaviorStack().Update(kFrameStep, shooter.get());
  // Two primaries: each update advances the change by two steps.
  shooter->GetInventoryObject().Update(shooter.get(), 0.15f);
  EXPECT_EQ(shooter->GetInventoryObject().GetFocusIndex(KitPrimaryType()), 1);
  // The first update brought the change to 2 * 0.15 = 0.3, which was not enough. This one adds 2 *
  // 0.05 and reaches 0.4, and the focus moves.
  shooter->GetInventoryObject().Update(shooter.get(), 0.05f);
  EXPECT_EQ(shooter->GetInventoryObject().GetFocusIndex(KitPrimaryType()), 0);
}

TEST_F(Firing, AThrownItemStartsAtTheThrowersCentreWithItsVelocity)
{
  CLoggingLayer layer;
  layer.SetGameContext(&m_game);
  CEntityWalking* thrower = NewShooter("thrower", kShooterModel, 200.0f, 150.0f);
  ASSERT_TRUE(layer.AddPart(thrower));
  CInventoryItem* rock = Give(thrower, kRockEntry, KitSecondaryType());
  // The throw takes one of the two rounds although the thrower lacks the player flag, which the
  // discharge of a primary does ask for.
  thrower->GetInventoryObject().AddItem(NewCountedItem(kAmmoEntry, 2));
  SMotionVector velocity;
  velocity.x = 45.0f;
  velocity.y = -30.0f;
  velocity.z = 12.0f;
  thrower->SetVelocity(velocity);
  auto* definition = static_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(kRockEntry));
  // The action is set on the shared definition, not on the item, and runs once the projectile has
  // been made.
  definition->SetNewShotAction(new CShotAction());
  // Counted before the throw, so that exactly one new part can be checked without knowing what
  // else the grid holds.
  const std::size_t before = PartsOf(layer).size();
  thrower->GetBehaviorStack().Push(thrower, new CEntityBehaviorFireSecondary(), BlockingPriorityInterruptable);
  // One update does the whole throw: the behaviour begins, makes the shot and ends, which leaves
  // the stack empty.
  thrower->GetBehaviorStack().Update(kFrameStep, thrower);

  EXPECT_EQ(thrower->GetBehaviorStack().GetCount(), 0u);
  ASSERT_EQ(PartsOf(layer).size(), before + 1);
  CEntityProjectile* shot = nullptr;
  for (CLayerPart* part : PartsOf(layer)) {
    if (auto* found = dynamic_cast<CEntityProjectile*>(part)) {
      shot = found;
    }
  }
  ASSERT_NE(shot, nullptr);
  SFloatPair throwerCentre;
  SFloatPair shotPosition;
  thrower->GetCenter(throwerCentre);
  shot->GetPosition(shotPosition);
  // The shot's position, not its centre, is put on the thrower's centre.
  EXPECT_FLOAT_EQ(shotPosition.x, throwerCentre.x);
  EXPECT_FLOAT_EQ(shotPosition.y, throwerCentre.y);
  const SMotionVector* shotVelocity = shot->GetVelocityRecord();
  // All three parts of the thrower's velocity pass to the shot unchanged, the vertical one
  // included.
  EXPECT_FLOAT_EQ(shotVelocity->x, 45.0f);
  EXPECT_FLOAT_EQ(shotVelocity->y, -30.0f);
  EXPECT_FLOAT_EQ(shotVelocity->z, 12.0f);
  // Both flags matter for the flight: a stationary part would not move at all, and one that does
  // not try to collide would pass through walls.
  EXPECT_NE(shot->GetFlags() & LayerPartTriesToCollide, 0u);
  EXPECT_EQ(shot->GetFlags() & LayerPartStationary, 0u);
  EXPECT_EQ(shot->GetCreatedBy(), thrower);
  EXPECT_STREQ(shot->GetCurrentSequenceName(), "Idle");
  // One round paid, the delay started, and the shot action run on the shot.
  EXPECT_EQ(GetAmmunitionCount(thrower, definition), 1);
  EXPECT_FLOAT_EQ(rock->GetReuseDelay(), 1.0f);
  EXPECT_EQ(Log(), std::vector<std::string>{"shot action on the shot by thrower"});
}

TEST_F(Firing, AGrenadeThrownOnABattery)
{
  CLoggingLayer layer;
  layer.SetGameContext(&m_game);
  CEntityWalking* thrower = NewShooter("thrower", kShooterModel);
  ASSERT_TRUE(layer.AddPart(thrower));
  Give(thrower, kStunGrenadeEntry, KitSecondaryType());
  CBatteryInventoryItem* battery = GiveBattery(thrower, 10.0f);
  thrower->GetBehaviorStack().Push(thrower, new CEntityBehaviorFireSecondary(), BlockingPriorityInterruptable);
  thrower->GetBehaviorStack().Update(kFrameStep, thrower);
  // The definition's energy of -4 is added to the charge: 10 - 4 = 6.
  EXPECT_FLOAT_EQ(battery->GetCurrentCharge(), 6.0f);
  int grenades = 0;
  for (CLayerPart* part : PartsOf(layer)) {
    // The cast counts only real grenades, so a plain projectile made in their place would fail the
    // test.
    grenades += dynamic_cast<CEntityGrenade*>(part) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(grenades, 1);
}

struct SNoThrowCase {
  const char* name;
  int definition;
  bool onLayer;
};

TEST_F(Firing, AThrowWhoseProjectileCannotBeMadeCostsNothing)
{
  // Two reasons for a missing projectile: the definition names none, or there is no layer to put
  // it on.
  const SNoThrowCase cases[] = {
      {"no projectile model", kDudEntry, true},
      {"the thrower lies on no layer", kRockEntry, false},
  };
  for (const SNoThrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLoggingLayer layer;
    layer.SetGameContext(&m_game);
    // The unique_ptr deletes the thrower in the case without a layer. In the other case release
    // hands it to the layer, and the plain pointer below serves both.
    std::unique_ptr<CEntityWalking> owned(NewShooter("thrower", kShooterModel));
    CEntityWalking* thrower = owned.get();
    if (c.onLayer) {
      ASSERT_TRUE(layer.AddPart(owned.release()));
    }
    CInventoryItem* item = Give(thrower, c.definition, KitSecondaryType());
    thrower->GetInventoryObject().AddItem(NewCountedItem(kAmmoEntry, 2));
    const std::size_t before = PartsOf(layer).size();
    thrower->GetBehaviorStack().Push(thrower, new CEntityBehaviorFireSecondary(), BlockingPriorityInterruptable);
    thrower->GetBehaviorStack().Update(kFrameStep, thrower);
    EXPECT_EQ(PartsOf(layer).size(), before);
    // The rounds are counted through the rock's definition in both cases, because "Dud" names no
    // ammunition.
    auto* rock = static_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(kRockEntry));
    EXPECT_EQ(GetAmmunitionCount(thrower, rock), 2);
    // No delay has started either, so the item is ready again at once after a failed throw.
    EXPECT_FLOAT_EQ(item->GetReuseDelay(), 0.0f);
  }
}

} // namespace
