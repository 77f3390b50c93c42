// The weapon discharge: strikes in front of the shooter, projectiles fanned
// from one muzzle with their speed, height and climb, the muzzle following
// the drawn rotation, payment, the reuse delay, the shot sound and the
// notice to the parts around; weapon parts fire for their character.

#include "kit/entities/EntityTestSupport.h"
#include "kit/scripting/HearingLayer.h"
#include "kit/scripting/KitLivePart.h"

#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityProjectile.h"
#include "entities/EntityWalking.h"
#include "entities/actions/DischargeWeaponThisFrameAction.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/CategoryList.h"
#include "kernel/DefinitionLists.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/WeaponDischargedMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Offsets down the screen are multiplied by this factor, those across it are not; the muzzle test
// builds its expected values with it.
constexpr float kForeshortening = CLayerPart::kInverseVerticalFactor;

// Definitions by entry (the table sorts them by name): 0 "!None", 1 "Ammo", 2
// "Broken" (a projectile model whose entity is no projectile), 3 "Club"
// (strike 20 within 40 pixels), 4 "Fan" (three "Bolt" shots at -10, 0 and 10
// degrees, "Crate" flashes, shot sound "Zap.wav", reuse 0.5 s), 5 "Single"
// (one "Bolt" shot, 2 rounds of "Ammo").
constexpr int kAmmo = 1;
constexpr int kBroken = 2;
constexpr int kClub = 3;
constexpr int kFan = 4;
constexpr int kSingle = 5;

// Each test runs against real files: silent sounds, three small models and six item definitions,
// loaded into the global tables and cleared again afterwards. The layer writes down the sounds
// played at parts, and the projectiles are found by searching it after a shot.
class WeaponDischarge : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // The back end is chosen before the device starts, and the device before any sample is loaded.
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    for (const char* name : {"Sounds/!None.wav", "Sounds/Error.wav", "Sounds/Zap.wav"}) {
      WriteFile(name, EntityTest::SilentWav());
    }
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 3);
    WriteModel("Walker", 8, 100.0f, "");
    // The projectile's speed comes from its model, and 300 is the number the velocity checks use.
    WriteModel("Bolt", 1, 0.0f, "Max Velocity=300\r\n");
    // The default entity of this model is no projectile. It serves as the muzzle flash of "Fan"
    // and as the unusable projectile of "Broken".
    WriteModel("Crate", 1, 100.0f, "Default Entity=CEntityAnimated\r\n{\r\n}\r\n");
    // The order gives "Walker" index 1, used for shooters and victims, and "Crate" index 3, by
    // which the flashes are recognised.
    ModelTest::SetModelTable({"Walker", "Bolt", "Crate"});
    // The list returns the category's number, and flags hold it as a bit.
    m_player = 1u << GetCategoryList().AddName("Player");
    // The inventory types must exist before the definitions are read, because these name "Primary"
    // and "Secondary".
    FillKitInventoryTypes();
    WriteDefinition("!None", "");
    WriteDefinition("Ammo", "");
    // The second of the three entries names no angle and keeps the default of 0, which makes it
    // the middle shot.
    WriteDefinition("Fan",
                    "Inventory Type=Primary\nShot Flash=Crate\nShot Sound=Zap.wav\nProjectile=Bolt\nReuse Delay=0.5\n"
                    "Num Projectile=Array\n{\nArray Count=3\nArray Item=CProjectileInfo\n{\nShot Angle=-10\n}\n"
                    "Array Item=CProjectileInfo\n{\n}\nArray Item=CProjectileInfo\n{\nShot Angle=10\n}\n}\n");
    WriteDefinition("Club", "Inventory Type=Primary\nStrike Damage=20\nStrike Damage Radius=40\n"
                            "Strike Damage Type=Unavoidable\nShot Sound=Zap.wav\nReuse Delay=0.5\n");
    WriteDefinition("Single", "Inventory Type=Secondary\nProjectile=Bolt\nAmmunition=Ammo\nRounds Needed=2\n"
                              "Discharge Sequence=Fire\n");
    WriteDefinition("Broken", "Inventory Type=Primary\nProjectile=Crate\n");
    // The entry numbers above rely on exactly these six definitions, sorted by name.
    ASSERT_EQ(LoadInventoryDefinitions(), 6);
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
  }

  void TearDown() override
  {
    // The layer goes first, because its parts still refer to the models and sounds. The samples
    // are cleared before the device that plays them shuts down.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    ModelTest::ModelFiles::TearDown();
  }

  static void WriteModel(const char* name, std::uint32_t rotations, float hitPoints, const std::string& more)
  {
    CModel model;
    model.ResetProperties();
    // Read first: reading starts from the defaults.
    if (!more.empty()) {
      ModelTest::ModelFromText(model, "CModel\r\n{\r\n" + more + "}\r\n");
    }
    model.SetModelName(name);
    model.AddSequence("Idle", ModelTest::MakeSequence(rotations, 1, 10.0f));
    model.SetPropertyFromText("Hit Points", EntityTest::Format("%g", hitPoints).c_str(), nullptr);
    // A square of 6 by 6 pixels around the origin, small against the distances in the tests.
    model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
    model.SetPropertyFromText("Pain Sound", "!None.wav", nullptr);
    model.SetPropertyFromText("Death Sound", "!None.wav", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // Every line in the body has to end with a line feed; an empty body gives a definition without
  // properties. Without the last line feed the search would return npos, and npos + 1 wraps to 0,
  // so the loop would start over.
  void WriteDefinition(const std::string& name, const std::string& body)
  {
    std::string text;
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      text += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", "CInventoryItemDefinition\r\n{\r\n" + text + "}\r\n");
  }

  // A walking character of the "Walker" model facing the angle, holding the
  // weapon focused in its type (and 3 rounds of ammunition).
  CEntityWalking* AddShooter(const char* name, float x, float y, float facing, int weapon, bool player)
  {
    auto* shooter = new CEntityWalking();
    shooter->ResetProperties();
    shooter->SetName(name);
    shooter->SetModel(1);
    shooter->SetPosition(x, y);
    shooter->AssignFlags(kLivePart | LayerPartHasHitPoints | (player ? m_player : 0));
    EXPECT_TRUE(shooter->SetSequence("Idle"));
    shooter->SetFacingAngle(facing);
    // The weapon is always item 0 and the ammunition item 1. Reuse and the payment check read them
    // by these positions.
    CInventory& inventory = shooter->GetInventoryObject();
    inventory.AddItem(NewItem(weapon, 1));
    inventory.AddItem(NewItem(kAmmo, 3));
    // "Single" is the only weapon of the secondary type, so the focus has to be set in a different
    // type for it. The index counts within that type.
    inventory.SetFocusIndex(weapon == kSingle ? KitSecondaryType() : KitPrimaryType(), 0);
    // The qualified call picks the AddPart that takes a finished part, instead of the kit's own
    // one that makes a part from a name and a position. The pointer returned is only for looking
    // at the part.
    EXPECT_TRUE(m_layer->CLayer::AddPart(shooter));
    return shooter;
  }

  static CInventoryItem* NewItem(int definition, int quantity)
  {
    // Counted, so that ammunition holds its rounds.
    auto* item = new CCountInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    item->SetQuantity(quantity);
    return item;
  }

  // A victim has no inventory and no side, and takes its 100 hit points from the "Walker" model.
  CEntityAnimated* AddVictim(const char* name, float x, float y)
  {
    auto* victim = new CEntityAnimated();
    victim->ResetProperties();
    victim->SetName(name);
    victim->SetModel(1);
    victim->SetPosition(x, y);
    victim->AssignFlags(kLivePart | LayerPartHasHitPoints);
    EXPECT_TRUE(m_layer->CLayer::AddPart(victim));
    return victim;
  }

  // Runs the action the way the game would, with the trigger part as the only part given, and
  // returns whether it succeeded.
  bool Fire(CDischargeWeaponThisFrameAction& action, CLayerPart* trigger)
  {
    return CAction::RunForObject(&action, m_layer.get(), trigger, nullptr, nullptr, nullptr);
  }

  std::vector<CEntityProjectile*> Shots()
  {
    CObjectPointerList found;
    m_layer->GetRecord().GetParts().FindByClass(found, CEntityProjectile::GetStaticClassInfo(), 0, 0, 0);
    std::vector<CEntityProjectile*> shots;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      shots.push_back(found.GetPartAs<CEntityProjectile>(i));
    }
    std::sort(shots.begin(), shots.end(), [](const CEntityProjectile* a, const CEntityProjectile* b) {
      // Facings may be stored as any equivalent angle. The remainder folds them into the range
      // from minus pi to pi, so a shot at 350 degrees counts as -10 and sorts before those at 0
      // and 10.
      return std::remainder(a->GetFacing(), 6.2831855f) < std::remainder(b->GetFacing(), 6.2831855f);
    });
    return shots;
  }

  static float Reuse(CEntityCharacter* shooter) { return shooter->GetInventory()->GetItem(0)->GetReuseDelay(); }

  CKitGame m_game;
  std::unique_ptr<CHearingLayer> m_layer;
  std::uint32_t m_player = 0;
};

TEST_F(WeaponDischarge, ThreeShotsFanOutFromOneMuzzle)
{
  CEntityWalking* shooter = AddShooter("Shooter", 200, 200, 0.0f, kFan, true);
  auto* listener = new CMessageSpyAI();
  // About 224 pixels from the shooter, well within the 500 that the notice reaches. The second spy
  // stands about 860 pixels away.
  AddVictim("Listener", 400, 300)->AddAI(listener);
  auto* faraway = new CMessageSpyAI();
  AddVictim("Faraway", 900, 700)->AddAI(faraway);
  CDischargeWeaponThisFrameAction action;
  action.ResetProperties();
  // The first three numbers are the muzzle's distance ahead, its sideways offset and its height;
  // the height returns in the shots and flashes below.
  action.SetParameters(10.0f, 0.0f, 5.0f, true, 0.0f);
  ASSERT_TRUE(Fire(action, shooter));
  const std::vector<CEntityProjectile*> shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  SFloatPair centre;
  shooter->GetCenter(centre);
  const float angles[] = {-10.0f, 0.0f, 10.0f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(angles[i]);
    const float radians = angles[i] * 0.017453292f;
    // The difference is folded as well, so that a facing stored a full turn away still matches.
    EXPECT_NEAR(std::remainder(shots[i]->GetFacing() - radians, 6.2831855f), 0.0f, 1e-4f);
    SFloatPair velocity;
    shots[i]->GetVelocity(velocity);
    // For the shot at -10 degrees this means about 295 across and -52 down the screen.
    EXPECT_NEAR(velocity.x, 300.0f * std::cos(radians), 1.0f);
    EXPECT_NEAR(velocity.y, 300.0f * std::sin(radians), 1.0f);
    EXPECT_EQ(shots[i]->GetHeightInt(), 5);
    EXPECT_EQ(shots[i]->GetCreatedBy(), shooter);
    EXPECT_NE(shots[i]->GetFlags() & LayerPartTriesToCollide, 0u);
    EXPECT_EQ(shots[i]->GetFlags() & LayerPartStationary, 0u);
  }
  // Every shot's flash shows at the same muzzle, 10 pixels ahead of the centre.
  CObjectPointerList flashes;
  m_layer->GetRecord().GetParts().FindByClass(flashes, CEntityAnimated::GetStaticClassInfo(), 0, 0, 0);
  int flashCount = 0;
  for (std::uint32_t i = 0; i < flashes.GetCount(); ++i) {
    auto* flash = flashes.GetPartAs<CEntityAnimated>(i);
    // The search by class can also return other animated parts, such as the victims. Only the
    // flashes have model 3.
    if (flash->GetModelIndex() == 3) {
      ++flashCount;
      EXPECT_NEAR(flash->GetX(), centre.x + 10.0f, 0.05f);
      EXPECT_NEAR(flash->GetY(), centre.y, 0.05f);
      EXPECT_EQ(flash->GetHeightInt(), 5);
    }
  }
  EXPECT_EQ(flashCount, 3);
  EXPECT_FLOAT_EQ(Reuse(shooter), 0.5f);
  // One discharge plays one sound at the shooter, although three projectiles leave.
  EXPECT_EQ(m_layer->heard, (std::vector<std::string>{"Shooter Zap.wav"}));
  EXPECT_NE(std::find(listener->messages.begin(), listener->messages.end(), CWeaponDischargedMessage::kTypeName),
            listener->messages.end());
  EXPECT_TRUE(faraway->messages.empty()) << "beyond 500 pixels";
}

TEST_F(WeaponDischarge, AStrikeHurtsHalfWayAtHalfTheRadiusAndNothingElse)
{
  CEntityWalking* shooter = AddShooter("Shooter", 200, 200, 0.0f, kClub, true);
  SFloatPair centre;
  shooter->GetCenter(centre);
  // The strike point lies 10 pixels ahead; the victim's centre 20 beyond it.
  CEntityAnimated* victim = AddVictim("Victim", 200, 200);
  // AddVictim sets the part's position and not its centre, so the centre is moved afterwards to
  // make the distance exact.
  victim->MoveCenterTo(centre.x + 30.0f, centre.y);
  CEntityAnimated* outside = AddVictim("Outside", 200, 200);
  // The distance from the strike point is 51 - 10 = 41 pixels, just outside the radius of 40.
  outside->MoveCenterTo(centre.x + 51.0f, centre.y);
  CDischargeWeaponThisFrameAction action;
  action.ResetProperties();
  action.SetParameters(10.0f, 0.0f, 0.0f, true, 0.0f);
  ASSERT_TRUE(Fire(action, shooter));
  // At 20 of 40 pixels half of the strike's 20 points arrive, so 100 becomes 90.
  EXPECT_NEAR(victim->GetHitPoints(), 90.0f, 0.01f);
  EXPECT_FLOAT_EQ(outside->GetHitPoints(), 100.0f);
  // The shooter's centre is only 10 pixels from the strike point and so inside the radius; it is
  // left out because it is the shooter, not because of the distance.
  EXPECT_FLOAT_EQ(shooter->GetHitPoints(), 100.0f) << "the shooter is spared";
  // The definition of "Club" does name a shot sound and a reuse delay, but a strike without a
  // projectile uses neither.
  EXPECT_TRUE(m_layer->heard.empty()) << "no shot sound";
  EXPECT_FLOAT_EQ(Reuse(shooter), 0.0f) << "no reuse delay";
  EXPECT_TRUE(Shots().empty());
}

TEST_F(WeaponDischarge, AShotFiredStraightUpClimbsAtFullSpeed)
{
  CEntityWalking* shooter = AddShooter("Shooter", 200, 200, 0.0f, kFan, false);
  CDischargeWeaponThisFrameAction action;
  action.ResetProperties();
  // The text is read as radians, here a quarter turn.
  action.SetPropertyFromText("Fire Up Angle", "1.5707964", nullptr);
  EXPECT_NEAR(action.GetFireUpAngle(), 1.5707964f, 1e-5f) << "held in radians, shown in degrees";
  ASSERT_TRUE(Fire(action, shooter));
  for (CEntityProjectile* shot : Shots()) {
    SFloatPair velocity;
    shot->GetVelocity(velocity);
    EXPECT_NEAR(velocity.x, 0.0f, 1.0f);
    EXPECT_NEAR(velocity.y, 0.0f, 1.0f);
    // The whole 300 goes into the climb, and nothing is left for the movement over the ground.
    EXPECT_NEAR(shot->GetVelocityRecord()->z, 300.0f, 0.5f);
  }
}

TEST_F(WeaponDischarge, TheMuzzleIsTurnedAndForeshortened)
{
  struct SCase {
    float facing;
    float dx;
    float dy;
  };
  // Facing 0 puts the lateral offset below; a quarter turn puts forward below
  // and lateral to the left; a facing between two of the eight drawn
  // rotations takes the nearer one.
  const SCase cases[] = {{0.0f, 10.0f, 4.0f * kForeshortening},
                         {1.5707964f, -4.0f, 10.0f * kForeshortening},
                         {0.2f, 10.0f, 4.0f * kForeshortening}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.facing);
    // A new layer for each case removes the shooter and the shot of the case before, so exactly
    // one projectile can be found.
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
    CEntityWalking* shooter = AddShooter("Shooter", 200, 200, c.facing, kSingle, false);
    CDischargeWeaponThisFrameAction action;
    action.ResetProperties();
    // Ten pixels ahead and four to the side. At a quarter turn the ten point down the screen and
    // are foreshortened, while the four point left and keep their full length.
    action.SetParameters(10.0f, 4.0f, 0.0f, false, 0.0f);
    ASSERT_TRUE(Fire(action, shooter));
    const std::vector<CEntityProjectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    SFloatPair pending;
    // The pending position is where the new shot is to be placed, which is the muzzle before any
    // flight.
    shots[0]->GetPendingPosition(pending);
    EXPECT_NEAR(pending.x - shooter->GetX(), c.dx, 0.05f);
    EXPECT_NEAR(pending.y - shooter->GetY(), c.dy, 0.05f) << "the sine table's precision";
    // Eight rotations lie 45 degrees apart. The facing of 0.2 is about 11 degrees, less than half
    // of that, so the muzzle uses rotation 0, but the shot still flies at 0.2.
    EXPECT_NEAR(shots[0]->GetFacing(), c.facing, 1e-4f) << "the aim keeps the plain facing";
  }
}

TEST_F(WeaponDischarge, OnlyPlayersPayAndAWeaponPartFiresForItsCharacter)
{
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "player" : "other");
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
    CEntityWalking* shooter = AddShooter("Shooter", 200, 200, 0.0f, kSingle, player);
    auto* gun = CKitLayer::MakePart("Gun", 0, 0);
    // The gun is a child of the shooter and is the trigger part below. The weapon, the ammunition
    // and the credit for the shot all have to come from the character above it.
    shooter->AddChild(gun);
    CDischargeWeaponThisFrameAction action;
    action.ResetProperties();
    action.SetParameters(0.0f, 0.0f, 0.0f, false, 0.0f);
    ASSERT_TRUE(Fire(action, gun));
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0]->GetCreatedBy(), shooter) << "the character is the shooter";
    // A shot needs 2 rounds, so a player's 3 become 1; any other character needs the ammunition
    // but keeps all 3.
    EXPECT_EQ(shooter->GetInventory()->GetItem(1)->GetQuantity(), player ? 1 : 3);
  }
}

TEST_F(WeaponDischarge, FailuresFireNothing)
{
  CDischargeWeaponThisFrameAction action;
  action.ResetProperties();
  CFreeRangePoly* plain = m_layer->AddPart("Plain", 100, 100);
  // A part without an inventory and without a character above it fails with a message; a null
  // trigger part fails as well.
  EXPECT_FALSE(Fire(action, plain));
  EXPECT_EQ(m_game.debugMessages.back(), "The object that you tried to use has no inventory.");
  EXPECT_FALSE(Fire(action, nullptr));

  CEntityWalking* broken = AddShooter("Broken", 200, 200, 0.0f, kBroken, false);
  EXPECT_FALSE(Fire(action, broken));
  EXPECT_EQ(m_game.debugMessages.back(),
            "Could not fire weapon because the projectile model does not have a projectile entity type");
  // A shot that could not be made must not start the delay either.
  EXPECT_FLOAT_EQ(Reuse(broken), 0.0f);

  CEntityWalking* empty = AddShooter("Empty", 300, 200, 0.0f, kFan, false);
  // An index of -1 takes the focus away: the weapon is still carried, but none is in use.
  empty->GetInventoryObject().SetFocusIndex(KitPrimaryType(), -1);
  m_game.debugMessages.clear();
  EXPECT_FALSE(Fire(action, empty)) << "nothing focused";
  // All the failures above ran on this one layer, so this also shows that none of them left a
  // projectile behind.
  EXPECT_TRUE(Shots().empty());
}
} // namespace
