// The objectives list drawn into a memory frame: pattern fonts for the
// headings (12 pixels tall) and the lines (10 pixels), state pictures of
// 12 by 14 pixels in four colours, each case compared with a kept picture
// (TAVREL_UPDATE_GOLDEN=1 rewrites them) and its measures checked.

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/lists/ObjectivesList.h"
#include "frontend/widgets/DrawingOpacity.h"
#include "frontend/windows/ObjectivesWindow.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/Sequence.h"
#include "ui/WindowResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr int kObjectivesFrameWidth = 160;
constexpr int kObjectivesFrameHeight = 120;
constexpr int kStatePictureWidth = 12;
constexpr int kStatePictureHeight = 14;
constexpr int kLineFontHeight = 10;
constexpr int kHeadingFontHeight = 12;

class ObjectivesListTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    CPatternFont lineFont(kLineFontHeight);
    CPatternFont headingFont(kHeadingFontHeight);
    ASSERT_TRUE(WriteCacheFile(&lineFont, "Cache/Fonts/Orvane Small.seq16"));
    ASSERT_TRUE(WriteCacheFile(&headingFont, "Cache/Fonts/Orvane Title Blue.seq16"));
    const char* fonts[] = {"Orvane Small", "Orvane Title Blue"};
    GetFontTable().SetEntries(fonts, 2);
    WriteStatePictures();
  }

  void TearDown() override
  {
    GetFontTable().SetEntries(nullptr, 0);
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  static void WriteStatePictures()
  {
    const std::vector<std::pair<std::string, CColor>> pictures = {
        {"Objectives/Disabled", CColor(120, 120, 120, 255)},
        {"Objectives/Incomplete", CColor(240, 200, 40, 255)},
        {"Objectives/Completed", CColor(40, 220, 60, 255)},
        {"Objectives/Failed", CColor(230, 40, 40, 255)},
    };
    std::vector<const char*> names{"!None"};
    for (const auto& [entry, color] : pictures) {
      CFrame frame;
      frame.Create(kStatePictureWidth, kStatePictureHeight, 16);
      frame.FillRect(CRect(0, 0, kStatePictureWidth, kStatePictureHeight), &color);
      // Run-length encoded, as the game loads its pictures: such frames take
      // the blitter's alpha.
      ASSERT_TRUE(EncodeFrameRunLength(frame, SRunLengthOptions{}));
      ASSERT_TRUE(frame.SaveFrameFile(("Cache/" + entry + ".frm16").c_str(), kOpenMakeFolders));
      names.push_back(entry.c_str());
    }
    GetInterfaceFrameTable().SetEntries(names.data(), static_cast<int>(names.size()));
  }

  // The list drawn into a cleared frame; the count Draw answered.
  int DrawList(int top, int spacing, int width)
  {
    m_picture.Create(kObjectivesFrameWidth, kObjectivesFrameHeight, 16);
    m_picture.Clear();
    return m_list.Draw(&m_picture, top, spacing, width);
  }

  void CompareWithKept(const char* name)
  {
    CFrame rgb;
    GoldenImage::ToRgb24(m_picture, rgb);
    GoldenImage::CompareWithGolden(rgb, std::string(TAVREL_FIXTURES_DIR) + "/frontend/" + name + ".tga");
  }

  // The first row at or below from with a pixel of the colour in the column.
  int FirstRowOf(int x, const CColor& color, int from = 0)
  {
    CFrame probe;
    probe.Create(1, 1, 16);
    probe.PutPixel(0, 0, &color);
    for (int y = from; y < m_picture.GetHeight(); ++y) {
      if (m_picture.GetPixelIndex(x, y) == probe.GetPixelIndex(0, 0)) {
        return y;
      }
    }
    return -1;
  }

  // Whether any pixel of the rows [top, bottom) right of x is drawn.
  bool AnyPixelRightOf(int x, int top, int bottom)
  {
    for (int y = top; y < bottom; ++y) {
      for (int column = x; column < m_picture.GetWidth(); ++column) {
        if (m_picture.GetPixelIndex(column, y) != 0) {
          return true;
        }
      }
    }
    return false;
  }

  CScreenDepthScope m_screen{16};
  CUiTestBed m_bed;
  CObjectivesList m_list;
  CFrame m_picture;
};

const CColor kDisabledColor(120, 120, 120, 255);
const CColor kIncompleteColor(240, 200, 40, 255);
const CColor kCompletedColor(40, 220, 60, 255);
const CColor kFailedColor(230, 40, 40, 255);
// (10 - 14) / 2: a one-line text centres the taller picture on itself.
constexpr int kPictureAboveOneLine = (kLineFontHeight - kStatePictureHeight) / 2;

TEST_F(ObjectivesListTest, BothGroupsWithTheirHeadingsAndEveryState)
{
  m_list.Add("Reach the gate.", 1, true);
  m_list.Add("Secure the relay.", 2, true);
  m_list.Add("Find the courier.", 3, false);
  m_list.Add("Spare the crew.", 0, false);
  EXPECT_EQ(DrawList(0, 2, kObjectivesFrameWidth), 4);
  CompareWithKept("objectives_both_groups");
  // Primary heading 12 + 2, then two lines of 14 (the picture) + 2 each; a
  // picture is centred on its one line of text, 2 pixels above it.
  EXPECT_EQ(FirstRowOf(0, kIncompleteColor), 14 + kPictureAboveOneLine);
  EXPECT_EQ(FirstRowOf(0, kCompletedColor), 30 + kPictureAboveOneLine);
  // The secondary heading at 46 + 4, and 12 + 6 below that.
  EXPECT_EQ(FirstRowOf(0, kFailedColor), 46 + kHeadingFontHeight + 6 + kPictureAboveOneLine);
}

TEST_F(ObjectivesListTest, OnlySecondaryLinesStartTheirHeadingFourPixelsDown)
{
  m_list.Add("Find the courier.", 1, false);
  EXPECT_EQ(DrawList(10, 2, kObjectivesFrameWidth), 1);
  CompareWithKept("objectives_secondary_only");
  EXPECT_FALSE(AnyPixelRightOf(0, 0, 14));
  EXPECT_TRUE(AnyPixelRightOf(0, 14, 14 + kHeadingFontHeight));
  // The heading is drawn 4 pixels down, but the lines start 12 + 6 below the top.
  EXPECT_EQ(FirstRowOf(0, kIncompleteColor), 10 + kHeadingFontHeight + 6 + kPictureAboveOneLine);
}

TEST_F(ObjectivesListTest, ADisabledLineDrawsAtHalfTheCurrentOpacityAndLeavesItAsItWas)
{
  m_list.Add("Spare the crew.", 0, true);
  const float blitterAlpha = GetWindowResources().GetInterfaceBlitter().GetAlpha();
  {
    const CDrawingOpacity faded(0.8f);
    DrawList(0, 2, kObjectivesFrameWidth);
    EXPECT_FLOAT_EQ(GetDrawingOpacity(), 0.8f);
    EXPECT_FLOAT_EQ(GetWindowResources().GetInterfaceBlitter().GetAlpha(), 0.8f);
  }
  EXPECT_FLOAT_EQ(GetWindowResources().GetInterfaceBlitter().GetAlpha(), blitterAlpha);
  CompareWithKept("objectives_disabled_faded");
  // 0.8 x 0.5 of the grey picture over black: neither missing nor whole.
  EXPECT_EQ(FirstRowOf(0, kDisabledColor), -1);
  const int pictureRow = kHeadingFontHeight + 2;
  EXPECT_NE(m_picture.GetPixelIndex(0, pictureRow), 0u);
}

TEST_F(ObjectivesListTest, AWrappedLineIsCentredOnItsTextAndAShortOneAdvancesByItsPicture)
{
  const char* wrapped = "Hold the ridge until dawn";
  CFont* font = GetFontTable().FindFontOrFirst("Orvane Small");
  int textRoom = 20;
  while (font->CountWrappedLines(wrapped, textRoom) > 3) {
    ++textRoom;
  }
  ASSERT_EQ(font->CountWrappedLines(wrapped, textRoom), 3);
  const int width = textRoom + kStatePictureWidth + 2;
  m_list.Add(wrapped, 2, true);
  m_list.Add("Go.", 3, true);
  m_list.Add("Now.", 1, true);
  DrawList(0, 0, width);
  CompareWithKept("objectives_wrapped");
  const int top = kHeadingFontHeight + 2;
  EXPECT_EQ(FirstRowOf(0, kCompletedColor), top + (3 * kLineFontHeight - kStatePictureHeight) / 2);
  // A spacing of 0: the next line starts right below the 30 pixels of text,
  // and the one after it 14 pixels (its picture) further down.
  EXPECT_EQ(FirstRowOf(0, kFailedColor), top + 3 * kLineFontHeight + kPictureAboveOneLine);
  EXPECT_EQ(FirstRowOf(0, kIncompleteColor), top + 3 * kLineFontHeight + kStatePictureHeight + kPictureAboveOneLine);
}

TEST_F(ObjectivesListTest, EmptyTextsAndUnknownStatesDrawNothingButTheHeadingStays)
{
  m_list.Add("", 1, true);
  m_list.Add("Bad state", 7, true);
  m_list.Add("Negative", -1, false);
  EXPECT_EQ(DrawList(0, 2, kObjectivesFrameWidth), 3);
  CompareWithKept("objectives_headings_only");
  EXPECT_EQ(FirstRowOf(0, kIncompleteColor), -1);
  EXPECT_TRUE(AnyPixelRightOf(0, 0, kHeadingFontHeight));
  const int secondary = kHeadingFontHeight + 2 + 4;
  EXPECT_TRUE(AnyPixelRightOf(0, secondary, secondary + kHeadingFontHeight));
}

TEST_F(ObjectivesListTest, AWindowNarrowerThanThePictureLeavesNoRoomForText)
{
  m_list.Add("Reach the gate.", 1, true);
  EXPECT_EQ(DrawList(0, 2, kStatePictureWidth + 1), 1);
  CompareWithKept("objectives_no_text_room");
  // No text: the picture is centred on a height of 0.
  EXPECT_EQ(FirstRowOf(0, kIncompleteColor), kHeadingFontHeight + 2 - kStatePictureHeight / 2);
}

TEST_F(ObjectivesListTest, AnEmptyListDrawsNothing)
{
  EXPECT_EQ(DrawList(0, 2, kObjectivesFrameWidth), 0);
  EXPECT_FALSE(AnyPixelRightOf(0, 0, kObjectivesFrameHeight));
}

TEST_F(ObjectivesListTest, ClearingEmptiesTheList)
{
  m_list.Add("One", 1, true);
  m_list.Add("Two", 2, false);
  m_list.Clear();
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(DrawList(0, 2, kObjectivesFrameWidth), 0);
}

} // namespace
