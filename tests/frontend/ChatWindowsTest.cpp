// The chat input line and the chat output list, stepped and drawn in memory:
// pattern fonts 11 pixels tall, the "Chat" pictures as plain blocks (the
// output list 120 by 40 pixels), the game's side recorded.

#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitRecordingCommands.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/windows/ChatInputLine.h"
#include "frontend/windows/ChatOutputList.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/Sequence.h"
#include "ui/JEditField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The tests step time in thirtieths of a second, so fades and timeouts pass through many small
// updates instead of one jump.
constexpr float kChatStep = 1.0f / 30.0f;
constexpr int kChatFontHeight = 11;
constexpr int kChatOutputWidth = 120;
constexpr int kChatOutputHeight = 40;

class ChatWindowsTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    CPatternFont font(kChatFontHeight);
    const char* fonts[] = {"Orvane Small", "Orvane Small Black"};
    for (const char* name : fonts) {
      // Both font names get the same pattern font, so text height is 11 whichever of them a window
      // picks. Each file name is the table entry with "Cache/Fonts/" and ".seq16" around it.
      ASSERT_TRUE(WriteCacheFile(&font, ("Cache/Fonts/" + std::string(name) + ".seq16").c_str()));
    }
    GetFontTable().SetEntries(fonts, 2);
    WriteBlock("Chat/Input Background", 200, 20);
    WriteBlock("Chat/Output Background", kChatOutputWidth, kChatOutputHeight);
    const char* pictures[] = {"!None", "Chat/Input Background", "Chat/Output Background"};
    GetInterfaceFrameTable().SetEntries(pictures, 3);
  }

  void TearDown() override
  {
    // Both tables are global; they are emptied so that no later test finds these entries.
    GetFontTable().SetEntries(nullptr, 0);
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // A blue block.
  static void WriteBlock(const std::string& entry, int width, int height)
  {
    CFrame frame;
    frame.Create(width, height, 16);
    const CColor dark(0, 0, 200, 255);
    frame.FillRect(CRect(0, 0, width, height), &dark);
    // Run-length encoded, as the game loads its pictures: such frames take
    // the blitter's alpha.
    ASSERT_TRUE(EncodeFrameRunLength(frame, SRunLengthOptions{}));
    ASSERT_TRUE(frame.SaveFrameFile(("Cache/" + entry + ".frm16").c_str(), kOpenMakeFolders));
  }

  template <class TWindow> static void Run(TWindow& window, float seconds)
  {
    // The half step keeps rounding in the running sum from adding or losing an update: 0.5 s gives
    // 15 steps, because after 14 steps 14.5 / 30 is still below 0.5 and after 15 steps 15.5 / 30
    // is not.
    for (float done = 0.0f; done + kChatStep / 2.0f < seconds; done += kChatStep) {
      window.Update(kChatStep);
    }
  }

  // The list drawn into a cleared frame; the blue of its face's top right
  // pixel, where no text reaches.
  static int FaceBlue(CChatOutputList& list)
  {
    // The tests also call this for its side effect: drawing is when the list drops the lines that
    // no longer fit. The frame is cleared first, so a faded face blends towards black and its blue
    // falls with the alpha.
    CFrame frame;
    frame.Create(kChatOutputWidth, kChatOutputHeight, 16);
    frame.Clear();
    list.Draw(&frame);
    // The mask keeps the low five bits of the 16-bit pixel, its blue part.
    return static_cast<int>(frame.GetPixelIndex(kChatOutputWidth - 1, 0) & 0x1F);
  }

  static std::string FieldText(const CChatInputLine& line)
  {
    // A field without text may hand back null, which std::string must not be built from, so null
    // counts as empty.
    const char* text = line.GetField()->GetText();
    return text != nullptr ? text : "";
  }

  static void Type(CChatInputLine& line, const char* text)
  {
    for (const char* c = text; *c != '\0'; ++c) {
      // The cast keeps characters above 127 from turning into negative key codes where char is
      // signed.
      line.KeyDown(static_cast<unsigned char>(*c));
    }
  }

  // Members are built in this order and destroyed in reverse, so the screen depth is set before
  // the test bed exists and lasts until after it is gone.
  CScreenDepthScope m_screen{16};
  CUiTestBed m_bed;
  CKitRecordingCommands m_commands;
};

TEST_F(ChatWindowsTest, AChatLineShowsTheListForTenSecondsAndFadesOverTheLastOne)
{
  CChatOutputList list(nullptr);
  // The list is hidden first, so that its being visible afterwards can only come from AddLine.
  list.Show(false);
  list.AddLine("Hello");
  EXPECT_TRUE(list.IsVisible());
  EXPECT_FLOAT_EQ(list.GetDisplayTime(), CChatOutputList::kDisplayTime);
  const int full = FaceBlue(list);
  // After 9 of the 10 seconds exactly one is left, the point where the fade begins, so the face
  // must still have its full blue.
  Run(list, 9.0f);
  EXPECT_EQ(FaceBlue(list), full) << "not before the last second";
  // At 9.5 s the fade is about half way: the face is dimmer than before but not gone, and the list
  // still counts as visible.
  Run(list, 0.5f);
  EXPECT_TRUE(list.IsVisible());
  const int fading = FaceBlue(list);
  EXPECT_GT(fading, 0);
  EXPECT_LT(fading, full);
  // This brings the total to 9 + 0.5 + 0.6 = 10.1 s, just past the display time.
  Run(list, 0.6f);
  EXPECT_FALSE(list.IsVisible());
}

TEST_F(ChatWindowsTest, AListFortyPixelsTallKeepsOnlyTheLinesThatFit)
{
  CChatOutputList list(nullptr);
  ASSERT_EQ(list.GetHeight(), kChatOutputHeight);
  for (const char* text : {"one", "two", "three", "four", "five"}) {
    list.AddLine(text);
  }
  // The draw is made for its trimming, and its result is ignored. The count is read only
  // afterwards.
  FaceBlue(list);
  // Each line takes 11 + 1 pixels and 3 between: from 40 the tops are 28,
  // 13 and -2; the fourth would start at the top edge or above.
  ASSERT_EQ(list.GetLineCount(), 3);
  // The oldest lines go first, and index 0 is the oldest one kept: "one" and "two" are dropped,
  // "three" to "five" remain.
  EXPECT_EQ(list.GetLine(0), "three");
  EXPECT_EQ(list.GetLine(2), "five");
  // A second draw with nothing added must not trim further, or the list would shrink frame by
  // frame.
  FaceBlue(list);
  EXPECT_EQ(list.GetLineCount(), 3) << "what fits stays";
}

TEST_F(ChatWindowsTest, TheOutputListLetsTheMouseThrough)
{
  CChatOutputList list(nullptr);
  list.AddLine("Hello");
  CSequence* cursor = nullptr;
  bool captured = false;
  // The point lies well inside the 120 by 40 list, which AddLine has made visible, so the refusals
  // below are not due to a miss or a hidden window.
  const SUiPoint inside{10, 10};
  EXPECT_FALSE(list.RouteMouseDown(0, inside, captured));
  EXPECT_FALSE(list.MouseDown(0, inside));
  EXPECT_FALSE(list.MouseUp(0, inside));
  EXPECT_FALSE(list.MouseMove(inside, SUiPoint{1, 1}, cursor));
  EXPECT_FALSE(list.OnMouse(inside, SUiPoint{0, 0}, 1, cursor));
  EXPECT_FALSE(list.MouseWheel(1, inside));
}

TEST_F(ChatWindowsTest, TheListIsTheGamesTextLineHandlerWhileItLives)
{
  {
    // The inner block ends the list's life before the checks that follow it: the constructor
    // installs the handler and the global pointer, and the destructor has to take both back, or
    // the next chat line would reach a dead list.
    CChatOutputList list(nullptr);
    ASSERT_TRUE(m_commands.lineHandler);
    m_commands.lineHandler("From the host");
    ASSERT_EQ(list.GetLineCount(), 1);
    EXPECT_EQ(list.GetLine(0), "From the host");
    EXPECT_EQ(GetGameChatOutputList(), &list);
  }
  EXPECT_FALSE(m_commands.lineHandler);
  EXPECT_EQ(GetGameChatOutputList(), nullptr);
}

TEST_F(ChatWindowsTest, TypingKeepsTheInputOpenAndTenQuietSecondsCloseAndClearIt)
{
  CChatInputLine line(nullptr);
  line.Show(true);
  Type(line, "hi");
  EXPECT_EQ(FieldText(line), "hi");
  Run(line, 8.0f);
  // The key restarts the quiet time. The 8 s after it make 16 s since the line opened but only 8 s
  // since the last key, so it stays open; 2.1 s more make 10.1 s and close it.
  Type(line, "!");
  Run(line, 8.0f);
  EXPECT_TRUE(line.IsVisible());
  Run(line, 2.1f);
  EXPECT_FALSE(line.IsVisible());
  EXPECT_EQ(FieldText(line), "");
  // Closing on the timeout discards the text; no chat command may go out.
  EXPECT_TRUE(m_commands.Take().empty());
}

TEST_F(ChatWindowsTest, EnterSendsTheTextAndEscDropsIt)
{
  CChatInputLine line(nullptr);
  struct SCase {
    int key;
    std::vector<std::string> sent;
  };
  // One line object serves both cases, so the first pass must leave it hidden and empty, or its
  // text would run into the second. Enter sends "chat " followed by the typed text, Esc sends
  // nothing; Take empties the record between the two.
  for (const SCase& c : {SCase{CChatInputLine::kEnterCode, {"chat go left"}}, SCase{CChatInputLine::kEscapeCode, {}}}) {
    line.Show(true);
    Type(line, "go left");
    EXPECT_TRUE(line.KeyDown(c.key));
    EXPECT_FALSE(line.IsVisible()) << c.key;
    EXPECT_EQ(FieldText(line), "") << c.key;
    EXPECT_EQ(m_commands.Take(), c.sent) << c.key;
  }
}

TEST_F(ChatWindowsTest, TheInputFieldFillsTheLineLessItsOffset)
{
  CChatInputLine line(nullptr);
  // The line takes its width from the 200 pixel background block written in SetUp.
  EXPECT_EQ(line.GetWidth(), 200);
  // No custom rules: the offset is 0, the field one line of the font and 4.
  EXPECT_EQ(line.GetField()->GetWidth(), 200);
  // That makes 11 + 4 = 15 pixels.
  EXPECT_EQ(line.GetField()->GetHeight(), kChatFontHeight + 4);
}

} // namespace
