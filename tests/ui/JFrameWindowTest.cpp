/*
 * Checks titled and frame windows: their measures, dragging, the keys that reach their buttons,
 * windows opened over or in place of others, the close button and the drawn face. Open puts a
 * window in front of the root and AddButton gives it children. Some tests call KeyDown or
 * MouseDown directly to see whether the input is consumed; others send it through the test bed and
 * let Step deliver it. Close only marks a window and takes it out of use; DeleteClosedWindows or a
 * step frees it, so a closed window can be examined only before that.
 */
#include "ui/JFrameWindow.h"

#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"
#include "ui/JPushButton.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include "kit/ui/SpyWindow.h"
#include "kit/ui/UiGolden.h"
#include "kit/ui/UiSoundTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr unsigned kEnter = 13;
constexpr unsigned kEscape = 27;

class JFrameWindows : public CUiSoundTest
{
protected:
  // Spies write here even from their destructors, so the log must outlive them.
  SpyLog m_log;

  CJFrameWindow* Open(const char* title, const CRect& rect)
  {
    auto* window = new CJFrameWindow(m_root.get(), title);
    // Set before the window is added, because kPlaceAsSet keeps the rectangle it finds.
    window->SetRect(rect);
    m_root->AddChildFront(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    return window;
  }

  CJPushButton* AddButton(CJWindow* parent, const char* caption, const CRect& rect)
  {
    auto* button = new CJPushButton(parent, caption);
    button->SetRect(rect);
    // AddChild, unlike AddChildFront, leaves earlier children in front, so the first button added
    // starts with the focus. The rectangle is relative to the parent.
    parent->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return button;
  }
};

// The font is 10 pixels high, a unit of 2.
TEST_F(JFrameWindows, TheTitleBarIsAFontHeightAndFourUnitsAndTwoPixelsHigh)
{
  CJTitledWindow titled(m_root.get(), "Options");
  // Comes to 20 pixels.
  EXPECT_EQ(titled.GetTopInset(), 10 + 4 * 2 + 2);
  EXPECT_EQ(titled.GetLeftInset(), 0);
  EXPECT_GE(titled.GetWidth(), m_font.GetTextWidth("Options", -1) + 3);
  EXPECT_GE(titled.GetHeight(), 10);
  EXPECT_EQ(titled.GetTextMargin(), 2 * 2);
  // A null title leaves out the bar altogether, so the top inset falls to 0 and the smallest size
  // is 10 by 10.
  CJTitledWindow untitled(m_root.get(), nullptr);
  EXPECT_EQ(untitled.GetTopInset(), 0);
  EXPECT_EQ(untitled.GetMinimumWidth(), 10);
  EXPECT_EQ(untitled.GetMinimumHeight(), 10);
}

TEST_F(JFrameWindows, APressOnTheFaceIsCapturedAndDragsAMovableWindow)
{
  // The pointer travels from (150, 150) to (180, 170), so the movable window shifts by 30 and 20,
  // from (100, 100) to (130, 120), and keeps its size. The other one stays put but must still take
  // the press.
  const struct {
    bool movable;
    CRect after;
  } cases[] = {{true, CRect(130, 120, 330, 270)}, {false, CRect(100, 100, 300, 250)}};
  for (const auto& drag : cases) {
    CJFrameWindow* window = Open("Drag", CRect(100, 100, 300, 250));
    window->SetMovable(drag.movable);
    m_bed.MoveMouse(150, 150);
    Step();
    EXPECT_TRUE(window->MouseDown(0, SUiPoint{150, 150})) << "the press does not fall through";
    EXPECT_TRUE(m_root->MouseDown(0, SUiPoint{150, 150}));
    // Both direct presses are released again, so that the drag below starts with no button held.
    window->MouseUp(0, SUiPoint{150, 150});
    m_root->MouseUp(0, SUiPoint{150, 150});
    m_bed.ButtonDown(0, 150, 150);
    Step();
    m_bed.MoveMouse(180, 170);
    Step();
    m_bed.ButtonUp(0, 180, 170);
    Step();
    EXPECT_EQ(window->GetRect(), drag.after) << drag.movable;
    // Clears the root, so the next case does not open its window over this one.
    window->Close();
    DeleteClosedWindows();
  }
}

TEST_F(JFrameWindows, EnterEscapeAndCode250ReachTheDialogsButtons)
{
  CJFrameWindow* dialog = Open("Dialog", CRect(100, 100, 400, 300));
  CJPushButton* okButton = AddButton(dialog, "OK", CRect(10, 40, 60, 60));
  CJPushButton* cancelButton = AddButton(dialog, "Cancel", CRect(70, 40, 130, 60));
  auto* list = new CSpyWindow("list", m_log);
  list->SetRect(CRect(10, 70, 100, 120));
  list->SetTabStop(true);
  dialog->AddChild(list, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  // TakeClicked clears what it reports, so each call tells only of the clicks since the last one.
  const auto clicked = [&] {
    std::vector<bool> result{okButton->TakeClicked(), cancelButton->TakeClicked()};
    return result;
  };
  EXPECT_FALSE(dialog->KeyDown(kEscape)) << "no cancel button: Escape is not consumed";
  EXPECT_FALSE(dialog->KeyDown(CJFrameWindow::kActivateDefaultCode));
  dialog->SetDefaultButton(okButton);
  dialog->SetCancelButton(cancelButton);
  // The front child has the focus, so Enter must now go to Cancel although OK is the default
  // button.
  dialog->BringToFront(cancelButton);
  Type(kEnter);
  EXPECT_EQ(clicked(), (std::vector<bool>{false, true})) << "Enter clicks the focused button";
  // Unlike Enter, this code goes to the default button even while Cancel has the focus.
  EXPECT_TRUE(dialog->KeyDown(CJFrameWindow::kActivateDefaultCode));
  EXPECT_EQ(clicked(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(dialog->KeyDown(kEscape));
  EXPECT_EQ(clicked(), (std::vector<bool>{false, true}));
  // Removing a child does not delete it: from here the test owns the spy and frees it at the end.
  dialog->RemoveChild(list);
  auto* plain = new CJWindow;
  plain->SetRect(CRect(10, 70, 100, 120));
  dialog->AddChildFront(plain, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  ASSERT_EQ(dialog->GetFirstChild(), plain);
  Type(kEnter);
  EXPECT_EQ(clicked(), (std::vector<bool>{true, false})) << "a focused child that does not act: the default button";
  delete list;
}

TEST_F(JFrameWindows, ArrowKeysMoveTheFocusAlongTheTabStops)
{
  CJFrameWindow* dialog = Open("Dialog", CRect(100, 100, 400, 300));
  CJPushButton* first = AddButton(dialog, "1", CRect(10, 40, 60, 60));
  CJPushButton* second = AddButton(dialog, "2", CRect(70, 40, 130, 60));
  CJPushButton* third = AddButton(dialog, "3", CRect(140, 40, 200, 60));
  // Codes 10 and 12 step forward and 6 and 11 step back, wrapping at both ends. From the first
  // button the focus goes to 2, 3, round to 1, back round to 3 and then to 2.
  const struct {
    unsigned code;
    CJWindow* focused;
  } steps[] = {{10, second}, {12, third}, {12, first}, {6, third}, {11, second}};
  for (const auto& step : steps) {
    Type(step.code);
    EXPECT_EQ(dialog->GetFirstChild(), step.focused) << step.code;
  }
  EXPECT_TRUE(GetToolkitState().keyboardFocusMode);
}

// B opens over A, C replaces B; closing C brings A back at its old rectangle.
TEST_F(JFrameWindows, ClosingTheLastOfAChainOfReplacementsBringsTheFirstBack)
{
  CJFrameWindow* a = Open("A", CRect(40, 30, 240, 180));
  // B is never made modal itself; it takes this from A when it opens over it, and C takes it from
  // B.
  a->SetModal(true);
  auto* b = new CJFrameWindow(m_root.get(), "B");
  b->SetRect(CRect(0, 0, 100, 80));
  a->OpenOver(b, false);
  EXPECT_EQ(a->GetParent(), nullptr) << "A is out of the tree, owned by B";
  EXPECT_EQ(m_root->GetFirstChild(), b);
  EXPECT_TRUE(b->IsModal());
  EXPECT_EQ(b->GetPreviousWindow(), a);
  // Disturbs A while it is out of the tree, so the check at the end proves that the rectangle kept
  // from the time of OpenOver is the one restored.
  a->SetRect(CRect(0, 0, 10, 10));
  auto* c = new CJFrameWindow(m_root.get(), "C");
  c->SetRect(CRect(0, 0, 120, 90));
  // Hands A on from B to C. If B kept it, freeing B below would delete A too.
  b->ReplaceWith(c, true);
  EXPECT_TRUE(b->IsClosed());
  EXPECT_EQ(c->GetPreviousWindow(), a);
  EXPECT_EQ(b->GetPreviousWindow(), nullptr);
  EXPECT_TRUE(c->IsModal());
  EXPECT_EQ(m_root->GetFirstChild(), c);
  DeleteClosedWindows();
  c->Close();
  EXPECT_EQ(m_root->GetFirstChild(), a);
  EXPECT_EQ(a->GetRect(), CRect(40, 30, 240, 180));
  // Frees C, which must have let go of A by now.
  DeleteClosedWindows();
  EXPECT_EQ(m_root->GetFirstChild(), a);
}

TEST_F(JFrameWindows, DeletingAWindowOutsideTheTreeDeletesItsPreviousWindow)
{
  CJFrameWindow* a = Open("A", CRect(40, 30, 240, 180));
  SpyLog log;
  a->AddChild(new CSpyWindow("inside A", log), CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* b = new CJFrameWindow(m_root.get(), "B");
  a->OpenOver(b, true);
  // B is taken out without being closed, so A is not brought back. Deleting B must then delete A,
  // and with it the spy, whose destructor leaves the one line expected in the log.
  m_root->RemoveChild(b);
  delete b;
  EXPECT_EQ(log, SpyLog{"inside A ~"});
}

TEST_F(JFrameWindows, TheCloseButtonStaysTopRightAndClosesTheWindow)
{
  CJFrameWindow* window = Open("Close me", CRect(100, 100, 300, 200));
  window->AddCloseButton();
  window->AddCloseButton();
  CJPushButton* close = window->GetCloseButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetWidth(), CJTitledWindow::kCloseButtonSize);
  EXPECT_FALSE(close->IsTabStop());
  // The gap to the right edge has to survive the resize: the window grows from 200 to 400 pixels
  // wide, so the button must move 200 to the right inside it.
  const int fromRight = window->GetWidth() - close->GetRect().right;
  const int top = close->GetRect().top;
  window->SetRect(CRect(50, 60, 450, 300));
  EXPECT_EQ(window->GetWidth() - close->GetRect().right, fromRight);
  EXPECT_EQ(close->GetRect().top, top);
  // Click wants screen coordinates, while the button's rectangle is relative to its window.
  Click(close->GetScreenX() + 3, close->GetScreenY() + 3);
  EXPECT_TRUE(m_root->GetChildren().empty()) << "closed, and freed after the step";
}

TEST_F(JFrameWindows, TheFaceDrawsAsTheGoldenPicture)
{
  UseCheckerWindowTexture();
  const CColor dark(30, 50, 120, 255);
  const CColor titleColors[] = {CColor(200, 120, 40, 255), CColor(90, 90, 90, 255)};
  const CWindowResources::ETexture tiles[] = {CWindowResources::TitleTile, CWindowResources::InactiveTitleTile};
  for (int i = 0; i < 2; ++i) {
    // A reference to the shared tile, so the windows draw with what is painted here. The one dark
    // corner pixel makes the repeat of the tile visible in the picture.
    CFrame& tile = GetWindowResources().GetFrame(tiles[i]);
    tile.Create(2, 2, 16);
    tile.FillRect(CRect(0, 0, 2, 2), &titleColors[i]);
    tile.PutPixel(0, 0, &dark);
  }
  GetWindowResources().GetFrame(CWindowResources::InactiveWindowTexture).Create(4, 4, 16);
  GetWindowResources().GetFrame(CWindowResources::InactiveWindowTexture).FillRect(CRect(0, 0, 4, 4), &dark);
  UseGreyRampPalette();
  // Loses its title after opening, so the picture also covers a face without a bar.
  Open("Untitled", CRect(20, 250, 220, 350))->SetText(nullptr);
  Open("Inactive", CRect(240, 20, 440, 170));
  // Opened last, and so in front and active; the window opened before it shows the inactive face.
  CJFrameWindow* active = Open("Active title", CRect(20, 20, 220, 170));
  active->AddCloseButton();
  ASSERT_TRUE(active->IsActive());
  m_root->Render();
  CompareWithUiGolden(m_bed.Frame(), "titled_window_faces");
}

} // namespace
