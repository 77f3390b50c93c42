// The intro movies of the start-up, over the null display: played centred
// on the screen through the movie player, or shown as their pictures.

#include "core/ApplicationMovies.h"
#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ApplicationSound.h"
#include "core/KeyboardState.h"
#include "frontend/screens/LoadingPictures.h"
#include "graphics/BmpImage.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "kit/sound/MovieTestSupport.h"
#include "platform/NullDisplay.h"
#include "sound/MoviePlayer.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Constructing CLayerGame plays the intro, so each test prepares the files, back ends and keyboard
// first, constructs the game, and then reads what the null display last presented.
class IntroMovie : public CMovieTest
{
protected:
  void SetUp() override
  {
    CMovieTest::SetUp();
    // A skip in the base set-up returns only from the base, so this one has to stop by itself
    // before it makes the movie.
    if (IsSkipped()) {
      return;
    }
    std::filesystem::create_directories("Data/Interface");
    // Chosen before any game exists, since the game opens its display while it is constructed.
    // PresentedPixel's cast to CNullDisplay relies on this choice.
    SetDisplayBackEnd("null");
    SetAudioBackEnd("null");
    SetCommandLine("");
    MakeMovie("Data/Movies/Intro.bik", true, 3);
  }

  static std::uint16_t PresentedPixel(const CLayerGame& game, int x, int y)
  {
    auto* screen = static_cast<CScreenFrame*>(game.GetScreen());
    auto* display = static_cast<CNullDisplay*>(screen->GetPlatformDisplay());
    std::uint16_t pixel = 0;
    // The pitch counts bytes and a pixel takes two, so pixel (160, 120) starts at 120 * pitch +
    // 320. Copying the bytes avoids reading them through a pointer of another type.
    std::memcpy(&pixel, display->GetPresentedPixels().data() + y * display->GetPitch() + 2 * x, 2);
    return pixel;
  }
};

TEST_F(IntroMovie, PlaysCentredOnTheScreenToItsLastFrame)
{
  const std::string frames = DecodeWithCommand("Data/Movies/Intro.bik", "rgb565le");
  const std::size_t frameBytes = kWidth * kHeight * 2;
  ASSERT_EQ(frames.size(), 3 * frameBytes);
  CLoadingPictures pictures;
  CLayerGame game(&pictures);
  auto* display = static_cast<CNullDisplay*>(static_cast<CScreenFrame*>(game.GetScreen())->GetPlatformDisplay());
  EXPECT_GE(display->GetPresentCount(), 3) << "one present per frame";
  // The first pixel, one inside and one far from the start, compared with the third decoded frame,
  // which begins after two whole frames.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{17, 200}, std::pair{319, 239}}) {
    std::uint16_t expected = 0;
    std::memcpy(&expected, frames.data() + 2 * frameBytes + (y * kWidth + x) * 2, 2);
    EXPECT_EQ(PresentedPixel(game, 160 + x, 120 + y), expected) << x << ", " << y;
  }
  EXPECT_EQ(PresentedPixel(game, 159, 119), 0) << "outside the movie the cleared screen";
  EXPECT_EQ(pictures.GetShownCount(), 0);
  EXPECT_EQ(GetMoviePlayer().GetMode(0), 0) << "closed after playing";
}

TEST_F(IntroMovie, AKeyEndsTheMovieAfterTheFrameShown)
{
  const std::string frames = DecodeWithCommand("Data/Movies/Intro.bik", "rgb565le");
  // Pressed before the game is constructed, so the key is already waiting when the movie starts.
  GetKeyboardState().OnKeyDown(0x39);
  CLayerGame game(nullptr);
  // A pixel where the first and the last frame differ.
  const std::size_t frameBytes = kWidth * kHeight * 2;
  std::size_t at = 0;
  // Steps one two-byte pixel at a time. Where both frames agree, the check below would pass
  // whichever of them was on the screen.
  while (at < frameBytes && std::memcmp(frames.data() + at, frames.data() + 2 * frameBytes + at, 2) == 0) {
    at += 2;
  }
  ASSERT_LT(at, frameBytes);
  std::uint16_t first = 0;
  std::memcpy(&first, frames.data() + at, 2);
  // Byte offset to pixel: offset 6 is pixel 3, which is column 3 of row 0.
  const int x = static_cast<int>(at / 2) % kWidth;
  const int y = static_cast<int>(at / 2) / kWidth;
  EXPECT_EQ(PresentedPixel(game, 160 + x, 120 + y), first) << "the movie ended on its first frame";
  EXPECT_EQ(GetKeyboardState().TakeNextPressed(), 0) << "the key was taken and the keyboard cleared";
}

TEST_F(IntroMovie, TheNullBackEndShowsThePicture)
{
  // The movie file from the set-up is still there, so it is the back end that makes the game show
  // the picture instead.
  SetMovieBackEnd("null");
  CFrame picture;
  picture.Create(32, 24, 24);
  ASSERT_TRUE(WriteFrameBmp(picture, "Data/Interface/Intro.bmp"));
  CLoadingPictures pictures;
  CLayerGame game(&pictures);
  EXPECT_EQ(pictures.GetShownCount(), 1);
}
} // namespace
