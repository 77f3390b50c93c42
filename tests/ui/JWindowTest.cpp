/*
 * Covers what a CJWindow does largely on its own: colours, the font-based unit, text with its
 * ampersand markers, number conversion and its end of life. Closing has two stages: Close unlinks
 * the window at once and puts it in the toolkit state's list, and the object is freed later, by
 * the root's update, DeleteClosedWindows or an engine reset. Spy windows write their updates and
 * destructions to a shared log, so the tests can compare the exact order. The toolkit state is
 * global, so tests set the fields they depend on beforehand.
 */
#include "ui/JWindow.h"

#include "core/EngineState.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "ui/ToolkitState.h"

#include "kit/ui/SpyWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace
{

// A tuple compares all four channels in one expectation, and a failure prints them together.
std::tuple<int, int, int, int> Channels(const CColor& color)
{
  return {color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha()};
}

// The table follows the colour index: background, line, text, focus, selection, frame, the same
// slots the setters fill in the next test.
TEST(JWindow, EveryWindowStartsWithTheToolkitColours)
{
  const std::tuple<int, int, int, int> expected[CJWindow::kColorCount] = {
      {0, 0, 0, 255}, {186, 186, 186, 255}, {63, 154, 255, 255}, {96, 86, 79, 255}, {77, 62, 53, 255}, {0, 0, 0, 255}};
  CJWindow window;
  for (int index = 0; index < CJWindow::kColorCount; ++index) {
    EXPECT_EQ(Channels(window.GetColor(index)), expected[index]) << "colour " << index;
  }
}

// The setters with three numbers force alpha to 255. SetTextColor takes a whole CColor and keeps
// its alpha, here 19. The channel values differ for each setter, so one writing to the wrong slot
// is noticed.
TEST(JWindow, ColourSettersAreOpaque)
{
  CJWindow window;
  window.SetBackgroundColor(1, 2, 3);
  window.SetLineColor(4, 5, 6);
  window.SetFocusColor(7, 8, 9);
  window.SetSelectionColor(10, 11, 12);
  window.SetFrameColor(13, 14, 15);
  window.SetTextColor(CColor(16, 17, 18, 19));
  const std::tuple<int, int, int, int> expected[CJWindow::kColorCount] = {
      {1, 2, 3, 255}, {4, 5, 6, 255}, {16, 17, 18, 19}, {7, 8, 9, 255}, {10, 11, 12, 255}, {13, 14, 15, 255}};
  for (int index = 0; index < CJWindow::kColorCount; ++index) {
    EXPECT_EQ(Channels(window.GetColor(index)), expected[index]) << "colour " << index;
  }
}

// Integer division of the height by five: 12 gives 2, 9 gives 1, and 4 gives 0. Callers must
// therefore expect a unit of 0 from a tiny font, just as from no font at all.
TEST(JWindow, UnitIsAFifthOfTheFontHeightRoundedDown)
{
  const std::pair<int, int> heightAndUnit[] = {{12, 2}, {15, 3}, {9, 1}, {4, 0}};
  for (const auto& [height, unit] : heightAndUnit) {
    // Declared before the window, so it is destroyed after the window that was given its address.
    CFont font;
    auto* glyph = new CFrame;
    glyph->Create(4, height, 16);
    font.AddFrame(glyph);
    CJWindow window;
    window.SetFont(&font);
    EXPECT_EQ(window.GetUnit(), unit) << "height " << height;
  }
  CJWindow withoutFont;
  EXPECT_EQ(withoutFont.GetUnit(), 0);
}

// The text handed to SetText and what the window must hold after it. Position 255 with length 0
// means that nothing is underlined; accelerator 0 means there is none.
struct STextCase {
  const char* given;
  const char* stored;
  char accelerator;
  int underlinePosition;
  int underlineLength;
};

class JWindowTextTable : public testing::TestWithParam<STextCase>
{
};

TEST_P(JWindowTextTable, AmpersandsMarkTheUnderline)
{
  const STextCase& testCase = GetParam();
  CJWindow window;
  // Leaves an accelerator and an underline behind, so the rows without a marker prove that the
  // next SetText clears them.
  window.SetText("&Old");
  window.SetText(testCase.given);
  if (testCase.stored == nullptr) {
    EXPECT_EQ(window.GetText(), nullptr);
  } else {
    EXPECT_STREQ(window.GetText(), testCase.stored);
  }
  EXPECT_EQ(window.GetAccelerator(), testCase.accelerator);
  EXPECT_EQ(window.GetUnderlinePosition(), testCase.underlinePosition);
  EXPECT_EQ(window.GetUnderlineLength(), testCase.underlineLength);
}

// One ampersand marks the character after it: in "Save &as" that is index 5 of the stored text,
// and the accelerator is kept in upper case. Two ampersands enclose a run instead: "a&bc&d"
// underlines "bc", from index 1 over 2 characters, and sets no accelerator.
INSTANTIATE_TEST_SUITE_P(JWindow, JWindowTextTable,
                         testing::Values(STextCase{"&Cancel", "Cancel", 'C', 0, 1},
                                         STextCase{"Save &as", "Save as", 'A', 5, 1},
                                         STextCase{"Plain", "Plain", 0, 255, 0}, STextCase{"a&bc&d", "abcd", 0, 1, 2},
                                         STextCase{"", "", 0, 255, 0}, STextCase{nullptr, nullptr, 0, 255, 0}));

// Switched off before SetText, so the ampersand stays an ordinary character and "R&D" does not
// become "RD" with the accelerator D.
TEST(JWindow, AcceleratorsOffKeepTheAmpersand)
{
  CJWindow window;
  window.EnableAccelerators(false);
  window.SetText("R&D");
  EXPECT_STREQ(window.GetText(), "R&D");
  EXPECT_EQ(window.GetAccelerator(), 0);
}

// Only the number at the start of the text counts: "-7 left" gives -7, and "2.5" read as an
// integer stops at 2. Text without a number, or no text at all, gives 0 and is no error.
TEST(JWindow, NumbersFromText)
{
  const std::tuple<const char*, int, float> cases[] = {
      {nullptr, 0, 0.0f}, {"42", 42, 42.0f}, {"-7 left", -7, -7.0f}, {"2.5", 2, 2.5f}, {"none", 0, 0.0f}};
  for (const auto& [text, integer, number] : cases) {
    CJWindow window;
    window.SetText(text);
    EXPECT_EQ(window.GetInt(), integer) << (text != nullptr ? text : "no text");
    EXPECT_FLOAT_EQ(window.GetFloat(), number) << (text != nullptr ? text : "no text");
  }
}

// Floats are written without padding zeros, so 3.0 becomes "3" and reads the same as an integer.
TEST(JWindow, NumbersToText)
{
  CJWindow window;
  window.SetInt(-15);
  EXPECT_STREQ(window.GetText(), "-15");
  window.SetFloat(0.25f);
  EXPECT_STREQ(window.GetText(), "0.25");
  window.SetFloat(3.0f);
  EXPECT_STREQ(window.GetText(), "3");
}

// Closes a window from inside its own update, then goes on using itself, as
// a dialog does that closes from a button's notification.
class CClosingSpy : public CSpyWindow
{
public:
  // Takes the address of the test's pointer, not the window itself, so the target can be chosen
  // after the tree is built. While that pointer is null, Update closes nothing.
  CClosingSpy(std::string name, SpyLog& log, CJWindow** toClose) : CSpyWindow(std::move(name), log), m_toClose(toClose)
  {
  }
  void Update(float seconds) override
  {
    // The second Close must do no harm: the window is already waiting to be freed and must not be
    // queued or freed twice.
    if (*m_toClose != nullptr) {
      (*m_toClose)->Close();
      (*m_toClose)->Close();
    }
    // Touches this object's own members after its parent was closed, which works only because the
    // freeing is put off until the root has finished updating.
    CSpyWindow::Update(seconds);
  }

private:
  CJWindow** m_toClose;
};

// The button closes its own parent halfway through the update pass, and the pass still goes on to
// the sibling. Only then is the dialog freed, and its children with it.
TEST(JWindow, ClosedWindowsLiveUntilTheRootHasUpdated)
{
  // Declared before the root, so it outlives windows that write to it from their destructors.
  SpyLog log;
  CJScreenWindow root(nullptr, nullptr);
  CJWindow* toClose = nullptr;
  auto* dialog = new CSpyWindow("dialog", log);
  auto* button = new CClosingSpy("button", log, &toClose);
  auto* sibling = new CSpyWindow("sibling", log);
  root.AddChild(dialog, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  dialog->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  dialog->AddChild(sibling, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  toClose = dialog;
  GetToolkitState().forceRedraw = false;

  root.UpdateWindows(0.1f);

  // There is one "dialog ~" although Close ran twice. It comes before its children because the
  // spy's destructor body runs before that of its base class, which frees them.
  const SpyLog expected = {"dialog update", "button update", "sibling update", "dialog ~", "button ~", "sibling ~"};
  EXPECT_EQ(log, expected) << "the dialog closed itself from inside its child, yet finished its update";
  EXPECT_TRUE(root.GetChildren().empty());
  EXPECT_TRUE(GetToolkitState().forceRedraw);
  EXPECT_TRUE(GetToolkitState().closedWindows.empty());
}

// After Close the parent no longer lists the window, but the pointer stays usable until
// DeleteClosedWindows runs. The log shows both stages.
TEST(JWindow, ClosedWindowLeavesItsParentAtOnce)
{
  SpyLog log;
  CJWindow parent;
  auto* first = new CSpyWindow("first", log);
  auto* second = new CSpyWindow("second", log);
  parent.AddChild(first, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  parent.AddChild(second, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  EXPECT_TRUE(first->Close());
  ASSERT_EQ(parent.GetChildren().size(), 1u);
  EXPECT_EQ(parent.GetChildren().front(), second);
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_TRUE(log.empty()) << "not freed yet";
  DeleteClosedWindows();
  EXPECT_EQ(log, SpyLog{"first ~"});
}

// A window that never had a parent can be closed too, and no root update is needed to free it.
TEST(JWindow, EngineResetFreesWindowsStillWaiting)
{
  SpyLog log;
  (new CSpyWindow("orphan", log))->Close();
  ResetEngineState();
  EXPECT_EQ(log, SpyLog{"orphan ~"});
}

// Plain delete has to unlink the child as well; otherwise the parent would later free it a second
// time.
TEST(JWindow, DeletedChildLeavesItsParent)
{
  SpyLog log;
  CJWindow parent;
  auto* child = new CSpyWindow("child", log);
  parent.AddChild(child, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  delete child;
  EXPECT_TRUE(parent.GetChildren().empty());
}

TEST(JWindow, EngineResetRestoresTheToolkitState)
{
  CFont font;
  CJWindow::SetDefaultFont(&font);
  GetToolkitState().keyboardFocusMode = true;
  GetToolkitState().defaultTextMargin = 7;
  // The default font is a local of this test, so the reset also keeps the global pointer from
  // outliving it.
  ResetEngineState();
  EXPECT_EQ(CJWindow::GetDefaultFont(), nullptr);
  EXPECT_FALSE(GetToolkitState().keyboardFocusMode);
  EXPECT_EQ(GetToolkitState().defaultTextMargin, 0);
}

} // namespace
