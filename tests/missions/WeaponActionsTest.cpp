// The game's weapon actions on a squad member: the noise every use makes for
// the current team, the energy beam handed to the game, the projectile that
// leaves the muzzle and the word it sends around, the 45-degree throw with its
// flight AI and its landing in water or a pit, the hand-over of a use, the
// stand-in energy shot, and the healing and action-running discharges.

#include "kit/entities/EntityTestSupport.h"
#include "kit/scripting/HearingLayer.h"

#include "kit/ai/RecordingTestAction.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/items/KitItemDefinitions.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "ai/noise/Noise.h"
#include "ai/orvane/IgnoreParentAI.h"
#include "ai/orvane/ThrowGravityAI.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityGrenade.h"
#include "entities/EntityProjectile.h"
#include "entities/EntityWalking.h"
#include "entities/actions/StrikeTargetAction.h"
#include "entities/actions/UseWeaponAction.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"
#include "kernel/CategoryList.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kernel/messages/WeaponDischargedMessage.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/orvane/ExecuteActionWeaponAction.h"
#include "scripting/orvane/GiveHealthWeaponAction.h"
#include "scripting/orvane/ShootEnergyWeaponAction.h"
#include "scripting/orvane/ShootProjectileWeaponAction.h"
#include "scripting/orvane/ThrowProjectileWeaponAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Definitions by entry (sorted by name): 0 "!None", 1 "Blaster" (a game
// weapon: strike radius 60, shot sound "Explode.wav", projectile "Crate", stun
// 4 s shown), 2 "Launcher" (a game weapon whose projectile is "Bare", with a
// "Spiky" shot flash), 3 "Pistol" (an engine definition).
constexpr int kArmoryBlaster = 1;
// These constants are entry indexes, and entries follow the order of names, not the order in which
// SetUp writes them. A new definition named between two existing ones shifts the later indexes, so
// the constants must change with it.
constexpr int kArmoryLauncher = 2;
constexpr int kArmoryPistol = 3;

// A kit game with the live state, where the current team and the noises are.
class CArmoryGame : public CKitGame
{
public:
  // The actions under test reach the team and the noises through the game, while the tests set up
  // and inspect the same object directly through saveData.
  CLiveState* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

// The pointers only record which objects were handed over and own nothing, so they may be compared
// only while the weapon and the action still exist. The target is stored by value, because the
// callback receives it by reference.
struct SFiredBeam {
  CLayerPart* user;
  COrvaneWeaponInventoryItem* weapon;
  SFloatPair target;
  CPositionedAction* action;
};

// The beam callback is a plain function with no fixture to write to, so the records sit in a
// static. They outlive each test, which is why SetUp empties them.
std::vector<SFiredBeam>& FiredBeams()
{
  static std::vector<SFiredBeam> beams;
  return beams;
}

int RecordBeam(CLayerPart* user, COrvaneWeaponInventoryItem* weapon, const SFloatPair& target,
               CPositionedAction* action)
{
  FiredBeams().push_back({user, weapon, target, action});
  return 1;
}

class WeaponActions : public EntityTest::EntityModels
{
protected:
  // The order matters: the inventory types are registered and the definition files written before
  // the definitions are loaded, and the definitions exist before a test arms anyone. A failed
  // ASSERT here keeps the test body from running with a half-built armory.
  void SetUp() override
  {
    EntityTest::EntityModels::SetUp();
    CRecordingTestAction::ClearRuns();
    FiredBeams().clear();
    // The beam function is a global setting shared with other tests. The former one is kept here
    // so that TearDown can put it back, even when a test has set it to null.
    m_formerBeam = GetWeaponShotFunction();
    SetWeaponShotFunction(&RecordBeam);
    FillKitInventoryTypes();
    WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
    WriteKitItemDefinition("Blaster", "COrvaneInventoryItemDefinition",
                           "\tInventory Type=Primary\r\n\tStrike Damage Radius=60\r\n\tShot Sound=Explode.wav\r\n"
                           "\tProjectile=Crate\r\n\tStun Duration=4\r\n\tShow Stun Effect=1\r\n");
    WriteKitItemDefinition("Pistol", "CInventoryItemDefinition", "\tInventory Type=Primary\r\n");
    WriteKitItemDefinition("Launcher", "COrvaneInventoryItemDefinition",
                           "\tInventory Type=Primary\r\n\tProjectile=Bare\r\n\tShot Flash=Spiky\r\n");
    // "!None" counts as an entry, so the three named definitions make four. A definition that
    // failed to load would also shift the indexes the tests rely on.
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
    m_user = new CEntityWalking();
    m_user->ResetProperties();
    m_user->SetName("User");
    m_user->SetModel(EntityTest::kWalker);
    m_user->SetPosition(200.0f, 300.0f);
    // The qualified call runs CLayer's own AddPart, whatever a derived layer overrides. The
    // fixture never deletes the user itself, so m_user may be used only while m_layer exists.
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_user));
    // The user starts in the current team, so by default his shots count as heard. Tests about
    // enemies have to replace the team themselves.
    m_game.saveData.GetTeam().SetCurrentTeam({m_user});
  }

  // The layer goes first, while the definition table and the models that its parts and their
  // weapons refer to are still filled. The beam function and the tables are reset only after that.
  void TearDown() override
  {
    m_layer.reset();
    SetWeaponShotFunction(m_formerBeam);
    GetInventoryDefinitionTable().Clear();
    CRecordingTestAction::ClearRuns();
    EntityTest::EntityModels::TearDown();
  }

  // The user holds a weapon of the definition and has just discharged it.
  template <class TWeapon> TWeapon* Arm(int definition)
  {
    auto* weapon = new TWeapon();
    weapon->ResetProperties();
    // The index is set after ResetProperties, so that resetting the fields to their defaults
    // cannot undo it.
    weapon->SetDefinitionIndex(definition);
    EXPECT_TRUE(m_user->GetInventoryObject().AddItem(weapon));
    // The shots look for a weapon by this index, not by whichever item was added last. A test that
    // wants the lookup to miss must therefore change the index after calling Arm, not before.
    m_user->SetLastDischargeDefinitionIndex(definition);
    return weapon;
  }

  // Only the instigator and the layer are supplied and the other context pointers stay null, so an
  // action that succeeds here has found its user through the instigator alone.
  bool Run(CAction& action, CLayerPart* instigator)
  {
    return CAction::RunForObject(&action, m_layer.get(), nullptr, nullptr, instigator, nullptr);
  }

  std::uint32_t NoiseCount() const { return m_game.saveData.GetNoise().GetNoiseManager().GetCount(); }

  // The parts of exactly that class.
  template <class T = CEntityProjectile> std::vector<T*> Projectiles()
  {
    // Since subclasses are left out, a grenade does not appear in the default Projectiles() list;
    // the throw test has to ask for CEntityGrenade by name.
    CObjectPointerList found;
    m_layer->GetRecord().GetParts().FindByClass(found, T::GetStaticClassInfo(), 0, 0, 0);
    std::vector<T*> projectiles;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      projectiles.push_back(found.GetPartAs<T>(i));
    }
    return projectiles;
  }

  // Counts whatever stands in the layer's grid, the user and any listeners included, so an
  // unexpected extra part such as a shot flash shows up in the total.
  std::uint32_t PartCount()
  {
    CObjectPointerList found;
    m_layer->GetGrid()->Query(found, nullptr, ShapeKindFullBounds, 0, 0, 0);
    return found.GetCount();
  }

  // The spy is attached before its part joins the layer, so it is in place for everything sent
  // from then on. The returned pointer is for reading its messages only and must not be deleted by
  // the test.
  CMessageSpyAI* AddListener(const char* name, float x, float y)
  {
    auto* spy = new CMessageSpyAI();
    CEntityAnimated* part = EntityTest::NewEntity(name, EntityTest::kCrate, x, y);
    part->AddAI(spy);
    EXPECT_TRUE(m_layer->CLayer::AddPart(part));
    return spy;
  }

  static bool HeardOfDischarge(const CMessageSpyAI* spy)
  {
    return std::find(spy->messages.begin(), spy->messages.end(), CWeaponDischargedMessage::kTypeName) !=
           spy->messages.end();
  }

  // Declared before m_layer and so destroyed after it: the layer holds a pointer to this game and
  // must not outlive it.
  CArmoryGame m_game;
  std::unique_ptr<CHearingLayer> m_layer;
  CEntityWalking* m_user = nullptr;
  WeaponShotFunction m_formerBeam = nullptr;
};

TEST_F(WeaponActions, OnlyACurrentTeamCharacterMakesTheNoiseAndAlsoWhenTheShotFails)
{
  struct SNoiseCase {
    const char* name;
    float radius;
    bool inTeam;
    bool armed;
    std::uint32_t noises;
    bool succeeds;
  };
  const SNoiseCase cases[] = {
      {"team member, armed", 250.0f, true, true, 1, true},
      // The noise comes first: a shot without a weapon has still been heard.
      {"team member, unarmed", 250.0f, true, false, 1, false},
      {"enemy", 250.0f, false, true, 0, true},
      {"silent action", 0.0f, true, true, 0, true},
  };
  // The weapon is added once and stays in the inventory for all the cases; "unarmed" below only
  // points the last discharge at the Pistol, which the user does not hold.
  COrvaneHandWeaponInventoryItem* blaster = Arm<COrvaneHandWeaponInventoryItem>(kArmoryBlaster);
  for (const SNoiseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Noises pile up in the manager, so without this the second case would find the first one's
    // noise as well and count 2 instead of 1.
    m_game.saveData.GetNoiseManager().Clear();
    m_game.saveData.GetTeam().SetCurrentTeam(c.inTeam ? std::vector<CLayerPart*>{m_user} : std::vector<CLayerPart*>{});
    // The shot finds its weapon through this index alone, so switching it is enough to make the
    // shot fail while team and radius stay as they were. That separates the noise from the success
    // of the shot.
    m_user->SetLastDischargeDefinitionIndex(c.armed ? kArmoryBlaster : kArmoryPistol);
    CShootEnergyWeaponAction shot;
    shot.SetPropertyFromText("Noise Radius", std::to_string(c.radius).c_str(), nullptr);
    shot.SetPropertyFromText("Time", "2.5", nullptr);
    EXPECT_EQ(Run(shot, m_user), c.succeeds);
    ASSERT_EQ(NoiseCount(), c.noises);
    if (c.noises > 0) {
      const CNoise* noise = m_game.saveData.GetNoiseManager().GetFirst();
      EXPECT_EQ(noise->GetSoundPart(), m_user);
      EXPECT_FLOAT_EQ(noise->GetRadius(), c.radius);
      EXPECT_FLOAT_EQ(noise->GetMaxTime(), 2.5f);
    }
  }
  EXPECT_NE(blaster, nullptr);
  // A part that is no character makes no noise, even in the team.
  CEntityAnimated* crate = EntityTest::NewEntity("Crate", EntityTest::kCrate);
  ASSERT_TRUE(m_layer->CLayer::AddPart(crate));
  m_game.saveData.GetTeam().SetCurrentTeam({crate});
  m_game.saveData.GetNoiseManager().Clear();
  CShootEnergyWeaponAction shot;
  // The shot fails for want of a weapon, as in the unarmed case above. That case still made its
  // noise, so the silence here comes from the crate not being a character.
  EXPECT_FALSE(Run(shot, crate));
  EXPECT_EQ(NoiseCount(), 0u);
}

TEST_F(WeaponActions, TheShotsFindOnlyAGameWeaponOfTheLastDischargedDefinition)
{
  struct SFindCase {
    const char* name;
    int lastDischarge;
    bool holdsWeapon;
    bool holdsPlainItem;
    bool fires;
  };
  // Each failing row breaks one link of the lookup: no index, an index whose definition is not the
  // game's, a game definition nobody holds, and a held item that is not a weapon. Only the last
  // row satisfies them all.
  const SFindCase cases[] = {
      {"no discharge yet", -1, true, false, false},
      {"engine definition", kArmoryPistol, true, false, false},
      {"definition not held", kArmoryLauncher, true, false, false},
      {"held as a plain game item", kArmoryBlaster, false, true, false},
      {"held as a weapon", kArmoryBlaster, true, false, true},
  };
  for (const SFindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The former case's items must go, or a Blaster left over from an earlier row would let "held
    // as a plain game item" fire. The beams are cleared with them, since they point at those
    // weapons.
    m_user->GetInventoryObject().Clear();
    FiredBeams().clear();
    if (c.holdsWeapon) {
      Arm<COrvaneHandWeaponInventoryItem>(kArmoryBlaster);
    }
    if (c.holdsPlainItem) {
      Arm<COrvaneInventoryItem>(kArmoryBlaster);
    }
    // This has to follow the arming above, because Arm sets the index to the Blaster and would
    // overwrite the case's value.
    m_user->SetLastDischargeDefinitionIndex(c.lastDischarge);
    CShootEnergyWeaponAction energy;
    CShootProjectileWeaponAction projectile;
    EXPECT_EQ(Run(energy, m_user), c.fires);
    EXPECT_EQ(Run(projectile, m_user), c.fires);
    // Two actions have run but one beam at most is expected: the projectile shot makes its own
    // entity and does not go through the beam function.
    EXPECT_EQ(FiredBeams().size(), c.fires ? 1u : 0u);
  }
  // Without an instigator there is no one to shoot.
  CShootEnergyWeaponAction energy;
  EXPECT_FALSE(Run(energy, nullptr));
}

TEST_F(WeaponActions, TheEnergyShotHandsTheGameItsTargetAndTellsNoOneAround)
{
  COrvaneHandWeaponInventoryItem* blaster = Arm<COrvaneHandWeaponInventoryItem>(kArmoryBlaster);
  CMessageSpyAI* neighbour = AddListener("Neighbour", 260.0f, 300.0f);
  CShootEnergyWeaponAction shot;
  shot.SetOffsets(10.0f, 0.0f, 25.0f);
  // Without a current target: the targeting point as it is (the game raises
  // it by the height when it builds the beam).
  m_user->SetTargetingPoint(SFloatPair{400.0f, 320.0f});
  EXPECT_TRUE(Run(shot, m_user));
  // With one: the target's centre.
  CEntityAnimated* target = EntityTest::NewEntity("Target", EntityTest::kCrate, 500.0f, 100.0f);
  ASSERT_TRUE(m_layer->CLayer::AddPart(target));
  m_user->SetCurrentTarget(target);
  EXPECT_TRUE(Run(shot, m_user));
  m_user->SetCurrentTarget(nullptr);
  // The expected point is asked of the target rather than written as 500, 100, since a part's
  // position need not be its centre.
  SFloatPair centre;
  target->GetCenter(centre);
  ASSERT_EQ(FiredBeams().size(), 2u);
  EXPECT_EQ(FiredBeams()[0].user, m_user);
  EXPECT_EQ(FiredBeams()[0].weapon, blaster);
  EXPECT_EQ(FiredBeams()[0].action, &shot);
  EXPECT_FLOAT_EQ(FiredBeams()[0].target.x, 400.0f);
  EXPECT_FLOAT_EQ(FiredBeams()[0].target.y, 320.0f);
  EXPECT_FLOAT_EQ(FiredBeams()[1].target.x, centre.x);
  EXPECT_FLOAT_EQ(FiredBeams()[1].target.y, centre.y);
  EXPECT_FALSE(HeardOfDischarge(neighbour));
  // The beam's colours are the action's, red and yellow unless set.
  EXPECT_EQ(shot.GetOutsideColor().GetPixel16(), CColor(205, 20, 25, 255).GetPixel16());
  EXPECT_EQ(shot.GetMiddleColor().GetPixel16(), CColor(255, 200, 25, 255).GetPixel16());
  // Without a game to build the beam, the found weapon still makes a success.
  SetWeaponShotFunction(nullptr);
  EXPECT_TRUE(Run(shot, m_user));
}

TEST_F(WeaponActions, AProjectileLeavesTheMuzzleAndTheShotIsHeardWithinFiveHundredPixels)
{
  COrvaneProjectileWeaponInventoryItem* launcher = Arm<COrvaneProjectileWeaponInventoryItem>(kArmoryBlaster);
  launcher->SetQuantity(5);
  CMessageSpyAI* near = AddListener("Near", 690.0f, 300.0f);
  CMessageSpyAI* far = AddListener("Far", 720.0f, 300.0f);
  CShootProjectileWeaponAction shot;
  shot.SetOffsets(20.0f, 0.0f, 7.6f);
  m_user->SetFacingAngle(0.0f);
  SFloatPair centre;
  m_user->GetCenter(centre);
  // Straight ahead once raised by the action's height.
  m_user->SetTargetingPoint(SFloatPair{centre.x + 400.0f, centre.y + 7.6f});
  EXPECT_TRUE(Run(shot, m_user));

  const std::vector<CEntityProjectile*> projectiles = Projectiles();
  ASSERT_EQ(projectiles.size(), 1u);
  CEntityProjectile* projectile = projectiles[0];
  EXPECT_EQ(projectile->GetCreatedBy(), m_user);
  EXPECT_NE(projectile->FindAI(CIgnoreParentAI::GetStaticClassInfo(), false), nullptr);
  // Placed at the user's centre, its first motion step has carried it 20
  // pixels ahead to the muzzle, through its own shooter.
  EXPECT_NEAR(projectile->GetX(), centre.x + 20.0f, 0.05f);
  EXPECT_NEAR(projectile->GetY(), centre.y, 0.05f);
  // The user's height plus the action's, rounded.
  EXPECT_EQ(projectile->GetHeightInt(), 8);
  EXPECT_NE(projectile->GetFlags() & LayerPartTriesToCollide, 0u);
  EXPECT_EQ(projectile->GetFlags() & LayerPartStationary, 0u);
  SFloatPair velocity;
  projectile->GetVelocity(velocity);
  EXPECT_NEAR(velocity.x, 500.0f, 0.01f);
  EXPECT_NEAR(velocity.y, 0.0f, 0.01f);
  EXPECT_NE(std::find(m_layer->heard.begin(), m_layer->heard.end(), "User Explode.wav"), m_layer->heard.end());
  // 490 pixels away is within the box, 520 is not.
  EXPECT_TRUE(HeardOfDischarge(near));
  EXPECT_FALSE(HeardOfDischarge(far));
  // No shot flash named, no new shot action: nothing else happened.
  EXPECT_EQ(PartCount(), 4u);
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
}

TEST_F(WeaponActions, AProjectileShowsItsFlashAndRunsTheNewShotAction)
{
  COrvaneProjectileWeaponInventoryItem* launcher = Arm<COrvaneProjectileWeaponInventoryItem>(kArmoryLauncher);
  launcher->SetQuantity(5);
  // The action is set on the definition, which all weapons of that entry share, not on this
  // launcher. TearDown clears the table, so it does not reach the next test.
  GetOrvaneItemDefinition(launcher)->SetNewShotAction(new CRecordingTestAction("new shot"));
  CShootProjectileWeaponAction shot;
  SFloatPair centre;
  m_user->GetCenter(centre);
  // The point is exactly below the centre, so raising it by any height under 300 shortens the
  // distance but leaves the direction at a quarter turn. The angle can be checked without knowing
  // the action's default height.
  m_user->SetTargetingPoint(SFloatPair{centre.x, centre.y + 300.0f});
  EXPECT_TRUE(Run(shot, m_user));
  ASSERT_EQ(Projectiles().size(), 1u);
  CEntityProjectile* projectile = Projectiles()[0];
  // Straight down the map: the angle is a quarter turn.
  EXPECT_NEAR(projectile->GetFacing(), 1.5707964f, 1e-4f);
  // The user, the projectile and the flash.
  EXPECT_EQ(PartCount(), 3u);
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, projectile);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_user);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].layer, m_layer.get());
}

TEST_F(WeaponActions, AModelThatMakesNoProjectileFiresNothingButTheShotIsStillMade)
{
  COrvaneProjectileWeaponInventoryItem* launcher = Arm<COrvaneProjectileWeaponInventoryItem>(kArmoryBlaster);
  GetOrvaneItemDefinition(launcher)->SetPropertyFromText("Projectile", "Walker", nullptr);
  auto* walkerEntity = new CEntityWalking();
  walkerEntity->ResetProperties();
  // The model's default entity decides what class the weapon creates. A walking entity is no
  // projectile, so the weapon has nothing it can launch and must report that instead.
  GetModelTable().GetModel(EntityTest::kWalker)->SetDefaultEntity(walkerEntity);
  CMessageSpyAI* near = AddListener("Near", 300.0f, 300.0f);
  CShootProjectileWeaponAction shot;
  EXPECT_TRUE(Run(shot, m_user));
  EXPECT_TRUE(Projectiles().empty());
  EXPECT_NE(std::find(m_game.printedMessages.begin(), m_game.printedMessages.end(),
                      COrvaneWeaponInventoryItem::kNoProjectileEntity),
            m_game.printedMessages.end());
  EXPECT_NE(std::find(m_layer->heard.begin(), m_layer->heard.end(), "User Explode.wav"), m_layer->heard.end());
  EXPECT_TRUE(HeardOfDischarge(near));
}

TEST_F(WeaponActions, TheThrowSpeedCarriesA45DegreeThrowOverTheDistance)
{
  struct SSpeedCase {
    const char* name;
    float gravity;
    float distance;
    float factor;
    float speed;
  };
  // At 45 degrees the range is v * v / g, so the speed is the root of g times the distance, times
  // the factor. For 9.8 and 300 the product is about 61003 and the speed about 247; factor 2 gives
  // about 494. With negative gravity the product is below zero, and its root would be a NaN, which
  // equals nothing.
  const SSpeedCase cases[] = {
      {"factor 0", 9.8f, 300.0f, 0.0f, 0.0f},
      {"factor 1", 9.8f, 300.0f, 1.0f, std::sqrt(9.8f * 20.749319869216716f * 300.0f)},
      {"factor 2", 9.8f, 300.0f, 2.0f, 2.0f * std::sqrt(9.8f * 20.749319869216716f * 300.0f)},
      // Nothing to climb against: no throw, never a NaN.
      {"negative gravity", -9.8f, 300.0f, 1.0f, 0.0f},
      {"no distance", 9.8f, 0.0f, 1.0f, 0.0f},
  };
  for (const SSpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(CThrowProjectileWeaponAction::ThrowSpeed(c.gravity, c.distance, c.factor), c.speed);
  }
}

TEST_F(WeaponActions, AThrowFliesAt45DegreesToTheTargetingPointWithAFlightAIAndTheStunSetting)
{
  auto* grenadeEntity = new CEntityGrenade();
  grenadeEntity->ResetProperties();
  // The Blaster's projectile is the "Crate" model, so giving that model a grenade as its default
  // entity makes the throw produce a CEntityGrenade.
  GetModelTable().GetModel(EntityTest::kCrate)->SetDefaultEntity(grenadeEntity);
  COrvaneProjectileWeaponInventoryItem* grenades = Arm<COrvaneProjectileWeaponInventoryItem>(kArmoryBlaster);
  grenades->SetQuantity(3);
  // The "Stun" setting.
  grenades->SetWeaponSetting(0);
  CThrowProjectileWeaponAction throwing;
  throwing.SetPropertyFromText("Velocity Factor", "1", nullptr);
  throwing.GetGravityAI().SetHitWaterAction(new CRecordingTestAction("splash"));
  SFloatPair centre;
  m_user->GetCenter(centre);
  m_user->SetTargetingPoint(SFloatPair{centre.x, centre.y + 300.0f});
  // The angle it is handed (the target, far to the right) is not the one it throws at.
  CEntityAnimated* target = EntityTest::NewEntity("Target", EntityTest::kCrate, 900.0f, 100.0f);
  ASSERT_TRUE(m_layer->CLayer::AddPart(target));
  m_user->SetCurrentTarget(target);
  EXPECT_TRUE(Run(throwing, m_user));
  m_user->SetCurrentTarget(nullptr);

  ASSERT_EQ(Projectiles<CEntityGrenade>().size(), 1u);
  CEntityGrenade* grenade = Projectiles<CEntityGrenade>()[0];
  // The targeting point is 300 pixels away, which gives about 247. At 45 degrees half of its
  // square goes into the climb and half along the ground, about 174.6 each, and the ground part is
  // all y because the point is straight below. Aiming at the target instead would give x a share.
  const float speed = std::sqrt(9.8f * 20.749319869216716f * 300.0f);
  const SMotionVector& velocity = *grenade->GetVelocityRecord();
  EXPECT_NEAR(velocity.x, 0.0f, 0.01f);
  EXPECT_NEAR(velocity.y, speed * std::sqrt(0.5f), 0.05f);
  EXPECT_NEAR(velocity.z, speed * std::sqrt(0.5f), 0.05f);
  EXPECT_FLOAT_EQ(grenade->GetRemainingLife(), grenade->GetShotDuration());
  // The flight AI is a copy of the action's, animated, with the actions it holds.
  auto* flight = dynamic_cast<CThrowGravityAI*>(grenade->FindAI(CThrowGravityAI::GetStaticClassInfo(), false));
  ASSERT_NE(flight, nullptr);
  EXPECT_NE(flight, &throwing.GetGravityAI());
  EXPECT_TRUE(flight->IsAnimated());
  EXPECT_FALSE(flight->ObeysSequenceFps());
  EXPECT_NE(flight->GetHitWaterAction(), nullptr);
  // The copy must be deep. If the grenade's AI shared the action's splash object, deleting either
  // one would leave the other with a dangling pointer.
  EXPECT_NE(flight->GetHitWaterAction(), throwing.GetGravityAI().GetHitWaterAction());
  // The stun setting went with it, from the thrower.
  EXPECT_TRUE(grenade->ShouldStun());
  EXPECT_EQ(grenade->GetStunSource(), m_user);
}

TEST_F(WeaponActions, AThrowWithoutAVelocityFactorLeavesWithSpeedZero)
{
  Arm<COrvaneProjectileWeaponInventoryItem>(kArmoryBlaster)->SetQuantity(1);
  CThrowProjectileWeaponAction throwing;
  m_user->SetTargetingPoint(SFloatPair{500.0f, 500.0f});
  EXPECT_TRUE(Run(throwing, m_user));
  ASSERT_EQ(Projectiles().size(), 1u);
  const SMotionVector& velocity = *Projectiles()[0]->GetVelocityRecord();
  // Exact comparisons are right here: a factor of zero makes each component exactly zero, with no
  // rounding left over. The projectile itself is still created.
  EXPECT_EQ(velocity.x, 0.0f);
  EXPECT_EQ(velocity.y, 0.0f);
  EXPECT_EQ(velocity.z, 0.0f);
  EXPECT_EQ(throwing.GetGravityAI().GetBounceSound(), GetSoundBank().Find("Error.wav"));
}

TEST_F(WeaponActions, TheIgnoreParentAIRefusesContactOnlyWithTheCreator)
{
  CEntityAnimated* shooter = EntityTest::NewEntity("Shooter", EntityTest::kCrate);
  CEntityAnimated* other = EntityTest::NewEntity("Other", EntityTest::kCrate);
  CEntityAnimated* shot = EntityTest::NewEntity("Shot", EntityTest::kBare);
  // These parts never join a layer, so the test owns them. An array is destroyed from its last
  // element back, so the shot goes before the shooter it names as its creator.
  std::unique_ptr<CLayerPart> parts[] = {std::unique_ptr<CLayerPart>(shooter), std::unique_ptr<CLayerPart>(other),
                                         std::unique_ptr<CLayerPart>(shot)};
  CIgnoreParentAI ai;
  // With no creator set yet, even the later shooter is an ordinary part. The same pair is refused
  // after SetCreatedBy, which shows that the creator link alone decides.
  EXPECT_TRUE(ai.AllowsContactWith(shot, shooter));
  shot->SetCreatedBy(shooter);
  EXPECT_FALSE(ai.AllowsContactWith(shot, shooter));
  EXPECT_FALSE(ai.AllowCollision(shot, shooter, nullptr));
  EXPECT_TRUE(ai.AllowsContactWith(shot, other));
  EXPECT_TRUE(ai.AllowsContactWith(shot, nullptr));
}

TEST_F(WeaponActions, AThrownObjectThatLandsInWaterOrAPitRunsItsAction)
{
  // AddName returns the category's index, and the shift turns it into the flag bit that a part
  // carries to belong to that category.
  const std::uint32_t water = 1u << GetCategoryList().AddName("Obstacle Water");
  const std::uint32_t pit = 1u << GetCategoryList().AddName("Obstacle Pit");
  struct SLandingCase {
    const char* name;
    std::uint32_t ground;
    std::uint32_t extraFlags;
    std::vector<std::string> runs;
  };
  const SLandingCase cases[] = {
      {"dry ground", 0, 0, {}},
      {"water", water, 0, {"water"}},
      {"pit", pit, 0, {"pit"}},
      {"switched-off water", water, 0x2000000, {}},
  };
  for (const SLandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingTestAction::ClearRuns();
    CEntityAnimated* ground = EntityTest::NewEntity("Ground", EntityTest::kCrate, 400.0f, 400.0f);
    ground->SetFlags(LayerPartActive | LayerPartCollideable | c.ground | c.extraFlags);
    ASSERT_TRUE(m_layer->CLayer::AddPart(ground));
    auto* thrown = new CEntityProjectile();
    thrown->ResetProperties();
    thrown->SetModel(EntityTest::kBare);
    // The same spot as the ground part, so the two overlap and the landing finds that part's
    // category.
    thrown->SetPosition(400.0f, 400.0f);
    thrown->SetFlags(LayerPartActive | LayerPartTriesToCollide);
    ASSERT_TRUE(m_layer->CLayer::AddPart(thrown));
    auto* flight = new CThrowGravityAI();
    flight->ResetProperties();
    flight->SetHitWaterAction(new CRecordingTestAction("water"));
    flight->SetHitPitAction(new CRecordingTestAction("pit"));
    thrown->AddAI(flight);
    // A downward speed, so that the contact counts as a fall that can bounce. The contact is then
    // reported by hand, without stepping the layer.
    thrown->GetVelocityRecord()->z = -50.0f;
    flight->OnGroundContact(thrown);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), c.runs);
    // The bounce came first.
    EXPECT_TRUE(flight->BouncedLastFrame());
    if (!c.runs.empty()) {
      EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, thrown);
      EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, flight);
    }
    // Both parts leave before the next case. Water left at this spot would otherwise still lie
    // under the thrown object in the pit case and add a second run.
    m_layer->RemoveAndDeletePart(thrown);
    m_layer->RemoveAndDeletePart(ground);
  }
}

TEST_F(WeaponActions, UseWeaponWithoutAnItemRunsTheStandInShotWhichIsHeardAndFails)
{
  CUseWeaponAction use;
  EXPECT_FALSE(Run(use, m_user));
  // The stand-in's own noise, of its default radius; not the hand-over's.
  ASSERT_EQ(NoiseCount(), 1u);
  EXPECT_FLOAT_EQ(m_game.saveData.GetNoiseManager().GetFirst()->GetRadius(), 250.0f);
  EXPECT_TRUE(FiredBeams().empty());
  // Not a character: the same.
  EXPECT_FALSE(Run(use, nullptr));
  // With the discharged weapon held, the use is handed over and makes no
  // noise of its own (the weapon's discharge action has none here).
  Arm<COrvaneHandWeaponInventoryItem>(kArmoryBlaster);
  m_game.saveData.GetNoiseManager().Clear();
  EXPECT_TRUE(Run(use, m_user));
  EXPECT_EQ(NoiseCount(), 0u);
}

TEST_F(WeaponActions, AStrikeIsHeardEvenWhenItMisses)
{
  Arm<COrvaneHandWeaponInventoryItem>(kArmoryBlaster);
  // The user stands at x 200, so the target is about 700 pixels away, far outside the Blaster's
  // strike radius of 60. The strike misses, yet its noise is still expected.
  CEntityAnimated* target = EntityTest::NewEntity("Target", EntityTest::kCrate, 900.0f, 300.0f);
  ASSERT_TRUE(m_layer->CLayer::AddPart(target));
  m_user->SetCurrentTarget(target);
  CStrikeTargetAction strike;
  EXPECT_FALSE(Run(strike, m_user));
  m_user->SetCurrentTarget(nullptr);
  EXPECT_EQ(NoiseCount(), 1u);
}

TEST_F(WeaponActions, TheHealingDischargeHealsThenSoundsTheCurrentItem)
{
  auto* medkit = new COrvaneInventoryItem();
  medkit->ResetProperties();
  medkit->SetDefinitionIndex(kArmoryBlaster);
  m_user->GetInventoryObject().AddItem(medkit);
  CEntityAnimated* patient = EntityTest::NewEntity("Patient", EntityTest::kCrate);
  ASSERT_TRUE(m_layer->CLayer::AddPart(patient));
  // The damage is larger than the 20 points healed, so the patient ends 10 short of full and a cap
  // at full health cannot hide a wrong amount.
  patient->SetCurrentDamage(30.0f);
  const float hurt = patient->GetHitPoints();
  CGiveHealthWeaponAction heal;
  heal.GetHealthAction().SetPropertyFromText("Health", "20", nullptr);
  // Its default target is the instigator: the patient heals himself.
  EXPECT_TRUE(CAction::RunForObject(&heal, m_layer.get(), nullptr, nullptr, patient, nullptr));
  EXPECT_FLOAT_EQ(patient->GetHitPoints(), hurt + 20.0f);
  // The user (a character) hears his current item's use sound; no noise.
  heal.GetHealthAction().SetPropertyFromText("Target", "Patient", nullptr);
  GetOrvaneItemDefinition(medkit)->SetPropertyFromText("Use Sound", "Hurt.wav", nullptr);
  // The first healing may have left entries, and the comparison below is with the whole list, so
  // exactly one sound must come from this run.
  m_layer->heard.clear();
  EXPECT_TRUE(Run(heal, m_user));
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"User Hurt.wav"});
  EXPECT_EQ(NoiseCount(), 0u);
  // A healing that fails fails the discharge, without a sound.
  heal.GetHealthAction().SetPropertyFromText("Target", "Nobody", nullptr);
  m_layer->heard.clear();
  EXPECT_FALSE(Run(heal, m_user));
  EXPECT_TRUE(m_layer->heard.empty());
}

TEST_F(WeaponActions, TheActionDischargeAnswersWhatItsActionAnswers)
{
  CExecuteActionWeaponAction discharge;
  // No action has been set yet, so the discharge has nothing to run and fails. It also records
  // nothing, which is why only two "inner" labels are expected at the end.
  EXPECT_FALSE(Run(discharge, m_user));
  for (const bool result : {true, false}) {
    discharge.SetAction(new CRecordingTestAction("inner", result));
    EXPECT_EQ(Run(discharge, m_user), result);
  }
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"inner", "inner"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_user);
  EXPECT_EQ(NoiseCount(), 0u);
}

} // namespace
