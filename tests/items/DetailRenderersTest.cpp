// The engine's detail renderers: the lines inventory lists show for counted
// items, ammunition, minerals, chargers and weapons (texts, colours, and the
// hidden record of items another line covers), the detail views they draw,
// the walk in inventory-type order, and the overlays' frames.

#include "items/AmmunitionInventoryItem.h"
#include "items/BatteryInventoryItem.h"
#include "items/ChargerInventoryItem.h"
#include "items/CountInventoryDetailRenderer.h"
#include "items/CountInventoryItem.h"
#include "items/InventoryDetailRenderer.h"
#include "items/InventoryTypeOrder.h"
#include "items/MineralInventoryItem.h"
#include "items/OverlayInventoryDetailRenderer.h"
#include "items/StatsInventoryItem.h"
#include "items/WeaponInventoryDetailRenderer.h"

#include "core/Random.h"
#include "core/Timing.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitDetailScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes small item definitions and two projectile models to disk, loads them, and compares what
// each detail renderer produces from an item. A renderer answers in two ways, and the tests check
// both: text drawn into a view at fixed offsets, and a separate line object for lists, often
// worded differently. What else the inventory holds can change the answer, so many tests fill the
// shared holder first and then ask. The later fixture adds an image sequence and a hand-driven
// clock for the overlay renderers, which sit in front of another renderer.
constexpr int kLineY = CInventoryDetailRenderer::kTextOffsetY;
constexpr int kCentreX = CInventoryDetailRenderer::kTextOffsetX;
constexpr int kAmmoX = CWeaponInventoryDetailRenderer::kAmmoOffsetX;
constexpr int kDamageX = CWeaponInventoryDetailRenderer::kDamageOffsetX;

// The line of an item, or none (the hidden record and no line alike).
std::unique_ptr<CStatsInventoryItem> LineOf(const CInventoryItem& item, const CInventory* inventory)
{
  // The renderer hands over a new line object, so it goes straight into a unique_ptr. A test that
  // expects a line must check for null before reading its texts.
  return std::unique_ptr<CStatsInventoryItem>(item.GetDetailText(&item, inventory));
}

// The definitions differ just where a test needs it. Iron, Ore Deposits and Crystals share one
// text, for example, so a difference between their lines can come only from the name.
class DetailRenderersTest : public CKitDetailScene
{
protected:
  // The base scene has to be ready first. The models are written and entered in the table before
  // the definitions that name them as projectiles, and LoadDefinitions comes last because it reads
  // what was written above it.
  void SetUp() override
  {
    CKitDetailScene::SetUp();
    // Projectile models: "Bolt" hits for 7 and blasts for 0.5 more, "Shell" for 7 and 1.
    ASSERT_TRUE(ModelTest::WriteModelFile("Bolt", [](CModel& model) { SetDamage(model, "7", "0.5"); }));
    ASSERT_TRUE(ModelTest::WriteModelFile("Shell", [](CModel& model) { SetDamage(model, "7", "1"); }));
    ModelTest::SetModelTable({"Bolt", "Shell"});
    // The clip is of type Secondary and the weapons are Primary, a difference the type order test
    // relies on.
    const std::string ammunition =
        "\tInventory Type=Secondary\n\tDetail Renderer=CAmmunitionInventoryDetailRenderer\n\t{\n\t}\n";
    WriteDefinition("!None", "");
    WriteDefinition("Ammo/Clip", ammunition);
    WriteDefinition("Weapons/Rifle", WeaponLines("\tAmmunition=Ammo/Clip\n\tProjectile=Bolt\n"));
    // The grenade names itself as its ammunition, so its own quantity is the number of throws
    // left.
    WriteDefinition("Weapons/Grenade", WeaponLines("\tAmmunition=Weapons/Grenade\n"
                                                   "\tProjectile=Shell\n"));
    // A negative energy is a cost: -20 means that each shot takes 20 MJ from the battery.
    WriteDefinition("Weapons/Phaser", WeaponLines("\tEnergy=-20\n\tProjectile=Bolt\n"));
    WriteDefinition("Weapons/Stick", WeaponLines("\tEnergy=0\n"));
    WriteDefinition("Power/Battery", "\tEnergy=100\n");
    // The rate is 2.9 so that cutting and rounding give different texts, 2 and 3.
    WriteDefinition("Power/Charger", "\tEnergy=2.9\n\tDetail Renderer=CChargerInventoryDetailRenderer\n\t{\n\t}\n");
    const std::string mineral = "\tDetail Renderer=CMineralInventoryDetailRenderer\n\t{\n\t}\n";
    WriteDefinition("Rocks/Iron", mineral);
    WriteDefinition("Ore Deposits", mineral);
    WriteDefinition("Crystals", mineral);
    // Only %d stands for the quantity. The other placeholders have no argument behind them, so a
    // renderer that gave this text to printf as a format would read values that were never passed.
    WriteDefinition("Parts/Bolts", "\tDetail Renderer=CCountInventoryDetailRenderer\n\t{\n"
                                   "\t\tFormat=%d left (%s%x%n)\n\t}\n");
    LoadDefinitions();
  }

  // The model table is shared by the whole program, so it is emptied here, or the next test would
  // still find Bolt and Shell in it.
  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    CKitDetailScene::TearDown();
  }

  // Both damages are set as property text, the form in which a data file would give them.
  static void SetDamage(CModel& model, const char* collide, const char* radial)
  {
    model.SetPropertyFromText("Collide Damage", collide, nullptr);
    model.SetPropertyFromText("Explosion Radial Damage", radial, nullptr);
  }

  // The given lines go between the type and the renderer, so each must end with its own line
  // break. The empty braces are the renderer's property block.
  static std::string WeaponLines(const std::string& lines)
  {
    return "\tInventory Type=Primary\n" + lines + "\tDetail Renderer=CWeaponInventoryDetailRenderer\n\t{\n\t}\n";
  }

  // The charge is set apart from the definition's Energy, so each case can choose how full the
  // battery is.
  CBatteryInventoryItem* HoldBattery(float charge)
  {
    auto* battery = Hold(NewItem<CBatteryInventoryItem>("Power/Battery"));
    battery->SetCurrentCharge(charge);
    return battery;
  }

  // The caller must take charge of the returned item, either with a unique_ptr or by passing it to
  // Hold.
  template <class Item> Item* NewCounted(const char* definition, int quantity)
  {
    Item* item = NewItem<Item>(definition);
    item->SetQuantity(quantity);
    return item;
  }
};

// Only a quantity above one takes the plural, so zero reads "0 Kilogram". The view spells the unit
// out and the line shortens it.
TEST_F(DetailRenderersTest, MineralsWeighInKilogramsWithThePluralAboveOne)
{
  struct SCase {
    int quantity;
    const char* view;
    const char* line;
  };
  const SCase cases[] = {{1, "1 Kilogram", "1 Kg"}, {2, "2 Kilograms", "2 Kgs"}, {0, "0 Kilogram", "0 Kg"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.quantity);
    std::unique_ptr<CMineralInventoryItem> iron(NewCounted<CMineralInventoryItem>("Rocks/Iron", c.quantity));
    ExpectView(*iron, {{kCentreX, kLineY, c.view}});
    const auto line = LineOf(*iron, &m_holder.inventory);
    ASSERT_NE(line, nullptr);
    // The label is the last part of the definition's name: "Rocks/Iron" gives "Iron".
    EXPECT_STREQ(line->GetLabelText(), "Iron");
    EXPECT_STREQ(line->GetQuantityText(), c.line);
  }
}

// Both items hold three units and use the same renderer as iron, so the missing line comes neither
// from an empty item nor from another renderer.
TEST_F(DetailRenderersTest, DepositsGetNoLineOfTheirOwn)
{
  for (const char* deposit : {"Ore Deposits", "Crystals"}) {
    std::unique_ptr<CMineralInventoryItem> item(NewCounted<CMineralInventoryItem>(deposit, 3));
    EXPECT_EQ(LineOf(*item, nullptr), nullptr) << deposit;
  }
}

// The clip is asked twice with the same inventory, first alone and then with a rifle beside it, so
// the rifle is the only thing that can change the answer.
TEST_F(DetailRenderersTest, AmmunitionBesideItsGunIsHiddenAndAloneNamesNoGun)
{
  auto* clip = Hold(NewCounted<CAmmunitionInventoryItem>("Ammo/Clip", 5));
  const auto alone = LineOf(*clip, &m_holder.inventory);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->GetCategory(), CStatsInventoryItem::CategoryWeaponOrAmmo);
  EXPECT_STREQ(alone->GetLabelText(), "(no gun availible)");
  EXPECT_EQ(alone->GetLabelColor(), CStatsInventoryItem::ColorRed);
  EXPECT_STREQ(alone->GetQuantityText(), "Clip Rounds: 5");
  ExpectView(*clip, {{kCentreX, kLineY, "Rounds: 5"}});

  // The rifle's definition names Ammo/Clip as its ammunition, which is what ties the two items
  // together.
  Hold(NewItem<CInventoryItem>("Weapons/Rifle"));
  EXPECT_EQ(LineOf(*clip, &m_holder.inventory), nullptr) << "the rifle's line shows its rounds";
}

TEST_F(DetailRenderersTest, TheChargerTruncatesItsRate)
{
  std::unique_ptr<CChargerInventoryItem> charger(NewItem<CChargerInventoryItem>("Power/Charger"));
  ExpectView(*charger, {{kCentreX, kLineY, "Charge Rate: 2 MJ Per Second"}});
  EXPECT_STREQ(LineOf(*charger, nullptr)->GetQuantityText(), "Charge Rate: 2 MJ/s");
}

// The quantity replaces %d and the rest of the format comes out letter for letter, in the view as
// in the line.
TEST_F(DetailRenderersTest, ACountFormatFromDataFillsOnlyItsIntegerPlaceholder)
{
  std::unique_ptr<CCountInventoryItem> bolts(NewCounted<CCountInventoryItem>("Parts/Bolts", 12));
  ExpectView(*bolts, {{kCentreX, kLineY, "12 left (%s%x%n)"}});
  const auto line = LineOf(*bolts, nullptr);
  EXPECT_STREQ(line->GetLabelText(), "Bolts");
  EXPECT_STREQ(line->GetQuantityText(), "12 left (%s%x%n)");
  // This item uses the same definition and so the same renderer, but its class keeps no count. The
  // item's class therefore matters too, not just the definition.
  std::unique_ptr<CInventoryItem> plain(NewItem<CInventoryItem>("Parts/Bolts"));
  EXPECT_STREQ(LineOf(*plain, nullptr)->GetQuantityText(), "Qty 1") << "an uncounted item gets the default line";
}

// The text stays the same whatever the battery holds; the colour tells how many shots are left. At
// 20 MJ a shot, 50 MJ gives two whole shots and yellow, while 10 MJ gives none and red. The stick
// costs nothing, so it is green even without a battery, and with no projectile it shows no damage.
TEST_F(DetailRenderersTest, EnergyWeaponsCountTheShotsTheBatteryHolds)
{
  struct SCase {
    const char* weapon;
    float battery; // below 0: no battery
    bool charger;
    const char* quantity;
    int color;
  };
  const SCase cases[] = {
      {"Weapons/Phaser", 50.0f, false, "Energy: 20 MJ    Damage: 7", CStatsInventoryItem::ColorYellow},
      {"Weapons/Phaser", 10.0f, false, "Energy: 20 MJ    Damage: 7", CStatsInventoryItem::ColorRed},
      {"Weapons/Phaser", 200.0f, false, "Energy: 20 MJ    Damage: 7", CStatsInventoryItem::ColorGreen},
      // The charger adds its rate times the threshold: 50 + 2.9 x 5 = 64.5, three shots.
      {"Weapons/Phaser", 50.0f, true, "Energy: 20 MJ    Damage: 7", CStatsInventoryItem::ColorYellow},
      {"Weapons/Phaser", -1.0f, false, "Energy: 20 MJ    Damage: 7", CStatsInventoryItem::ColorRed},
      {"Weapons/Stick", -1.0f, false, "Energy: 0 MJ", CStatsInventoryItem::ColorGreen},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " " + std::to_string(c.battery));
    // The inventory is emptied for each case, or a battery or charger from the case before would
    // still add to the stored energy.
    m_holder.inventory.Clear();
    if (c.battery >= 0.0f) {
      HoldBattery(c.battery);
    }
    if (c.charger) {
      Hold(NewItem<CChargerInventoryItem>("Power/Charger"));
    }
    auto* weapon = Hold(NewItem<CInventoryItem>(c.weapon));
    const auto line = LineOf(*weapon, &m_holder.inventory);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetCategory(), CStatsInventoryItem::CategoryWeaponOrAmmo);
    // The expected label is the text after the last slash, so each weapon in the table needs a
    // slash in its name; strrchr would otherwise return null.
    EXPECT_STREQ(line->GetLabelText(), std::strrchr(c.weapon, '/') + 1);
    EXPECT_STREQ(line->GetQuantityText(), c.quantity);
    EXPECT_EQ(line->GetQuantityColor(), c.color);
  }
}

// The rounds of all matching clips are added up, here 4 + 2 = 6. Bolt's radial damage of 0.5 is
// too small to make a range, so the damage stays a plain 7.
TEST_F(DetailRenderersTest, WeaponViewsShowAmmunitionOrStoredEnergyAndTheDamageRange)
{
  Hold(NewCounted<CAmmunitionInventoryItem>("Ammo/Clip", 4));
  Hold(NewCounted<CAmmunitionInventoryItem>("Ammo/Clip", 2));
  auto* rifle = Hold(NewItem<CInventoryItem>("Weapons/Rifle"));
  ExpectView(*rifle, {{kAmmoX, kLineY, "Ammo: Ammo/Clip 6"}, {kDamageX, kLineY, "Damage: 7"}});
  EXPECT_STREQ(LineOf(*rifle, &m_holder.inventory)->GetQuantityText(), "Ammo: Ammo/Clip (6)    Damage: 7");

  // A thrown weapon is its own ammunition; a radial damage of 1 makes a range.
  auto* grenade = Hold(NewCounted<CCountInventoryItem>("Weapons/Grenade", 3));
  ExpectView(*grenade, {{kAmmoX, kLineY, "Quantity: 3"}, {kDamageX, kLineY, "Damage: 7-8"}});
  EXPECT_STREQ(LineOf(*grenade, &m_holder.inventory)->GetQuantityText(), "Qty 3    Damage: 7-8");

  // The view shows the energy as stored, the line as a cost.
  auto* phaser = Hold(NewItem<CInventoryItem>("Weapons/Phaser"));
  ExpectView(*phaser, {{kAmmoX, kLineY, "Energy: -20 MJ"}, {kDamageX, kLineY, "Damage: 7"}});
}

// The clip at index 1 comes first because Secondary ranks above Primary here. The rifle at 0 and
// the phaser at 2 share a type and keep their inventory order.
TEST_F(DetailRenderersTest, TheTypeOrderWalksTheHighestPriorityTypeFirst)
{
  // Inventory order: rifle (Primary), clip (Secondary), phaser (Primary), iron (no type of the list's order ahead).
  Hold(NewItem<CInventoryItem>("Weapons/Rifle"));
  Hold(NewCounted<CAmmunitionInventoryItem>("Ammo/Clip", 1));
  Hold(NewItem<CInventoryItem>("Weapons/Phaser"));
  const std::vector<int> expected = {1, 0, 2};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(GetItemIndexInTypeOrder(&m_holder.inventory, n), expected[static_cast<std::size_t>(n)]) << n;
  }
  // Positions run from 0 to the count less one. Anything outside, and any position in an empty
  // inventory, gives -1 instead of an index.
  EXPECT_EQ(GetItemIndexInTypeOrder(&m_holder.inventory, 3), -1) << "n equal to the count";
  EXPECT_EQ(GetItemIndexInTypeOrder(&m_holder.inventory, -1), -1);
  CInventory empty;
  EXPECT_EQ(GetItemIndexInTypeOrder(&empty, 0), -1);
}

// The tick count the random overlay reads.
std::uint32_t g_overlayClock = 0;
// A plain function, because the tick source is set as a function pointer. Tests move time by
// writing g_overlayClock, so no test has to wait.
std::uint32_t OverlayClock()
{
  return g_overlayClock;
}

// Adds the Sparks sequence and the false clock to the definitions of the base fixture.
class OverlayRenderersTest : public DetailRenderersTest
{
protected:
  static constexpr std::uint32_t kSparkFrames = 50;

  void SetUp() override
  {
    DetailRenderersTest::SetUp();
    CSequence sparks;
    sparks.ResetProperties();
    for (std::uint32_t i = 0; i < kSparkFrames; ++i) {
      // Each frame gets its own red value. The highest is 5 x 49 = 245, which still fits in eight
      // bits; more than 52 frames would wrap around and repeat colours.
      sparks.AddFrame(MakeSquare(CColor(static_cast<std::uint8_t>(5 * i), 90, 200, 255)));
    }
    sparks.SetFramesPerSecond(10.0f);
    ASSERT_TRUE(WriteCacheFile(&sparks, "Cache/Inventory/Detail Sequences/Sparks.seq16"));
    const char* sequences[] = {"None", "Sparks"};
    // Sparks is entry 1, the number the random overlay test passes to SetDetailImage. The name
    // matches the cache file written just above.
    GetInventoryDetailSequenceTable().SetEntries(sequences, 2);
    SetTickCountSource(&OverlayClock);
  }

  // The clock and the sequence table are shared state as well, so both are put back before the
  // base fixture takes down its own.
  void TearDown() override
  {
    SetTickCountSource(nullptr);
    GetInventoryDetailSequenceTable().SetEntries(nullptr, 0);
    DetailRenderersTest::TearDown();
  }
};

// The overlay's picks are checked against a second generator that starts from the same seed. They
// agree only if the overlay draws one number for each change and none in between.
TEST_F(OverlayRenderersTest, TheRandomOverlayChangesAtMostOncePerFrameInterval)
{
  CRandomOverlayInventoryDetailRenderer overlay;
  overlay.SetDetailImage(1);
  CRandom reference = Kit::MakeSeededRandom(Kit::kDefaultSeed);
  Kit::SeedSharedGenerators();
  std::unique_ptr<CInventoryItem> item(NewItem<CInventoryItem>("Power/Battery"));
  CFrame view;
  view.Create(kViewWidth, kViewHeight, 16);
  // Ticks in ms; at 10 frames a second a change needs more than 100 ms since the last.
  struct SStep {
    std::uint32_t tick;
    bool changes;
  };
  // The limit is strict. After the change at 150, tick 250 is exactly 100 ms later and changes
  // nothing, while 251 does. The count then starts again from 251, so 351 is too early and 352 is
  // not.
  const SStep steps[] = {{150, true}, {200, false}, {250, false}, {251, true}, {351, false}, {352, true}};
  for (const SStep& step : steps) {
    g_overlayClock = step.tick;
    const std::uint32_t before = overlay.GetCurrentFrame();
    overlay.Render(item.get(), &view, 0, 0, nullptr);
    // The reference draws only on steps that change. A draw on a quiet step would put it one
    // number ahead of the overlay for the rest of the test.
    const std::uint32_t expected = step.changes ? reference.RandomInt(kSparkFrames) : before;
    EXPECT_EQ(overlay.GetCurrentFrame(), expected) << "at " << step.tick << " ms";
  }
}

// The overlay has no line of its own: it gives null when nothing follows it, and otherwise the
// next renderer's line unaltered, here the same text the charger shows by itself.
TEST_F(OverlayRenderersTest, OverlaysHandTheLineAndTheRestOfTheViewToTheNextRenderer)
{
  CAnimationOverlayInventoryDetailRenderer overlay;
  EXPECT_EQ(overlay.GetDetailText(nullptr, nullptr), nullptr) << "without a next renderer";
  overlay.SetNextRenderer(new CChargerInventoryDetailRenderer());
  std::unique_ptr<CChargerInventoryItem> charger(NewItem<CChargerInventoryItem>("Power/Charger"));
  std::unique_ptr<CStatsInventoryItem> line(overlay.GetDetailText(charger.get(), nullptr));
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->GetQuantityText(), "Charge Rate: 2 MJ/s");
}
} // namespace
