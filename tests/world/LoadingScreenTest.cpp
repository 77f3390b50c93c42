// The loading screen on a fake clock: at most one frame per 50 ms, each the
// next frame of the animation, drawn at (515, 335) and presented; nothing
// while not loading; reading objects ticks it between Begin and End.

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/PersistentObject.h"
#include "core/SettingsFile.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"
#include "platform/NullDisplay.h"
#include "world/LayerGameResources.h"
#include "world/LoadingScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace
{

constexpr std::uint16_t kFramePixels[] = {0x001F, 0x07E0, 0xF800, 0xFFFF};

class LoadingScreen : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    SetSettingsFileName("./Loading.CFG");
    ResetFullScreenSwitch();
    m_screen = std::make_unique<CScreenFrame>("null");
    Display().SetModes({SDisplayMode{640, 480, 16, 0x7E0}});
    int width = 640, height = 480;
    ASSERT_TRUE(m_screen->SetMode(&width, &height, 16, 16));
    m_loading.SetAnimation(MakeAnimation());
  }

  void TearDown() override
  {
    m_screen.reset();
    CFileTest::TearDown();
  }

  CNullDisplay& Display() { return *static_cast<CNullDisplay*>(m_screen->GetPlatformDisplay()); }

  std::uint16_t PresentedAtTheIndicator()
  {
    std::uint16_t value;
    std::memcpy(&value, Display().GetPresentedPixels().data() + 340 * Display().GetPitch() + 2 * 520, 2);
    return value;
  }

  // Four flat 16 x 16 frames at 10 frames a second.
  static std::unique_ptr<CSequence> MakeAnimation()
  {
    auto animation = std::make_unique<CSequence>();
    for (std::uint16_t pixel : kFramePixels) {
      auto* frame = new CFrame();
      frame->Create(16, 16, 16);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          std::memcpy(frame->GetPixelAddress(x, y), &pixel, 2);
        }
      }
      animation->AddFrame(frame);
    }
    animation->SetFramesPerSecond(10.0f);
    return animation;
  }

  std::unique_ptr<CScreenFrame> m_screen;
  CLoadingScreen m_loading;
};

TEST_F(LoadingScreen, DrawsTheNextFrameAtMostEvery50Milliseconds)
{
  struct STick {
    std::uint32_t tick;
    bool drawn;
    int frameIndex;
  };
  // The target frame is (rate x seconds) modulo 4; when it differs from the
  // shown frame, the shown frame steps on by one, wrapping after the last.
  const STick ticks[] = {
      {1000, true, 1},  // target 2
      {1030, false, 1}, // within 50 ms of the last frame
      {1050, false, 1}, // exactly 50 ms: still too soon
      {1051, true, 2},  // target 2
      {1102, true, 3},  // target 3
      {1200, true, 0},  // target 0: wraps
      {1300, true, 1},  // target 1
      {1420, true, 2},  // target 2
      {1480, false, 2}, // target 2 is shown already
      {1500, false, 2}, // within 50 ms of the last tick
  };
  m_loading.SetLoading(true);
  for (const STick& t : ticks) {
    SCOPED_TRACE(t.tick);
    const int presents = Display().GetPresentCount();
    m_loading.TickAt(t.tick);
    EXPECT_EQ(Display().GetPresentCount(), presents + (t.drawn ? 1 : 0));
    EXPECT_EQ(m_loading.GetFrameIndex(), t.frameIndex);
    if (t.drawn) {
      EXPECT_EQ(PresentedAtTheIndicator(), kFramePixels[t.frameIndex]);
    }
  }
  EXPECT_EQ(m_loading.GetTickCalls(), std::size(ticks));
  EXPECT_EQ(m_loading.GetFramesDrawn(), 6u);
}

TEST_F(LoadingScreen, DoesNothingWhileNotLoading)
{
  const int presents = Display().GetPresentCount();
  m_loading.TickAt(5000);
  EXPECT_EQ(m_loading.GetTickCalls(), 0u);
  EXPECT_EQ(m_loading.GetFrameIndex(), 0);
  EXPECT_EQ(Display().GetPresentCount(), presents);
}

TEST_F(LoadingScreen, KeepsTheScreensBrightnessAroundAFrame)
{
  m_screen->SetBrightness(0.5f);
  m_loading.SetLoading(true);
  m_loading.TickAt(1000);
  EXPECT_EQ(PresentedAtTheIndicator(), kFramePixels[1]) << "drawn at full brightness";
  EXPECT_EQ(m_screen->GetBrightness(), 0.5f);
}

// The project's spinner, loaded as the game loads it (run-length sprites
// around a centred hot spot), shows on the presented screen.
TEST_F(LoadingScreen, TheProjectsSpinnerShows)
{
  std::filesystem::create_directory_symlink(std::filesystem::path(TAVREL_SOURCE_DIR) / "data/Sequences", "Sequences");
  const CScreenDepthScope depth(16); // the depth the frames are made for
  auto spinner = std::make_unique<CSequence>();
  ASSERT_TRUE(LoadSequenceFromFolder(*spinner, "Sequences/Interface", "Loading Spinner"));
  m_loading.SetAnimation(std::move(spinner));
  m_loading.SetLoading(true);
  m_loading.TickAt(1200); // 8 frames a second: frame 9 of the clock, so the next one is due
  ASSERT_EQ(m_loading.GetFramesDrawn(), 1u);
  const std::vector<std::uint8_t>& pixels = Display().GetPresentedPixels();
  int coloured = 0;
  for (int y = 335 - 40; y < 335 + 40; ++y) {
    for (int x = 515 - 40; x < 515 + 40; ++x) {
      std::uint16_t value;
      std::memcpy(&value, pixels.data() + y * Display().GetPitch() + 2 * x, 2);
      coloured += value != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(coloured, 20) << "the spinner's frame was not drawn";
}

TEST_F(LoadingScreen, ObjectReadsTickItBetweenBeginAndEnd)
{
  WriteFile("Thing.txt", "CSequence\r\n{\r\n}\r\n");
  m_loading.Begin();
  EXPECT_TRUE(m_loading.IsLoading());
  EXPECT_EQ(m_loading.GetTickCalls(), 0u) << "the three ticks of Begin are not counted";
  delete LoadObjectFile("Thing.txt", kOpenRead, false);
  const unsigned afterRead = m_loading.GetTickCalls();
  EXPECT_GE(afterRead, 2u) << "the file's open and the object's read";
  m_loading.End();
  EXPECT_FALSE(m_loading.IsLoading());
  EXPECT_EQ(GetObjectLoadCallback(), nullptr);
  delete LoadObjectFile("Thing.txt", kOpenRead, false);
  EXPECT_EQ(m_loading.GetTickCalls(), afterRead);
}

} // namespace
