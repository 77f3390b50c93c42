// The dialog window over a live state, drawn into a memory frame: its face
// (a 160 by 40 block at "Dialog Pos" 20,30), the typed part of the info text
// in "Dialog Font" at "Dialog Text Pos", the speaker's head icon at "Dialog
// Icon Pos"; and what a click on it asks of the game.

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitRecordingCommands.h"
#include "kit/frontend/KitRootScreen.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/hud/HudLayout.h"
#include "frontend/windows/DialogWindow.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Sequence.h"
#include "missions/CharacterIconTable.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

constexpr int kDialogFrameWidth = 200;
constexpr int kDialogFrameHeight = 80;
const CColor kDialogFaceColor(30, 40, 120, 255);
const CColor kDialogHeadColor(220, 180, 60, 255);
// Where the head icon's centre lands: the window at (20, 30), the icon at
// (130, 4) in it, 10 by 10 pixels.
constexpr int kHeadCentreX = 20 + 130 + 5;
// This gives pixel (155, 39), inside the face, so the face colour shows there when no icon is
// drawn.
constexpr int kHeadCentreY = 30 + 4 + 5;

void SaveDialogPicture(const std::string& cachePath, int width, int height, const CColor& color)
{
  CFrame picture;
  picture.Create(width, height, 16);
  picture.FillRect(CRect(0, 0, width, height), &color);
  ASSERT_TRUE(picture.SaveFrameFile(cachePath.c_str(), kOpenMakeFolders));
}

// SetUp writes a font, a face and one head as cache files, lists them in the shared tables and
// sets the layout before it makes the window. A test then changes the texts held by m_game.state,
// calls Draw and reads pixels from m_picture, which keeps its contents until the next Draw.
class DialogWindowDrawTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    CPatternFont font(10);
    ASSERT_TRUE(WriteCacheFile(&font, "Cache/Fonts/Orvane Small.seq16"));
    // A table entry is the file's path without its cache folder and extension: "Orvane Small"
    // stands for Cache/Fonts/Orvane Small.seq16.
    const char* fonts[] = {"Orvane Small"};
    GetFontTable().SetEntries(fonts, 1);
    SaveDialogPicture("Cache/Dialog Window/Background.frm16", 160, 40, kDialogFaceColor);
    const char* pictures[] = {"Dialog Window/Background"};
    GetInterfaceFrameTable().SetEntries(pictures, 1);
    SaveDialogPicture("Cache/Character/Character Icons/Head.frm16", 10, 10, kDialogHeadColor);
    const char* heads[] = {"Head"};
    GetCharacterIconTable().SetEntries(heads, 1);
    // Text and icon positions count from the window's corner: the text starts at (20 + 8, 30 + 4)
    // = (28, 34), and its width of 100 takes it up to x = 128, short of the icon at x = 150.
    for (const auto& [name, value] :
         {std::pair{"Dialog Pos", "20,30"}, std::pair{"Dialog Text Pos", "8,4"}, std::pair{"Dialog Text Width", "100"},
          std::pair{"Dialog Icon Pos", "130,4"}, std::pair{"Dialog Font", "Orvane Small"}}) {
      GetFallbackHudLayout().SetPropertyFromText(name, value, nullptr);
    }
    m_window = new CDialogWindow(nullptr, &m_game);
    m_bench.root->AddChild(m_window, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  }

  void TearDown() override
  {
    // The window goes first, with its root, while the tables still list its pictures; the tables
    // are then emptied so that their entries do not reach the next test.
    m_bench.root.reset();
    GetFontTable().SetEntries(nullptr, 0);
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    GetCharacterIconTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // The root drawn whole; its top left corner kept.
  void Draw()
  {
    m_bench.screen.Clear();
    m_bench.root->Render();
    m_picture.Create(kDialogFrameWidth, kDialogFrameHeight, 16);
    m_picture.Clear();
    // Rows are copied one by one because the two frames may differ in row length; 16-bit pixels
    // take 2 bytes, so a row here is 400 bytes.
    for (int y = 0; y < kDialogFrameHeight; ++y) {
      std::memcpy(m_picture.GetPixelAddress(0, y), m_bench.screen.GetPixelAddress(0, y), kDialogFrameWidth * 2);
    }
  }

  // Stores the colour in a 16-bit pixel and reads it back, so that it is rounded the same way as
  // the drawn pixels it is compared with.
  std::uint32_t ValueOf(const CColor& color)
  {
    CFrame probe;
    probe.Create(1, 1, 16);
    probe.PutPixel(0, 0, &color);
    return probe.GetPixelIndex(0, 0);
  }

  void CompareWithKept(const char* name)
  {
    CFrame rgb;
    GoldenImage::ToRgb24(m_picture, rgb);
    GoldenImage::CompareWithGolden(rgb, std::string(TAVREL_FIXTURES_DIR) + "/frontend/" + name + ".tga");
  }

  // The pixels of the text area that are neither face nor background.
  int TextPixels()
  {
    // Covers x 28 to 127 and y 34 to 69, from the text's corner to the window's bottom edge. The
    // window must be drawn by then, because bare background would count as text too.
    int count = 0;
    const std::uint32_t face = ValueOf(kDialogFaceColor);
    for (int y = 34; y < 70; ++y) {
      for (int x = 28; x < 128; ++x) {
        count += m_picture.GetPixelIndex(x, y) != face ? 1 : 0;
      }
    }
    return count;
  }

  CScreenDepthScope m_screen{16};
  CUiTestBed m_bed;
  CKitLiveStateGame m_game;
  CKitRootScreen m_bench;
  // Owned by the root.
  CDialogWindow* m_window = nullptr;
  CFrame m_picture;
};

TEST_F(DialogWindowDrawTest, TheWindowTakesItsFacesSizeAtItsPosition)
{
  EXPECT_EQ(m_window->GetWidth(), 160);
  EXPECT_EQ(m_window->GetHeight(), 40);
  EXPECT_EQ(m_window->GetAbsoluteRect(), CRect(20, 30, 180, 70));
  EXPECT_FALSE(m_window->IsVisible()) << "hidden until it has a line";
}

TEST_F(DialogWindowDrawTest, OnlyTheTypedPartOfTheTextIsDrawnBesideTheSpeakersIcon)
{
  m_game.state.GetTexts().SetInfoText("Hold the ridge until the relief column arrives.", 0, &m_game);
  m_window->ShowLine("");
  // A tenth of a second types part of the line; the count after Finish must be larger than this
  // one.
  m_game.state.GetTexts().GetInfoString().Advance(0.1f);
  Draw();
  const int typed = TextPixels();
  EXPECT_GT(typed, 0);
  EXPECT_EQ(m_picture.GetPixelIndex(kHeadCentreX, kHeadCentreY), ValueOf(kDialogHeadColor));
  CompareWithKept("dialog_window_typing");
  m_game.state.GetTexts().GetInfoString().Finish();
  Draw();
  EXPECT_GT(TextPixels(), typed);
  CompareWithKept("dialog_window_typed");
}

TEST_F(DialogWindowDrawTest, AnIconThatNamesNoPictureDrawsNothing)
{
  m_window->Show(true);
  // The icon table has one entry, number 0, so 1 is the first number past it and 0xFFFFFFFF the
  // largest there is. Finding the face colour also proves that the window itself was drawn.
  for (std::uint32_t icon : {1u, 7u, 0xFFFFFFFFu}) {
    m_game.state.GetTexts().SetInfoText("Who goes there?", icon, &m_game);
    m_game.state.GetTexts().GetInfoString().Finish();
    Draw();
    EXPECT_EQ(m_picture.GetPixelIndex(kHeadCentreX, kHeadCentreY), ValueOf(kDialogFaceColor)) << icon;
  }
}

TEST_F(DialogWindowDrawTest, ALeftReleaseOnTheShownWindowJumpsToTheLastEvent)
{
  CKitRecordingCommands commands;
  const SUiPoint inside{60, 50};
  const SUiPoint outside{10, 10};
  // The same point is refused while the window is hidden and taken once it is shown. The empty
  // list below shows that none of the refused releases asked anything of the game.
  EXPECT_FALSE(m_window->MouseUp(0, inside)) << "hidden";
  m_window->Show(true);
  EXPECT_FALSE(m_window->MouseUp(0, outside));
  EXPECT_FALSE(m_window->MouseUp(1, inside));
  EXPECT_TRUE(commands.Take().empty());
  EXPECT_TRUE(m_window->MouseUp(0, inside));
  EXPECT_EQ(commands.Take(), (std::vector<std::string>{"jump to event"}));
}

} // namespace
