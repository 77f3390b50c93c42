/*
 * Drives push, check, image-switch and bitmap buttons with simulated mouse and keyboard input and
 * checks their notifications, sounds, state and size. The fixture places a dialog that records
 * what its children report; a test feeds input to the test bed, runs Step, then drains the record
 * and compares it with the expected senders and codes. Notes and sounds gather between reads, so
 * each check has to follow the action it judges. The bitmap and golden tests render the root and
 * look at the frame's pixels as well.
 */
#include "ui/JPushButton.h"

#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"
#include "ui/JBitmapButton.h"
#include "ui/JImageSwitchButton.h"
#include "ui/JSwitchButton.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include "kit/ui/UiGolden.h"
#include "kit/ui/UiSoundTest.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

// A dialog that notes what its children tell it.
class CNoteWindow : public CJWindow
{
public:
  void OnNotify(CJWindow* sender, int code) override { notes.emplace_back(sender, code); }
  std::vector<std::pair<CJWindow*, int>> notes;
};

// The caller owns the returned frame; the tests hold it in a unique_ptr and lend the raw pointer
// to a button.
CFrame* SolidImage(int width, int height, const CColor& color)
{
  auto* image = new CFrame;
  image->Create(width, height, 16);
  image->FillRect(CRect(0, 0, width, height), &color);
  return image;
}

class JButtons : public CUiSoundTest
{
protected:
  void SetUp() override
  {
    CUiSoundTest::SetUp();
    m_dialog = Place(new CNoteWindow, CRect(0, 0, 400, 300));
  }

  // A partner makes the new button join that button's radio ring. The dialog sits at (0, 0), so a
  // rectangle given here has the same numbers on the screen: a button at (10, 10, 60, 30) is hit
  // by a mouse at (20, 20).
  CJPushButton* AddButton(const char* caption, const CRect& rect, CJPushButton* partner = nullptr)
  {
    return Place(new CJPushButton(m_dialog, caption, partner), rect, m_dialog);
  }

  // Hands over the notes gathered so far and leaves an empty list, so the next call reports only
  // what came after this one.
  std::vector<std::pair<CJWindow*, int>> TakeNotes() { return std::exchange(m_dialog->notes, {}); }

  CColor PixelAt(int x, int y)
  {
    CColor pixel;
    m_bed.Frame().GetPixelColor(x, y, &pixel);
    return pixel;
  }

  CNoteWindow* m_dialog = nullptr;
};

TEST_F(JButtons, APushButtonFitsItsCaptionAndMarginsOrThreeXs)
{
  auto* button = new CJPushButton(m_dialog, "Open");
  const int margin = button->GetTextMargin();
  EXPECT_EQ(button->GetWidth(), m_font.GetTextWidth("Open", -1) + 2 * margin + 2);
  EXPECT_EQ(button->GetHeight(), m_font.GetHeight() + 2 * margin + 2);
  button->SetText("Open all the doors");
  button->FitToCaption();
  EXPECT_EQ(button->GetWidth(), m_font.GetTextWidth("Open all the doors", -1) + 2 * margin + 2);
  // With no caption the width of three Xs is used, so a blank button does not collapse to its
  // margins.
  auto* blank = new CJPushButton(m_dialog, nullptr);
  EXPECT_EQ(blank->GetWidth(), m_font.GetTextWidth("XXX", -1) + 2 * margin + 2);
  EXPECT_TRUE(button->IsTabStop());
  EXPECT_TRUE(button->IsFramed());
  EXPECT_FALSE(button->TakeClicked());
  // Neither button was placed in the dialog, so the test deletes them itself.
  delete button;
  delete blank;
}

// The press is remembered; the click comes once, on release over the button.
TEST_F(JButtons, AClickComesOnReleaseOverTheButtonOnly)
{
  CJPushButton* button = AddButton("Go", CRect(10, 10, 60, 30));
  const struct {
    const char* name;
    bool movesOff;
    bool movesBack;
    bool clicks;
    bool disabled = false;
  } cases[] = {{"released on it", false, false, true},
               {"moved off and released", true, false, false},
               {"moved off, back on and released", true, true, true},
               {"disabled, released on it", false, false, false, true}};
  for (const auto& press : cases) {
    button->Enable(!press.disabled);
    m_bed.MoveMouse(20, 20);
    Step();
    m_bed.ButtonDown(0, 20, 20);
    Step();
    EXPECT_EQ(button->IsPressed(), !press.disabled) << press.name;
    Step();
    Step();
    EXPECT_TRUE(TakeNotes().empty()) << press.name << ": holding does not click";
    // Follows the pointer so that the release happens where the mouse last went: in the third row
    // from (20, 20) to (200, 200) to (25, 25), which is over the button again and therefore
    // clicks.
    SUiPoint release{20, 20};
    if (press.movesOff) {
      m_bed.MoveMouse(200, 200);
      Step();
      EXPECT_FALSE(button->IsHovered()) << press.name;
      release = SUiPoint{200, 200};
    }
    if (press.movesBack) {
      m_bed.MoveMouse(25, 25);
      Step();
      release = SUiPoint{25, 25};
    }
    m_bed.ButtonUp(0, release.x, release.y);
    Step();
    EXPECT_FALSE(button->IsPressed()) << press.name;
    const auto notes = TakeNotes();
    if (press.clicks) {
      EXPECT_EQ(notes, (std::vector<std::pair<CJWindow*, int>>{{button, CJWindow::kNotifyClick}})) << press.name;
      // The first counter goes up for a push button's click. Each clicking row expects 1 and not a
      // running total, so Heard has to start afresh after a call.
      EXPECT_EQ(Heard(), (SHeardSounds{1, 0, 0})) << press.name;
      // The click is also kept for callers that poll: the first call reports and clears it, the
      // second finds nothing.
      EXPECT_TRUE(button->TakeClicked()) << press.name;
      EXPECT_FALSE(button->TakeClicked()) << press.name << ": taking clears it";
    } else {
      EXPECT_TRUE(notes.empty()) << press.name;
      EXPECT_EQ(Heard(), SHeardSounds{}) << press.name;
    }
  }
}

TEST_F(JButtons, TheRightButtonDoesNotPress)
{
  CJPushButton* button = AddButton("Go", CRect(10, 10, 60, 30));
  m_bed.ButtonDown(1, 20, 20);
  Step();
  EXPECT_FALSE(button->IsPressed());
}

// Space on the focused button, the accelerator with Alt, and Activate (what
// Enter on a focused button does) click at once; a disabled button refuses.
TEST_F(JButtons, KeyboardClicksSkipThePress)
{
  CJPushButton* button = AddButton("&Open", CRect(10, 10, 80, 30));
  // Space goes to the active control, so without this flag the first case would prove nothing;
  // hence an assertion that ends the test.
  ASSERT_TRUE(button->HasActiveFlag());
  const std::function<void()> clicks[] = {[&] { Type(' '); },
                                          [&] {
                                            m_bed.KeyDown(KeyCode::LeftAlt);
                                            Type('o');
                                            m_bed.KeyUp(KeyCode::LeftAlt);
                                          },
                                          [&] { EXPECT_TRUE(button->Activate()); }};
  for (const auto& click : clicks) {
    click();
    EXPECT_EQ(TakeNotes().size(), 1u);
    EXPECT_EQ(Heard(), (SHeardSounds{1, 0, 0}));
    EXPECT_FALSE(button->IsPressed());
  }
  button->Enable(false);
  EXPECT_FALSE(button->Activate());
  m_bed.KeyDown(KeyCode::LeftAlt);
  Type('o');
  EXPECT_TRUE(TakeNotes().empty());
  // The total covers the refused Activate as well as Alt with O, so the two together may make just
  // one sound, counted in the third field, and no click sound.
  EXPECT_EQ(Heard(), (SHeardSounds{0, 0, 1})) << "an accelerator only a disabled button carries";
}

TEST_F(JButtons, CheckingTheThirdRadioMemberUnchecksTheOthersAndMakesItTheOnlyTabStop)
{
  // Each button names the one before it as partner and is inserted behind it: first and second
  // form a ring of two, then third goes between second and first, giving first, second, third,
  // first.
  CJPushButton* first = AddButton("One", CRect(10, 10, 60, 30));
  CJPushButton* second = AddButton("Two", CRect(10, 40, 60, 60), first);
  CJPushButton* third = AddButton("Three", CRect(10, 70, 60, 90), second);
  EXPECT_EQ(first->GetNextGroupMember(), second);
  EXPECT_EQ(second->GetNextGroupMember(), third);
  EXPECT_EQ(third->GetNextGroupMember(), first);
  EXPECT_EQ(std::vector<bool>({first->IsTabStop(), second->IsTabStop(), third->IsTabStop()}),
            std::vector<bool>({false, false, false}))
      << "joining a ring takes the partner's tab stop";
  first->SetChecked(1);
  EXPECT_TRUE(first->IsTabStop());
  EXPECT_FALSE(third->IsTabStop());
  // At this point first is the checked member, so the call has to clear its check and take over
  // its tab stop, not merely set third.
  third->SetChecked(1);
  EXPECT_EQ(std::vector<int>({first->GetChecked(), second->GetChecked(), third->GetChecked()}),
            std::vector<int>({0, 0, 1}));
  EXPECT_EQ(std::vector<bool>({first->IsTabStop(), second->IsTabStop(), third->IsTabStop()}),
            std::vector<bool>({false, false, true}));
}

// Right clicks the next member, Left the one before, bringing it to the front.
TEST_F(JButtons, ArrowKeysMoveTheClickAroundTheRing)
{
  CJPushButton* first = AddButton("One", CRect(10, 10, 60, 30));
  CJPushButton* second = AddButton("Two", CRect(10, 40, 60, 60), first);
  CJPushButton* third = AddButton("Three", CRect(10, 70, 60, 90), second);
  m_dialog->BringToFront(first);
  // Each step starts where the last one ended. The third Right wraps from third to first, and the
  // Left after it wraps back from first to third.
  const struct {
    int code;
    CJPushButton* clicked;
  } steps[] = {{12, second}, {12, third}, {12, first}, {11, third}};
  for (const auto& step : steps) {
    Type(static_cast<unsigned>(step.code));
    EXPECT_EQ(m_dialog->GetFirstChild(), step.clicked) << step.code;
    EXPECT_EQ(TakeNotes(), (std::vector<std::pair<CJWindow*, int>>{{step.clicked, CJWindow::kNotifyClick}}));
  }
}

TEST_F(JButtons, ADeletedRadioMemberLeavesTheRing)
{
  CJPushButton* first = AddButton("One", CRect(10, 10, 60, 30));
  CJPushButton* second = AddButton("Two", CRect(10, 40, 60, 60), first);
  CJPushButton* third = AddButton("Three", CRect(10, 70, 60, 90), second);
  // Taken out of the dialog before deletion, so that the dialog keeps no pointer to a dead child.
  // The ring then has to close over the gap: first, third, first.
  m_dialog->RemoveChild(second);
  delete second;
  EXPECT_EQ(first->GetNextGroupMember(), third);
  EXPECT_EQ(third->GetNextGroupMember(), first);
  m_dialog->RemoveChild(third);
  delete third;
  // A member left alone has no next one, rather than pointing to itself, and checking it must cope
  // with that null.
  EXPECT_EQ(first->GetNextGroupMember(), nullptr);
  first->SetChecked(1);
  EXPECT_EQ(first->GetChecked(), 1);
}

TEST_F(JButtons, ACheckBoxClickedTwiceIsAsItWasWithTwoSwitchSounds)
{
  auto* box = Place(new CJSwitchButton(m_dialog, "Sound"), CRect(10, 10, 100, 24), m_dialog);
  EXPECT_FALSE(box->IsFramed());
  EXPECT_EQ(box->GetBoxSize(), m_font.GetHeight() + 2);
  Click(12, 12);
  EXPECT_EQ(box->GetChecked(), 1);
  Click(12, 12);
  EXPECT_EQ(box->GetChecked(), 0);
  EXPECT_EQ(TakeNotes().size(), 2u);
  EXPECT_EQ(Heard(), (SHeardSounds{0, 2, 0}));
}

TEST_F(JButtons, SwitchButtonsSizeBesideTheirBox)
{
  auto* box = new CJSwitchButton(m_dialog, "Sound");
  const int boxSize = m_font.GetHeight() + 2;
  EXPECT_EQ(box->GetWidth(), m_font.GetTextWidth("Sound", -1) + boxSize + 1);
  EXPECT_EQ(box->GetHeight(), m_font.GetHeight() + 2);
  box->SetText("Music and sound");
  EXPECT_EQ(box->GetWidth(), m_font.GetTextWidth("Music and sound", -1) + boxSize + 1);
  auto* images = new CJImageSwitchButton(m_dialog, "Hard");
  const std::unique_ptr<CFrame> pressed(SolidImage(20, 8, CColor(255, 0, 0, 255)));
  const std::unique_ptr<CFrame> normal(SolidImage(12, 16, CColor(0, 255, 0, 255)));
  // Once an image is set, its size replaces the font-based one: 20 x 8 gives a box of 20 and a
  // height of only 8.
  images->SetPressedImage(pressed.get());
  EXPECT_EQ(images->GetBoxSize(), 20);
  EXPECT_EQ(images->GetHeight(), 8);
  // Width and height take the larger of the two images separately: 20 and 12 give 20, 8 and 16
  // give 16.
  images->SetDefaultImage(normal.get());
  EXPECT_EQ(images->GetBoxSize(), 20);
  EXPECT_EQ(images->GetHeight(), 16);
  EXPECT_EQ(images->GetWidth(), m_font.GetTextWidth("Hard", -1) + 20 + 1);
  delete box;
  delete images;
}

// The state a bitmap button shows: the image set for it, else the default.
TEST_F(JButtons, BitmapButtonsShowTheImageOfTheirState)
{
  const CColor red(255, 0, 0, 255);
  const CColor green(0, 255, 0, 255);
  const CColor blue(0, 0, 255, 255);
  const CColor white(255, 255, 255, 255);
  const std::unique_ptr<CFrame> pressedImage(SolidImage(20, 10, red));
  const std::unique_ptr<CFrame> hoverImage(SolidImage(20, 10, green));
  const std::unique_ptr<CFrame> disabledImage(SolidImage(20, 10, blue));
  const std::unique_ptr<CFrame> defaultImage(SolidImage(30, 12, white));
  // Drawing changes the state here: the flash after a click lasts for one render, so each call to
  // this helper uses one up, and an extra call would shift the results. The sample at (15, 6) lies
  // inside a 20 x 10 image whether that is drawn at the corner or centred in the 30 x 12 button.
  const auto shown = [&](CJBitmapButton* button) {
    m_bed.Frame().Clear();
    m_root->Render();
    CColor pixel = PixelAt(button->GetScreenX() + 15, button->GetScreenY() + 6);
    return std::tuple(button->GetState(), pixel.GetRed() > 200, pixel.GetGreen() > 200, pixel.GetBlue() > 200);
  };
  auto* full = Place(new CJBitmapButton(m_dialog), CRect(100, 100, 130, 112), m_dialog);
  full->SetPressedImage(pressedImage.get());
  full->SetHoverImage(hoverImage.get());
  full->SetDisabledImage(disabledImage.get());
  full->SetDefaultImage(defaultImage.get());
  EXPECT_EQ(full->GetWidth(), 30);
  EXPECT_EQ(full->GetHeight(), 12);
  // With only the default image the state numbers must still change as they do for the full
  // button, while the colour stays white.
  auto* plain = Place(new CJBitmapButton(m_dialog), CRect(200, 100, 230, 112), m_dialog);
  plain->SetDefaultImage(defaultImage.get());
  for (CJBitmapButton* button : {full, plain}) {
    const bool hasAll = button == full;
    const int x = button->GetScreenX() + 5;
    const int y = button->GetScreenY() + 5;
    EXPECT_EQ(shown(button), std::tuple(3, true, true, true)) << hasAll;
    m_bed.MoveMouse(x, y);
    Step();
    EXPECT_EQ(shown(button), hasAll ? std::tuple(1, false, true, false) : std::tuple(1, true, true, true));
    m_bed.ButtonDown(0, x, y);
    Step();
    EXPECT_EQ(shown(button), hasAll ? std::tuple(0, true, false, false) : std::tuple(0, true, true, true));
    m_bed.ButtonUp(0, x, y);
    Step();
    // The release has ended the press, yet the first render still reports state 0; the second
    // returns to 1 because the pointer is still over the button.
    EXPECT_EQ(std::get<0>(shown(button)), 0) << "the click flashes once";
    EXPECT_EQ(std::get<0>(shown(button)), 1);
    button->Enable(false);
    EXPECT_EQ(shown(button), hasAll ? std::tuple(2, false, false, true) : std::tuple(2, true, true, true))
        << "disabled while hovered";
    button->Enable(true);
    button->SetChecked(1);
    // Moves away so that state 0 comes from the check alone. It also leaves the pointer off both
    // buttons, as the next pass expects state 3 to begin with.
    m_bed.MoveMouse(390, 290);
    Step();
    EXPECT_EQ(std::get<0>(shown(button)), 0) << "checked";
    button->SetChecked(0);
  }
}

TEST_F(JButtons, ATooltipShowsBelowThePointerWhileTheMouseRests)
{
  CJPushButton* button = AddButton("x", CRect(10, 10, 30, 30));
  button->SetTooltip("Close");
  m_bed.MoveMouse(15, 15);
  Step();
  ASSERT_NE(m_root->GetTooltipText(), nullptr);
  EXPECT_STREQ(m_root->GetTooltipText(), "Close");
}

// Every button in every state: normal, hovered, pressed, checked, disabled.
TEST_F(JButtons, EachButtonInEachStateDrawsAsTheGoldenPicture)
{
  UseCheckerWindowTexture();
  UseGreyRampPalette();
  const std::unique_ptr<CFrame> pressedBox(SolidImage(12, 12, CColor(200, 40, 40, 255)));
  const std::unique_ptr<CFrame> normalBox(SolidImage(12, 12, CColor(40, 200, 40, 255)));
  enum EState { Normal, Hover, Pressed, Checked, Disabled };
  const int states[] = {Normal, Hover, Pressed, Checked, Disabled};
  int y = 10;
  for (int state : states) {
    const int top = y;
    std::vector<CJPushButton*> row;
    row.push_back(AddButton("Push", CRect(10, top, 70, top + 20)));
    row.back()->SetJustification(CJPushButton::kJustifyLeft);
    row.push_back(AddButton("Push", CRect(80, top, 140, top + 20)));
    row.push_back(AddButton("Push", CRect(150, top, 210, top + 20)));
    row.back()->SetJustification(CJPushButton::kJustifyRight);
    row.push_back(Place(new CJSwitchButton(m_dialog, "Check"), CRect(220, top, 290, top + 14), m_dialog));
    auto* images = new CJImageSwitchButton(m_dialog, "Image");
    // Images change the control's size, so they are set before Place gives it its final rectangle.
    images->SetPressedImage(pressedBox.get());
    images->SetDefaultImage(normalBox.get());
    row.push_back(Place(images, CRect(300, top, 370, top + 14), m_dialog));
    for (CJPushButton* button : row) {
      // The handlers are called directly because one simulated pointer could not hover ten buttons
      // at once. A pressed button gets the move first, so it is hovered as well.
      if (state == Hover || state == Pressed) {
        const SUiPoint point{button->GetScreenX() + 2, button->GetScreenY() + 2};
        CSequence* cursor = nullptr;
        button->MouseMove(point, SUiPoint{}, cursor);
        if (state == Pressed) {
          button->MouseDown(0, point);
        }
      } else if (state == Checked) {
        button->SetChecked(1);
      } else if (state == Disabled) {
        button->Enable(false);
      }
    }
    y += 30;
  }
  // A mid grey under the controls, so that every bevel shows.
  const CColor grey(128, 128, 128, 255);
  // Filled before the render, or it would cover the buttons.
  m_bed.Frame().FillRect(CRect(0, 0, CUiTestBed::kFrameWidth, CUiTestBed::kFrameHeight), &grey);
  m_root->Render();
  CompareWithUiGolden(m_bed.Frame(), "buttons_states");
}

} // namespace
