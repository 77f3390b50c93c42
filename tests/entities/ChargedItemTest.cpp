// Charged items: readiness and switching on by a use, the energy spent while
// on and regained while off, and the invisibility band's fade of its holder.

#include "kit/core/FileTestSupport.h"
#include "kit/items/KitInventoryTypes.h"

#include "entities/EntityAnimated.h"
#include "entities/orvane/OrvaneInvisBandInventoryItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Steps exact in binary: a second is 16 of them, the band's 0.75 s twelve.
constexpr float kChargeStep = 0.0625f;
// Item definition entry 0 "Band": a game definition with the default energy
// values (use 20, recharge 2.5 a second).
constexpr int kBandDefinition = 0;

// Each test starts with one loaded definition at index 0 and a holder with default properties. The
// definition table is global rather than part of the fixture, so it has to be emptied between
// tests.
class ChargedItemTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Written before the load below, which must report exactly one entry; that is what makes
    // kBandDefinition = 0 a valid index.
    WriteFile("Inventory/Item Definitions/Band.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tInventory Type=Primary\r\n}\r\n");
    FillKitInventoryTypes();
    ASSERT_EQ(LoadInventoryDefinitions(), 1);
    m_holder.ResetProperties();
  }

  void TearDown() override
  {
    GetInventoryDefinitionTable().Clear();
    CFileTest::TearDown();
  }

  template <class T> static std::unique_ptr<T> NewItem(float energy)
  {
    auto item = std::make_unique<T>();
    // The reset comes first, so that it cannot put the index and charge set below back to their
    // defaults.
    item->ResetProperties();
    item->SetDefinitionIndex(kBandDefinition);
    item->SetCharge(energy);
    return item;
  }

  void Steps(COrvaneChargeInventoryItem& item, int count)
  {
    for (int i = 0; i < count; ++i) {
      item.Update(&m_holder, nullptr, kChargeStep);
    }
  }

  CEntityAnimated m_holder;
};

TEST_F(ChargedItemTest, AUseSwitchesItOnOnlyWithASecondsWorthOfEnergy)
{
  // 15 is under the use cost of 20, so the item is not ready and the use leaves it off.
  auto low = NewItem<COrvaneChargeInventoryItem>(15.0f);
  EXPECT_FALSE(low->IsReady(&m_holder));
  low->StartReuseDelay(&m_holder);
  EXPECT_FALSE(low->IsActive());

  auto full = NewItem<COrvaneChargeInventoryItem>(20.0f);
  EXPECT_TRUE(full->IsReady(&m_holder));
  full->StartReuseDelay(&m_holder);
  EXPECT_TRUE(full->IsActive());
  // One step spends 20 * 0.0625 = 1.25, so 15 steps take 18.75 of the 20 and leave 1.25. The
  // sixteenth brings the charge to exactly 0, which switches the item off.
  Steps(*full, 15);
  EXPECT_TRUE(full->IsActive());
  EXPECT_FLOAT_EQ(full->GetCharge(), 1.25f);
  Steps(*full, 1);
  EXPECT_FALSE(full->IsActive());
  EXPECT_EQ(full->GetCharge(), 0.0f);
}

TEST_F(ChargedItemTest, EnergyMayStayBelowZeroAndRechargesToAtMostAHundredWhileOff)
{
  auto item = NewItem<COrvaneChargeInventoryItem>(1.0f);
  // Activate, unlike StartReuseDelay, switches the item on without asking for 20 energy. The
  // single step then takes 1.25 from 1 and the debt of 0.25 is kept, not clamped to 0.
  item->Activate(&m_holder);
  Steps(*item, 1);
  EXPECT_FALSE(item->IsActive());
  EXPECT_FLOAT_EQ(item->GetCharge(), -0.25f);
  // 2.5 a second while off.
  Steps(*item, 16);
  EXPECT_FLOAT_EQ(item->GetCharge(), 2.25f);
  // A second of recharge would give 101.5; the charge stops at 100.
  item->SetCharge(99.0f);
  Steps(*item, 16);
  EXPECT_EQ(item->GetCharge(), 100.0f);
}

TEST_F(ChargedItemTest, WithoutAGameDefinitionNothingIsSpentOrRegained)
{
  auto item = NewItem<COrvaneChargeInventoryItem>(50.0f);
  // Index 7 was never loaded and the table is emptied as well, so the item has no definition to
  // take its rates from. It stays on with its charge unchanged.
  item->SetDefinitionIndex(7);
  GetInventoryDefinitionTable().Clear();
  item->Activate(&m_holder);
  Steps(*item, 16);
  EXPECT_TRUE(item->IsActive());
  EXPECT_EQ(item->GetCharge(), 50.0f);
}

TEST_F(ChargedItemTest, TheBandFadesItsHolderToAQuarterAndBackFromHalfWay)
{
  auto band = NewItem<COrvaneInvisBandInventoryItem>(100.0f);
  m_holder.SetOpacity(0.8f);
  band->Activate(&m_holder);
  // The factor falls from 1 by 0.0625 a step, reaching 0.25 after twelve. The holder's own opacity
  // is scaled by it, not replaced: 0.8 * 0.25 = 0.2.
  Steps(*band, 12);
  EXPECT_FLOAT_EQ(band->GetCurOpacity(), 0.25f);
  EXPECT_FLOAT_EQ(m_holder.GetOpacity(), 0.2f);
  EXPECT_FALSE(m_holder.IsVisibleTo(nullptr));

  auto other = NewItem<COrvaneInvisBandInventoryItem>(100.0f);
  m_holder.SetOpacity(1.0f);
  other->Activate(&m_holder);
  Steps(*other, 6);
  EXPECT_FLOAT_EQ(m_holder.GetOpacity(), 0.625f);
  other->Deactivate(&m_holder);
  // Six steps down left 0.625. The way back runs at the same rate from there, so five steps give
  // 0.9375 and the sixth lands on 1.
  Steps(*other, 5);
  EXPECT_FLOAT_EQ(m_holder.GetOpacity(), 0.9375f);
  Steps(*other, 1);
  EXPECT_EQ(other->GetCurOpacity(), 1.0f);
  EXPECT_FLOAT_EQ(m_holder.GetOpacity(), 1.0f);
  EXPECT_TRUE(m_holder.IsVisibleTo(nullptr));
}

TEST_F(ChargedItemTest, ASavedFactorThatCannotBeDividedOutGivesTheHolderTheNewFactor)
{
  struct SCase {
    const char* saved;
    float holderAfterOneStep;
  };
  // From 0 the factor rises a step toward 1; an infinite one (a number past
  // the float range) jumps to the target.
  const SCase cases[] = {{"0", 0.0625f}, {"1e39", 1.0f}};
  // Normally the old factor is divided out of the holder's opacity before the new one is applied.
  // With 0 or infinity that is impossible, so the holder's 0.5 is dropped and it takes the new
  // factor itself.
  for (const SCase& c : cases) {
    auto band = NewItem<COrvaneInvisBandInventoryItem>(100.0f);
    band->SetPropertyFromText("Cur Opacity", c.saved, nullptr);
    m_holder.SetOpacity(0.5f);
    Steps(*band, 1);
    EXPECT_FLOAT_EQ(m_holder.GetOpacity(), c.holderAfterOneStep) << c.saved;
    EXPECT_TRUE(std::isfinite(band->GetCurOpacity())) << c.saved;
  }
}
} // namespace
