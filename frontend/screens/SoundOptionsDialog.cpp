/*
 * Shows the sound settings and applies each change at once, so there is nothing to confirm or take
 * back on closing. The constructor builds three volume rows and three choice rows, lays them out
 * and fills them from the stored settings and the sound device. After that OnNotify sends clicks
 * to OnClick and slider moves to OnSliderMoved, which write the setting and pass most changes on
 * to the device or the application. The settings are written even when no device or application
 * exists.
 */
#include "frontend/screens/SoundOptionsDialog.h"

#include "core/GameApplication.h"
#include "core/SettingsFile.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSettings.h"
#include "ui/JImageTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JSlider.h"
#include "ui/JStaticText.h"
#include "ui/WindowResources.h"

#include <algorithm>

namespace
{
constexpr int kLabelX = 100;
constexpr int kRowGap = 8;
constexpr int kTextPadding = 2;
constexpr int kChoiceGap = 4;
constexpr int kContinueX = 69;
constexpr int kContinueAboveBottom = 29;
constexpr int kCentred = 1;
constexpr int kNoAccelerator = -1;

// Answers null for a font that the table does not have, which Find reports as a negative index.
CFont* FindFont(const char* name)
{
  CFontTable& fonts = GetFontTable();
  const int index = fonts.Find(name);
  return index >= 0 ? fonts.GetFont(index) : nullptr;
}

void WriteOption(const char* key, int value)
{
  WriteSettingInt(GetSettingsFileName(), kSoundSettingsSection, key, value);
}

void SetMusicVolume(int volume)
{
  if (CGameApplication* application = GetApplication()) {
    application->SetMusicVolume(volume);
  }
}
} // namespace

CSoundOptionsDialog* ShowSoundOptionsDialog(CJWindow* parent)
{
  return new CSoundOptionsDialog(parent);
}

CSoundOptionsDialog::CSoundOptionsDialog(CJWindow* parent) : CMenuWindow(parent, "", kNoMenu)
{
  if (CControlLock* lock = GetControlLock()) {
    lock->LockControls();
    // Remembered so that the destructor releases only a lock this dialog took itself.
    m_locked = true;
  }
  SetFont(FindFont("Orvane Small"));
  SetTextMargin(kTextPadding);
  m_labelFont = FindFont("Small Blue");
  // The size has to be set before the rows and the Continue button are placed, because both are
  // positioned from the dialog's height.
  if (const CFrame* background = FindInterfaceFrame(kGroup, "Background")) {
    SetWidth(background->GetWidth());
    SetHeight(background->GetHeight());
  }
  CJStaticText* master = AddVolumeRow("&Master Volume", &m_masterMute, &m_masterSlider);
  CJStaticText* sfx = AddVolumeRow("S&fx Volume", &m_sfxMute, &m_sfxSlider);
  CJStaticText* music = AddVolumeRow("M&usic Volume", &m_musicMute, &m_musicSlider);
  CJStaticText* voiceovers = AddChoiceRow("Voiceovers", m_onText, m_offText, &m_onButton, &m_offButton);
  CJStaticText* stereo = AddChoiceRow("Stereo", m_stereoText, m_monoText, &m_stereoButton, &m_monoButton);
  CJStaticText* mixing = AddChoiceRow("Sound Mixing", m_betterText, m_fasterText, &m_betterButton, &m_fasterButton);
  // The order matters from here on. The sliders need their common left edge before the choice
  // buttons are lined up with their right edge, and SpaceRows comes last because it replaces every
  // row's vertical position.
  AlignSliders();
  PlaceChoiceButtons(voiceovers, m_onButton, m_offButton);
  PlaceChoiceButtons(stereo, m_stereoButton, m_monoButton);
  PlaceChoiceButtons(mixing, m_betterButton, m_fasterButton);
  SpaceRows({{master, m_masterMute, m_masterSlider},
             {sfx, m_sfxMute, m_sfxSlider},
             {music, m_musicMute, m_musicSlider},
             {voiceovers, m_onButton, m_offButton},
             {stereo, m_stereoButton, m_monoButton},
             {mixing, m_betterButton, m_fasterButton}});
  AddContinueButton();
  ApplyStoredChoices();
}

CSoundOptionsDialog::~CSoundOptionsDialog()
{
  if (m_locked && GetControlLock() != nullptr) {
    GetControlLock()->UnlockControls();
  }
}

// Only the label gets a position of its own; the mute button follows the label and the slider
// follows the mute button. A longer label therefore pushes its slider further right, which
// AlignSliders evens out afterwards.
CJStaticText* CSoundOptionsDialog::AddVolumeRow(const char* label, CJMenuButton** mute, CJSlider** slider)
{
  auto* text = new CJStaticText(this, label, true);
  text->MoveTo(kLabelX, 0);
  AddChild(text, kPlaceAsSet, nullptr, 0, 0, 0);
  AddChild((*mute = CreatePictureButton(kGroup, "Mute")), kPlaceRightOfPrevious, nullptr, 0, 0, 0);
  *slider = new CJSlider(this, kVolumeSliderRange, 0);
  (*slider)->SetWidth(kSliderWidth);
  AddChild(*slider, kPlaceRightOfPrevious, nullptr, 0, 0, 0);
  return text;
}

// The two buttons are added without a useful position, since PlaceChoiceButtons can only place
// them once the sliders are aligned.
CJStaticText* CSoundOptionsDialog::AddChoiceRow(const char* label, const std::string& left, const std::string& right,
                                                CJMenuButton** leftButton, CJMenuButton** rightButton)
{
  auto* text = new CJStaticText(this, label, true);
  text->MoveTo(kLabelX, 0);
  AddChild(text, kPlaceAsSet, nullptr, 0, 0, 0);
  *leftButton = AddChoiceButton(left);
  *rightButton = AddChoiceButton(right);
  return text;
}

CJMenuButton* CSoundOptionsDialog::AddChoiceButton(const std::string& text)
{
  CJMenuButton* button = CreatePictureButton(kGroup, "Button");
  button->SetLabel(text.c_str(), 0, 0, m_labelFont, kCentred, kNoAccelerator);
  AddChild(button, kPlaceAsSet, nullptr, 0, 0, 0);
  return button;
}

// With the slider's right edge at 400 and buttons 60 wide, the right button starts at 340 and the
// left one at 340 - 4 - 60 = 276. The heights taken from the label are provisional until SpaceRows
// runs.
void CSoundOptionsDialog::PlaceChoiceButtons(const CJStaticText* label, CJMenuButton* left, CJMenuButton* right)
{
  // The pair ends at the sliders' right edge.
  right->MoveTo(m_masterSlider->GetRight() - right->GetWidth(), label->GetY());
  left->MoveTo(right->GetX() - kChoiceGap - left->GetWidth(), label->GetY());
}

void CSoundOptionsDialog::AlignSliders()
{
  // Each slider follows its label: they start together after the longest.
  CJSlider* sliders[] = {m_masterSlider, m_sfxSlider, m_musicSlider};
  int left = 0;
  for (const CJSlider* slider : sliders) {
    // Sliders at 210, 190 and 205 all move to 210. Taking the largest keeps each one clear of its
    // own label and mute button.
    left = std::max(left, slider->GetX());
  }
  for (CJSlider* slider : sliders) {
    slider->SetX(left);
  }
}

void CSoundOptionsDialog::SpaceRows(const std::vector<std::vector<CJWindow*>>& rows)
{
  // A slider's thumb is higher than the text beside it: rows spaced by the
  // text alone put each thumb over the row below.
  int pitch = 0;
  for (const std::vector<CJWindow*>& row : rows) {
    for (const CJWindow* control : row) {
      pitch = std::max(pitch, control->GetHeight());
    }
  }
  // All rows share the pitch of the highest control. If that is 20 high, the pitch is 24, and six
  // rows in a dialog 300 high start at (300 - 144) / 2 = 78.
  pitch += kRowGap / 2;
  const int top = (GetHeight() - static_cast<int>(rows.size()) * pitch) / 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Controls are centred on the row's middle line, so different heights still line up. With top
    // 78 and pitch 24 the first middle is 90, and a control 16 high goes to 82.
    const int middle = top + static_cast<int>(i) * pitch + pitch / 2;
    for (CJWindow* control : rows[i]) {
      control->SetY(middle - control->GetHeight() / 2);
    }
  }
}

void CSoundOptionsDialog::AddContinueButton()
{
  m_continueButton = new CJImageTextButton(this, "&CONTINUE", FindInterfaceFrame(kGroup, "Button Background"), nullptr);
  m_continueButton->SetFont(FindFont("Zerava Vadodedad"));
  m_continueButton->MoveTo(kContinueX, GetHeight() - kContinueAboveBottom - m_continueButton->GetHeight());
  AddChild(m_continueButton, kPlaceAsSet, nullptr, 0, 0, 0);
  // One button serves as both default and cancel, as every choice has already been applied and
  // stored when it is used.
  SetDefaultButton(m_continueButton);
  SetCancelButton(m_continueButton);
}

// Sets the controls to the state in effect. A muted volume still shows its stored slider position,
// but the slider is disabled until the mute is lifted.
void CSoundOptionsDialog::ApplyStoredChoices()
{
  const SSoundSettings settings = SSoundSettings::Read();
  m_masterSlider->SetValue(SliderPositionFromVolume(settings.masterVolume), true);
  m_masterMute->SetChecked(settings.masterMuted);
  m_masterSlider->Enable(!settings.masterMuted);
  m_sfxSlider->SetValue(SliderPositionFromSfxFactor(settings.sfxFactor), true);
  m_sfxMute->SetChecked(settings.sfxMuted);
  m_sfxSlider->Enable(!settings.sfxMuted);
  m_musicSlider->SetValue(SliderPositionFromVolume(settings.musicVolume), true);
  m_musicMute->SetChecked(settings.musicMuted);
  m_musicSlider->Enable(!settings.musicMuted);
  const CSoundDevice* device = GetSoundDevice();
  // The running device decides what is shown for stereo and mixing; the stored settings count only
  // when there is no device.
  const bool stereo = device != nullptr ? device->IsStereo() : settings.stereo;
  // Only the exact fast channel count shows as the faster choice; any other number shows as the
  // better one.
  const bool fast = device != nullptr ? device->GetChannelLimit() == kFastMixingChannels
                                      : settings.mixingChannels == kFastMixingChannels;
  settings.playVoiceovers ? CheckPair(m_onButton, m_offButton) : CheckPair(m_offButton, m_onButton);
  stereo ? CheckPair(m_stereoButton, m_monoButton) : CheckPair(m_monoButton, m_stereoButton);
  fast ? CheckPair(m_fasterButton, m_betterButton) : CheckPair(m_betterButton, m_fasterButton);
}

// Sets both buttons explicitly, so a pair ends with exactly one checked, whatever the click itself
// did to them.
void CSoundOptionsDialog::CheckPair(CJMenuButton* checked, CJMenuButton* unchecked)
{
  checked->SetChecked(true);
  unchecked->SetChecked(false);
}

void CSoundOptionsDialog::OnNotify(CJWindow* sender, int code)
{
  if (code == kNotifyClick) {
    OnClick(sender);
  } else if (code == kNotifyValueChanged) {
    OnSliderMoved(sender);
  }
  // The base class receives the notification too, after the dialog has handled it.
  CMenuWindow::OnNotify(sender, code);
}

void CSoundOptionsDialog::OnClick(CJWindow* sender)
{
  CSoundDevice* device = GetSoundDevice();
  if (sender == m_continueButton) {
    Close();
  } else if (sender == m_onButton || sender == m_offButton) {
    // Voiceovers have no device call here: the choice is only written to the settings.
    WriteOption(kPlayVoiceoversKey, sender == m_onButton ? 1 : 0);
    sender == m_onButton ? CheckPair(m_onButton, m_offButton) : CheckPair(m_offButton, m_onButton);
  } else if (sender == m_stereoButton || sender == m_monoButton) {
    const bool stereo = sender == m_stereoButton;
    if (device != nullptr) {
      device->SetStereo(stereo);
    }
    WriteOption(kStereoKey, stereo ? 1 : 0);
    stereo ? CheckPair(m_stereoButton, m_monoButton) : CheckPair(m_monoButton, m_stereoButton);
  } else if (sender == m_betterButton || sender == m_fasterButton) {
    // The better choice stores the default channel count, so a different count from the settings
    // is replaced as soon as either button is clicked.
    const int channels = sender == m_betterButton ? kDefaultMixingChannels : kFastMixingChannels;
    WriteOption(kMixingChannelsKey, channels);
    if (device != nullptr) {
      device->SetChannelLimit(channels);
    }
    sender == m_betterButton ? CheckPair(m_betterButton, m_fasterButton) : CheckPair(m_fasterButton, m_betterButton);
  } else if (sender == m_masterMute) {
    ToggleMasterMute();
  } else if (sender == m_sfxMute) {
    ToggleSfxMute();
  } else if (sender == m_musicMute) {
    ToggleMusicMute();
  }
}

// The mute button's state before the click decides the direction. Muting silences the device but
// leaves the slider and the stored volume alone, so unmuting can restore the level from the slider
// position.
void CSoundOptionsDialog::ToggleMasterMute()
{
  const bool wasMuted = m_masterMute->GetChecked() != 0;
  WriteOption(kMasterMuteKey, wasMuted ? 0 : 1);
  if (CSoundDevice* device = GetSoundDevice()) {
    device->SetMasterVolume(wasMuted ? VolumeFromSliderPosition(m_masterSlider->GetValue()) : CSoundDevice::kSilence);
  }
  // The slider must stay disabled while muted: OnSliderMoved does not look at the mute state and
  // would make the sound audible again.
  m_masterSlider->Enable(wasMuted);
  m_masterMute->SetChecked(!wasMuted);
}

// Works like the master mute, but on the factor for effects: muting sets the muted factor, and
// unmuting computes it again from the slider.
void CSoundOptionsDialog::ToggleSfxMute()
{
  const bool wasMuted = m_sfxMute->GetChecked() != 0;
  WriteOption(kSfxMuteKey, wasMuted ? 0 : 1);
  if (CSoundDevice* device = GetSoundDevice()) {
    device->SetSfxFactor(wasMuted ? SfxFactorFromSliderPosition(m_sfxSlider->GetValue()) : kMutedSfxFactor);
  }
  m_sfxSlider->Enable(wasMuted);
  m_sfxMute->SetChecked(!wasMuted);
}

void CSoundOptionsDialog::ToggleMusicMute()
{
  const bool wasMuted = m_musicMute->GetChecked() != 0;
  WriteOption(kMusicMuteKey, wasMuted ? 0 : 1);
  // Music volume goes through the application and not the sound device. Without an application
  // this does nothing, though the mute setting above is still written.
  SetMusicVolume(wasMuted ? VolumeFromSliderPosition(m_musicSlider->GetValue()) : kSilentMusicVolume);
  m_musicSlider->Enable(wasMuted);
  m_musicMute->SetChecked(!wasMuted);
}

// Each move is applied and stored immediately, with the slider position first converted to the
// unit its setting uses.
void CSoundOptionsDialog::OnSliderMoved(CJWindow* sender)
{
  CSoundDevice* device = GetSoundDevice();
  if (sender == m_masterSlider) {
    const int volume = VolumeFromSliderPosition(m_masterSlider->GetValue());
    if (device != nullptr) {
      device->SetMasterVolume(volume);
    }
    WriteOption(kMasterVolumeKey, volume);
  } else if (sender == m_sfxSlider) {
    const float factor = SfxFactorFromSliderPosition(m_sfxSlider->GetValue());
    if (device != nullptr) {
      device->SetSfxFactor(factor);
    }
    // The effects level is a factor and is stored as a float, unlike the two volumes, which are
    // whole numbers.
    WriteSettingFloat(GetSettingsFileName(), kSoundSettingsSection, kSfxVolumeKey, factor);
  } else if (sender == m_musicSlider) {
    const int volume = VolumeFromSliderPosition(m_musicSlider->GetValue());
    SetMusicVolume(volume);
    WriteOption(kMusicVolumeKey, volume);
    if (CGameApplication* application = GetApplication()) {
      // Called after the new volume has been both handed over and written to the settings.
      application->ApplyMusicVolume();
    }
  }
}

void CSoundOptionsDialog::DrawFace(CFrameInterface* target)
{
  // Without the picture or a target nothing is drawn. The frame is placed at the scroll offset, so
  // it moves along with the dialog's contents.
  if (CFrame* background = FindInterfaceFrame(kGroup, "Background"); background != nullptr && target != nullptr) {
    target->DrawFrame(background, GetScrollX(), GetScrollY(), &GetWindowResources().GetInterfaceBlitter());
  }
}
