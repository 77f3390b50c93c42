// An armed game weapon held by a plain part: its countdown beeps, faster as
// the time runs out, stops beeping when disarmed, and beeps at every update
// when armed with no time; while armed it takes its shot values from the
// overload. (Going off, which releases a projectile entity, is tested with
// the entities' weapons.)

#include "kit/core/FileTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/items/KitItemHolder.h"
#include "kit/kernel/KitGameContext.h"
#include "kit/sound/KitSilentWav.h"

#include "core/ApplicationSound.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kArmingStep = 1.0f / 30.0f;
constexpr const char* kArmingBeep = "Holder Weapons/Overload.wav";
// Definitions by entry: 0 "!None", 1 "Blaster" (an overloadable game weapon:
// shot 0.5 s with "Explode.wav", overload shot "Hurt.wav").
constexpr int kBlasterEntry = 1;

class GameWeaponArmingTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    for (const char* name :
         {"Sounds/!None.wav", "Sounds/Explode.wav", "Sounds/Hurt.wav", "Sounds/Weapons/Overload.wav"}) {
      WriteFile(name, Kit::SilentWav());
    }
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 4);
    FillKitInventoryTypes();
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Blaster.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tInventory Type=Primary\r\n\tShot Duration=0.5\r\n"
              "\tShot Sound=Explode.wav\r\n\tOverload Shot Sound=Hurt.wav\r\n\tIs Overloadable=1\r\n}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 2);
    m_layer = std::make_unique<CKitItemHearingLayer>();
    m_layer->SetGameContext(&m_game);
    m_holder = new CKitItemHolderPart("Holder", 200.0f, 300.0f);
    ASSERT_TRUE(m_layer->AddPart(m_holder));
    m_blaster = new COrvaneEnergyWeaponInventoryItem();
    m_blaster->ResetProperties();
    m_blaster->SetDefinitionIndex(kBlasterEntry);
    ASSERT_TRUE(m_holder->inventory.AddItem(m_blaster));
  }

  void TearDown() override
  {
    m_layer.reset();
    GetInventoryDefinitionTable().Clear();
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    CFileTest::TearDown();
  }

  // Steps the holder's inventory; the steps (counted from firstStep) in
  // which the weapon beeped.
  std::vector<int> StepArmed(int steps, int firstStep = 1)
  {
    std::vector<int> beeps;
    for (int i = 0; i < steps; ++i) {
      m_layer->heard.clear();
      m_holder->inventory.Update(m_holder, kArmingStep);
      for (const std::string& sound : m_layer->heard) {
        EXPECT_EQ(sound, kArmingBeep);
        beeps.push_back(firstStep + i);
      }
    }
    return beeps;
  }

  CKitGameContext m_game;
  std::unique_ptr<CKitItemHearingLayer> m_layer;
  CKitItemHolderPart* m_holder = nullptr;
  COrvaneEnergyWeaponInventoryItem* m_blaster = nullptr;
};

TEST_F(GameWeaponArmingTest, AnArmedWeaponBeepsFasterAsItsTimeRunsOut)
{
  m_blaster->SetOverload(true, 10.0f);
  // Six and a half seconds: well before it goes off.
  const std::vector<int> beeps = StepArmed(200);
  ASSERT_GE(beeps.size(), 5u);
  // The first in the first update, then the fraction of the time left, read
  // as seconds, apart.
  EXPECT_EQ(beeps[0], 1);
  const float expected[] = {1.0f, 0.9f, 0.81f, 0.729f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((beeps[i + 1] - beeps[i]) * kArmingStep, expected[i], kArmingStep + 1e-3f);
  }
  EXPECT_NEAR(m_blaster->GetOverloadTime(), 10.0f - 200 * kArmingStep, 1e-3f);
  EXPECT_EQ(m_holder->inventory.GetItemCount(), 1u);
}

TEST_F(GameWeaponArmingTest, DisarmingStopsTheBeepsAndResetsTheTime)
{
  m_blaster->SetOverload(true, 10.0f);
  ASSERT_FALSE(StepArmed(60).empty());
  // Switched off as the info bar does: the times go back to 10 s.
  m_blaster->SetOverload(false, 10.0f);
  EXPECT_TRUE(StepArmed(400).empty());
  EXPECT_EQ(m_holder->inventory.GetItemCount(), 1u) << "a disarmed weapon never goes off";
  EXPECT_FLOAT_EQ(m_blaster->GetOverloadTime(), 10.0f);
}

TEST_F(GameWeaponArmingTest, AWeaponArmedWithNoTimeBeepsAtEveryUpdate)
{
  m_blaster->SetOverload(true, 0.0f);
  m_blaster->SetPropertyFromText("Overload Time", "1", nullptr);
  EXPECT_EQ(StepArmed(3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m_holder->inventory.GetItemCount(), 1u);
}

TEST_F(GameWeaponArmingTest, AnArmedWeaponTakesItsShotValuesFromTheOverload)
{
  EXPECT_TRUE(m_blaster->IsOverloadable());
  EXPECT_FLOAT_EQ(m_blaster->GetShotDuration(), 0.5f);
  EXPECT_STREQ(GetSoundBank().GetName(m_blaster->GetShotSound()), "Explode.wav");
  EXPECT_STREQ(m_blaster->GetDischargeSequence(m_holder), "Shoot1");
  m_blaster->SetOverload(true, 7.0f);
  EXPECT_FLOAT_EQ(m_blaster->GetShotDuration(), 7.0f);
  EXPECT_STREQ(GetSoundBank().GetName(m_blaster->GetShotSound()), "Hurt.wav");
  EXPECT_STREQ(m_blaster->GetDischargeSequence(m_holder), "Throw");
  // A use while armed throws the weapon: it leaves and spends nothing.
  m_blaster->StartReuseDelay(m_holder);
  EXPECT_EQ(m_holder->inventory.GetItemCount(), 0u);
  EXPECT_FLOAT_EQ(m_blaster->GetCharge(), 100.0f);
}

} // namespace
