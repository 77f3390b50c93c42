/*
 * Checks a text that appears character by character: Advance adds time, and the visible part
 * follows from the time so far and the speed. Saving must keep that position.
 */
#include "ui/SlowText.h"

#include "kit/core/KitSaving.h"

#include <gtest/gtest.h>

namespace
{
std::string Visible(const CSlowText& text)
{
  CRefString out;
  text.GetVisibleText(out);
  return out.GetText();
}

TEST(SlowTextTest, TenCharactersAtNinetyASecondTakeAboutAnEleventhOfASecond)
{
  CSlowText text;
  EXPECT_EQ(text.GetSpeed(), 90.0f);
  text.SetTextChars("0123456789");
  struct SStep {
    float seconds;
    const char* visible;
    bool newCharacter;
    bool finished;
  };
  const SStep steps[] = {
      {0.005f, "", false, false},    {0.01f, "0", true, false},         {0.001f, "0", false, false},
      {0.05f, "01234", true, false}, {0.05f, "0123456789", true, true}, {1.0f, "0123456789", false, true},
  };
  // At 90 characters a second the times add up to 0.45, 1.35, 1.44, 5.94 and 10.44 characters.
  // Only whole ones show, and the last is held to the text's ten.
  for (const SStep& s : steps) {
    text.Advance(s.seconds);
    EXPECT_EQ(Visible(text), s.visible);
    EXPECT_EQ(text.HasNewCharacter(), s.newCharacter) << s.visible;
    EXPECT_EQ(text.IsFinished(), s.finished) << s.visible;
  }
  text.SetTextChars(nullptr);
  EXPECT_TRUE(text.IsFinished()) << "an empty text has nothing to show";
  text.SetTextChars("again");
  EXPECT_EQ(Visible(text), "") << "a new text starts at its beginning";
  text.Finish();
  EXPECT_EQ(Visible(text), "again");
}

TEST(SlowTextTest, ASavedTextGoesOnWhereItWas)
{
  for (const bool binary : {false, true}) {
    CSlowText text;
    text.SetTextChars("Hold the line");
    // 0.05 s is 4.5 characters, so four are visible.
    text.Advance(0.05f);
    CSlowText copy;
    EXPECT_TRUE(Kit::ReloadsTheSame(&copy, Kit::SavedForm(&text, binary), binary));
    EXPECT_EQ(Visible(copy), "Hold");
  }
}

TEST(SlowTextTest, ALoadedPositionPastTheTextShowsTheTextOnly)
{
  CSlowText text;
  // Both the stored length and the position exceed the five letters, so the position must be
  // limited to the real text.
  ObjectFromText(&text, "CSlowText\n{\n\tText Len=40\n\tText=Short\n\tCur Pos=35\n}\n");
  EXPECT_EQ(Visible(text), "Short");
}
} // namespace
