// A loading screen's picture shown at once: drawn into every buffer without
// waiting for the previous picture, the keyboard cleared, and the picture
// left with its owner.

#include "kit/core/FileTestSupport.h"

#include "core/KeyboardState.h"
#include "core/SettingsFile.h"
#include "frontend/screens/LoadingPictures.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "platform/NullDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

// Passes a frame owned by the caller to the loading pictures and looks at what reaches a null
// display. SetUp lists one 16-bit mode and sets it, so the present count and the presented pixels
// can be read back without a real screen. The tests compare the count before and after Run, since
// setting the mode may already have presented something.
class LoadingPicturesRun : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    SetSettingsFileName("./Run.CFG");
    ResetFullScreenSwitch();
    m_screen = std::make_unique<CScreenFrame>("null");
    // The mode has to be listed before SetMode asks for it.
    Display().SetModes({SDisplayMode{640, 480, 16, 0x7E0}});
    int width = 640, height = 480;
    ASSERT_TRUE(m_screen->SetMode(&width, &height, 16, 16));
  }

  void TearDown() override
  {
    m_screen.reset();
    CFileTest::TearDown();
  }

  // The cast holds because the screen frame was created with the null display.
  CNullDisplay& Display() { return *static_cast<CNullDisplay*>(m_screen->GetPlatformDisplay()); }

  std::unique_ptr<CScreenFrame> m_screen;
};

TEST_F(LoadingPicturesRun, ShowsTheCallersPictureAtOnce)
{
  CFrame picture;
  picture.Create(640, 480, 16);
  // Full red in the 5-6-5 layout, whose green mask is the 0x7E0 given in SetUp.
  const std::uint16_t red = 0xF800;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      std::memcpy(picture.GetPixelAddress(x, y), &red, 2);
    }
  }
  GetKeyboardState().OnKeyDown(30);
  CLoadingPictures pictures;
  const int presents = Display().GetPresentCount();
  pictures.Run(&picture);
  EXPECT_EQ(Display().GetPresentCount(), presents + 4) << "every buffer of the flip chain";
  std::uint16_t shown;
  // The pixel at x 300, y 200: rows are a pitch apart, which may exceed 1280 bytes, and a pixel
  // takes two.
  std::memcpy(&shown, Display().GetPresentedPixels().data() + 200 * Display().GetPitch() + 2 * 300, 2);
  EXPECT_EQ(shown, red);
  EXPECT_FALSE(GetKeyboardState().IsDown(30));
  EXPECT_EQ(pictures.GetShownCount(), 0) << "the pictures' own record is untouched";
  EXPECT_EQ(pictures.GetLastShown(), 0u);
  EXPECT_NE(picture.GetPixelData(), nullptr) << "the picture stays its owner's";
}

TEST_F(LoadingPicturesRun, NoPictureShowsNothing)
{
  CLoadingPictures pictures;
  const int presents = Display().GetPresentCount();
  pictures.Run(nullptr);
  // A frame that was never created has no pixels and counts as no picture, just like null.
  CFrame empty;
  pictures.Run(&empty);
  EXPECT_EQ(Display().GetPresentCount(), presents);
}

} // namespace
