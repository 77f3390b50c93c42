// The display over the null back end (and one present under SDL's dummy
// driver), and the display settings.

#include "kit/graphics/ImageTestSupport.h"

#include "core/ApplicationShell.h"
#include "core/GameApplication.h"
#include "core/SettingsFile.h"
#include "core/Timing.h"
#include "graphics/BrightnessBlitters.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/DisplaySettings.h"
#include "graphics/ScreenFrame.h"
#include "platform/NullDisplay.h"
#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ImageTest::CImageFileTest;

namespace
{

// The green mask tells the 16-bit layouts apart: 0x7E0 has six green bits (565), 0x3E0 has five
// (555). For other depths the mask is left at 0.
SDisplayMode Mode(int width, int height, int bits, std::uint32_t greenMask = 0x7E0)
{
  return SDisplayMode{width, height, bits, bits == 16 ? greenMask : 0u};
}

// The cast is unchecked, so the screen must have been built with "null"; with another back end the
// result would be undefined behaviour.
CNullDisplay& NullOf(CScreenFrame& screen)
{
  return *static_cast<CNullDisplay*>(screen.GetPlatformDisplay());
}

// Reads one 16-bit pixel of the picture last presented, not of the buffer being drawn, so a test
// must call Present first. The row is found by the pitch in bytes, and memcpy avoids an unaligned
// or aliased read. Coordinates are not checked.
std::uint16_t Presented16(const CNullDisplay& display, int x, int y)
{
  std::uint16_t value;
  std::memcpy(&value, display.GetPresentedPixels().data() + y * display.GetPitch() + 2 * x, 2);
  return value;
}

// Gives each test the same starting point for what outlives a single screen: the name of the
// settings file and the full screen switch, which a test that falls back to a window leaves
// changed.
class ScreenFrameTest : public CImageFileTest
{
protected:
  void SetUp() override
  {
    CImageFileTest::SetUp();
    SetSettingsFileName("./Screen.CFG");
    ResetFullScreenSwitch();
  }
  // A screen of 640 x 480 x 16 over a null display with the given modes.
  static void Open(CScreenFrame& screen, const std::vector<SDisplayMode>& modes)
  {
    // The modes must be in place before SetMode, which chooses among them.
    NullOf(screen).SetModes(modes);
    int width = 640, height = 480;
    // A failed ASSERT returns only from this helper; the calling test would run on with a screen
    // that has no mode.
    ASSERT_TRUE(screen.SetMode(&width, &height, 16, 16));
  }
};

} // namespace

TEST_F(ScreenFrameTest, ModesAreFilteredSortedAndChosen)
{
  CScreenFrame screen("null");
  // Of these seven modes three remain. The 32-bit mode, the second 800 x 600, 1280 x 720 and 720 x
  // 400 do not enter the list, and the rest is sorted by size whatever the order given.
  NullOf(screen).SetModes({Mode(1280, 1024, 16), Mode(800, 600, 16), Mode(640, 480, 16), Mode(1280, 720, 16),
                           Mode(720, 400, 16), Mode(640, 480, 32), Mode(800, 600, 16)});
  int width = 700, height = 500;
  // SetMode takes the wanted size and writes back the chosen one: 700 x 500 is not in the list, so
  // the next mode that holds it, 800 x 600, is taken.
  ASSERT_TRUE(screen.SetMode(&width, &height, 16, 16));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(screen.GetWidth(), 800);
  EXPECT_EQ(NullOf(screen).GetMode().width, 800);
  ASSERT_EQ(screen.GetModeCount(), 3);
  EXPECT_EQ(screen.GetMode(0).width, 640u);
  EXPECT_EQ(screen.GetMode(1).width, 800u);
  EXPECT_EQ(screen.GetMode(2).height, 1024u);
  EXPECT_TRUE(NullOf(screen).IsFullScreen());
  EXPECT_EQ(screen.GetBackBufferCount(), 2);
  EXPECT_EQ(NullOf(screen).GetPresentCount(), 4) << "every buffer cleared and presented";

  width = 2000;
  height = 1500;
  // No listed mode is large enough, so the call fails and sets both sizes to 0. A caller that
  // wants to try again must fill them in anew.
  EXPECT_FALSE(screen.SetMode(&width, &height, 16, 16));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

TEST_F(ScreenFrameTest, AtMostTenModesEnterTheList)
{
  std::vector<SDisplayMode> modes;
  for (int i = 0; i < 12; ++i) {
    // Steps of 8 by 6 keep each size, from 640 x 480 to 728 x 546, at exactly 4:3, so the shape of
    // a mode cannot be the reason that two are left out.
    modes.push_back(Mode(640 + 8 * i, 480 + 6 * i, 16));
  }
  CScreenFrame screen("null");
  Open(screen, modes);
  EXPECT_EQ(screen.GetModeCount(), 10);
}

TEST_F(ScreenFrameTest, Rgb555ModesDefaultTheSettingToZero)
{
  {
    CScreenFrame screen("null");
    Open(screen, {Mode(640, 480, 16, 0x3E0)});
    // A 16-bit mode with five green bits is listed with depth 15, though it was asked for as 16.
    EXPECT_EQ(screen.GetMode(0).depth, 15u);
    EXPECT_FALSE(screen.IsRgb565());
    // The fallback value 7 tells a stored 0 from a missing key: the result is 0 only if SetMode
    // wrote it.
    EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Display is RGB 565", 7), 0);
  }
  WriteSettingInt("./Screen.CFG", "Options", "Display is RGB 565", 1);
  // A second screen is needed because the setting is changed after the first one had already set
  // its mode.
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16, 0x3E0)});
  EXPECT_TRUE(screen.IsRgb565()) << "the setting wins over the mode";
}

TEST_F(ScreenFrameTest, DefaultCopiesGoThroughTheBrightness)
{
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16)});
  CFrame black;
  black.Create(2, 1, 16);
  screen.SetBrightness(-0.5f);
  // A negative brightness is raised to 0.
  EXPECT_EQ(screen.GetBrightness(), 0.0f);
  screen.SetBrightness(1.5f);
  ASSERT_TRUE(screen.DrawFrame(&black, 10, 10, &DefaultBlitter()));
  ASSERT_TRUE(screen.Present());
  // 64 in each channel packs into 565 as 8 for red, 16 for green and 8 for blue: 0x4000 + 0x0200 +
  // 0x0008 = 0x4208.
  EXPECT_EQ(Presented16(NullOf(screen), 10, 10), 0x4208) << "brightened by 64";
  screen.SetBrightness(1.0f);
  ASSERT_TRUE(screen.DrawFrame(&black, 10, 10, &DefaultBlitter()));
  ASSERT_TRUE(screen.Present());
  // At 1.0 the copy leaves the pixel as it is, so black is black again at the same place.
  EXPECT_EQ(Presented16(NullOf(screen), 10, 10), 0x0000);
}

TEST_F(ScreenFrameTest, FadesRunAndComeBackAfterFiveDarkSeconds)
{
  CScreenFrame screen("null");
  EXPECT_FALSE(screen.IsFading());
  screen.StartFadeOut(1.0f);
  // The argument is the time passed in seconds, so half of a one-second fade gives the factor 0.5.
  screen.UpdateFade(0.5f);
  EXPECT_FLOAT_EQ(screen.GetFadeFactor(), 0.5f);
  // The total is now 1.25 seconds for a fade of one; the factor stops at 0 instead of going
  // negative, and the fade is over.
  screen.UpdateFade(0.75f);
  EXPECT_FLOAT_EQ(screen.GetFadeFactor(), 0.0f);
  EXPECT_FALSE(screen.IsFading());
  // Updates go on counting while the screen is dark. Fifty steps of 0.1 reach the limit of five
  // seconds, and only the step after them exceeds it and starts the fade in by itself.
  for (int i = 0; i < 50; ++i) {
    screen.UpdateFade(0.1f);
  }
  EXPECT_FALSE(screen.IsFading()) << "five seconds are not yet more than five";
  screen.UpdateFade(0.1f);
  EXPECT_TRUE(screen.IsFading());
  EXPECT_EQ(screen.GetFadeState(), CScreenFrame::FadingIn);
  // Eleven steps make 1.1 seconds, one more than a second needs, so that rounding in the sum of
  // 0.1 cannot leave the fade just short of its end.
  for (int i = 0; i < 11; ++i) {
    screen.UpdateFade(0.1f);
  }
  EXPECT_FLOAT_EQ(screen.GetFadeFactor(), 1.0f);
  EXPECT_FALSE(screen.IsFading());
}

TEST_F(ScreenFrameTest, ZeroSecondFadesEndAtOnce)
{
  CScreenFrame screen("null");
  screen.StartFadeOut(0.0f);
  screen.UpdateFade(0.01f);
  EXPECT_EQ(screen.GetFadeFactor(), 0.0f);
  EXPECT_FALSE(screen.IsFading());
  screen.StartFadeIn(0.0f);
  // No time passes in a fade of no length. A plain division would give 0 / 0, a NaN, which would
  // fail the comparison with 1.0.
  screen.UpdateFade(0.0f);
  EXPECT_EQ(screen.GetFadeFactor(), 1.0f);
}

TEST_F(ScreenFrameTest, FillsAreClippedAndTakeTheDisplayLayout)
{
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16, 0x3E0)});
  const CColor green(0, 255, 0, 255);
  // Right and bottom edges are exclusive: clipped to the screen, this covers only the pixels 0 and
  // 1 of the first row, which is why pixel 2 stays black below.
  EXPECT_TRUE(screen.FillRect(CRect{-100, -100, 2, 1}, &green));
  // A rectangle wholly outside the screen draws nothing but still counts as success.
  EXPECT_TRUE(screen.FillRect(CRect{5000, 5000, 6000, 6000}, &green));
  ASSERT_TRUE(screen.Present());
  // Full green in the 555 layout; in 565 it would be 0x07E0.
  EXPECT_EQ(Presented16(NullOf(screen), 1, 0), 0x03E0);
  EXPECT_EQ(Presented16(NullOf(screen), 2, 0), 0x0000);
}

TEST_F(ScreenFrameTest, FullScreenPresentIsRefusedWhileLocked)
{
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16)});
  screen.Lock();
  // The refusal lasts only as long as the lock: the same call succeeds after Unlock.
  EXPECT_FALSE(screen.Present());
  screen.Unlock();
  EXPECT_TRUE(screen.Present());
}

TEST_F(ScreenFrameTest, SystemDialogFallsBackToAWindowWhenTheDisplayCannotGiveWay)
{
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16)});
  // Makes the display refuse to show the desktop, which forces the dialog to leave full screen.
  NullOf(screen).SetDesktopAllowed(false);
  screen.BeginSystemDialog();
  // The fallback changes the global switch as well as the display itself. The window has no back
  // buffers, but the screen keeps its 640 pixels of width.
  EXPECT_FALSE(IsFullScreen());
  EXPECT_FALSE(NullOf(screen).IsFullScreen());
  EXPECT_EQ(screen.GetBackBufferCount(), 0);
  EXPECT_EQ(screen.GetWidth(), 640);
  // The screen stays locked for as long as the dialog is open, so each BeginSystemDialog needs its
  // EndSystemDialog before drawing goes on.
  EXPECT_TRUE(screen.IsLocked());
  screen.EndSystemDialog();
  EXPECT_FALSE(screen.IsLocked());
  // In a window the present stretches into the client area, at least 64 x 64
  // (a width below 128 counts as 64).
  NullOf(screen).SetClientSize(100, 300);
  EXPECT_TRUE(screen.Present());
  EXPECT_EQ(NullOf(screen).GetPresentedWidth(), 64);
  EXPECT_EQ(NullOf(screen).GetPresentedHeight(), 300);
  NullOf(screen).SetClientSize(800, 10);
  EXPECT_TRUE(screen.Present());
  EXPECT_EQ(NullOf(screen).GetPresentedWidth(), 800);
  EXPECT_EQ(NullOf(screen).GetPresentedHeight(), 64);
}

TEST_F(ScreenFrameTest, SystemDialogOverADisplayThatGivesWayKeepsFullScreen)
{
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16)});
  screen.BeginSystemDialog();
  // The counterpart of the test above: with a display that allows the desktop, the switch stays on
  // and presenting works again after the dialog.
  EXPECT_TRUE(IsFullScreen());
  screen.EndSystemDialog();
  EXPECT_TRUE(screen.Present());
}

TEST_F(ScreenFrameTest, DisplaySettingsStartAt640By480AndRememberTheAskedSize)
{
  CGameApplication game(1.0f / 90.0f, 1.0f / 30.0f, 1.0f / 6.0f);
  {
    CScreenFrame screen("null");
    ApplyDisplaySettings(screen);
    EXPECT_EQ(screen.GetWidth(), 640);
    EXPECT_EQ(screen.GetBitDepth(), 16);
    // The file had no size yet, so the default one is written into it.
    EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Width", 0), 640);
    EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Height", 0), 480);
  }
  WriteSettingInt("./Screen.CFG", "Options", "Screen Width", 800);
  WriteSettingInt("./Screen.CFG", "Options", "Screen Height", 600);
  WriteSettingFloat("./Screen.CFG", "Options", "Screen Brightness", 1.25f);
  CScreenFrame screen("null");
  ApplyDisplaySettings(screen);
  EXPECT_EQ(screen.GetWidth(), 800);
  EXPECT_FLOAT_EQ(screen.GetBrightness(), 1.25f);
  // The screen runs at 800 x 600, yet the file holds 640 until RestoreDisplaySettings writes the
  // asked size back. A run that ends before that call therefore leaves the default size for the
  // next start.
  EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Width", 0), 640);
  RestoreDisplaySettings();
  EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Width", 0), 800);
  EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Height", 0), 600);
  // The value must still be 800: the second call has nothing left to restore and must not disturb
  // the file.
  RestoreDisplaySettings(); // once only
  EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Width", 0), 800);
}

TEST_F(ScreenFrameTest, TwentyFourBitSettingFallsBackToThirtyTwoBitModes)
{
  CGameApplication game(1.0f / 90.0f, 1.0f / 30.0f, 1.0f / 6.0f);
  WriteSettingInt("./Screen.CFG", "Options", "Screen Bit Depth", 24);
  CScreenFrame screen("null");
  NullOf(screen).SetModes({Mode(640, 480, 32)});
  ApplyDisplaySettings(screen);
  // The screen reports the depth it really got, while the setting keeps the 24 that was asked for.
  // This differs from the fallback to the default mode below, which also replaces the setting.
  EXPECT_EQ(screen.GetBitDepth(), 32);
  EXPECT_EQ(game.GetScreenBitDepthSetting(), 24);
}

// One bad setting must never keep the game from starting: the mode that
// cannot be set gives way to the default mode, and the file then holds it.
TEST_F(ScreenFrameTest, SettingsNoModeAnswersFallBackToTheDefaultModeAndStayFixed)
{
  struct {
    const char* what;
    int width, height, depth;
  } cases[] = {
      {"depth of no mode", 800, 600, 15},
      {"depth 8", 800, 600, 8},
      {"depth 0", 640, 480, 0},
      {"negative depth", 640, 480, -16},
      {"huge depth", 800, 600, 2147483647},
      {"size of no mode", 5000, 4000, 16},
      {"24 bits without 24 or 32", 640, 480, 24},
  };
  // Only 640 x 480 and 800 x 600 in 16 bits are offered below. Where 800 x 600 is asked for with
  // an unusable depth, the result is still 640 x 480: the default replaces the whole mode, not
  // just the bad value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGameApplication game(1.0f / 90.0f, 1.0f / 30.0f, 1.0f / 6.0f);
    WriteSettingInt("./Screen.CFG", "Options", "Screen Width", c.width);
    WriteSettingInt("./Screen.CFG", "Options", "Screen Height", c.height);
    WriteSettingInt("./Screen.CFG", "Options", "Screen Bit Depth", c.depth);
    // The first start meets the bad setting, the second reads the file the first one left. Both
    // must end in the same mode, which shows that the correction was stored.
    for (int start = 0; start < 2; ++start) {
      CScreenFrame screen("null");
      NullOf(screen).SetModes({Mode(640, 480, 16), Mode(800, 600, 16)});
      ApplyDisplaySettings(screen);
      EXPECT_EQ(screen.GetWidth(), 640) << "start " << start;
      EXPECT_EQ(screen.GetHeight(), 480);
      EXPECT_EQ(screen.GetBitDepth(), 16);
      EXPECT_TRUE(IsFullScreen());
      EXPECT_EQ(game.GetScreenBitDepthSetting(), 16);
      EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Bit Depth", 0), 16);
      RestoreDisplaySettings();
      // RestoreDisplaySettings must not bring the failed size back; after a fallback the default
      // counts as the asked size.
      EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Width", 0), 640);
      EXPECT_EQ(ReadSettingInt("./Screen.CFG", "Options", "Screen Height", 0), 480);
    }
  }
}

TEST_F(ScreenFrameTest, DisplayWithoutFullScreenFallsBackToTheWindow)
{
  CGameApplication game(1.0f / 90.0f, 1.0f / 30.0f, 1.0f / 6.0f);
  WriteSettingInt("./Screen.CFG", "Options", "Screen Width", 800);
  WriteSettingInt("./Screen.CFG", "Options", "Screen Height", 600);
  CScreenFrame screen("null");
  // Each attempt at full screen now fails, so the default mode is tried in a window. The size is
  // 640 there, not the 800 from the file.
  NullOf(screen).SetFullScreenFails(true);
  ApplyDisplaySettings(screen);
  EXPECT_FALSE(IsFullScreen());
  EXPECT_FALSE(NullOf(screen).IsFullScreen());
  EXPECT_TRUE(NullOf(screen).IsOpen());
  EXPECT_EQ(screen.GetWidth(), 640);
  EXPECT_EQ(screen.GetBitDepth(), 16);
  EXPECT_TRUE(screen.Present());
}

TEST_F(ScreenFrameTest, BrightnessFromTheFileStaysInItsRange)
{
  // The range is 0 to 3. 1e39 is beyond a float and ends at the upper bound, as inf does; 1e-50 is
  // too small for one and becomes 0. Not a number gives the neutral 1.0, while text without a
  // number gives 0.
  struct {
    const char* text;
    float brightness;
  } cases[] = {
      {"1.25", 1.25f}, {"1e39", 3.0f}, {"-1e39", 0.0f}, {"inf", 3.0f}, {"-inf", 0.0f},
      {"nan", 1.0f},   {"-0.5", 0.0f}, {"2.5", 2.5f},   {"abc", 0.0f}, {"1e-50", 0.0f},
  };
  CFrame grey;
  grey.Create(2, 1, 16);
  // Four bytes are the whole 2 x 1 frame in 16 bits, so both pixels become 0x5555.
  std::memset(grey.GetPixelAddress(0, 0), 0x55, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteSettingString("./Screen.CFG", "Options", "Screen Brightness", c.text);
    CScreenFrame screen("null");
    ApplyDisplaySettings(screen);
    EXPECT_FLOAT_EQ(screen.GetBrightness(), c.brightness);
    // The brightness reaches the blitters and the palette as integers.
    ASSERT_TRUE(screen.DrawFrame(&grey, 10, 10, &DefaultBlitter()));
    // Half a fade makes the second draw combine the brightness with a fade factor of 0.5, so the
    // extreme values take that path too. Converting a NaN or an oversized float to an integer is
    // undefined in C++, hence the need for the range.
    screen.StartFadeOut(1.0f);
    screen.UpdateFade(0.5f);
    ASSERT_TRUE(screen.DrawFrame(&grey, 10, 10, &DefaultBlitter()));
    EXPECT_TRUE(screen.Present());
  }
}

// The block runs in a child process, so its exit does not end the test run. The child must exit
// with 255 and print the message to the error output. The only mode has 32 bits, which cannot
// stand in for the default of 16.
TEST_F(ScreenFrameTest, NoModeForTheSettingsIsFatal)
{
  // Not even the default mode can be set, full screen or in the window.
  EXPECT_EXIT(
      {
        CScreenFrame screen("null");
        NullOf(screen).SetModes({Mode(640, 480, 32)});
        ApplyDisplaySettings(screen);
      },
      testing::ExitedWithCode(255), "Couldn't set resolution");
}

TEST_F(ScreenFrameTest, SdlDummyDriverPresentsAFrame)
{
  std::unique_ptr<CPlatformWindow> window = CreatePlatformWindow("sdl");
  ASSERT_NE(window, nullptr);
  // A machine without a usable video driver skips the test instead of failing it.
  if (!window->Create("Tavrel test")) {
    GTEST_SKIP() << "no SDL video driver here";
  }
  // Ownership of the window passes to the game here, before the screen is created; the local
  // pointer is empty from now on.
  SetGameWindow(std::move(window));
  {
    // The inner block destroys the screen before the window is released below it.
    CScreenFrame screen("sdl");
    int width = 640, height = 480;
    ASSERT_TRUE(screen.SetMode(&width, &height, 16, 16));
    const CColor red(255, 0, 0, 255);
    screen.FillRect(CRect{0, 0, 10, 10}, &red);
    EXPECT_TRUE(screen.Present());
  }
  SetGameWindow(nullptr);
}

// The frame loop's present shows a picture only when it differs from the
// one it showed last: the same picture again, after a step that changed
// nothing, is not presented; a changed pixel, another present in between or
// a window of another size is.
TEST_F(ScreenFrameTest, TheFrameLoopPresentsOnlyAChangedPicture)
{
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16)});
  NullOf(screen).SetDesktopAllowed(false);
  screen.BeginSystemDialog(); // falls back to a window: the present size follows the client area
  screen.EndSystemDialog();
  const CColor red(255, 0, 0, 255);
  const CColor blue(0, 0, 255, 255);
  struct SCase {
    const char* change;
    int presents;
  };
  // The cases build on each other and must run in this order: "nothing" means no change since the
  // case before. The forced present counts 2, because Present shows the picture once and
  // PresentIfChanged then shows it again, another present having come between.
  const SCase cases[] = {
      {"first frame-loop present", 1}, {"nothing", 0},          {"a red pixel", 1},
      {"the same red pixel", 0},       {"a forced present", 2}, {"nothing", 0},
      {"a wider window", 1},           {"nothing", 0},          {"a blue pixel", 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.change);
    // Setting the mode and the dialog may already have presented, so only the difference is
    // compared.
    const int before = NullOf(screen).GetPresentCount();
    // As a std::string the label is compared by its text; comparing the bare pointers would test
    // addresses.
    const std::string change = c.change;
    if (change == "a red pixel" || change == "the same red pixel") {
      screen.PutPixel(10, 10, &red);
    } else if (change == "a blue pixel") {
      screen.PutPixel(10, 10, &blue);
    } else if (change == "a forced present") {
      EXPECT_TRUE(screen.Present());
    } else if (change == "a wider window") {
      NullOf(screen).SetClientSize(800, 600);
    }
    screen.PresentIfChanged();
    EXPECT_EQ(NullOf(screen).GetPresentCount() - before, c.presents);
  }
  // Full blue in 565, from the last case that drew.
  EXPECT_EQ(Presented16(NullOf(screen), 10, 10), 0x001F) << "the last picture is the one shown";
}

namespace
{
// The clock of the next test: it moves only when the test sets it, so no real time enters the
// result.
std::uint32_t g_testTick = 0;
std::uint32_t TestTick()
{
  return g_testTick;
}
} // namespace

// On a display of known refresh rate a changed picture waits for the next
// refresh; one held back is presented by a later call, as it still differs.
// An unknown rate holds nothing back.
TEST_F(ScreenFrameTest, AChangedPictureIsPresentedAtMostAtTheRefreshRate)
{
  struct SCase {
    int rate;
    std::uint32_t tick;
    bool changes;
    int presents;
  };
  // At 60 Hz a refresh takes about 16 ms. The change at 1010 comes 10 ms after the present at 1000
  // and is held back; 1016 shows it without a new change. At 1040 time enough has passed but
  // nothing differs. The change at 1041 is 25 ms after the last present and goes out at once. With
  // rate 0, presents 1 ms apart are allowed.
  const SCase cases[] = {
      {60, 1000, true, 1},  {60, 1010, true, 0}, {60, 1016, false, 1}, {60, 1020, false, 0},
      {60, 1040, false, 0}, {60, 1041, true, 1}, {0, 1042, true, 1},   {0, 1043, true, 1},
  };
  SetTickCountSource(&TestTick);
  CScreenFrame screen("null");
  Open(screen, {Mode(640, 480, 16)});
  int value = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.tick);
    NullOf(screen).SetRefreshRate(c.rate);
    g_testTick = c.tick;
    if (c.changes) {
      // Green rises by 8 with each change, more than the steps of 4 that 565 can hold, so each new
      // colour really differs on the screen.
      const CColor colour(0, static_cast<std::uint8_t>(8 * ++value), 0, 255);
      screen.PutPixel(3, 3, &colour);
    }
    const int before = NullOf(screen).GetPresentCount();
    screen.PresentIfChanged();
    EXPECT_EQ(NullOf(screen).GetPresentCount() - before, c.presents);
  }
  // The tick source outlives this test; clearing it keeps later tests from reading the frozen
  // clock.
  SetTickCountSource(nullptr);
}
