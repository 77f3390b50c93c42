/*
 * Checks how a list of load steps orders, filters, copies and applies its steps, and what single
 * steps do to a frame's pixels, size and offsets. Steps are mostly added by type number and read
 * back through TypesOf, or found with FindStep and cast to their concrete class to see their
 * settings. Where the expected result depends on a 16-bit screen, a CScreenDepthScope is created
 * before the list is built or fetched. Some tests call Apply on a step directly with an area and a
 * list, others run a whole list over a frame.
 */
#include "kit/graphics/ScreenDepthScope.h"

#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Walks the list by its links, so comparing the result checks order, duplicates and missing steps
// at once.
std::vector<int> TypesOf(const CFrameLoadSteps& list)
{
  std::vector<int> types;
  for (CFrameLoadStep* step = list.GetFirst(); step != nullptr; step = step->GetNext()) {
    types.push_back(step->GetType());
  }
  return types;
}

// Writes four bytes in the order blue, green, red, alpha, so the frame must be 32-bit and (x, y)
// inside it.
void SetPixel32(CFrame& frame, int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
  std::uint8_t* p = frame.GetPixelAddress(x, y);
  p[0] = b;
  p[1] = g;
  p[2] = r;
  p[3] = a;
}

TEST(FrameLoadSteps, StepsStaySortedWithOnePerType)
{
  CScreenDepthScope screen(16);
  CFrameLoadSteps list;
  for (int n : {7, 2, 10, 5, 3}) {
    list.AddStep(n);
  }
  EXPECT_EQ(TypesOf(list), (std::vector<int>{2, 3, 5, 7, 10}));
  // Neither call may lengthen the list: 11 adds no entry of its own, and 10 is already there.
  list.AddStep(11);
  list.AddStep(10);
  EXPECT_EQ(TypesOf(list), (std::vector<int>{2, 3, 5, 7, 10}));
  auto* convert = dynamic_cast<CConvertStep*>(list.FindStep(FrameStepConvert));
  ASSERT_NE(convert, nullptr);
  EXPECT_FALSE(convert->IsDithering());
  EXPECT_EQ(convert->GetTargetDepth(), 16);
  EXPECT_TRUE(list.RemoveStep(5));
  // The first removal took the step out, so a second one finds nothing and reports false.
  EXPECT_FALSE(list.RemoveStep(5));
  EXPECT_EQ(TypesOf(list), (std::vector<int>{2, 3, 7, 10}));
  list.AddStep(12);
  EXPECT_EQ(TypesOf(list), (std::vector<int>{2, 3, 7, 10}));
}

TEST(FrameLoadSteps, EncodeVariantAndBlackBiasFollowTheDepth)
{
  CFrameLoadSteps eightBit;
  // An explicit depth of 8 starts the encode step as Mask. The second list below sets no depth and
  // follows the 16-bit screen, which gives Alpha.
  eightBit.SetDepth(8);
  eightBit.AddStep(7);
  eightBit.AddStep(4);
  EXPECT_EQ(dynamic_cast<CEncodeStep*>(eightBit.FindStep(7))->GetVariant(), ERunLengthVariant::Mask);
  EXPECT_EQ(TypesOf(eightBit), (std::vector<int>{4, 7}));
  // Adding 8 changes the variant of the encode step already stored under 7.
  eightBit.AddStep(8);
  EXPECT_EQ(dynamic_cast<CEncodeStep*>(eightBit.FindStep(7))->GetVariant(), ERunLengthVariant::Alpha);

  CScreenDepthScope screen(16);
  CFrameLoadSteps screenDepth;
  screenDepth.AddStep(7);
  screenDepth.AddStep(4);
  EXPECT_EQ(dynamic_cast<CEncodeStep*>(screenDepth.FindStep(7))->GetVariant(), ERunLengthVariant::Alpha);
  // The first test adds 7 on a 16-bit screen without gaining a 6, so the 6 here comes with adding
  // 4. At depth 8 the same two calls give just 4 and 7.
  EXPECT_EQ(TypesOf(screenDepth), (std::vector<int>{4, 6, 7}));
}

TEST(FrameLoadSteps, DefaultListOnASixteenBitScreen)
{
  CScreenDepthScope screen(16);
  const CFrameLoadSteps& list = GetDefaultFrameLoadSteps();
  EXPECT_EQ(TypesOf(list), (std::vector<int>{3, 5, 6, 7, 10}));
  EXPECT_EQ(dynamic_cast<CAlphaCutOffStep*>(list.FindStep(3))->GetThreshold(), 5);
  EXPECT_EQ(dynamic_cast<CEncodeStep*>(list.FindStep(7))->GetVariant(), ERunLengthVariant::Alpha);
  EXPECT_TRUE(dynamic_cast<CConvertStep*>(list.FindStep(10))->IsDithering());
  EXPECT_EQ(list.GetTargetDepth(), 16);
}

// A lock blocks both directions. AddStep returns nothing to check, so the unchanged types are the
// proof; RemoveStep reports false although step 5 is present.
TEST(FrameLoadSteps, LockedListsDoNotChange)
{
  CFrameLoadSteps list;
  list.AddStep(5);
  list.SetLocked(true);
  list.AddStep(2);
  EXPECT_FALSE(list.RemoveStep(5));
  EXPECT_EQ(TypesOf(list), (std::vector<int>{5}));
}

TEST(FrameLoadSteps, CopyToClonesEverySetting)
{
  CFrameLoadSteps list;
  list.SetDepth(8);
  list.AddStep(3);
  list.AddStep(7);
  CFrameLoadSteps copy;
  list.CopyTo(copy);
  EXPECT_EQ(TypesOf(copy), (std::vector<int>{3, 7}));
  // The copy must hold step objects of its own, not pointers into the source list.
  EXPECT_NE(copy.FindStep(3), list.FindStep(3));
  // 25 is the threshold of a list at depth 8; the default list on a 16-bit screen has 5, so the
  // value shows which setting reached the copy.
  EXPECT_EQ(dynamic_cast<CAlphaCutOffStep*>(copy.FindStep(3))->GetThreshold(), 25);
}

TEST(FrameLoadSteps, AlphaCutOffKeepsTheThresholdItself)
{
  CFrame frame;
  frame.Create(2, 1, 32);
  // Alpha 4 is below the threshold of 5 and becomes 0, while alpha 5 stays. The colour bytes of
  // the cut pixel are kept.
  SetPixel32(frame, 0, 0, 9, 9, 9, 4);
  SetPixel32(frame, 1, 0, 9, 9, 9, 5);
  CAlphaCutOffStep step(5);
  CFrameLoadSteps list;
  EXPECT_TRUE(step.Apply(frame, CRect(0, 0, 2, 1), list));
  EXPECT_EQ(frame.GetPixelAddress(0, 0)[3], 0);
  EXPECT_EQ(frame.GetPixelAddress(0, 0)[0], 9);
  EXPECT_EQ(frame.GetPixelAddress(1, 0)[3], 5);
  CFrame sixteen;
  sixteen.Create(2, 1, 16);
  EXPECT_FALSE(step.Apply(sixteen, CRect(0, 0, 2, 1), list));
}

TEST(FrameLoadSteps, UnblendBlackKnownAnswers)
{
  CFrame frame;
  frame.Create(4, 1, 32);
  // Red 40 at alpha 51 becomes 40 * 255 / 51 = 200. Black at alpha 10 comes out with blue 1, so it
  // is no longer pure black. Alpha 255 changes nothing, and alpha 0, which can't be divided by,
  // leaves the pixel as it was.
  SetPixel32(frame, 0, 0, 0, 0, 40, 51);
  SetPixel32(frame, 1, 0, 0, 0, 0, 10);
  SetPixel32(frame, 2, 0, 1, 2, 3, 255);
  SetPixel32(frame, 3, 0, 7, 8, 9, 0);
  CUnblendBlackStep step;
  CFrameLoadSteps list;
  ASSERT_TRUE(step.Apply(frame, CRect(0, 0, 4, 1), list));
  const std::uint8_t* p = frame.GetPixelAddress(0, 0);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0, 0, 200, 51}));
  p = frame.GetPixelAddress(1, 0);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{1, 0, 0, 10}));
  p = frame.GetPixelAddress(2, 0);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{1, 2, 3, 255}));
  p = frame.GetPixelAddress(3, 0);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{7, 8, 9, 0}));
}

TEST(FrameLoadSteps, CropFindsTheVisiblePixels)
{
  CFrameLoadSteps list;
  CCropStep crop;
  CFrame frame;
  frame.Create(12, 10, 32);
  frame.SetOffsets(-1, 2);
  SetPixel32(frame, 5, 7, 1, 2, 3, 200);
  ASSERT_TRUE(crop.Apply(frame, CRect(0, 0, 12, 10), list));
  EXPECT_EQ(frame.GetWidth(), 1);
  EXPECT_EQ(frame.GetHeight(), 1);
  // Cropping moves the offsets by the columns and rows removed: -1 + 5 = 4 and 2 + 7 = 9.
  EXPECT_EQ(frame.GetOffsetX(), 4);
  EXPECT_EQ(frame.GetOffsetY(), 9);
  EXPECT_EQ(frame.GetPixelAddress(0, 0)[3], 200);

  CFrame clear;
  clear.Create(6, 6, 32);
  // With no visible pixel the step still succeeds, but the frame ends up without pixel data and
  // with width 0.
  ASSERT_TRUE(crop.Apply(clear, CRect(0, 0, 6, 6), list));
  EXPECT_EQ(clear.GetPixelData(), nullptr);
  EXPECT_EQ(clear.GetWidth(), 0);
}

TEST(FrameLoadSteps, CentringUsesTheSizeBeforeTheFirstStep)
{
  CFrame frame;
  frame.Create(20, 11, 32);
  CFrameLoadSteps list;
  list.AddStep(2);
  list.Apply(frame);
  EXPECT_EQ(frame.GetOffsetX(), -10);
  // Half of the odd height 11 is rounded down to 5 before it is negated.
  EXPECT_EQ(frame.GetOffsetY(), -5);
}

TEST(FrameLoadSteps, BlackBiasTurnsBrightnessIntoAlpha)
{
  CScreenDepthScope screen(16);
  CFrameLoadSteps list;
  CFrame frame;
  frame.Create(2, 1, 24);
  frame.SetOffsets(3, 4);
  std::uint8_t* p = frame.GetPixelAddress(0, 0);
  // The largest of the three bytes, 90, becomes the alpha. The frame grows from 24 to 32 bits on
  // the way and must keep its offsets.
  p[0] = 10, p[1] = 90, p[2] = 30;
  CBlackBiasStep step;
  ASSERT_TRUE(step.Apply(frame, CRect(0, 0, 2, 1), list));
  EXPECT_EQ(frame.GetBitDepth(), 32);
  EXPECT_EQ(frame.GetOffsetX(), 3);
  EXPECT_EQ(frame.GetOffsetY(), 4);
  EXPECT_EQ(frame.GetPixelAddress(0, 0)[3], 90);
  EXPECT_EQ(frame.GetPixelAddress(1, 0)[3], 0);
}

TEST(FrameLoadSteps, DefaultStepsMakeAnEncodedSixteenBitSprite)
{
  CScreenDepthScope screen(16);
  CFrame frame;
  frame.Create(16, 16, 32);
  // The box covers x 2 to 8 and y 4 to 11, so cropping leaves 7 x 8 pixels with offsets (2, 4).
  for (int y = 4; y < 12; ++y) {
    for (int x = 2; x < 9; ++x) {
      SetPixel32(frame, x, y, 50, 100, 150, 255);
    }
  }
  GetDefaultFrameLoadSteps().Apply(frame);
  EXPECT_EQ(frame.GetBitDepth(), 16);
  EXPECT_NE(frame.GetFormat() & FrameEncodingMask, 0u);
  EXPECT_EQ(frame.GetWidth(), 7);
  EXPECT_EQ(frame.GetHeight(), 8);
  EXPECT_EQ(frame.GetOffsetX(), 2);
  EXPECT_EQ(frame.GetOffsetY(), 4);
  EXPECT_TRUE(frame.ValidateRunLengthStreams());
}

} // namespace
