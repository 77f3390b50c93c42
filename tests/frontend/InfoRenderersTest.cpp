// The info bar's item renderers drawn into a 16-bit bar with seeded
// generators and a stopped clock, compared with pictures kept in
// tests/fixtures/frontend (TAVREL_UPDATE_GOLDEN=1 rewrites them), and the
// behaviour behind the pictures: the starting animation runs once per
// attachment, the meter loops, the audio decoy's agitation, the scanner
// text, the charge read-outs, the gauge's ticks and the mine count.

#include "kit/TestPaths.h"
#include "kit/frontend/KitInfoBarScene.h"
#include "kit/graphics/GoldenImage.h"

#include "frontend/hud/HudStateButton.h"
#include "frontend/orvane/AudioDecoyInfoRenderer.h"
#include "frontend/orvane/ChargedItemInfoRenderer.h"
#include "frontend/orvane/DetonateInfoRenderer.h"
#include "frontend/orvane/GenericInfoRenderer.h"
#include "frontend/orvane/OmnivexInfoRenderer.h"
#include "frontend/orvane/PulvarInfoRenderer.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "ui/JMenuButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class InfoRenderersTest : public CKitInfoBarScene
{
protected:
  // Draws the bar as it stands, so a test must first Run it to the moment it wants to picture. The
  // 16-bit result is widened to 24-bit colour before the comparison.
  void ExpectGolden(const std::string& name)
  {
    CFrame rgb;
    GoldenImage::ToRgb24(DrawBar(), rgb);
    GoldenImage::CompareWithGolden(rgb, std::string(TAVREL_FIXTURES_DIR) + "/frontend/" + name + ".tga");
  }

  // Writes a definition with both a looping meter and a starting sequence and shows it. The text
  // size of 0,0 is deliberate: it makes the renderer use its default box, which the first test
  // checks.
  CGenericInfoRenderer* ShowGeneric()
  {
    auto* generic = WriteDefinition<CGenericInfoRenderer>(
        "Tools/Probe", "",
        "\t\tMeter Sequence=Meter\n\t\tStarting Sequence=Start\n\t\tIndicator Position=4,30\n"
        "\t\tText=Reads the ground below.\n\t\tText Pos=60,4\n\t\tText Size=0,0\n");
    ShowDefinition();
    return generic;
  }
};

TEST_F(InfoRenderersTest, GenericShowsItsStartOnceAndItsTextInADefaultBox)
{
  UseCustomRules();
  CGenericInfoRenderer* generic = ShowGeneric();
  ASSERT_NE(generic, nullptr);
  Run(0.2f);
  ExpectGolden("generic_starting");
  EXPECT_EQ(generic->GetTextSize().x, CGenericInfoRenderer::kDefaultTextWidth);
  EXPECT_EQ(generic->GetTextSize().y, CGenericInfoRenderer::kDefaultTextHeight);
  // 1.2 seconds in all, well past the starting sequence, so the second picture shows the bar
  // without it.
  Run(1.0f);
  ExpectGolden("generic_started");
}

TEST_F(InfoRenderersTest, TheStartRunsOncePerAttachmentAndTheMeterLoops)
{
  CGenericInfoRenderer* generic = ShowGeneric();
  ASSERT_NE(generic, nullptr);
  Run(0.2f);
  // Steps are a thirtieth of a second: 0.2 seconds is 6 steps, and at 10 frames a second that is
  // frame 2.
  EXPECT_EQ(generic->GetStartingFrame(), 2);
  // Another 8 steps make 14, or 4.67 frames. The start stops at its count of 3, while the meter
  // wraps after 4 and is back at frame 0.
  Run(0.25f);
  EXPECT_EQ(generic->GetStartingFrame(), 3) << "held at the frame count: no longer drawn";
  EXPECT_EQ(generic->GetMeterFrame(), 0) << "14 steps at 10 frames a second: 4.7 frames, the 4 looped once";
  // The same definition keeps the renderer attached; another attachment starts again.
  ShowDefinition();
  EXPECT_EQ(generic->GetStartingFrame(), 3);
  // Showing -1 detaches the renderer, so the next showing counts as a new attachment and resets
  // the start to frame 0.
  m_bar->ShowItem(-1);
  ShowDefinition();
  EXPECT_EQ(generic->GetStartingFrame(), 0);
}

TEST_F(InfoRenderersTest, AudioDecoyWavesAtRestAndRightAfterAUse)
{
  UseCustomRules();
  auto* decoy = WriteDefinition<CAudioDecoyInfoRenderer>("Gadgets/Decoy", "",
                                                         "\t\tText=Noise.\n\t\tSound Background Pos=80,30\n");
  ASSERT_NE(decoy, nullptr);
  ShowDefinition();
  Run(1.0f);
  ExpectGolden("audio_decoy_rest");
  // No item is passed, so the agitation has to begin without one. It lasts 2 seconds, of which 1.5
  // are left after the half second below.
  decoy->OnItemUsed(nullptr);
  Run(0.5f);
  EXPECT_FLOAT_EQ(decoy->GetRemainingAgitation(), 1.5f);
  ExpectGolden("audio_decoy_used");
  // A second use within the two seconds starts the agitation at full strength.
  decoy->OnItemUsed(nullptr);
  // The second use sets the time back to 2 seconds; it does not add to the 1.5 remaining, which
  // would give 3.5.
  EXPECT_FLOAT_EQ(decoy->GetRemainingAgitation(), CAudioDecoyInfoRenderer::kAgitationSeconds);
}

TEST_F(InfoRenderersTest, TheScannerTypesOutTheLiveTextAndEmptiesItWhenPutAway)
{
  UseCustomRules();
  auto* scanner = WriteDefinition<COmnivexInfoRenderer>("Gadgets/Scanner", "");
  ASSERT_NE(scanner, nullptr);
  ShowDefinition();
  // The text belongs to the game, not to the renderer, and is set after the scanner is already
  // shown, so the renderer has to pick it up while running.
  m_game.SetOmnivexText("Two life signs north of the gate.");
  Run(1.0f);
  ExpectGolden("scanner_text");
  m_bar->ShowItem(-1);
  EXPECT_EQ(m_game.omnivex, "") << "putting the scanner away clears the live text";
}

TEST_F(InfoRenderersTest, ChargedItemsWriteTwoDigitsAndRevealTheirLowestRows)
{
  UseCustomRules();
  struct SCase {
    float charge;
    const char* golden;
  };
  // One charge has a fraction and the other a single digit, which still has to fill two places.
  const SCase cases[] = {{37.5f, "charged_37"}, {5.0f, "charged_05"}};
  auto* charged = WriteDefinition<CChargedItemInfoRenderer>(
      "Gadgets/Cloak", "",
      "\t\tForeground Indicator Sequence=Level\n\t\tBackground Indicator Sequence=LevelBack\n"
      "\t\tButton On Frame=Info Bar/Charged/On\n\t\tButton Off Frame=Info Bar/Charged/Off\n"
      "\t\tIndicator Position=4,20\n\t\tButton Pos=120,40\n\t\tButton Text Pos=14,2\n"
      "\t\tButton On Text=ON\n\t\tButton Off Text=OFF\n\t\tPercent Pos=30,60\n");
  ASSERT_NE(charged, nullptr);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.golden);
    SetInfoItem<COrvaneChargeInventoryItem>()->SetCharge(c.charge);
    ShowDefinition();
    Run(0.1f);
    ExpectGolden(c.golden);
    // Detaches the renderer so that the next case attaches it anew; showing the same definition
    // again would keep it as it was.
    m_bar->ShowItem(-1);
  }
}

TEST_F(InfoRenderersTest, TheEnergyWeaponShowsItsUsesAndDashesWhenSetToStun)
{
  UseCustomRules();
  // The definition turns on both multiple settings and overloading, and the test expects a button
  // for each.
  auto* pulvar = WriteDefinition<CPulvarInfoRenderer>(
      "Weapons/Pulvar", "\tEnergy Use=20\n\tHas Multiple Settings=1\n\tIs Overloadable=1\n\tWeapon Damage=30\n",
      "\t\tPulvar Power Indicator Sequence=Gauge\n\t\tPulvar Indicator Pos=50,40\n\t\tPulvar Range Pos=4,60\n"
      "\t\tPulvar Damage Pos=4,48\n\t\tStun Pos=130,10\n\t\tStun Text Pos=14,2\n\t\tStun On Text=STUN\n"
      "\t\tStun Off Text=KILL\n\t\tOverload Pos=130,40\n\t\tOverload Text Pos=14,2\n\t\tOverload On Text=OVR\n"
      "\t\tOverload Off Text=OFF\n");
  ASSERT_NE(pulvar, nullptr);
  auto* weapon = SetInfoItem<COrvaneEnergyWeaponInventoryItem>();
  weapon->SetWeaponSetting(0);
  // At an energy use of 20, a charge of 50 is worth 2.5 uses.
  weapon->SetCharge(50.0f);
  ShowDefinition();
  Run(0.1f);
  ExpectGolden("pulvar_stun");
  ASSERT_NE(pulvar->GetSettingButton(), nullptr);
  EXPECT_EQ(pulvar->GetSettingButton()->GetChecked(), 0);
  EXPECT_NE(pulvar->GetOverloadButton(), nullptr);
}

TEST_F(InfoRenderersTest, TheGaugeTicksBothEndsAndEveryUseBetween)
{
  struct SCase {
    float uses;
    int width;
    std::vector<int> ticks;
  };
  // A gauge of 60 pixels centred on 100: from 70 to 130.
  const std::vector<SCase> cases = {
      {5.0f, 60, {70, 82, 94, 106, 118, 130}}, // energy use 20: six ticks, five uses
      {1.0f, 60, {70, 130}},                   // one use: the ends only
      {2.5f, 60, {70, 94, 118, 130}},          // whole numbers below 1.5: 0 and 1
      {1000.0f, 4, {98, 98, 98, 98, 98, 102}}, // at most one tick per pixel
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.uses);
    // Ticks lie width / uses apart, starting from the left end, with the right end always added.
    // For 2.5 uses that is 60 / 2.5 = 24: 70, 94 and 118, then 130. For 1000 uses over 4 pixels
    // the spacing is 0.004, so the four ticks allowed between the ends all round down to 98, the
    // same as the left end.
    EXPECT_EQ(CPulvarInfoRenderer::TickPositions(100, c.width, c.uses), c.ticks);
  }
}

TEST_F(InfoRenderersTest, TheDetonateTitleTakesItsAcrossFromTheCount)
{
  UseCustomRules();
  auto* detonate =
      WriteDefinition<CDetonateInfoRenderer>("Weapons/Remote", "",
                                             "\t\tDetonate Button Pos=130,40\n\t\tDetonate Button Text Pos=14,2\n"
                                             "\t\tCount Text Pos=20,50\n\t\tTitle Pos=150,10\n");
  ASSERT_NE(detonate, nullptr);
  SetInfoItem<COrvaneRemoteMineInventoryItem>();
  // The count is static, shared by the class and not held by the item, so it is set without the
  // item just created.
  COrvaneRemoteMineInventoryItem::SetMineCount(3);
  ShowDefinition();
  Run(0.1f);
  EXPECT_EQ(detonate->GetMineCount(), 3);
  ExpectGolden("detonate");
  // The static count is still 3 after the item is gone. The renderer must therefore look at the
  // item in hand as well, show 0 and disable its button; the further Run lets it notice the
  // change.
  m_game.infoItem.reset();
  Run(0.1f);
  EXPECT_EQ(detonate->GetMineCount(), 0) << "another item counts no mines";
  EXPECT_FALSE(detonate->GetButton()->IsEnabled());
}
} // namespace
