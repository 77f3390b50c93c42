// The background screen: a full picture as its face, and the screen's fades
// from and to black, each followed by its callback once it has ended; the
// display has one fade, so starting one drops the callback of the other.

#include "kit/ui/InterfacePictureTest.h"

#include "frontend/screens/BackgroundScreen.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CFadeRecordingScreen : public CBackgroundScreen
{
public:
  CFadeRecordingScreen(const char* folder, const char* name, std::vector<std::string>& log, const int& step)
      : CBackgroundScreen(nullptr, "Screen", folder, name, CMenuWindow::kNoMenu), m_log(log), m_step(step)
  {
  }
  void OnFadeInDone() override { m_log.push_back("in@" + std::to_string(m_step)); }
  void OnFadeOutDone() override { m_log.push_back("out@" + std::to_string(m_step)); }

private:
  std::vector<std::string>& m_log;
  const int& m_step;
};

struct SFadeStart {
  bool in;
  float seconds;
};

struct SFadeCase {
  const char* name;
  std::vector<SFadeStart> starts;
  // Callbacks by the step of a quarter second that gave them.
  std::vector<std::string> heard;
};

// Each step runs the display's fade a quarter second, then the screen's update.
TEST(BackgroundScreen, CallsBackOnceAfterTheFadeItStartedLast)
{
  const SFadeCase cases[] = {
      {"no fade", {}, {}},
      {"a fade from black", {{true, 1.0f}}, {"in@4"}},
      {"a fade to black", {{false, 0.5f}}, {"out@2"}},
      {"a fade of no length ends at the first update", {{false, 0.0f}}, {"out@1"}},
      {"a fade to black right after one from black", {{true, 1.0f}, {false, 0.5f}}, {"out@2"}},
      {"a fade from black right after one to black", {{false, 0.25f}, {true, 0.75f}}, {"in@3"}},
  };
  CScreenFrame display("null");
  for (const SFadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> heard;
    int step = 0;
    CFadeRecordingScreen screen(nullptr, nullptr, heard, step);
    for (const SFadeStart& start : c.starts) {
      if (start.in) {
        screen.FadeIn(start.seconds);
      } else {
        screen.FadeOut(start.seconds);
      }
    }
    for (step = 1; step <= 8; ++step) {
      display.UpdateFade(0.25f);
      screen.Update(0.25f);
    }
    EXPECT_EQ(heard, c.heard);
    display.StartFadeIn(0.0f);
    display.UpdateFade(0.0f);
  }
}

class BackgroundPictures : public CInterfacePictureTest
{
protected:
  void SetUp() override
  {
    CInterfacePictureTest::SetUp();
    CFrame picture;
    picture.Create(32, 24, 16);
    const CColor teal(0, 160, 160, 255);
    picture.FillRect(CRect(0, 0, 32, 24), &teal);
    ListPicture("Screens", "Backdrop", picture);
  }

  std::vector<std::string> m_heard;
  int m_step = 0;
};

TEST_F(BackgroundPictures, TheScreenTakesItsPicturesSizeAndDrawsItAtTheTopLeft)
{
  {
    CFadeRecordingScreen screen("Screens", "Backdrop", m_heard, m_step);
    EXPECT_EQ(screen.GetRect(), CRect(0, 0, 32, 24));
    CFrame face;
    face.Create(40, 30, 16);
    screen.DrawFace(&face);
    EXPECT_NE(face.GetPixelIndex(0, 0), 0u);
    EXPECT_NE(face.GetPixelIndex(31, 23), 0u);
    EXPECT_EQ(face.GetPixelIndex(32, 23), 0u);
    EXPECT_TRUE(IsPictureLoaded());
  }
  EXPECT_FALSE(IsPictureLoaded()) << "released with the screen";
  CFadeRecordingScreen without(nullptr, "Backdrop", m_heard, m_step);
  EXPECT_EQ(without.GetBackground(), nullptr);
}

TEST_F(BackgroundPictures, APictureTheTableDoesNotListEndsTheProgram)
{
  EXPECT_EXIT(CFadeRecordingScreen("Screens", "Missing", m_heard, m_step), testing::ExitedWithCode(255), "");
}

// A screen is not dragged by its face, unlike a plain menu window.
TEST_F(BackgroundPictures, TheScreenStaysWhereItIsWhenDragged)
{
  CFadeRecordingScreen screen("Screens", "Backdrop", m_heard, m_step);
  CMenuWindow plain(nullptr, "Plain", CMenuWindow::kNoMenu);
  plain.SetRect(CRect(0, 0, 32, 24));
  CSequence* cursor = nullptr;
  EXPECT_FALSE(screen.OnMouse(SUiPoint{5, 5}, SUiPoint{3, 4}, 1, cursor));
  EXPECT_EQ(screen.GetRect(), CRect(0, 0, 32, 24));
  EXPECT_TRUE(plain.OnMouse(SUiPoint{5, 5}, SUiPoint{3, 4}, 1, cursor));
  EXPECT_EQ(plain.GetRect(), CRect(3, 4, 35, 28));
}
} // namespace
