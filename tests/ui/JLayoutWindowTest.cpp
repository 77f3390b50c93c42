// The layout window family: windows placed and sized by points held in the
// game's layout data, a black panel, and the picture window that takes
// presses only where its picture is drawn opaque.

#include "ui/JLayoutWindow.h"
#include "ui/JImageWindow.h"
#include "ui/JPanelWindow.h"

#include "core/ScalarProperties.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "ui/WindowResources.h"

#include "kit/ui/InterfacePictureTest.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/RectPrinting.h"
#include "kit/ui/SpyWindow.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace
{
struct SLayoutRefsCase {
  const char* name;
  std::optional<SIntPair> size;
  std::optional<SIntPair> position;
  CRect expected;
};

// A window at (7, 9), 50 by 50 as made.
TEST(JLayoutWindow, RefreshAppliesWhicheverPointsAreSet)
{
  const SLayoutRefsCase cases[] = {
      {"neither", std::nullopt, std::nullopt, CRect(7, 9, 57, 59)},
      {"size alone keeps the position", SIntPair{120, 30}, std::nullopt, CRect(7, 9, 127, 39)},
      {"position alone keeps the size", std::nullopt, SIntPair{200, 100}, CRect(200, 100, 250, 150)},
      {"both", SIntPair{64, 48}, SIntPair{-10, 300}, CRect(-10, 300, 54, 348)},
  };
  for (const SLayoutRefsCase& c : cases) {
    SCOPED_TRACE(c.name);
    CJLayoutWindow window(nullptr, "Layout");
    window.MoveTo(7, 9);
    const SIntPair* size = c.size ? &*c.size : nullptr;
    const SIntPair* position = c.position ? &*c.position : nullptr;
    window.SetLayoutRefs(size, position);
    EXPECT_EQ(window.GetRect(), CRect(7, 9, 57, 59)) << "nothing moves before the refresh";
    window.RefreshLayout();
    EXPECT_EQ(window.GetRect(), c.expected);
  }
}

TEST(JLayoutWindow, FollowsItsDataAtEveryRefreshAndRefreshesItsChildren)
{
  SIntPair size{80, 60};
  SIntPair position{5, 6};
  CJLayoutWindow outer(nullptr, nullptr);
  outer.SetLayoutRefs(&size, &position);
  auto* inner = new CJPanelWindow(&outer, nullptr);
  SIntPair innerPosition{12, 14};
  inner->SetLayoutRefs(nullptr, &innerPosition);
  outer.AddChild(inner, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  outer.RefreshLayout();
  size = {90, 70};
  innerPosition = {20, 22};
  outer.RefreshLayout();
  EXPECT_EQ(outer.GetRect(), CRect(5, 6, 95, 76));
  EXPECT_EQ(inner->GetRect(), CRect(20, 22, 70, 72));
}

// The picture of the interface table: 10 x 6, its left 5 columns red, the
// rest black (transparent to the interface blitter and to presses).
class ImageWindows : public CInterfacePictureTest
{
protected:
  static constexpr int kPictureWidth = 10;
  static constexpr int kPictureHeight = 6;
  static constexpr int kOpaqueColumns = 5;

  void SetUp() override
  {
    CInterfacePictureTest::SetUp();
    CFrame picture;
    picture.Create(kPictureWidth, kPictureHeight, 16);
    const CColor red(250, 0, 0, 255);
    picture.FillRect(CRect(0, 0, kOpaqueColumns, kPictureHeight), &red);
    ListPicture("Hud", "Half", picture);
  }
};

struct SImageWindowMaking {
  const char* name;
  const char* folder;
  const char* picture;
  int width;
  int height;
  bool hasImage;
};

TEST_F(ImageWindows, TakeTheirPicturesSizeOrStayFiftyByFifty)
{
  const SImageWindowMaking cases[] = {
      {"a known picture", "Hud", "Half", kPictureWidth, kPictureHeight, true},
      {"found without regard to case", "HUD", "half", kPictureWidth, kPictureHeight, true},
      {"a picture the table does not know", "Hud", "Missing", 50, 50, false},
      {"no folder", nullptr, "Half", 50, 50, false},
      {"no name", "Hud", nullptr, 50, 50, false},
  };
  for (const SImageWindowMaking& c : cases) {
    SCOPED_TRACE(c.name);
    CJImageWindow window(nullptr, "Image", c.folder, c.picture);
    EXPECT_EQ(window.GetWidth(), c.width);
    EXPECT_EQ(window.GetHeight(), c.height);
    EXPECT_EQ(window.GetImage() != nullptr, c.hasImage);
    window.MoveTo(100, 40);
    for (int y = 40; y < 40 + c.height; ++y) {
      for (int x = 100; x < 100 + c.width; ++x) {
        if (!c.hasImage) {
          ASSERT_FALSE(window.MouseDown(0, SUiPoint{x, y})) << "no picture takes no press, at " << x << "," << y;
        }
      }
    }
  }
  EXPECT_FALSE(IsPictureLoaded()) << "each window released its picture";
}

// Unloaded by name while a window shows it: the window loads it again.
TEST_F(ImageWindows, APictureUnloadedUnderItsWindowIsFetchedAgain)
{
  CJImageWindow window(nullptr, "Image", "Hud", "Half");
  GetInterfaceFrameTable().Unload("Hud", "Half");
  EXPECT_FALSE(IsPictureLoaded());
  CFrame face;
  face.Create(kPictureWidth, kPictureHeight, 16);
  window.DrawFace(&face);
  EXPECT_TRUE(IsPictureLoaded());
  EXPECT_NE(face.GetPixelIndex(0, 0), 0u);
}

// The window is drawn on black: a press is taken exactly where the picture
// shows, wherever the centring puts it (halves rounded toward minus infinity).
TEST_F(ImageWindows, TakePressesExactlyWhereThePictureIsDrawnOpaque)
{
  const SUiPoint sizes[] = {{10, 6}, {20, 10}, {15, 9}, {7, 5}, {4, 3}, {11, 2}};
  for (const SUiPoint size : sizes) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    CJImageWindow window(nullptr, "Image", "Hud", "Half");
    window.SetRect(CRect(30, 20, 30 + size.x, 20 + size.y));
    CFrame face;
    face.Create(size.x, size.y, 16);
    window.DrawFace(&face);
    int drawn = 0;
    for (int y = -1; y <= size.y; ++y) {
      for (int x = -1; x <= size.x; ++x) {
        std::uint32_t pixel = 0;
        if (x >= 0 && y >= 0 && x < size.x && y < size.y) {
          pixel = face.GetPixelIndex(x, y);
        }
        drawn += pixel != 0 ? 1 : 0;
        ASSERT_EQ(window.MouseDown(0, SUiPoint{30 + x, 20 + y}), pixel != 0) << "at " << x << "," << y;
      }
    }
    const int left = size.x >= kPictureWidth ? (size.x - kPictureWidth) / 2 : -((kPictureWidth - size.x + 1) / 2);
    const int top = size.y >= kPictureHeight ? (size.y - kPictureHeight) / 2 : -((kPictureHeight - size.y + 1) / 2);
    const int columns = std::max(0, std::min(left + kOpaqueColumns, size.x) - std::max(left, 0));
    const int rows = std::min(top + kPictureHeight, size.y) - std::max(top, 0);
    EXPECT_EQ(drawn, columns * rows) << "the red half, centred and cut to the window";
  }
}

// Presses routed through the tree: a transparent pixel passes the press to
// the window behind, an opaque one is swallowed; a child is asked first.
TEST_F(ImageWindows, PassTransparentPressesToTheWindowsBehind)
{
  SpyLog log; // outlives the spies
  CUiTestBed bed;
  CPatternFont font;
  CJScreenWindow root(&bed.Frame(), &font);
  auto* behind = new CSpyWindow("playfield", log);
  behind->SetRect(CRect(0, 0, 640, 480));
  behind->SetTakesPress(true);
  root.AddChild(behind, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* window = new CJImageWindow(&root, "Image", "Hud", "Half");
  window->SetRect(CRect(100, 100, 120, 110)); // the picture at (105, 102)
  root.AddChildFront(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  auto* button = new CSpyWindow("button", log);
  button->SetRect(CRect(8, 0, 12, 4)); // over the picture's black half
  button->SetTakesPress(true);
  window->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);

  struct SPress {
    SUiPoint point;
    const char* taker;
  };
  const SPress presses[] = {
      {{105, 102}, "image"},     {{109, 107}, "image"},     {{110, 105}, "playfield"},
      {{101, 101}, "playfield"}, {{119, 109}, "playfield"}, {{109, 102}, "button"},
  };
  for (const SPress& press : presses) {
    SCOPED_TRACE(std::to_string(press.point.x) + "," + std::to_string(press.point.y));
    log.clear();
    EXPECT_TRUE(root.MouseDown(0, press.point));
    std::string taker = "image";
    for (const std::string& line : log) {
      if (line.find(" mouse ") != std::string::npos) {
        taker = line.substr(0, line.find(' '));
      }
    }
    EXPECT_EQ(taker, press.taker);
    root.MouseUp(0, press.point);
    // A press the playfield takes raises it, as every press raises its taker.
    root.BringToFront(window);
  }
}

// Two windows often show one picture; each holds the table's entry, so the
// picture stays loaded while either shows it.
TEST_F(ImageWindows, AWindowOutlivingAnotherOfTheSamePictureStillShowsIt)
{
  auto first = std::make_unique<CJImageWindow>(nullptr, "First", "Hud", "Half");
  CJImageWindow second(nullptr, "Second", "Hud", "Half");
  ASSERT_TRUE(IsPictureLoaded());
  EXPECT_EQ(GetInterfaceFrameTable().GetHolderCount(0), 2);
  CFrame* picture = second.GetImage();
  first.reset();
  EXPECT_TRUE(IsPictureLoaded());
  EXPECT_EQ(second.GetImage(), picture);
  CFrame face;
  face.Create(kPictureWidth, kPictureHeight, 16);
  second.DrawFace(&face);
  EXPECT_NE(face.GetPixelIndex(0, 0), 0u);
  EXPECT_TRUE(second.MouseDown(0, SUiPoint{0, 0}));
}

TEST(JPanelWindow, ItsFaceIsOpaqueBlack)
{
  CJPanelWindow panel(nullptr, nullptr);
  panel.SetSize(6, 4);
  CFrame face;
  face.Create(8, 6, 16);
  const CColor white(255, 255, 255, 255);
  face.FillRect(CRect(0, 0, 8, 6), &white);
  panel.DrawFace(&face);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(face.GetPixelIndex(x, y) == 0, x < 6 && y < 4) << "at " << x << "," << y;
    }
  }
}
} // namespace
