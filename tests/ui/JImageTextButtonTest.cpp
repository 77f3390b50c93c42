#include "ui/JImageTextButton.h"

#include "graphics/Frame.h"

#include "kit/graphics/CapitalFont.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

namespace
{
TEST(JImageTextButton, TakesThePicturesSizeAndPutsTheCaptionLeftTwentyInTwoUp)
{
  CUiTestBed bed;
  CFrame picture;
  picture.Create(120, 24, 16);
  CJImageTextButton button(nullptr, "&RESUME", &picture, nullptr);
  EXPECT_EQ(button.GetWidth(), 120);
  EXPECT_EQ(button.GetHeight(), 24);
  EXPECT_EQ(button.GetCaptionOffsetX(), 20);
  EXPECT_EQ(button.GetCaptionOffsetY(), -2);
  EXPECT_EQ(button.GetTextMargin(), 0);
  EXPECT_STREQ(button.GetText(), "RESUME");
  CFrame wider;
  wider.Create(150, 30, 16);
  button.SetImage(&wider);
  EXPECT_EQ(button.GetWidth(), 150);
  EXPECT_EQ(button.GetHeight(), 30);
}

// The caption's capitals are centred in the picture's height: at the
// picture's top edge they stood on the frame drawn round it.
TEST(JImageTextButton, TheCaptionsCapitalsAreCentredInThePicture)
{
  CUiTestBed bed;
  CScreenDepthScope screen{16};
  CCapitalFont font(16, 3, 11); // capitals on rows 3..10, more room below than above
  struct SProbe : CJImageTextButton {
    using CJImageTextButton::CJImageTextButton;
    using CJImageTextButton::GetCaptionTop;
  };
  for (const int height : {24, 25, 30}) {
    SCOPED_TRACE(height);
    CFrame picture;
    picture.Create(120, height, 16);
    SProbe button(nullptr, "&RESUME", &picture, nullptr);
    button.SetFont(&font);
    const int capitalsTop = button.GetCaptionTop() + 3;
    const int below = height - (capitalsTop + 8);
    EXPECT_GE(below - capitalsTop, 0);
    EXPECT_LE(below - capitalsTop, 1);
  }
}
} // namespace
