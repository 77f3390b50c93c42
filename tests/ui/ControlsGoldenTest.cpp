#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"
#include "ui/JEditField.h"
#include "ui/JScrollBar.h"
#include "ui/JSlider.h"
#include "ui/JStaticText.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include "kit/ui/PatternFont.h"
#include "kit/ui/UiGolden.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

namespace
{

class ControlsGolden : public testing::Test
{
protected:
  ControlsGolden() : m_root(&m_bed.Frame(), &m_font)
  {
    UseCheckerWindowTexture();
    UseGreyRampPalette();
  }

  // Each control in its own panel, so that each may be the active one.
  template <typename TWindow> TWindow* Add(TWindow* window, const CRect& rect)
  {
    auto* panel = new CJWindow;
    panel->SetRect(CRect(rect.left - 4, rect.top - 4, rect.right + 4, rect.bottom + 4));
    m_root.AddChild(panel, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    window->SetRect(CRect(4, 4, 4 + rect.right - rect.left, 4 + rect.bottom - rect.top));
    panel->AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return window;
  }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CJScreenWindow m_root;
};

// Sliders at the start, in the middle with the focus, and disabled; edit
// fields with a selection, with the insert and the overwrite caret, and
// disabled; labels by justification and on two lines; scroll bars plain,
// with a range of nothing, with a pressed arrow, and across.
TEST_F(ControlsGolden, EachControlInEachStateDrawsAsTheGoldenPicture)
{
  Add(new CJSlider(&m_root, 101, 0), CRect(10, 10, 130, 30));
  auto* focused = Add(new CJSlider(&m_root, 101, 0), CRect(10, 50, 130, 70));
  focused->SetValue(50, true);
  focused->GetParent()->SetActive(true);
  Add(new CJSlider(&m_root, 101, 0), CRect(10, 90, 130, 110))->Enable(false);

  auto* selected = Add(new CJEditField(&m_root, "selected"), CRect(150, 10, 260, 26));
  auto* insertCaret = Add(new CJEditField(&m_root, "insert"), CRect(150, 50, 260, 66));
  auto* overwrite = Add(new CJEditField(&m_root, "overwrite"), CRect(150, 90, 260, 106));
  auto* disabled = Add(new CJEditField(&m_root, "disabled"), CRect(150, 130, 260, 146));
  disabled->Enable(false);
  for (CJWindow* active :
       {static_cast<CJWindow*>(selected), static_cast<CJWindow*>(insertCaret), static_cast<CJWindow*>(overwrite)}) {
    active->GetParent()->SetActive(true);
  }
  // Becoming active selected everything: the carets stand at the end and at the start.
  insertCaret->KeyDown(14);
  overwrite->KeyDown(5);

  Add(new CJStaticText(&m_root, "left", false), CRect(280, 10, 380, 26));
  Add(new CJStaticText(&m_root, "centred", false), CRect(280, 50, 380, 66))->SetJustification(1);
  Add(new CJStaticText(&m_root, "right", false), CRect(280, 90, 380, 106))->SetJustification(2);
  Add(new CJStaticText(&m_root, "two\nlines", false), CRect(280, 130, 380, 170));

  Add(new CJScrollBar(&m_root, CJScrollBar::kVertical), CRect(400, 10, 415, 200))->SetValue(300, true);
  Add(new CJScrollBar(&m_root, CJScrollBar::kVertical), CRect(430, 10, 445, 200))->SetRange(0, 0);
  auto* pressed = Add(new CJScrollBar(&m_root, CJScrollBar::kVertical), CRect(460, 10, 475, 200));
  pressed->MouseDown(0, SUiPoint{pressed->GetScreenX() + 5, pressed->GetScreenY() + 5});
  Add(new CJScrollBar(&m_root, CJScrollBar::kHorizontal), CRect(400, 220, 600, 235))->SetValue(800, true);

  CJEditField::SetInsertMode(true);
  GetToolkitState().keyboardFocusMode = true;
  CUiTestBed::SetTicks(256);
  const CColor grey(128, 128, 128, 255);
  m_bed.Frame().FillRect(CRect(0, 0, CUiTestBed::kFrameWidth, CUiTestBed::kFrameHeight), &grey);
  // The overwrite field draws its block caret: the insert mode is shared, so
  // it is switched for that field's draw only.
  m_root.Render();
  CJEditField::SetInsertMode(false);
  overwrite->GetParent()->Draw(&m_bed.Frame());
  CompareWithUiGolden(m_bed.Frame(), "controls_states");
}

} // namespace
