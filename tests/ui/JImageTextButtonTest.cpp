#include "ui/JImageTextButton.h"

#include "graphics/Frame.h"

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
} // namespace
