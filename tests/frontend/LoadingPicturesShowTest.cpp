// Loading pictures from files ImageMagick wrote: palettised and 24-bit BMPs,
// each kept on the screen for at least three seconds of a clock the test
// drives (a key ends the wait), drawn into every buffer and counted, a
// picture of another size stretched over the screen, and a picture without
// pixels skipped.

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ImageTestSupport.h"

#include "core/KeyboardState.h"
#include "core/SettingsFile.h"
#include "core/Timing.h"
#include "frontend/screens/LoadingPictures.h"
#include "graphics/ScreenFrame.h"
#include "platform/NullDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// A clock that moves on 50 ms at every reading, and presses a key once it
// passes the time the test sets.
std::uint32_t g_loadingClock = 0;
std::uint32_t g_loadingKeyAt = 0;

std::uint32_t SteppingLoadingClock()
{
  g_loadingClock += 50;
  if (g_loadingKeyAt != 0 && g_loadingClock >= g_loadingKeyAt) {
    g_loadingKeyAt = 0;
    GetKeyboardState().OnKeyDown(57);
  }
  return g_loadingClock;
}

class LoadingPicturesShow : public CFileTest
{
protected:
  void SetUp() override
  {
    if (!ImageTest::HaveConvert()) {
      GTEST_SKIP() << "ImageMagick's convert is needed";
    }
    CFileTest::SetUp();
    SetSettingsFileName("./Show.CFG");
    ResetFullScreenSwitch();
    m_screen = std::make_unique<CScreenFrame>("null");
    Display().SetModes({SDisplayMode{640, 480, 16, 0x7E0}});
    int width = 640, height = 480;
    ASSERT_TRUE(m_screen->SetMode(&width, &height, 16, 16));
    g_loadingClock = 1000;
    g_loadingKeyAt = 0;
    SetTickCountSource(&SteppingLoadingClock);
  }

  void TearDown() override
  {
    SetTickCountSource(nullptr);
    m_screen.reset();
    CFileTest::TearDown();
  }

  CNullDisplay& Display() { return *static_cast<CNullDisplay*>(m_screen->GetPlatformDisplay()); }

  // The left half red, the right half blue, as ImageMagick writes it; a
  // grey ramp in the top row's first 32 pixels makes a palettised picture
  // one of 8 bits (with fewer colours ImageMagick writes 1 or 4 bits);
  // compression "None" or, for palettised pictures, "RLE" (ImageMagick's
  // default for them).
  static void MakeBmp(const std::string& name, int width, int height, const char* type,
                      const char* compression = "None")
  {
    const std::string command = "convert -size " + std::to_string(width / 2) + "x" + std::to_string(height) +
                                " xc:'#ff0000' -size " + std::to_string(width - width / 2) + "x" +
                                std::to_string(height) +
                                " xc:'#0000ff' +append \\( -size 1x32 gradient:black-white -rotate 90 \\) "
                                "-geometry +0+0 -composite -compress " +
                                compression + " -type " + type + " BMP3:'" + name + "'";
    ASSERT_TRUE(Run(command)) << command;
  }

  std::uint16_t ShownAt(int x, int y)
  {
    std::uint16_t pixel;
    std::memcpy(&pixel, Display().GetPresentedPixels().data() + y * Display().GetPitch() + 2 * x, 2);
    return pixel;
  }

  std::unique_ptr<CScreenFrame> m_screen;
};

constexpr std::uint16_t kShownRed = 0xF800;
constexpr std::uint16_t kShownBlue = 0x001F;

TEST_F(LoadingPicturesShow, PalettisedAndTrueColourPicturesOfAnySizeFillTheScreen)
{
  struct SPictureCase {
    const char* type;
    int width;
    int height;
    const char* compression;
  };
  for (const SPictureCase c : {SPictureCase{"Palette", 640, 480, "None"}, SPictureCase{"TrueColor", 640, 480, "None"},
                               SPictureCase{"Palette", 320, 240, "None"}, SPictureCase{"TrueColor", 160, 100, "None"},
                               SPictureCase{"Palette", 640, 480, "RLE"}, SPictureCase{"Palette", 318, 240, "RLE"}}) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.width) + " " + c.compression);
    MakeBmp("Picture.bmp", c.width, c.height, c.type, c.compression);
    const std::string bmp = ReadFile("Picture.bmp");
    EXPECT_EQ(bmp[28], std::string(c.type) == "Palette" ? 8 : 24) << "bits per pixel";
    EXPECT_EQ(bmp[30], std::string(c.compression) == "RLE" ? 1 : 0) << "run-length rows";
    CLoadingPictures pictures;
    const int presents = Display().GetPresentCount();
    pictures.ShowPicture("Picture.bmp");
    EXPECT_EQ(Display().GetPresentCount(), presents + 4) << "drawn into every buffer";
    EXPECT_EQ(pictures.GetShownCount(), 1);
    EXPECT_EQ(ShownAt(10, 10), kShownRed);
    EXPECT_EQ(ShownAt(310, 470), kShownRed);
    EXPECT_EQ(ShownAt(330, 10), kShownBlue) << "stretched over the whole screen";
    EXPECT_EQ(ShownAt(639, 479), kShownBlue);
  }
}

TEST_F(LoadingPicturesShow, EachPictureStaysAtLeastThreeSeconds)
{
  MakeBmp("One.bmp", 320, 240, "Palette");
  MakeBmp("Two.bmp", 320, 240, "TrueColor");
  CLoadingPictures pictures;
  pictures.ShowPicture("One.bmp");
  const std::uint32_t first = pictures.GetLastShown();
  EXPECT_NE(first, 0u);
  pictures.ShowPicture("Two.bmp");
  EXPECT_GE(pictures.GetLastShown() - first, 3000u);
  EXPECT_LT(pictures.GetLastShown() - first, 3200u);
  EXPECT_EQ(pictures.GetShownCount(), 2);
}

TEST_F(LoadingPicturesShow, AKeyMovesOnToTheNextPictureAtOnce)
{
  MakeBmp("One.bmp", 320, 240, "Palette");
  CLoadingPictures pictures;
  pictures.ShowPicture("One.bmp");
  const std::uint32_t first = pictures.GetLastShown();
  g_loadingKeyAt = first + 1000;
  pictures.ShowPicture("One.bmp");
  EXPECT_LT(pictures.GetLastShown() - first, 1200u);
  EXPECT_EQ(pictures.GetShownCount(), 2);
  EXPECT_FALSE(GetKeyboardState().IsDown(57)) << "the keyboard is cleared for the next picture";
}

TEST_F(LoadingPicturesShow, APictureWithoutPixelsIsSkipped)
{
  MakeBmp("Whole.bmp", 64, 48, "TrueColor");
  const std::string whole = ReadFile("Whole.bmp");
  // The headers alone: the pixels are missing.
  WriteFile("Empty.bmp", whole.substr(0, 54));
  MakeBmp("Shown.bmp", 64, 48, "Palette");
  CLoadingPictures pictures;
  pictures.ShowPicture("Shown.bmp");
  const std::uint32_t shown = pictures.GetLastShown();
  const int presents = Display().GetPresentCount();
  pictures.ShowPicture("Empty.bmp");
  pictures.ShowPicture("Missing.bmp");
  EXPECT_EQ(Display().GetPresentCount(), presents);
  EXPECT_EQ(pictures.GetShownCount(), 1);
  EXPECT_EQ(pictures.GetLastShown(), shown) << "no wait and no new start";
}
} // namespace
