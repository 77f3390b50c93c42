/*
 * Builds the options menu and applies each change at once, without a step to confirm it. The
 * constructor locks the game's controls, stacks buttons, slider rows and the pause switch from the
 * top and the remaining buttons from the bottom; the destructor gives the controls back.
 * SyncSliders sets the sliders from the current values, and OnSliderMoved goes the other way, from
 * slider to value. Game options and screen frame may both be missing, in which case defaults are
 * shown and changes to the absent one are dropped.
 */
#include "frontend/screens/ConfigureMenu.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "core/SettingsFile.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/screens/DifficultyMenu.h"
#include "frontend/screens/GameOptions.h"
#include "frontend/screens/KeyConfigScreen.h"
#include "frontend/screens/SoundOptionsDialog.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/DisplaySettings.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "ui/JImageTextButton.h"
#include "ui/JSlider.h"
#include "ui/JStaticText.h"
#include "ui/JSwitchButton.h"
#include "ui/WindowResources.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kChildSpacingY = 4;
constexpr int kButtonX = 69;
constexpr int kKeyboardY = 36;
constexpr int kButtonSpacing = 1;
constexpr int kButtonGap = 4;
constexpr int kClosingAboveBottom = 29;
constexpr int kFirstLabelDrop = 4;
constexpr int kSwitchDrop = 4;
// The sliders leave this much of the menu's width to their labels' side.
constexpr int kSliderRoom = 200;
constexpr int kSliderOverhang = 8;
constexpr int kPlaceBelowAnchor = 7;
constexpr int kPlaceRightOfAnchor = 13;
constexpr int kRightJustified = 2;
constexpr const char* kOptionsSection = "Options";
constexpr const char* kBrightnessKey = "Screen Brightness";
constexpr float kMinBrightness = 1.0f;
constexpr float kMaxBrightness = 1.5f;

// The slider position of a value between the bounds, cut to the slider.
int SliderPosition(double value, double low, double high)
{
  // A brightness of 1.25 between 1.0 and 1.5 gives half of kSliderRange; 2.0 would give twice the
  // range and is cut to its end. Fractions are dropped, not rounded.
  const double position = std::trunc((value - low) * CConfigureMenu::kSliderRange / (high - low));
  return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(CConfigureMenu::kSliderRange)));
}

float ValueAtPosition(int position, double low, double high)
{
  // The factor takes position 100 as the upper bound: 50 between 1 and 3 gives 2. It undoes
  // SliderPosition only while kSliderRange is 100.
  return static_cast<float>(low + (high - low) * position * 0.01);
}

float CurrentBrightness()
{
  const CScreenFrame* screen = GetScreenFrame();
  return screen != nullptr ? screen->GetBrightness() : kMinBrightness;
}

void ApplyBrightness(float brightness)
{
  // Written to the settings even when there is no screen to apply it to.
  WriteSettingFloat(GetSettingsFileName(), kOptionsSection, kBrightnessKey, brightness);
  if (CScreenFrame* screen = GetScreenFrame()) {
    screen->SetBrightness(brightness);
  }
}
} // namespace

CConfigureMenu::CConfigureMenu(CJWindow* parent, const char* closingCaption) : CMenuWindow(parent, "", kNoMenu)
{
  BeginLogSection("Esc Menu");
  if (CControlLock* lock = GetControlLock()) {
    lock->LockControls();
    // Remembers that this menu took a lock, so that the destructor gives back only what was taken
    // here.
    m_locked = true;
  }
  // The font is switched between the groups of children, so moving an Add call across a SetFont
  // changes the font in force while its children are built.
  SetFont(GetFontTable().FindFont("Zerava Vadodedad"));
  SetSpacing(GetSpacingX(), kChildSpacingY);
  SetTextMargin(0);
  // The size must be known before the children are added: slider widths come from the menu's width
  // and the lower buttons' places from its height.
  if (const CFrame* background = FindInterfaceFrame(kGroup, "Background")) {
    SetSize(background->GetWidth(), background->GetHeight());
  }
  AddTopButtons();
  SetFont(GetFontTable().FindFont("Orvane Small"));
  AddSliderRows();
  // Needs all three sliders to exist, as it sets them without testing.
  SyncSliders();
  AddPauseWhenHitSwitch();
  SetFont(GetFontTable().FindFont("Zerava Vadodedad"));
  AddBottomButtons(closingCaption);
  // One button serves as both default and cancel, so confirming and cancelling alike close the
  // menu.
  SetDefaultButton(m_closingButton);
  SetCancelButton(m_closingButton);
  BringToFront(m_closingButton);
  EndLogSection();
}

CConfigureMenu::~CConfigureMenu()
{
  // The lock is looked up again, since it may be gone by the time the menu is deleted.
  if (m_locked && GetControlLock() != nullptr) {
    GetControlLock()->UnlockControls();
  }
}

CJImageTextButton* CConfigureMenu::MakeButton(const char* caption)
{
  return new CJImageTextButton(this, caption, FindInterfaceFrame(kGroup, "Button Background"), nullptr);
}

void CConfigureMenu::AddTopButtons()
{
  m_keyboardButton = MakeButton("CONFIGURE &KEYBOARD");
  AddChild(m_keyboardButton, kPlaceTopLeft, nullptr, kButtonSpacing, kDefaultSpacing, 0);
  // Moved before the sound button is added, because that one is placed below its predecessor and
  // has to follow it.
  m_keyboardButton->MoveTo(kButtonX, kKeyboardY);
  m_soundButton = MakeButton("CONFIGURE &SOUND");
  AddChild(m_soundButton, kPlaceBelowPrevious, nullptr, kButtonSpacing, kDefaultSpacing, 0);
}

void CConfigureMenu::AddSliderRows()
{
  // Pointers to the members, so that the loop can store each label it creates in its own field.
  CJStaticText** labels[] = {&m_brightnessLabel, &m_scrollSpeedLabel, &m_scrollAccelerationLabel};
  const char* texts[] = {"Brightness:", "Scroll Speed:", "Scroll Accel:"};
  for (int i = 0; i < 3; ++i) {
    auto* label = new CJStaticText(this, texts[i], true);
    label->SetJustification(kRightJustified);
    AddChild(label, kPlaceBelowPrevious, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
    if (i == 0) {
      // Only the first label is lowered; the later ones are placed below it and move down with it.
      label->SetY(label->GetY() + kFirstLabelDrop);
    }
    *labels[i] = label;
  }
  // The sliders are added after all the labels: placed in between, a slider would become the
  // previous child under which the next label goes.
  m_brightnessSlider = AddSlider(m_brightnessLabel);
  m_scrollSpeedSlider = AddSlider(m_scrollSpeedLabel);
  m_scrollAccelerationSlider = AddSlider(m_scrollAccelerationLabel);
  AlignSliders();
  SpaceSliderRows();
}

CJSlider* CConfigureMenu::AddSlider(CJStaticText* label)
{
  auto* slider = new CJSlider(this, kSliderRange, 0);
  AddChild(slider, kPlaceRightOfAnchor, label, kDefaultSpacing, kDefaultSpacing, 0);
  // In a menu 400 wide a label of 80 leaves its slider 400 - 80 - 200 = 120, so a longer label
  // means a shorter slider.
  slider->SetWidth(GetWidth() - label->GetWidth() - kSliderRoom);
  return slider;
}

void CConfigureMenu::AlignSliders()
{
  CJSlider* sliders[] = {m_brightnessSlider, m_scrollSpeedSlider, m_scrollAccelerationSlider};
  int widest = 0;
  for (const CJSlider* slider : sliders) {
    widest = std::max(widest, slider->GetWidth());
  }
  // The sliders end together, whatever their labels' widths.
  for (CJSlider* slider : sliders) {
    // The right edge is read before the width changes. With a widest slider of 120, one that ends
    // at 190 moves to 190 - 120 + 8 = 78 and then ends at 198; each slider gets the same shift of
    // 8.
    const int right = slider->GetRight();
    slider->SetWidth(widest);
    slider->SetX(right - widest + kSliderOverhang);
  }
}

// A slider is higher than its label (its thumb stands over the groove): the
// rows are as far apart as the sliders are high, each label beside the
// middle of its slider, so that no thumb covers the row below.
void CConfigureMenu::SpaceSliderRows()
{
  CJStaticText* labels[] = {m_brightnessLabel, m_scrollSpeedLabel, m_scrollAccelerationLabel};
  CJSlider* sliders[] = {m_brightnessSlider, m_scrollSpeedSlider, m_scrollAccelerationSlider};
  int top = m_brightnessSlider->GetY();
  for (int i = 0; i < 3; ++i) {
    sliders[i]->SetY(top);
    // With a slider 20 high and a label 12 high the label sits 4 below the row's top, and the next
    // row starts 24 further down.
    labels[i]->SetY(top + (sliders[i]->GetHeight() - labels[i]->GetHeight()) / 2);
    top += sliders[i]->GetHeight() + kChildSpacingY;
  }
}

void CConfigureMenu::AddPauseWhenHitSwitch()
{
  m_pauseWhenHitSwitch = new CJSwitchButton(this, "&Pause Game When Hit Off-screen");
  // Anchored to the last label for its place on the left; the height is corrected below.
  AddChild(m_pauseWhenHitSwitch, kPlaceBelowAnchor, m_scrollAccelerationLabel, kDefaultSpacing, kDefaultSpacing, 0);
  const CGameOptions* options = GetGameOptions();
  m_pauseWhenHitSwitch->SetChecked(options != nullptr && options->IsPauseWhenHit() ? 1 : 0);
  // Under the last slider, which reaches below its label.
  const int belowSliders = m_scrollAccelerationSlider->GetBottom() + kChildSpacingY;
  // The lower of the two places wins: anchored at 200 with the sliders' limit at 210, the switch
  // goes to 210 + 4 = 214.
  m_pauseWhenHitSwitch->SetY(std::max(m_pauseWhenHitSwitch->GetY(), belowSliders) + kSwitchDrop);
}

void CConfigureMenu::AddBottomButtons(const char* closingCaption)
{
  // Stacked upward, each button ending a gap above the one below, so the order of these calls
  // matters. In a menu 400 high the closing button ends at 371; if it is 20 high its top is 351
  // and the reset button ends at 347.
  m_closingButton = AddButtonAbove(closingCaption, GetHeight() - kClosingAboveBottom);
  m_resetButton = AddButtonAbove("RESET &DEFAULTS", m_closingButton->GetY() - kButtonGap);
  CGameOptions* options = GetGameOptions();
  // The difficulty cannot be changed from here during a network game, so no button for it is made.
  if (options == nullptr || !options->IsNetworkGameRunning()) {
    m_difficultyButton = AddButtonAbove("DI&FFICULTY SETTING", m_resetButton->GetY() - kButtonGap);
  }
}

CJImageTextButton* CConfigureMenu::AddButtonAbove(const char* caption, int bottom)
{
  CJImageTextButton* button = MakeButton(caption);
  AddChild(button, kPlaceAsSet, nullptr, 0, 0, 0);
  // Turns the wanted bottom edge into a top edge, which needs the finished button's height.
  button->MoveTo(kButtonX, bottom - button->GetHeight());
  return button;
}

// Reads the values in force and not the last slider positions, so it must run after any change
// made elsewhere, as in ResetDefaults.
void CConfigureMenu::SyncSliders()
{
  const CGameOptions* options = GetGameOptions();
  const float speed = options != nullptr ? options->GetScrollSpeed() : CGameOptions::kDefaultScrollSpeed;
  const float acceleration =
      options != nullptr ? options->GetScrollAcceleration() : CGameOptions::kDefaultScrollAcceleration;
  m_brightnessSlider->SetValue(SliderPosition(CurrentBrightness(), kMinBrightness, kMaxBrightness), true);
  m_scrollSpeedSlider->SetValue(SliderPosition(speed, CGameOptions::kMinScrollSpeed, CGameOptions::kMaxScrollSpeed),
                                true);
  m_scrollAccelerationSlider->SetValue(
      SliderPosition(acceleration, CGameOptions::kMinScrollAcceleration, CGameOptions::kMaxScrollAcceleration), true);
}

void CConfigureMenu::DrawFace(CFrameInterface* target)
{
  if (CFrame* background = FindInterfaceFrame(kGroup, "Background"); background != nullptr && target != nullptr) {
    target->DrawFrame(background, GetScrollX(), GetScrollY(), &GetWindowResources().GetInterfaceBlitter());
  }
}

void CConfigureMenu::OnNotify(CJWindow* sender, int code)
{
  if (code == kNotifyClick) {
    OnClick(sender);
  } else if (code == kNotifyValueChanged) {
    OnSliderMoved(sender);
  } else {
    CMenuWindow::OnNotify(sender, code);
  }
}

void CConfigureMenu::OnClick(CJWindow* sender)
{
  if (sender == m_closingButton) {
    Close();
    return;
  }
  // Runs for every click except the closing one, which has returned above.
  RestoreDisplaySettings();
  CGameOptions* options = GetGameOptions();
  if (sender == m_keyboardButton) {
    OpenKeyConfigScreen();
  } else if (sender == m_soundButton) {
    OpenOver(ShowSoundOptionsDialog(this), true);
  } else if (sender == m_resetButton) {
    ResetDefaults();
  } else if (sender == m_pauseWhenHitSwitch) {
    if (options != nullptr) {
      options->SetPauseWhenHit(m_pauseWhenHitSwitch->GetChecked() != 0);
    }
  } else if (sender != nullptr && sender == m_difficultyButton) {
    OpenDifficultyMenu();
  } else {
    // A click from a sender not known here is left to the base.
    CMenuWindow::OnNotify(sender, kNotifyClick);
  }
}

void CConfigureMenu::OpenKeyConfigScreen()
{
  // One screen at a time: a second click goes to the menu as any click.
  if (GetKeyConfigScreen() != nullptr) {
    CMenuWindow::OnNotify(m_keyboardButton, kNotifyClick);
    return;
  }
  CLayerGame* game = GetLayerGame();
  // Without a running game the screen is created with a null control mapper.
  OpenOver(CreateKeyConfigScreen(this, game != nullptr ? game->GetControlMapper(0) : nullptr), true);
}

void CConfigureMenu::ResetDefaults()
{
  CGameOptions* options = GetGameOptions();
  if (options != nullptr) {
    options->SetScrollSpeed(CGameOptions::kDefaultScrollSpeed);
    options->SetScrollAcceleration(CGameOptions::kDefaultScrollAcceleration);
  }
  // Brightness belongs to the screen and the settings file, so it is reset even without game
  // options.
  ApplyBrightness(kMinBrightness);
  // Comes after the resets because it reads the values back to place the sliders.
  SyncSliders();
  if (options != nullptr) {
    options->SetPauseWhenHit(true);
  }
  m_pauseWhenHitSwitch->SetChecked(1);
}

void CConfigureMenu::OpenDifficultyMenu()
{
  auto* menu = new CDifficultyMenu(this, true);
  // Made modal before it opens, so that this menu takes no input behind it.
  menu->SetModal(true);
  OpenSibling(menu, kPlaceCentred);
}

void CConfigureMenu::OnSliderMoved(CJWindow* sender)
{
  CGameOptions* options = GetGameOptions();
  if (sender == m_brightnessSlider) {
    // Position 50 gives 1.0 + 50 * 0.5 * 0.01 = 1.25 and position 100 gives 1.5. The 0.5 is the
    // distance from kMinBrightness to kMaxBrightness and must change with them.
    const float brightness = 1.0f + static_cast<float>(m_brightnessSlider->GetValue() * 0.5 * 0.01);
    ApplyBrightness(std::clamp(brightness, kMinBrightness, kMaxBrightness));
  } else if (sender == m_scrollSpeedSlider) {
    if (options != nullptr) {
      options->SetScrollSpeed(ValueAtPosition(m_scrollSpeedSlider->GetValue(), CGameOptions::kMinScrollSpeed,
                                              CGameOptions::kMaxScrollSpeed));
    }
  } else if (sender == m_scrollAccelerationSlider) {
    // The slider still moves without game options, but its value then goes nowhere.
    if (options != nullptr) {
      options->SetScrollAcceleration(ValueAtPosition(m_scrollAccelerationSlider->GetValue(),
                                                     CGameOptions::kMinScrollAcceleration,
                                                     CGameOptions::kMaxScrollAcceleration));
    }
  } else {
    CMenuWindow::OnNotify(sender, kNotifyValueChanged);
  }
}
