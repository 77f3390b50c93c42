// The configure menu: its sliders show the options as they are without
// changing them, moving one stores and writes its option, the reset gives the
// defaults back, and its buttons open the sound options and the difficulty
// menu over it; the controls stay locked while it is open.

#include "kit/frontend/KitCountingLock.h"
#include "kit/frontend/KitGameOptions.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "core/SettingsFile.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/screens/ConfigureMenu.h"
#include "frontend/screens/DifficultyMenu.h"
#include "frontend/screens/KeyConfigScreen.h"
#include "frontend/screens/SoundOptionsDialog.h"
#include "graphics/ScreenFrame.h"
#include "ui/JImageSwitchButton.h"
#include "ui/JImageTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JSlider.h"
#include "ui/JSwitchButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr int kMenuHeight = 360;

struct SSliderValues {
  int brightness;
  int speed;
  int acceleration;
  // EXPECT_EQ compares the three positions at once through this operator.
  bool operator==(const SSliderValues&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SSliderValues. With it a failed comparison prints "0/20/11" instead of raw bytes.
void PrintTo(const SSliderValues& v, std::ostream* out)
{
  *out << v.brightness << "/" << v.speed << "/" << v.acceleration;
}

class ConfigureMenuTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    const CColor grey(90, 90, 90, 255);
    // The menu's background is kMenuHeight tall, which is the height the button layout test
    // measures from.
    ListPictures({{"Configure Menu/Background", 400, kMenuHeight, grey},
                  {"Configure Menu/Button Background", 160, 20, grey},
                  {"Key Config/Background", 640, 480, grey}});
  }

  // The caller gets a plain pointer that stays usable after Close, up to the next Step, which
  // frees the closed window.
  CConfigureMenu* Open(const char* closingCaption = "&CONTINUE")
  {
    auto* menu = new CConfigureMenu(&m_root, closingCaption);
    m_root.OpenTopWindow(menu, CJWindow::kPlaceCentred);
    return menu;
  }

  static SSliderValues Sliders(const CConfigureMenu& menu)
  {
    // The order is brightness, speed, acceleration, as in SSliderValues; the case tables below
    // list their option values in a different order, with brightness last.
    return {menu.GetBrightnessSlider()->GetValue(), menu.GetScrollSpeedSlider()->GetValue(),
            menu.GetScrollAccelerationSlider()->GetValue()};
  }

  // The text of "Screen Brightness"; empty while it is not written.
  static std::string WrittenBrightness()
  {
    // The buffer starts zeroed, so it is a valid empty string even before anything is read into
    // it.
    char text[32] = {};
    ReadSettingString(kSettings, "Options", "Screen Brightness", text, sizeof(text));
    return text;
  }

  // Frees the windows closed meanwhile, as each update of the root does.
  void Step() { m_root.Update(0.0f); }

  // The order of these members matters. The root takes the bed's frame and the font in its
  // initializer, so both must come before it. As the last member it is also destroyed first, while
  // the options and the lock that its menus work with still exist.
  CScreenFrame m_display{"null"};
  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitGameOptions m_options;
  CKitCountingLock m_lock;
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
};

TEST_F(ConfigureMenuTest, TheSlidersShowTheOptionsAndOpeningChangesNothing)
{
  struct SShownCase {
    float speed;
    float acceleration;
    float brightness;
    SSliderValues shown;
  };
  // Each slider maps its option's range linearly to 0 to 100 and drops the fraction. Speed runs
  // from 112.5 to 1800, so 450 gives 337.5 / 1687.5 = 20 and 500 gives 22.96, shown as 22.
  // Acceleration runs from 7.5 to 75, so 15 gives 11.1, shown as 11. Brightness runs from 1.0 to
  // 1.5, so 1.25 gives 50, and 2.0, beyond the range, stops at 100.
  const SShownCase cases[] = {
      {450.0f, 15.0f, 1.0f, {0, 20, 11}},
      {1800.0f, 75.0f, 1.5f, {100, 100, 100}},
      // Between two positions the slider shows the lower one; the option keeps its value.
      {500.0f, 7.5f, 1.25f, {50, 22, 0}},
      {112.5f, 75.0f, 2.0f, {100, 0, 100}},
  };
  for (const SShownCase& c : cases) {
    SCOPED_TRACE(c.speed);
    m_options.scrollSpeed = c.speed;
    m_options.scrollAcceleration = c.acceleration;
    m_display.SetBrightness(c.brightness);
    CConfigureMenu* menu = Open();
    EXPECT_EQ(Sliders(*menu), c.shown);
    // Placing the sliders must not pass for the player moving them: no option is stored and no
    // brightness is written. Otherwise opening the menu would round 500 down to the value of
    // position 22.
    EXPECT_TRUE(m_options.calls.empty());
    EXPECT_EQ(m_options.scrollSpeed, c.speed);
    EXPECT_EQ(WrittenBrightness(), "");
    // Each case closes its menu and steps the root, so the next one opens a new menu that reads
    // the options afresh.
    menu->Close();
    Step();
  }
}

TEST_F(ConfigureMenuTest, MovingASliderStoresAndWritesItsOption)
{
  struct SMoveCase {
    const char* name;
    std::function<CJSlider*(const CConfigureMenu&)> slider;
    int value;
    float speed;
    float acceleration;
    float brightness;
    std::string written;
  };
  const auto speed = [](const CConfigureMenu& m) { return m.GetScrollSpeedSlider(); };
  const auto acceleration = [](const CConfigureMenu& m) { return m.GetScrollAccelerationSlider(); };
  const auto brightness = [](const CConfigureMenu& m) { return m.GetBrightnessSlider(); };
  // Each row moves one slider and gives all three options, so the two that were not moved must
  // keep their starting values of 450, 15 and 1.25. Only the brightness goes to the settings file
  // here; position 37 gives 1.0 + 0.37 * 0.5 = 1.185.
  const SMoveCase cases[] = {
      {"fastest scrolling", speed, 100, 1800.0f, 15.0f, 1.25f, ""},
      {"slowest scrolling", speed, 0, 112.5f, 15.0f, 1.25f, ""},
      {"quickest acceleration", acceleration, 100, 450.0f, 75.0f, 1.25f, ""},
      {"slowest acceleration", acceleration, 0, 450.0f, 7.5f, 1.25f, ""},
      {"brightest", brightness, 100, 450.0f, 15.0f, 1.5f, "1.5"},
      {"darkest", brightness, 0, 450.0f, 15.0f, 1.0f, "1"},
      {"in between", brightness, 37, 450.0f, 15.0f, 1.185f, "1.185"},
  };
  for (const SMoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting values are put back before the menu opens, because the previous case has
    // changed one of them and the sliders take their positions at opening.
    m_options.scrollSpeed = 450.0f;
    m_options.scrollAcceleration = 15.0f;
    m_display.SetBrightness(1.25f);
    // Blanking the entry makes sure that any text found later was written by this case and not by
    // an earlier one.
    WriteSettingString(kSettings, "Options", "Screen Brightness", "");
    CConfigureMenu* menu = Open();
    c.slider(*menu)->SetValue(c.value, false);
    EXPECT_FLOAT_EQ(m_options.scrollSpeed, c.speed);
    EXPECT_FLOAT_EQ(m_options.scrollAcceleration, c.acceleration);
    EXPECT_FLOAT_EQ(m_display.GetBrightness(), c.brightness);
    EXPECT_EQ(WrittenBrightness(), c.written);
    menu->Close();
    Step();
  }
}

TEST_F(ConfigureMenuTest, TheWrittenBrightnessReadsBackWithConfigparser)
{
  CConfigureMenu* menu = Open();
  menu->GetBrightnessSlider()->SetValue(37, false);
  // A second, independent INI reader checks the file's syntax as well as the number's exact text,
  // which must be "1.185" without float noise such as further digits. The script opens the file by
  // its bare name, so it has to run in the directory the settings were written to, and python3
  // must be installed. A failed assert ends python with a non-zero status.
  EXPECT_TRUE(Run("python3 -c \"import configparser\n"
                  "c = configparser.ConfigParser()\n"
                  "c.read('Tavrel.CFG')\n"
                  "assert c['Options']['Screen Brightness'] == '1.185'\""));
}

TEST_F(ConfigureMenuTest, ResetGivesTheDefaultsBack)
{
  // All four options start away from their defaults, so each check after the reset shows a real
  // change.
  m_options.scrollSpeed = 900.0f;
  m_options.scrollAcceleration = 40.0f;
  m_options.pauseWhenHit = false;
  m_display.SetBrightness(1.4f);
  CConfigureMenu* menu = Open();
  EXPECT_FALSE(menu->GetPauseWhenHitSwitch()->GetChecked());
  menu->GetResetButton()->Click();
  EXPECT_EQ(m_options.scrollSpeed, 450.0f);
  EXPECT_EQ(m_options.scrollAcceleration, 15.0f);
  EXPECT_TRUE(m_options.pauseWhenHit);
  EXPECT_TRUE(menu->GetPauseWhenHitSwitch()->GetChecked());
  EXPECT_EQ(m_display.GetBrightness(), 1.0f);
  // The reset writes the brightness to the file too, just as moving its slider does.
  EXPECT_EQ(WrittenBrightness(), "1");
  // The open menu follows at once: 450, 15 and 1.0 stand at positions 20, 11 and 0, without
  // closing and opening it again.
  EXPECT_EQ(Sliders(*menu), (SSliderValues{0, 20, 11}));
  EXPECT_FALSE(menu->IsClosed());
}

TEST_F(ConfigureMenuTest, ThePauseSwitchStoresItsState)
{
  CConfigureMenu* menu = Open();
  EXPECT_TRUE(menu->GetPauseWhenHitSwitch()->GetChecked());
  menu->GetPauseWhenHitSwitch()->Click();
  EXPECT_FALSE(m_options.pauseWhenHit);
  menu->GetPauseWhenHitSwitch()->Click();
  EXPECT_TRUE(m_options.pauseWhenHit);
  // Exactly two entries means one store per click, and none from opening the menu or from setting
  // the switch's first state.
  EXPECT_EQ(m_options.calls, (std::vector<std::string>{"pause", "pause"}));
}

// The closing, reset and difficulty buttons stand one above the other at the
// bottom; a network game has no difficulty button.
TEST_F(ConfigureMenuTest, StacksTheLowerButtonsAndLeavesOutTheDifficultyInANetworkGame)
{
  for (const bool network : {false, true}) {
    SCOPED_TRACE(network);
    m_options.networkGame = network;
    CConfigureMenu* menu = Open("&RESUME");
    const CJImageTextButton* closing = menu->GetClosingButton();
    EXPECT_STREQ(closing->GetText(), "RESUME");
    // The "&" in the caption marks the next letter as the accelerator and is left out of the
    // displayed text.
    EXPECT_EQ(closing->GetAccelerator(), 'R');
    // The stack is built upwards from here: the closing button's bottom is at 360 - 29 = 331, and
    // each further button ends 4 pixels above the top of the one below it.
    EXPECT_EQ(closing->GetBottom(), kMenuHeight - 29);
    EXPECT_EQ(menu->GetResetButton()->GetBottom(), closing->GetY() - 4);
    // The closing button is both the default and the cancel button, so accepting and cancelling
    // both lead to the same close.
    EXPECT_EQ(menu->GetDefaultButton(), closing);
    EXPECT_EQ(menu->GetCancelButton(), closing);
    // This one is an ASSERT because the next check goes through the pointer; a missing button has
    // to end the test here.
    ASSERT_EQ(menu->GetDifficultyButton() != nullptr, !network);
    if (!network) {
      EXPECT_EQ(menu->GetDifficultyButton()->GetBottom(), menu->GetResetButton()->GetY() - 4);
    }
    menu->Close();
    Step();
  }
}

TEST_F(ConfigureMenuTest, HoldsTheControlsUntilItsClosingButtonClosesIt)
{
  CConfigureMenu* menu = Open();
  EXPECT_EQ(m_lock.locks, 1);
  menu->GetClosingButton()->Click();
  EXPECT_TRUE(menu->IsClosed());
  // The click only marks the menu closed, which leaves the pointer good for the check above. The
  // lock count is read after the step that frees the menu.
  Step();
  EXPECT_EQ(m_lock.locks, 0);
}

TEST_F(ConfigureMenuTest, TheKeyboardButtonOpensOneKeyConfigurationScreenOverTheMenu)
{
  CConfigureMenu* menu = Open();
  menu->GetKeyboardButton()->Click();
  CKeyConfigScreen* screen = GetKeyConfigScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(m_root.GetFirstChild(), screen);
  const std::vector<CJWindow*>& screens = m_root.GetChildren();
  // The menu is taken out of the root's children but not destroyed, so the pointer stays valid and
  // its button can be clicked again below.
  EXPECT_EQ(std::find(screens.begin(), screens.end(), menu), screens.end()) << "the menu steps aside";
  // The menu keeps its lock while it is aside and the screen adds its own, which makes two.
  EXPECT_EQ(m_lock.locks, 2);
  menu->GetKeyboardButton()->Click();
  EXPECT_EQ(GetKeyConfigScreen(), screen) << "no second screen";
  screen->GetExitButton()->Click();
  Step();
  EXPECT_EQ(GetKeyConfigScreen(), nullptr);
  EXPECT_EQ(m_root.GetFirstChild(), menu) << "and comes back";
  // The screen gives back only its own lock; the menu's must remain, since the menu is open again.
  EXPECT_EQ(m_lock.locks, 1);
  menu->Close();
  Step();
}

TEST_F(ConfigureMenuTest, TheDifficultyMenuOpensInFrontAndClosesItself)
{
  m_options.difficulty = 2;
  CConfigureMenu* menu = Open();
  menu->GetDifficultyButton()->Click();
  auto* difficulty = dynamic_cast<CDifficultyMenu*>(m_root.GetFirstChild());
  ASSERT_NE(difficulty, nullptr);
  EXPECT_TRUE(difficulty->IsModal());
  EXPECT_STREQ(difficulty->GetStartButton()->GetText(), "CONTINUE");
  // The first toggle stands for difficulty 1, not 0. The game starts at 2, so the stored 1 can
  // only come from this choice.
  difficulty->GetToggles()[0]->Click();
  difficulty->GetStartButton()->Click();
  // The difficulty menu is looked at before the step, which frees it; after that only the
  // configure menu is left to check.
  EXPECT_TRUE(difficulty->IsClosed());
  EXPECT_EQ(m_options.difficulty, 1);
  Step();
  EXPECT_EQ(m_root.GetFirstChild(), menu);
}

TEST_F(ConfigureMenuTest, TheSoundOptionsStandInItsPlaceUntilTheyClose)
{
  CConfigureMenu* menu = Open();
  menu->GetSoundButton()->Click();
  // The cast gives null if something else is in front, so it confirms the dialog's type as well as
  // its place.
  auto* sound = dynamic_cast<CSoundOptionsDialog*>(m_root.GetFirstChild());
  ASSERT_NE(sound, nullptr);
  const std::vector<CJWindow*>& screens = m_root.GetChildren();
  EXPECT_EQ(std::find(screens.begin(), screens.end(), menu), screens.end()) << "the menu steps aside";
  sound->GetContinueButton()->Click();
  Step();
  EXPECT_EQ(m_root.GetFirstChild(), menu);
  // One lock is left once the dialog is gone, the menu's own, so the controls are still held after
  // its return.
  EXPECT_EQ(m_lock.locks, 1);
}
} // namespace
