// The game's weapon items and definitions: the hit a weapon deals, the shot
// values read from a definition file, the ammunition taken from an inventory,
// the delayed focus move, and the two weapon actions the characters run.

#include "kit/core/FileTestSupport.h"
#include "kit/items/KitCountedItem.h"
#include "kit/items/KitInventoryTypes.h"

#include "entities/EntityDestructable.h"
#include "entities/EntityWalking.h"
#include "entities/actions/DischargeWeaponThisFrameAction.h"
#include "entities/actions/UseWeaponAction.h"
#include "items/BatteryInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/CategoryList.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/StunMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

std::vector<std::string>& Log()
{
  static std::vector<std::string> log;
  return log;
}

// Logs the damage it takes and the stuns handed to it.
class CTargetPart : public CEntityDestructable
{
public:
  void TakeDamage(float amount, int damageType, CLayerPart* source) override
  {
    Log().push_back("damage " + std::to_string(static_cast<int>(amount)) + " type " + std::to_string(damageType) +
                    (source != nullptr ? std::string(" from ") + source->GetName() : ""));
  }
  bool HandleMessage(CAIMessage& message) override
  {
    if (const auto* stun = dynamic_cast<const CStunMessage*>(&message)) {
      Log().push_back("stun " + std::to_string(static_cast<int>(stun->GetDuration())) +
                      (stun->ShowsEffect() ? " shown" : " hidden"));
      return true;
    }
    return false;
  }
};

// Logs the part it ran on and answers as set.
class CRecordingAction : public CAction
{
public:
  bool Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator) override
  {
    Log().push_back(std::string("shot at ") + (triggerPart != nullptr ? triggerPart->GetName() : "nothing") + " by " +
                    (instigator != nullptr ? instigator->GetName() : "nobody"));
    return succeeds;
  }
  bool succeeds = true;
};

// Item definitions, by entry: 0 "!None", 1 "Ammo", 2 "Gun" (2 rounds of
// "Ammo", a primary), 3 "Laser" (battery energy -5, a primary), 4 "Phaser" (a
// game weapon: damage 40, stun 12 s without effect, shot 0.5 s, no recovery),
// 5 "Stone" (a secondary).
constexpr int kAmmo = 1;
constexpr int kGun = 2;
constexpr int kLaser = 3;
constexpr int kPhaser = 4;
constexpr int kStone = 5;

class WeaponItems : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    Log().clear();
    FillKitInventoryTypes();
    WriteDefinition("!None", "CInventoryItemDefinition", "");
    WriteDefinition("Ammo", "CInventoryItemDefinition", "");
    WriteDefinition("Gun", "CInventoryItemDefinition", "Inventory Type=Primary\nAmmunition=Ammo\nRounds Needed=2\n");
    WriteDefinition("Laser", "CInventoryItemDefinition", "HUD Type=Primary\nEnergy=-5\nReuse Delay=0.5\n");
    WriteDefinition("Phaser", "COrvaneInventoryItemDefinition",
                    "Inventory Type=Primary\nWeapon Damage=40\nStun Duration=12\nShow Stun Effect=0\n"
                    "Shot Duration=0.5\nRecover From Discharge=0\nDischarge Sequence=Zap\n");
    WriteDefinition("Stone", "CInventoryItemDefinition", "Inventory Type=Secondary\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 6);
  }

  static void WriteDefinition(const std::string& name, const std::string& className, const std::string& body)
  {
    WriteFile("Inventory/Item Definitions/" + name + ".txt", className + "\r\n{\r\n" + Lines(body) + "}\r\n");
  }

  static std::string Lines(const std::string& body)
  {
    std::string text;
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      text += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    return text;
  }

  static CInventoryItem* NewItem(int definition, int quantity = 1)
  {
    return Kit::NewCountedItem(definition, quantity, kAmmo);
  }

  static COrvaneHandWeaponInventoryItem* NewPhaser()
  {
    auto* phaser = new COrvaneHandWeaponInventoryItem();
    phaser->ResetProperties();
    phaser->SetDefinitionIndex(kPhaser);
    return phaser;
  }

  static std::unique_ptr<CEntityWalking> NewCharacter(const char* name)
  {
    std::unique_ptr<CEntityWalking> character(new CEntityWalking());
    character->ResetProperties();
    character->SetName(name);
    return character;
  }
};

TEST_F(WeaponItems, ClassTree)
{
  EXPECT_TRUE(COrvaneWeaponInventoryItem::GetStaticClassInfo()->IsAbstract());
  EXPECT_EQ(COrvaneWeaponInventoryItem::GetStaticClassInfo()->GetBase(), COrvaneInventoryItem::GetStaticClassInfo());
  EXPECT_EQ(COrvaneInventoryItem::GetStaticClassInfo()->GetBase(), CInventoryItem::GetStaticClassInfo());
  EXPECT_EQ(COrvaneInventoryItemDefinition::GetStaticClassInfo()->GetBase(),
            CInventoryItemDefinition::GetStaticClassInfo());
}

TEST_F(WeaponItems, DefinitionsReadTheShotValues)
{
  std::unique_ptr<COrvaneHandWeaponInventoryItem> phaser(NewPhaser());
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(phaser.get());
  ASSERT_NE(definition, nullptr);
  EXPECT_FLOAT_EQ(phaser->GetShotDuration(), 0.5f);
  EXPECT_FALSE(phaser->GetRecoverFlag());
  EXPECT_STREQ(phaser->GetDischargeSequence(nullptr), "Zap");
  EXPECT_FLOAT_EQ(phaser->GetWeaponDamage(), 40.0f);
  EXPECT_NEAR(definition->GetMaxShootAngle(), 10.0f * 0.017453292f, 1e-6f);
  EXPECT_EQ(definition->GetInventoryType(), KitPrimaryType());

  // An engine definition has no game values, and the defaults of its own.
  std::unique_ptr<CInventoryItem> gun(NewItem(kGun));
  EXPECT_EQ(GetOrvaneItemDefinition(gun.get()), nullptr);
  EXPECT_STREQ(gun->GetDischargeSequence(nullptr), "Shoot1");
  EXPECT_TRUE(gun->GetDefinition()->GetRecoverFromDischarge());
  // The legacy key "HUD Type" still sets the inventory type.
  std::unique_ptr<CInventoryItem> laser(NewItem(kLaser));
  EXPECT_EQ(laser->GetDefinition()->GetInventoryType(), KitPrimaryType());
  std::unique_ptr<CInventoryItem> ammo(NewItem(kAmmo));
  EXPECT_EQ(ammo->GetDefinition()->GetInventoryType(), FindInventoryType("None"));
  // The types are entries of the loaded type list, in its sorted order.
  EXPECT_EQ(FindInventoryType("None"), 0);
  EXPECT_EQ(KitPrimaryType(), 1);
  EXPECT_EQ(KitSecondaryType(), 2);
}

TEST_F(WeaponItems, AHitDamagesOrStunsByTheWeaponSetting)
{
  std::unique_ptr<CEntityWalking> attacker = NewCharacter("attacker");
  CTargetPart target;
  std::unique_ptr<COrvaneHandWeaponInventoryItem> phaser(NewPhaser());
  phaser->ApplyHit(&target, attacker.get());
  phaser->SetWeaponKills(false);
  phaser->ApplyHit(&target, attacker.get());
  phaser->ApplyHit(nullptr, attacker.get());
  EXPECT_EQ(Log(), (std::vector<std::string>{"damage 40 type 0 from attacker", "stun 12 hidden"}));
}

TEST_F(WeaponItems, AWeaponInUseIsNotReady)
{
  std::unique_ptr<COrvaneHandWeaponInventoryItem> phaser(NewPhaser());
  EXPECT_TRUE(phaser->IsReady(nullptr));
  phaser->SetCurrentlyUsing(true);
  EXPECT_FALSE(phaser->IsReady(nullptr));
}

struct SConsumeCase {
  const char* name;
  std::vector<int> stacks; // quantities of "Ammo" items, after one "Gun"
  int count;
  bool expected;
  std::vector<int> left;
};

TEST_F(WeaponItems, ConsumingTakesUnitsAndRemovesEmptyItems)
{
  const SConsumeCase cases[] = {
      {"from one stack", {5}, 2, true, {3}},
      {"a stack emptied goes", {2}, 2, true, {}},
      {"a counted item: the first stack only", {1, 4}, 3, true, {4}},
      {"more than held takes all", {1}, 3, true, {}},
      {"none held", {}, 1, false, {}},
  };
  for (const SConsumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityWalking> character = NewCharacter("holder");
    CInventory& inventory = character->GetInventoryObject();
    inventory.AddItem(NewItem(kGun));
    for (int quantity : c.stacks) {
      inventory.AddItem(NewItem(kAmmo, quantity));
    }
    // The focus stays on its item while items before it go.
    inventory.AddItem(NewItem(kStone));
    inventory.SetFocusIndex(KitSecondaryType(), static_cast<int>(inventory.GetItemCount()) - 1);
    EXPECT_EQ(ConsumeInventoryItems(character.get(), kAmmo, c.count), c.expected);
    std::vector<int> left;
    for (std::uint32_t i = 0; i < inventory.GetItemCount(); ++i) {
      if (inventory.GetItem(static_cast<int>(i))->GetDefinitionIndex() == kAmmo) {
        left.push_back(inventory.GetItem(static_cast<int>(i))->GetQuantity());
      }
    }
    EXPECT_EQ(left, c.left);
    CInventoryItem* focused = inventory.GetItem(inventory.GetFocusIndex(KitSecondaryType()));
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GetDefinitionIndex(), kStone);
  }
  EXPECT_FALSE(ConsumeInventoryItems(nullptr, kAmmo, 1));
}

TEST_F(WeaponItems, TheFocusMovesToTheNextItemOfItsTypeAfterTheDelay)
{
  std::unique_ptr<CEntityWalking> character = NewCharacter("holder");
  CInventory& inventory = character->GetInventoryObject();
  inventory.AddItem(NewItem(kGun));   // 0
  inventory.AddItem(NewItem(kStone)); // 1
  inventory.AddItem(NewItem(kAmmo));  // 2
  inventory.AddItem(NewItem(kLaser)); // 3
  // Counted once first: the first count of a fresh inventory sets the focus.
  EXPECT_EQ(inventory.CountOfType(KitPrimaryType()), 2);
  inventory.SetFocusIndex(KitPrimaryType(), 0);
  // Two primaries: each update advances the pending change by two steps.
  EXPECT_TRUE(inventory.CycleFocus(KitPrimaryType(), 0.33f));
  inventory.Update(character.get(), 0.1f);
  EXPECT_EQ(inventory.GetFocusIndex(KitPrimaryType()), 0);
  inventory.Update(character.get(), 0.1f);
  EXPECT_EQ(inventory.GetFocusIndex(KitPrimaryType()), 3);
  // It wraps round to the first item of the type.
  EXPECT_TRUE(inventory.CycleFocus(KitPrimaryType(), 0.0f));
  // A second request while one is pending is refused.
  EXPECT_FALSE(inventory.CycleFocus(KitPrimaryType(), 0.0f));
  inventory.Update(character.get(), 0.1f);
  EXPECT_EQ(inventory.GetFocusIndex(KitPrimaryType()), 0);
  // The only item of its type keeps the focus: the change is refused.
  EXPECT_FALSE(inventory.CycleFocus(KitSecondaryType(), 0.0f));
  inventory.Update(character.get(), 0.1f);
  EXPECT_EQ(inventory.GetFocusIndex(KitSecondaryType()), 1);
}

TEST_F(WeaponItems, UseWeaponHandsTheUseToTheLastDischargedItem)
{
  std::unique_ptr<CEntityWalking> user = NewCharacter("user");
  CTargetPart target;
  target.SetName("target");
  user->SetCurrentTarget(&target);
  CUseWeaponAction use;
  use.ResetProperties();
  // No last discharge yet: nothing takes the use.
  EXPECT_FALSE(CAction::RunForObject(&use, nullptr, user.get(), nullptr, user.get(), nullptr));

  COrvaneHandWeaponInventoryItem* phaser = NewPhaser();
  user->GetInventoryObject().AddItem(phaser);
  user->SetLastDischargeDefinitionIndex(kPhaser);
  // A definition without a discharge action: the use is handed over and fails.
  EXPECT_TRUE(CAction::RunForObject(&use, nullptr, user.get(), nullptr, user.get(), nullptr));
  EXPECT_TRUE(Log().empty());
  EXPECT_FLOAT_EQ(phaser->GetReuseDelay(), 0.0f);

  // With one, the item runs it at the user's target and starts its delay.
  auto* definition = GetOrvaneItemDefinition(phaser);
  auto* shot = new CRecordingAction();
  definition->SetDischargeAction(shot);
  definition->SetPropertyFromText("Reuse Delay", "0.25", nullptr);
  EXPECT_TRUE(CAction::RunForObject(&use, nullptr, user.get(), nullptr, user.get(), nullptr));
  EXPECT_EQ(Log(), std::vector<std::string>{"shot at target by user"});
  EXPECT_FLOAT_EQ(phaser->GetReuseDelay(), 0.25f);
  user->SetCurrentTarget(nullptr);
}

TEST_F(WeaponItems, DischargeThisFramePaysOnlyForPlayers)
{
  const std::uint32_t player = 1u << GetCategoryList().AddName("Player");
  for (const bool isPlayer : {false, true}) {
    SCOPED_TRACE(isPlayer ? "player" : "other");
    std::unique_ptr<CEntityWalking> shooter = NewCharacter("shooter");
    if (isPlayer) {
      shooter->SetFlags(player);
    }
    CInventory& inventory = shooter->GetInventoryObject();
    CInventoryItem* gun = NewItem(kGun);
    inventory.AddItem(gun);
    inventory.AddItem(NewItem(kAmmo, 3));
    inventory.SetFocusIndex(KitPrimaryType(), 0);
    CDischargeWeaponThisFrameAction discharge;
    discharge.ResetProperties();
    discharge.SetParameters(0.0f, 0.0f, 0.0f, true, 0.0f);
    EXPECT_TRUE(CAction::RunForObject(&discharge, nullptr, shooter.get(), nullptr, nullptr, nullptr));
    EXPECT_EQ(GetAmmunitionCount(shooter.get(), gun->GetDefinition()), isPlayer ? 1 : 3);
  }
  // Without a character, or with nothing focused, nothing is fired.
  CDischargeWeaponThisFrameAction discharge;
  discharge.ResetProperties();
  CTargetPart crate;
  EXPECT_FALSE(CAction::RunForObject(&discharge, nullptr, &crate, nullptr, nullptr, nullptr));
  std::unique_ptr<CEntityWalking> empty = NewCharacter("empty");
  EXPECT_FALSE(CAction::RunForObject(&discharge, nullptr, empty.get(), nullptr, nullptr, nullptr));
}

TEST_F(WeaponItems, ABatteryPaysANegativeEnergy)
{
  std::unique_ptr<CEntityWalking> shooter = NewCharacter("shooter");
  shooter->SetFlags(1u << GetCategoryList().AddName("Player"));
  CInventory& inventory = shooter->GetInventoryObject();
  inventory.AddItem(NewItem(kLaser));
  auto* battery = new CBatteryInventoryItem();
  battery->ResetProperties();
  battery->SetCurrentCharge(7.0f);
  inventory.AddItem(battery);
  inventory.SetFocusIndex(KitPrimaryType(), 0);
  CDischargeWeaponThisFrameAction discharge;
  discharge.ResetProperties();
  EXPECT_TRUE(CAction::RunForObject(&discharge, nullptr, shooter.get(), nullptr, nullptr, nullptr));
  EXPECT_FLOAT_EQ(battery->GetCurrentCharge(), 2.0f);
  // Too little charge left: nothing is taken, and the shot still goes.
  EXPECT_TRUE(CAction::RunForObject(&discharge, nullptr, shooter.get(), nullptr, nullptr, nullptr));
  EXPECT_FLOAT_EQ(battery->GetCurrentCharge(), 2.0f);
  EXPECT_FLOAT_EQ(inventory.GetItem(0)->GetReuseDelay(), 0.5f);
}

} // namespace
