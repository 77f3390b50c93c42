// The game's weapons: the overload countdown with its quickening beeps and
// the projectile an armed weapon releases when it goes off in the hand, the
// shot values an armed weapon takes from its overload properties, projectile
// weapons that spend rounds and merge when picked up, enhanced damage, and
// the remote mines' shared count of the mines on the maps.

#include "kit/entities/EntityTestSupport.h"
#include "kit/scripting/HearingLayer.h"

#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityProjectile.h"
#include "entities/EntityWalking.h"
#include "entities/actions/StrikeTargetAction.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "items/orvane/OrvaneRemoteWeaponInventoryItem.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/WeaponDischargedMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs weapon items inside a holder's inventory, with a real layer and definitions loaded from
// files that the fixture writes first. A test gives the holder an item that finds its values
// through a definition index, so the constants below must match the entries the load yields. Time
// passes only when a test updates the inventory, by Step in steps of a thirtieth of a second or
// directly. Results are then read from the item, from the sounds the layer heard and from the
// projectiles among the layer's parts.
constexpr float kWeaponStep = 1.0f / 30.0f;
// An entry in the layer's heard list is the part's name, a space and the sound's name; a sound in
// a subfolder keeps the folder in its name.
constexpr const char* kBeep = "Holder Weapons/Overload.wav";

// Definitions by entry: 0 "!None", 1 "Blaster" (a game weapon: damage 40,
// strike radius 60, shot 0.5 s with "Explode.wav", overload shot "Hurt.wav",
// the projectile "Crate" and the overload projectile "Bare"), 2 "Mine"
// (printed "Remote Mine"), 3 "Pistol" (an engine definition).
constexpr int kBlaster = 1;
constexpr int kMine = 2;
constexpr int kPistol = 3;

class GameWeapons : public EntityTest::EntityModels
{
protected:
  void SetUp() override
  {
    EntityTest::EntityModels::SetUp();
    // The countdown's beep, made as the sound tools make sounds.
    GetSoundBank().Clear();
    // True only if a folder was really created, so a Weapons folder left over from elsewhere fails
    // the set-up here.
    ASSERT_TRUE(std::filesystem::create_directories("Sounds/Weapons"));
    // Needs the sox tool on the path; any exit code but 0 ends the set-up.
    ASSERT_EQ(std::system("sox -n -r 22050 -b 16 -c 1 'Sounds/Weapons/Overload.wav' synth 0.05 sine 880"), 0);
    // Four are Overload.wav and three sounds already in the folder. The bank was cleared above so
    // that this load is the whole of its content.
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 4);
    FillKitInventoryTypes();
    WriteDefinition("!None", "CInventoryItemDefinition", "");
    WriteDefinition("Blaster", "COrvaneInventoryItemDefinition",
                    "Inventory Type=Primary\nWeapon Damage=40\nStrike Damage Radius=60\nShot Duration=0.5\n"
                    "Shot Sound=Explode.wav\nOverload Shot Sound=Hurt.wav\nProjectile=Crate\n"
                    "Overload Projectile=Bare\nIs Overloadable=1\nHas Multiple Settings=1\n");
    // The blanks around the printed name are deliberate: the mine count must still match parts
    // called "Remote Mine".
    WriteDefinition("Mine", "COrvaneInventoryItemDefinition",
                    "Inventory Type=Primary\nPrintable Item Name= Remote Mine \n");
    WriteDefinition("Pistol", "CInventoryItemDefinition", "Inventory Type=Primary\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
    m_holder = new CEntityWalking();
    m_holder->ResetProperties();
    m_holder->SetName("Holder");
    m_holder->SetModel(EntityTest::kWalker);
    m_holder->SetPosition(200.0f, 300.0f);
    // The qualified call reaches the overload that takes a part; the layer's own AddPart takes a
    // name, a position and flags. The fixture never deletes the holder itself, so m_holder is good
    // only while m_layer lives.
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_holder));
  }

  void TearDown() override
  {
    // The layer goes first, with the holder and its items, while the definitions their indices
    // refer to are still loaded.
    m_layer.reset();
    GetInventoryDefinitionTable().Clear();
    EntityTest::EntityModels::TearDown();
  }

  // Writes one definition file: the class name, then the body in braces, each line indented by a
  // tab and ended by CR LF. "A=1\n" becomes a tab, "A=1" and CR LF; an empty body gives empty
  // braces. Each line of the body, the last one too, must end in a newline, because the loop finds
  // its next start from it.
  static void WriteDefinition(const std::string& name, const std::string& className, const std::string& body)
  {
    std::string text;
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      text += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", className + "\r\n{\r\n" + text + "}\r\n");
  }

  // Resets the weapon before setting the index, so that the reset cannot undo the choice of
  // definition. A failed add is reported with EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  template <class TWeapon> TWeapon* Give(int definition)
  {
    auto* weapon = new TWeapon();
    weapon->ResetProperties();
    weapon->SetDefinitionIndex(definition);
    EXPECT_TRUE(Inventory().AddItem(weapon));
    return weapon;
  }

  CInventory& Inventory() { return m_holder->GetInventoryObject(); }

  // Steps the holder's inventory; the times (in steps from 1) of the beeps.
  std::vector<int> Step(int steps, int firstStep = 1)
  {
    std::vector<int> beeps;
    for (int i = 0; i < steps; ++i) {
      // Cleared before each update, so that whatever is heard afterwards belongs to this step
      // alone.
      m_layer->heard.clear();
      Inventory().Update(m_holder, kWeaponStep);
      for (const std::string& sound : m_layer->heard) {
        EXPECT_EQ(sound, kBeep);
        beeps.push_back(firstStep + i);
      }
    }
    return beeps;
  }

  // Searches the layer's parts by class, so a projectile is found even when it is invisible and
  // collides with nothing, as the overload shot is.
  std::vector<CEntityProjectile*> Projectiles()
  {
    CObjectPointerList found;
    m_layer->GetRecord().GetParts().FindByClass(found, CEntityProjectile::GetStaticClassInfo(), 0, 0, 0);
    std::vector<CEntityProjectile*> projectiles;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      projectiles.push_back(found.GetPartAs<CEntityProjectile>(i));
    }
    return projectiles;
  }

  // Declared before m_layer and so destroyed after it, since the layer is given its address.
  CKitGame m_game;
  std::unique_ptr<CHearingLayer> m_layer;
  CEntityWalking* m_holder = nullptr;
};

TEST_F(GameWeapons, AnArmedWeaponBeepsFasterAndGoesOffInTheHand)
{
  auto* blaster = Give<COrvaneEnergyWeaponInventoryItem>(kBlaster);
  blaster->SetOverload(true, 10.0f);
  // 310 steps are 10.33 s, ten steps more than the countdown needs.
  const std::vector<int> beeps = Step(310);
  // The loop below reads up to beeps[3], so fewer than four must stop the test here.
  ASSERT_GE(beeps.size(), 4u);
  // The first in the first update, then a tenth of the seconds left apart.
  EXPECT_EQ(beeps[0], 1);
  // With 10 s left the wait is 1.0 s; that leaves 9 s and a wait of 0.9 s, then 8.1 s and 0.81 s.
  // A beep can only fall on an update, hence the tolerance of one step.
  const float expected[] = {1.0f, 0.9f, 0.81f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((beeps[i + 1] - beeps[i]) * kWeaponStep, expected[i], kWeaponStep + 1e-3f);
  }
  // The countdown ends after 10 s: the beeps stop there.
  EXPECT_LE(beeps.back(), 301);
  // The waits shrink with the time left, so the last beep must fall within the final few steps
  // before step 300.
  EXPECT_GE(beeps.back(), 295);
  EXPECT_EQ(Inventory().GetItemCount(), 0u);
  const std::vector<CEntityProjectile*> projectiles = Projectiles();
  ASSERT_EQ(projectiles.size(), 1u);
  CEntityProjectile* shot = projectiles[0];
  // The model comes from "Overload Projectile"; an unarmed blaster would give the crate.
  EXPECT_EQ(shot->GetModelIndex(), EntityTest::kBare);
  EXPECT_EQ(shot->GetCreatedBy(), m_holder);
  SFloatPair centre;
  m_holder->GetCenter(centre);
  EXPECT_FLOAT_EQ(shot->GetX(), centre.x);
  EXPECT_FLOAT_EQ(shot->GetY(), centre.y);
  EXPECT_EQ(shot->GetFlags() & (LayerPartVisible | LayerPartCollideable | LayerPartTriesToCollide), 0u);
  EXPECT_EQ(shot->GetAICount(), 0u);
  // The shot lasts a single step. It is still there to be examined because Step updates the
  // inventory only and never the layer.
  EXPECT_FLOAT_EQ(shot->GetShotDuration(), 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(shot->GetRemainingLife(), 1.0f / 30.0f);
}

TEST_F(GameWeapons, DisarmingStopsTheCountdownAndArmingStartsAgain)
{
  auto* blaster = Give<COrvaneEnergyWeaponInventoryItem>(kBlaster);
  blaster->SetOverload(true, 10.0f);
  // 6 s of the 10 have passed, so a countdown that merely paused would have 4 s left.
  Step(180);
  // Switched off as the info bar does: the times go back to 10 s.
  blaster->SetOverload(false, 10.0f);
  // 20 s, twice the full countdown, without a beep, a projectile or the loss of the item.
  EXPECT_TRUE(Step(600).empty());
  EXPECT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_TRUE(Projectiles().empty());
  EXPECT_FLOAT_EQ(blaster->GetOverloadTime(), 10.0f);
  blaster->SetOverload(true, 4.0f);
  // 4 s are 120 steps, so 130 take the countdown past its end.
  const std::vector<int> beeps = Step(130);
  ASSERT_FALSE(beeps.empty());
  // A tenth of 4 s is 12 steps, so the limit holds whether the first beep comes at once or after
  // one wait.
  EXPECT_LE(beeps[0], 30);
  EXPECT_EQ(Inventory().GetItemCount(), 0u);
  EXPECT_EQ(Projectiles().size(), 1u);
}

TEST_F(GameWeapons, AnArmedWeaponTakesItsShotValuesFromTheOverload)
{
  auto* blaster = Give<COrvaneEnergyWeaponInventoryItem>(kBlaster);
  EXPECT_TRUE(blaster->IsOverloadable());
  EXPECT_TRUE(blaster->HasMultipleSettings());
  EXPECT_FLOAT_EQ(blaster->GetShotDuration(), 0.5f);
  EXPECT_STREQ(GetSoundBank().GetName(blaster->GetShotSound()), "Explode.wav");
  EXPECT_EQ(blaster->GetProjectileModel(), EntityTest::kCrate);
  EXPECT_STREQ(blaster->GetDischargeSequence(m_holder), "Shoot1");
  // The overload time doubles as the shot duration; 7 s cannot be mistaken for the definition's
  // 0.5 s.
  blaster->SetOverload(true, 7.0f);
  EXPECT_FLOAT_EQ(blaster->GetShotDuration(), 7.0f);
  EXPECT_STREQ(GetSoundBank().GetName(blaster->GetShotSound()), "Hurt.wav");
  EXPECT_EQ(blaster->GetProjectileModel(), EntityTest::kBare);
  EXPECT_STREQ(blaster->GetDischargeSequence(m_holder), "Throw");
  // A use while armed throws the weapon: it leaves and spends nothing.
  blaster->StartReuseDelay(m_holder);
  EXPECT_EQ(Inventory().GetItemCount(), 0u);
  EXPECT_FLOAT_EQ(blaster->GetCharge(), 100.0f);

  // An engine definition has no overload properties, so arming changes nothing: no duration, no
  // sound and the ordinary sequence.
  auto* pistol = Give<COrvaneHandWeaponInventoryItem>(kPistol);
  pistol->SetOverload(true, 7.0f);
  EXPECT_FALSE(pistol->IsOverloadable());
  EXPECT_EQ(pistol->GetShotDuration(), 0.0f);
  EXPECT_EQ(pistol->GetShotSound(), 0);
  EXPECT_STREQ(pistol->GetDischargeSequence(m_holder), "Shoot1");
}

// One shot: the rounds before it and whether an empty weapon is used up, then whether the item
// stays in the inventory and how many rounds it has left.
struct SRoundsCase {
  const char* name;
  int rounds;
  bool useUp;
  bool stays;
  int left;
};

TEST_F(GameWeapons, AProjectileWeaponSpendsARoundAShot)
{
  const SRoundsCase cases[] = {
      {"the last round, used up", 1, true, false, 0},
      {"the last round, kept", 1, false, true, 0},
      {"rounds left", 3, true, true, 2},
  };
  for (const SRoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    Inventory().Clear();
    auto* gun = Give<COrvaneProjectileWeaponInventoryItem>(kBlaster);
    gun->SetQuantity(c.rounds);
    gun->SetUseUpWhenEmpty(c.useUp);
    EXPECT_TRUE(gun->IsReady(m_holder));
    gun->StartReuseDelay(m_holder);
    EXPECT_EQ(Inventory().GetItemCount(), c.stays ? 1u : 0u);
    EXPECT_EQ(gun->GetQuantity(), c.left);
    // Ends the reuse delay the shot began, so that IsReady depends on the rounds alone.
    gun->SetCurrentDelay(0.0f);
    EXPECT_EQ(gun->IsReady(m_holder), c.left != 0);
  }
}

TEST_F(GameWeapons, APickedUpProjectileWeaponAddsItsRounds)
{
  auto* held = Give<COrvaneRemoteWeaponInventoryItem>(kBlaster);
  held->SetQuantity(2);
  COrvaneRemoteWeaponInventoryItem pickup;
  pickup.ResetProperties();
  pickup.SetDefinitionIndex(kBlaster);
  pickup.SetQuantity(5);
  // The held weapon has the same class and definition, so the rounds are added, 2 + 5 = 7, and no
  // second item appears.
  pickup.AddTo(nullptr, m_holder);
  EXPECT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_EQ(held->GetQuantity(), 7);
  // Another kind of item of that definition takes nothing.
  Inventory().Clear();
  // Same definition but another class: the pickup neither adds rounds nor joins as a second item.
  Give<COrvaneHandWeaponInventoryItem>(kBlaster);
  pickup.AddTo(nullptr, m_holder);
  ASSERT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_EQ(Inventory().GetItem(0)->GetQuantity(), -1);
  // None held: the weapon joins.
  Inventory().Clear();
  pickup.AddTo(nullptr, m_holder);
  ASSERT_EQ(Inventory().GetItemCount(), 1u);
  // Still 5, so the earlier merge did not use up the pickup's own rounds.
  EXPECT_EQ(Inventory().GetItem(0)->GetQuantity(), 5);
  EXPECT_STREQ(COrvaneProjectileWeaponInventoryItem::GetStaticClassInfo()->GetLegacyName(),
               "COrvaneAmmoWeaponInventoryItem");
}

TEST_F(GameWeapons, EnhancementRaisesDamageButNotAHandWeaponsReach)
{
  COrvaneHandWeaponInventoryItem knife;
  knife.ResetProperties();
  knife.SetDefinitionIndex(kBlaster);
  COrvaneEnergyWeaponInventoryItem blaster;
  blaster.ResetProperties();
  blaster.SetDefinitionIndex(kBlaster);
  knife.SetEnhanceTime(nullptr, 5.0f);
  blaster.SetEnhanceTime(nullptr, 5.0f);
  // Enhancement multiplies by 1.25: damage 40 becomes 50 for both, and the blaster's radius 60
  // becomes 75, while the knife's stays 60.
  EXPECT_FLOAT_EQ(knife.GetWeaponDamage(), 50.0f);
  EXPECT_FLOAT_EQ(knife.GetStrikeRadius(), 60.0f);
  EXPECT_FLOAT_EQ(blaster.GetWeaponDamage(), 50.0f);
  EXPECT_FLOAT_EQ(blaster.GetStrikeRadius(), 75.0f);
}

TEST_F(GameWeapons, TheRemoteMinesAreCountedOnEveryLayerOnceASecond)
{
  CKitLayer second;
  CKitLayer third;
  m_game.GetLayerHolder().Add(m_layer.get());
  m_game.GetLayerHolder().Add(&second);
  m_game.GetLayerHolder().Add(&third);
  constexpr std::uint32_t kPlaced = LayerPartActive | LayerPartVisible;
  // Three of these six parts count. A mine must be both active and visible, and its whole name
  // must match, ignoring case and outer blanks; "Remote Mines" therefore fails.
  m_layer->AddPart("Remote Mine", 10.0f, 10.0f, kPlaced);
  m_layer->AddPart(" remote mine ", 20.0f, 10.0f, kPlaced);
  m_layer->AddPart("Remote Mine", 30.0f, 10.0f, LayerPartActive);
  second.AddPart("REMOTE MINE", 10.0f, 10.0f, kPlaced);
  second.AddPart("Remote Mines", 20.0f, 10.0f, kPlaced);
  second.AddPart("Remote Mine", 30.0f, 10.0f, LayerPartVisible);
  Give<COrvaneRemoteMineInventoryItem>(kMine);
  // Holding a mine counts nothing yet; the first update does.
  EXPECT_EQ(COrvaneRemoteMineInventoryItem::GetMineCount(), 0);
  Inventory().Update(m_holder, 0.1f);
  EXPECT_EQ(COrvaneRemoteMineInventoryItem::GetMineCount(), 3);
  third.AddPart("Remote Mine", 10.0f, 10.0f, kPlaced);
  // A second mine in the same update does not count again.
  Give<COrvaneRemoteMineInventoryItem>(kMine);
  // Two mines are updated with 0.5 s each. If each advanced the shared timer, a full second would
  // seem to have passed and the new mine on the third layer would be counted too early.
  Inventory().Update(m_holder, 0.5f);
  EXPECT_EQ(COrvaneRemoteMineInventoryItem::GetMineCount(), 3);
  Inventory().Update(m_holder, 0.5f);
  EXPECT_EQ(COrvaneRemoteMineInventoryItem::GetMineCount(), 4);
  // The game outlives the local layers, so its holder must let go of them before they are
  // destroyed. The casts give the list one common element type.
  for (CLayer* layer :
       {static_cast<CLayer*>(m_layer.get()), static_cast<CLayer*>(&second), static_cast<CLayer*>(&third)}) {
    m_game.GetLayerHolder().Remove(layer);
  }
}

TEST_F(GameWeapons, AStrikeLandsWithinTheRadiusOfTheCurrentItem)
{
  // The last discharged item is not what strikes: the current item is.
  Give<COrvaneProjectileWeaponInventoryItem>(kMine);
  m_holder->SetLastDischargeDefinitionIndex(kMine);
  // Only the blaster has the radius of 60 and the sound "Explode.wav" expected below, so a strike
  // that used the last discharged mine would fail.
  Give<COrvaneHandWeaponInventoryItem>(kBlaster);
  CEntityAnimated* victim = EntityTest::NewEntity("Victim", EntityTest::kCrate);
  ASSERT_TRUE(m_layer->CLayer::AddPart(victim));
  auto* listener = new CMessageSpyAI();
  // Standing 500 pixels from the holder, and the stranger 700, they lie on either side of the 600
  // pixel hearing limit.
  CEntityAnimated* bystander = EntityTest::NewEntity("Bystander", EntityTest::kCrate, 700.0f, 300.0f);
  bystander->AddAI(listener);
  ASSERT_TRUE(m_layer->CLayer::AddPart(bystander));
  auto* faraway = new CMessageSpyAI();
  CEntityAnimated* stranger = EntityTest::NewEntity("Stranger", EntityTest::kCrate, 900.0f, 300.0f);
  stranger->AddAI(faraway);
  ASSERT_TRUE(m_layer->CLayer::AddPart(stranger));
  m_holder->SetCurrentTarget(victim);
  // The strike point of an action without offsets is the holder's centre.
  SFloatPair from;
  m_holder->GetCenter(from);
  // Puts the victim's centre the given distance to the right of the strike point by moving it by
  // the difference of the centres: with the point at 200 and the victim's centre at 250, a
  // distance of 60 moves it by 10.
  auto placeAt = [&](float distance) {
    SFloatPair at;
    victim->GetCenter(at);
    victim->SetPosition(victim->GetX() + from.x + distance - at.x, victim->GetY() + from.y - at.y);
  };
  CStrikeTargetAction strike;
  // One pixel outside the radius misses silently; exactly 60, tested next, still hits.
  placeAt(61.0f);
  EXPECT_FALSE(CAction::RunForObject(&strike, m_layer.get(), nullptr, nullptr, m_holder, nullptr));
  EXPECT_TRUE(m_layer->heard.empty());
  placeAt(60.0f);
  EXPECT_TRUE(CAction::RunForObject(&strike, m_layer.get(), nullptr, nullptr, m_holder, nullptr));
  EXPECT_NE(std::find(m_layer->heard.begin(), m_layer->heard.end(), "Holder Explode.wav"), m_layer->heard.end());
  // Heard within ten reaches, 600 pixels, not beyond.
  EXPECT_NE(std::find(listener->messages.begin(), listener->messages.end(), CWeaponDischargedMessage::kTypeName),
            listener->messages.end());
  EXPECT_TRUE(faraway->messages.empty());
  // Drops the holder's pointer to the victim before the layer and its parts are torn down.
  m_holder->SetCurrentTarget(nullptr);
}

} // namespace
