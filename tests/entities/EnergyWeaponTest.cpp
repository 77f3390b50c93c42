// The energy weapon: its store spent by a shot and refilled every step of
// its holder's inventory, readiness, and the setting that turns its hit into
// a stun.

#include "kit/core/FileTestSupport.h"
#include "kit/items/KitInventoryTypes.h"

#include "entities/EntityDestructable.h"
#include "entities/EntityWalking.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/messages/StunMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Logs the damage it takes and the stuns handed to it.
class CHitLog : public CEntityDestructable
{
public:
  // The amount is cut to a whole number, so 40.0 is logged as "damage 40".
  void TakeDamage(float amount, int, CLayerPart*) override
  {
    log.push_back("damage " + std::to_string(static_cast<int>(amount)));
  }
  bool HandleMessage(CAIMessage& message) override
  {
    // The message is recognised by its class; any other kind is reported as not handled and leaves
    // no trace in the log.
    if (dynamic_cast<const CStunMessage*>(&message) != nullptr) {
      log.push_back("stun");
      return true;
    }
    return false;
  }
  // Damage and stuns share one list, so a test can compare their order as well as their number.
  std::vector<std::string> log;
};

// Item definitions, by entry: 0 "Blaster" (a game weapon with the default
// energy values, damage 40), 1 "Laser" (an engine definition), 2 "Zapper" (a
// game weapon: use 30, recharge 5 a second, a reuse delay of 0.5 s).
constexpr int kBlaster = 0;
// These indices hold only while the table contains exactly the three definitions that SetUp
// writes.
constexpr int kLaser = 1;
constexpr int kZapper = 2;

class EnergyWeapon : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // No energy values are given here, so the defaults apply: 20 a shot and 2.5 a second.
    WriteDefinition("Blaster", "COrvaneInventoryItemDefinition", "Inventory Type=Primary\r\n\tWeapon Damage=40");
    WriteDefinition("Laser", "CInventoryItemDefinition", "Inventory Type=Primary");
    WriteDefinition("Zapper", "COrvaneInventoryItemDefinition",
                    "Energy Use=30\r\n\tEnergy Recharge=5\r\n\tReuse Delay=0.5");
    // The types are filled in before the load because the definitions refer to one by name
    // ("Primary").
    FillKitInventoryTypes();
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
  }

  void TearDown() override
  {
    // The table is reached through a global accessor, so it is emptied here to keep these entries
    // out of the next test.
    GetInventoryDefinitionTable().Clear();
    CFileTest::TearDown();
  }

  static void WriteDefinition(const std::string& name, const std::string& className, const std::string& lines)
  {
    // Only the first property gets its tab here; a caller passing several puts "\r\n\t" between
    // them itself.
    WriteFile("Inventory/Item Definitions/" + name + ".txt", className + "\r\n{\r\n\t" + lines + "\r\n}\r\n");
  }

  // Returns a weapon the caller owns. The reset runs first so that it cannot overwrite the
  // definition and energy set after it.
  static COrvaneEnergyWeaponInventoryItem* NewWeapon(int definition, float energy)
  {
    auto* weapon = new COrvaneEnergyWeaponInventoryItem();
    weapon->ResetProperties();
    weapon->SetDefinitionIndex(definition);
    weapon->SetCharge(energy);
    return weapon;
  }
};

TEST_F(EnergyWeapon, TheDefinitionCarriesTheEnergyValues)
{
  std::unique_ptr<COrvaneEnergyWeaponInventoryItem> blaster(NewWeapon(kBlaster, 100.0f));
  EXPECT_FLOAT_EQ(GetWeaponEnergyUse(blaster.get()), 20.0f);
  EXPECT_FLOAT_EQ(GetWeaponEnergyRecharge(blaster.get()), 2.5f);
  std::unique_ptr<COrvaneEnergyWeaponInventoryItem> zapper(NewWeapon(kZapper, 100.0f));
  EXPECT_FLOAT_EQ(GetWeaponEnergyUse(zapper.get()), 30.0f);
  EXPECT_FLOAT_EQ(GetWeaponEnergyRecharge(zapper.get()), 5.0f);
  // A new weapon starts full and set to kill.
  COrvaneEnergyWeaponInventoryItem fresh;
  fresh.ResetProperties();
  EXPECT_FLOAT_EQ(fresh.GetCharge(), 100.0f);
  EXPECT_EQ(fresh.GetWeaponSetting(), 1);
}

TEST_F(EnergyWeapon, AShotNeedsItsEnergyAndSpendsIt)
{
  // The field afterShot is the charge expected after StartReuseDelay, which the test calls even
  // when the weapon is not ready.
  struct SCase {
    int definition;
    float energy;
    bool ready;
    float afterShot;
  };
  const SCase cases[] = {
      {kBlaster, 19.0f, false, 0.0f},
      {kBlaster, 20.0f, true, 0.0f},
      {kBlaster, 100.0f, true, 80.0f},
      {kZapper, 29.0f, false, 0.0f},
      {kZapper, 45.0f, true, 15.0f},
      // Without a game definition the weapon neither needs nor spends.
      {kLaser, 0.0f, true, 0.0f},
      {kLaser, 50.0f, true, 50.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.definition << " at " << c.energy);
    std::unique_ptr<COrvaneEnergyWeaponInventoryItem> weapon(NewWeapon(c.definition, c.energy));
    // Readiness is asked before the shot, since the shot changes the charge that decides it.
    EXPECT_EQ(weapon->IsReady(nullptr), c.ready);
    // Spending stops at zero: 19 less 20 gives 0, not -1, while the Zapper's 45 less 30 leaves 15.
    weapon->StartReuseDelay(nullptr);
    EXPECT_FLOAT_EQ(weapon->GetCharge(), c.afterShot);
  }
}

TEST_F(EnergyWeapon, AWeaponInUseOrAfterItsShotIsNotReady)
{
  std::unique_ptr<COrvaneEnergyWeaponInventoryItem> zapper(NewWeapon(kZapper, 100.0f));
  zapper->SetCurrentlyUsing(true);
  // The store is full and no delay runs, so being in use is the only thing that refuses here.
  EXPECT_FALSE(zapper->IsReady(nullptr));
  zapper->SetCurrentlyUsing(false);
  zapper->StartReuseDelay(nullptr);
  EXPECT_FLOAT_EQ(zapper->GetCharge(), 70.0f);
  // The 70 left would pay for another shot of 30, so it is the 0.5 s reuse delay that refuses.
  EXPECT_FALSE(zapper->IsReady(nullptr));
}

TEST_F(EnergyWeapon, TheHoldersInventoryRechargesTheStoreUpToAHundred)
{
  struct SCase {
    int definition;
    float energy;
    float step;
    float expected;
  };
  // The gain is recharge times step, capped at 100: the Blaster's 2.5 over 2 s gives 5, and 99.9
  // plus 0.25 stops at 100. The Zapper goes from 10 to 12.5 in half a second, and the Laser,
  // having no game definition, gains nothing.
  const SCase cases[] = {
      {kBlaster, 100.0f, 1.0f, 100.0f}, {kBlaster, 99.9f, 0.1f, 100.0f}, {kBlaster, 0.0f, 2.0f, 5.0f},
      {kZapper, 10.0f, 0.5f, 12.5f},    {kLaser, 10.0f, 5.0f, 10.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.definition << " at " << c.energy);
    CEntityWalking holder;
    holder.ResetProperties();
    CInventory& inventory = holder.GetInventoryObject();
    // The inventory takes the new weapon over; the test does not delete it and reads it back by
    // position.
    inventory.AddItem(NewWeapon(c.definition, c.energy));
    inventory.Update(&holder, c.step);
    auto* weapon = static_cast<COrvaneEnergyWeaponInventoryItem*>(inventory.GetItem(0));
    EXPECT_FLOAT_EQ(weapon->GetCharge(), c.expected);
  }
}

TEST_F(EnergyWeapon, TheReuseDelayStillRunsOutInTheInventory)
{
  CEntityWalking holder;
  holder.ResetProperties();
  CInventory& inventory = holder.GetInventoryObject();
  inventory.AddItem(NewWeapon(kZapper, 100.0f));
  CInventoryItem* zapper = inventory.GetItem(0);
  zapper->StartReuseDelay(&holder);
  // Two steps of 0.25 add up to exactly the 0.5 s delay, so the weapon is refused after the first
  // and ready after the second. Energy plays no part, as 70 or more is in store throughout.
  inventory.Update(&holder, 0.25f);
  EXPECT_FALSE(zapper->IsReady(&holder));
  inventory.Update(&holder, 0.25f);
  EXPECT_TRUE(zapper->IsReady(&holder));
}

TEST_F(EnergyWeapon, TheStunSettingReadFromTextTurnsAHitIntoAStun)
{
  std::unique_ptr<COrvaneEnergyWeaponInventoryItem> blaster(NewWeapon(kBlaster, 100.0f));
  CHitLog target;
  // The weapon still has its initial setting of 1, so this hit does the definition's 40 damage.
  blaster->ApplyHit(&target, nullptr);
  // The text "Stun" is stored as setting 0, and from then on a hit sends the message in place of
  // damage.
  blaster->SetPropertyFromText("Weapon Setting", "Stun", nullptr);
  EXPECT_EQ(blaster->GetWeaponSetting(), 0);
  blaster->ApplyHit(&target, nullptr);
  EXPECT_EQ(target.log, (std::vector<std::string>{"damage 40", "stun"}));
  // This property writes the same store that SetCharge sets and shots spend.
  blaster->SetPropertyFromText("Current Energy", "42.5", nullptr);
  EXPECT_FLOAT_EQ(blaster->GetCharge(), 42.5f);
}
} // namespace
