// The engine's item kinds: health packs that heal or are stored, chargers that
// fill the battery, energy items and stores, and the ammunition and battery
// queries of the firing paths. The kinds are made directly, as the game's
// registry keeps data from making them.

#include "kit/entities/EntityTestSupport.h"

#include "core/ClassRegistry.h"
#include "entities/EnergyStorageItem.h"
#include "entities/EntityWalking.h"
#include "entities/HealthItem.h"
#include "items/AmmunitionInventoryItem.h"
#include "items/BatteryInventoryItem.h"
#include "items/ChargerInventoryItem.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "items/MineralInventoryItem.h"
#include "kit/items/KitInventoryTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace EntityTest;

namespace
{

constexpr int kWalker = 2; // "Walker": 50 hit points

// Each test gets a fresh walking character with an empty inventory and seven definitions on file.
// Items find their definition by table index, which the helpers look up by name so that the tests
// don't depend on the order of the entries.
class EngineItemKinds : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    FillKitInventoryTypes();
    WriteDefinition("!None", "");
    WriteDefinition("Ammo", "");
    // The same property serves three purposes by item kind: for the battery it is the most it
    // holds (20), for the charger the amount given per second (5), and for the store its capacity
    // (10).
    WriteDefinition("Battery", "\tEnergy=20\n");
    WriteDefinition("Charger", "\tEnergy=5\n");
    // The link to the ammunition is the name of another definition, so it must match the "Ammo"
    // entry written above.
    WriteDefinition("Gun", "\tAmmunition=Ammo\n");
    WriteDefinition("Medkit", "");
    WriteDefinition("Store", "\tEnergy=10\n");
    // The count covers every definition written above, "!None" included; adding one there means
    // raising it here.
    ASSERT_EQ(LoadInventoryDefinitions(), 7);
    m_character.reset(new CEntityWalking());
    m_character->ResetProperties();
    m_character->SetModel(kWalker);
    m_character->SetFlags(LayerPartActive | LayerPartHasHitPoints);
  }

  void TearDown() override
  {
    // The character and the items it holds go before the base fixture takes down what it set up.
    m_character.reset();
    EntityModels::TearDown();
  }

  static void WriteDefinition(const std::string& name, const std::string& body)
  {
    WriteFile("Inventory/Item Definitions/" + name + ".txt", "CInventoryItemDefinition\n{\n" + body + "}\n");
  }

  static int Definition(const char* name) { return GetInventoryDefinitionTable().Find(name); }

  // The caller owns the item until it hands it to an inventory. The definition is set after the
  // reset so that the reset cannot undo it.
  template <class T> static T* NewItem(const char* definition)
  {
    auto* item = new T();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition(definition));
    return item;
  }

  // Puts an item straight into the inventory, without the pickup rules of CanBeAddedTo and AddTo.
  // The inventory keeps this very object, so the returned pointer shows later changes of charge,
  // but it must not be used after the inventory is cleared.
  template <class T> T* Hold(const char* definition, float charge)
  {
    T* item = NewItem<T>(definition);
    item->SetCurrentCharge(charge);
    m_character->GetInventoryObject().AddItem(item);
    return item;
  }

  CInventory& Inventory() { return m_character->GetInventoryObject(); }

  std::unique_ptr<CEntityWalking> m_character;
};

// Here missing is the damage set on the character before the pickup, and healed is what the pack
// is expected to give back.
struct SHealCase {
  const char* name;
  float missing;
  bool pickupIfFull;
  bool mayTake;
  float healed;
};

TEST_F(EngineItemKinds, AHealthPackHealsWhatIsMissingUpToItsAmount)
{
  const SHealCase cases[] = {
      {"4 missing: 4 healed", 4.0f, false, true, 4.0f},
      {"10 missing: 10 healed", 10.0f, false, true, 10.0f},
      {"30 missing: the pack's 10", 30.0f, false, true, 10.0f},
      {"unhurt: refused", 0.0f, false, false, 0.0f},
      {"unhurt with Pickup If Full: taken, heals 0", 0.0f, true, true, 0.0f},
  };
  for (const SHealCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Damage counts down from the model's 50 hit points, so setting it anew for each case also
    // undoes the healing of the last one.
    m_character->SetCurrentDamage(c.missing);
    std::unique_ptr<CHealthItem> pack(NewItem<CHealthItem>("Medkit"));
    EXPECT_EQ(pack->GetNumHealth(), 10.0f) << "the default";
    pack->SetPickupIfFull(c.pickupIfFull);
    EXPECT_EQ(pack->CanBeAddedTo(m_character.get()), c.mayTake);
    if (c.mayTake) {
      pack->AddTo(nullptr, m_character.get());
      // With 30 missing the character stands at 20 and the pack's 10 bring it to 30; with 4
      // missing it goes from 46 to 50 and the rest of the pack is lost.
      EXPECT_FLOAT_EQ(m_character->GetHitPoints(), 50.0f - c.missing + c.healed);
    }
    EXPECT_EQ(Inventory().GetItemCount(), 0u) << "a pack that heals is not stored";
  }
}

TEST_F(EngineItemKinds, AStorableHealthPackGoesIntoTheInventoryWithoutHealing)
{
  m_character->SetCurrentDamage(20.0f);
  std::unique_ptr<CHealthItem> pack(NewItem<CHealthItem>("Medkit"));
  pack->SetStorable(true);
  pack->AddTo(nullptr, m_character.get());
  // The hit points stay at 50 less 20, so storing the pack has used up none of its healing.
  EXPECT_FLOAT_EQ(m_character->GetHitPoints(), 30.0f);
  ASSERT_EQ(Inventory().GetItemCount(), 1u);
  EXPECT_NE(dynamic_cast<CHealthItem*>(Inventory().GetItem(0)), nullptr);
  // The pack on the ground keeps its own owner, here the unique_ptr, so the inventory must hold a
  // separate object or both would delete the same one.
  EXPECT_NE(Inventory().GetItem(0), pack.get()) << "a copy is stored";
}

TEST_F(EngineItemKinds, OnlyCharactersTakePacksAndStores)
{
  std::unique_ptr<CEntityDestructable> crate(new CEntityDestructable());
  crate->ResetProperties();
  std::unique_ptr<CHealthItem> pack(NewItem<CHealthItem>("Medkit"));
  // With this set, being unhurt is no ground for refusal, so the crate is refused for not being a
  // character.
  pack->SetPickupIfFull(true);
  EXPECT_FALSE(pack->CanBeAddedTo(crate.get()));
  EXPECT_FALSE(pack->CanBeAddedTo(nullptr));
  // The pickup is forced although it was refused; the call has to cope with a target that has no
  // inventory to offer. The store below gets the same with a null target.
  pack->AddTo(nullptr, crate.get());
  std::unique_ptr<CEnergyStorageItem> store(NewItem<CEnergyStorageItem>("Store"));
  store->SetPickupIfFull(true);
  EXPECT_FALSE(store->CanBeAddedTo(crate.get()));
  store->AddTo(nullptr, nullptr);
}

// Here expected is the battery's charge after one update of the given length.
struct SChargeCase {
  const char* name;
  float batteryCharge;
  float step;
  float expected;
};

TEST_F(EngineItemKinds, AChargerFillsTheBatteryUpToItsEnergy)
{
  // The charge grows by the charger's 5 times the step and stops at the battery's 20: 0 plus 2.5
  // gives 2.5, while 19 plus 2.5 would be 21.5 and ends at 20.
  const SChargeCase cases[] = {
      {"5 per second for 0.5 s", 0.0f, 0.5f, 2.5f},
      {"stops at the battery's 20", 19.0f, 0.5f, 20.0f},
      {"a full battery stays full", 20.0f, 1.0f, 20.0f},
  };
  for (const SChargeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the battery and charger of the previous case would still be held, and the
    // battery query could answer with the old one.
    Inventory().Clear();
    auto* battery = Hold<CBatteryInventoryItem>("Battery", c.batteryCharge);
    auto* charger = NewItem<CChargerInventoryItem>("Charger");
    charger->SetCurrentDelay(1.0f);
    Inventory().AddItem(charger);
    // The charger is updated directly and finds the battery through the inventory passed to it, so
    // this is the only charging step in the case.
    charger->Update(m_character.get(), &Inventory(), c.step);
    EXPECT_FLOAT_EQ(battery->GetCurrentCharge(), c.expected);
    EXPECT_FLOAT_EQ(charger->GetReuseDelay(), 1.0f - c.step) << "the reuse delay still counts down";
    EXPECT_FLOAT_EQ(GetBatteryCharge(&Inventory()), c.expected);
  }
}

TEST_F(EngineItemKinds, AChargerWithoutABatteryOnlyCountsItsDelay)
{
  auto* charger = NewItem<CChargerInventoryItem>("Charger");
  charger->SetCurrentDelay(0.25f);
  Inventory().AddItem(charger);
  // A store is an energy item but no battery: it is not charged.
  auto* store = Hold<CEnergyStorageItem>("Store", 1.0f);
  // The step is longer than the delay left, 0.5 against 0.25, so the delay must stop at 0 and not
  // go negative.
  Inventory().Update(m_character.get(), 0.5f);
  EXPECT_EQ(charger->GetReuseDelay(), 0.0f);
  EXPECT_EQ(store->GetCurrentCharge(), 1.0f);
  EXPECT_EQ(FindBatteryItem(&Inventory()), nullptr);
  EXPECT_EQ(GetBatteryCharge(&Inventory()), 0.0f);
  // A null inventory counts as one without a battery and gives 0.
  EXPECT_EQ(GetBatteryCharge(nullptr), 0.0f);
}

TEST_F(EngineItemKinds, ConsumingEnergyTakesAllOrNothing)
{
  auto* battery = Hold<CBatteryInventoryItem>("Battery", 6.0f);
  EXPECT_FLOAT_EQ(battery->GetMaxCharge(), 20.0f);
  // A request above the charge takes nothing, so the 6 are still there for the next call, which
  // asks for exactly that much and succeeds.
  EXPECT_FALSE(battery->Consume(6.5f));
  EXPECT_EQ(battery->GetCurrentCharge(), 6.0f);
  EXPECT_TRUE(battery->Consume(6.0f));
  EXPECT_EQ(battery->GetCurrentCharge(), 0.0f);
  // An empty battery is still found; the search goes by class, not by charge.
  EXPECT_EQ(FindBatteryItem(&Inventory()), battery);
}

struct SStoreCase {
  const char* name;
  float heldCharge; // below 0: no store held
  bool pickupIfFull;
  bool mayTake;
  float expected;
};

// The picked-up store always brings 4. A held charge of 3 becomes 7, and 8 becomes 10 because the
// held store takes no more than its definition's energy, the remaining 2 being lost.
TEST_F(EngineItemKinds, AnEnergyStorePoursItsChargeIntoTheHeldStore)
{
  const SStoreCase cases[] = {
      {"held store below its 10: filled by 4", 3.0f, false, true, 7.0f},
      {"filled up to the held store's 10", 8.0f, false, true, 10.0f},
      {"held store full: refused", 10.0f, false, false, 10.0f},
      {"held store full with Pickup If Full", 10.0f, true, true, 10.0f},
      {"no store held: refused", -1.0f, false, false, -1.0f},
      {"no store held with Pickup If Full: taken, nothing changes", -1.0f, true, true, -1.0f},
  };
  for (const SStoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Inventory().Clear();
    Inventory().Update(m_character.get(), 0.0f);
    // A battery is an energy item of another class: never the held store.
    Hold<CBatteryInventoryItem>("Battery", 1.0f);
    // The negative marker leaves this null, so the checks on the held store are skipped and only
    // the item count and the battery speak for those cases.
    CEnergyStorageItem* held = c.heldCharge >= 0.0f ? Hold<CEnergyStorageItem>("Store", c.heldCharge) : nullptr;
    std::unique_ptr<CEnergyStorageItem> pickup(NewItem<CEnergyStorageItem>("Store"));
    pickup->SetCurrentCharge(4.0f);
    pickup->SetPickupIfFull(c.pickupIfFull);
    EXPECT_EQ(pickup->CanBeAddedTo(m_character.get()), c.mayTake);
    const std::uint32_t count = Inventory().GetItemCount();
    // AddTo is called in the refused cases as well, where it must leave both the held store and
    // the number of items as they were.
    pickup->AddTo(nullptr, m_character.get());
    EXPECT_EQ(Inventory().GetItemCount(), count) << "the picked-up store is never kept";
    if (held != nullptr) {
      EXPECT_FLOAT_EQ(held->GetCurrentCharge(), c.expected);
    }
    // The battery keeps its 1, which shows that none of the 4 went to it even when no store was
    // held.
    EXPECT_FLOAT_EQ(GetBatteryCharge(&Inventory()), 1.0f);
  }
}

TEST_F(EngineItemKinds, AmmunitionIsTheFirstItemOfTheAmmunitionDefinitionWhenItIsAmmunition)
{
  // The table hands out entries by a more general type, so the cast both gives access to the item
  // definition and checks that the entry is one.
  const auto* gun = dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(Definition("Gun")));
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(GetAmmunitionCount(m_character.get(), gun), 0) << "none held";
  // A counted item of another class under the ammunition's definition holds
  // no rounds, and it is the first one that answers.
  auto* counted = NewItem<CCountInventoryItem>("Ammo");
  counted->SetQuantity(7);
  Inventory().AddItem(counted);
  auto* rounds = NewItem<CAmmunitionInventoryItem>("Ammo");
  rounds->SetQuantity(12);
  Inventory().AddItem(rounds);
  // The search stops at the first item with the ammunition's definition. That is the counted item,
  // which is not ammunition, so the answer is 0 despite the 12 rounds behind it.
  EXPECT_EQ(GetAmmunitionCount(m_character.get(), gun), 0);
  // With the counted item gone the rounds become the first match, and their quantity is the
  // answer.
  Inventory().RemoveAt(0);
  EXPECT_EQ(GetAmmunitionCount(m_character.get(), gun), 12);
  // A definition that names no ammunition.
  const auto* medkit =
      dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(Definition("Medkit")));
  ASSERT_NE(medkit, nullptr);
  EXPECT_FALSE(medkit->UsesAmmunition());
  EXPECT_EQ(GetAmmunitionCount(m_character.get(), medkit), 0);
  // A null holder has no rounds, even for a gun that needs them.
  EXPECT_EQ(GetAmmunitionCount(nullptr, gun), 0);
}

TEST_F(EngineItemKinds, RegistrationOfTheKinds)
{
  struct SClassCase {
    const CClassInfo* info;
    const CClassInfo* base;
    bool abstract;
  };
  // Energy items share an abstract base, so only the store and the battery can be made. Minerals
  // and ammunition derive from the counted item, which is where their quantity comes from.
  const SClassCase cases[] = {
      {CHealthItem::GetStaticClassInfo(), CInventoryItem::GetStaticClassInfo(), false},
      {CMineralInventoryItem::GetStaticClassInfo(), CCountInventoryItem::GetStaticClassInfo(), false},
      {CAmmunitionInventoryItem::GetStaticClassInfo(), CCountInventoryItem::GetStaticClassInfo(), false},
      {CChargerInventoryItem::GetStaticClassInfo(), CInventoryItem::GetStaticClassInfo(), false},
      {CEnergyItem::GetStaticClassInfo(), CInventoryItem::GetStaticClassInfo(), true},
      {CEnergyStorageItem::GetStaticClassInfo(), CEnergyItem::GetStaticClassInfo(), false},
      {CBatteryInventoryItem::GetStaticClassInfo(), CEnergyItem::GetStaticClassInfo(), false},
  };
  for (const SClassCase& c : cases) {
    SCOPED_TRACE(c.info->GetClassName());
    EXPECT_EQ(c.info->GetBase(), c.base);
    EXPECT_EQ(c.info->IsAbstract(), c.abstract);
  }
  // Older files name the mineral "CMineralItem".
  EXPECT_EQ(CClassRegistry::Get().FindClass("CMineralItem"), CMineralInventoryItem::GetStaticClassInfo());
}

TEST_F(EngineItemKinds, TheKindsReadTheirPropertiesFromText)
{
  std::unique_ptr<CHealthItem> pack(NewItem<CHealthItem>("Medkit"));
  pack->SetPropertyFromText("Num Health", "25", nullptr);
  // Read from text, this has the same effect as SetStorable: the pack is put away by AddTo.
  pack->SetPropertyFromText("Storable Item", "1", nullptr);
  EXPECT_EQ(pack->GetNumHealth(), 25.0f);
  // The character is hurt so that healing would be possible; the pack is stored all the same, so
  // the storable setting decides before the damage does.
  m_character->SetCurrentDamage(5.0f);
  pack->AddTo(nullptr, m_character.get());
  EXPECT_EQ(Inventory().GetItemCount(), 1u) << "stored";
  std::unique_ptr<CBatteryInventoryItem> battery(NewItem<CBatteryInventoryItem>("Battery"));
  battery->SetPropertyFromText("Current Charge", "12.5", nullptr);
  EXPECT_EQ(battery->GetCurrentCharge(), 12.5f);
}

} // namespace
