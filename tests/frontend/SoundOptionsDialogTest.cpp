// The sound settings and the sound options dialog, driven through the
// dialog's notifications over an offscreen frame, with the sound device on
// the capture output.

#include "kit/sound/SoundTestSupport.h"

#include "core/GameApplication.h"
#include "core/SettingsFile.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/screens/SoundOptionsDialog.h"
#include "graphics/Frame.h"
#include "sound/SoundSettings.h"
#include "ui/JImageTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JSlider.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Relative to the working directory, so it is the same file that the tests read back as
// "Tavrel.CFG" through ReadFile.
constexpr const char* kSettings = "./Tavrel.CFG";

// Keeps the balance of locks and unlocks: 1 while one holder has the controls, 0 once it gave them
// back, and negative after an unlock too many.
class CCountingLock : public CControlLock
{
public:
  void LockControls() override { ++locks; }
  void UnlockControls() override { --locks; }
  int locks = 0;
};

class SoundOptions : public CSoundTest
{
protected:
  void SetUp() override
  {
    // The base sets up first. The frame must exist before the root window, which is given its
    // address.
    CSoundTest::SetUp();
    SetSettingsFileName(kSettings);
    m_screen.Create(640, 480, 16);
    m_root = std::make_unique<CJScreenWindow>(&m_screen, nullptr);
  }

  void TearDown() override
  {
    // A lock registered by a test is a local of the test's body and is gone by now, so the pointer
    // is cleared before the windows are destroyed and could still call it.
    SetControlLock(nullptr);
    m_root.reset();
    CSoundTest::TearDown();
  }

  // The dialog opened in the offscreen root window, the settings applied first.
  CSoundOptionsDialog& Open()
  {
    // A test must write its keys before calling Open, because the device and the dialog are
    // brought up to date from the file here.
    ApplySoundSettings();
    CSoundOptionsDialog* dialog = ShowSoundOptionsDialog(m_root.get());
    // From here the dialog belongs to the root's children: once closed, it goes with the root's
    // next update, and the returned reference ends with it.
    m_root->AddChild(dialog, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    m_root->Render();
    return *dialog;
  }

  // The fallback -9999 equals no value the tests expect, so a key that was never written fails the
  // comparison instead of passing as a default.
  static int ReadOption(const char* key) { return ReadSettingInt(kSettings, "Options", key, -9999); }
  static float ReadFactor() { return ReadSettingFloat(kSettings, "Options", "SFx Voume", -1.0f); }

  CGameApplication m_application{1.0f / 90, 1.0f / 30, 1.0f / 6};
  CFrame m_screen;
  // Declared after m_screen, so that the window is destroyed before the frame it points to, even
  // without the reset in TearDown.
  std::unique_ptr<CJScreenWindow> m_root;
};

// With no keys written, volume 0 puts a slider at its top position 3333. The music default of -800
// puts its slider at 3333 - 800 = 2533.
TEST_F(SoundOptions, DefaultsWithoutTheSoundKeys)
{
  CSoundOptionsDialog& dialog = Open();
  EXPECT_EQ(Device().GetMasterVolume(), 0);
  EXPECT_FLOAT_EQ(Device().GetSfxFactor(), 1.0f);
  EXPECT_EQ(m_application.GetMusicVolume(), -800);
  EXPECT_TRUE(Device().IsStereo());
  EXPECT_EQ(Device().GetChannelLimit(), 32);
  EXPECT_TRUE(SSoundSettings::Read().playVoiceovers);
  EXPECT_EQ(dialog.GetMasterSlider()->GetValue(), 3333);
  EXPECT_EQ(dialog.GetSfxSlider()->GetValue(), 3333);
  EXPECT_EQ(dialog.GetMusicSlider()->GetValue(), 2533);
  EXPECT_EQ(dialog.GetMasterSlider()->GetStep(), 167);
  EXPECT_EQ(dialog.GetMasterSlider()->GetWidth(), CSoundOptionsDialog::kSliderWidth);
  EXPECT_EQ(dialog.GetMusicSlider()->GetWidth(), CSoundOptionsDialog::kSliderWidth);
  EXPECT_FALSE(dialog.GetMasterMute()->GetChecked());
  EXPECT_TRUE(dialog.GetOnButton()->GetChecked());
  EXPECT_FALSE(dialog.GetOffButton()->GetChecked());
  EXPECT_TRUE(dialog.GetStereoButton()->GetChecked());
  EXPECT_TRUE(dialog.GetBetterButton()->GetChecked());
  EXPECT_FALSE(dialog.GetFasterButton()->GetChecked());
  // Continue is both the default and the cancel button, so the dialog has no way to close that
  // takes the changes back.
  EXPECT_EQ(dialog.GetDefaultButton(), dialog.GetContinueButton());
  EXPECT_EQ(dialog.GetCancelButton(), dialog.GetContinueButton());
}

// Muting sends -3333, the volume of slider position 0, while the slider keeps its own position.
// The stored -500 stands at 2833, and unmuting brings -500 back even though the dialog was opened
// muted.
TEST_F(SoundOptions, MasterMuteAndUnmuteGiveTheSliderVolumeBack)
{
  WriteSettingInt(kSettings, "Options", "Master Mute", 1);
  WriteSettingInt(kSettings, "Options", "Master Voume", -500);
  CSoundOptionsDialog& dialog = Open();
  EXPECT_EQ(Device().GetMasterVolume(), -3333);
  EXPECT_TRUE(dialog.GetMasterMute()->GetChecked());
  EXPECT_FALSE(dialog.GetMasterSlider()->IsEnabled());
  dialog.GetMasterMute()->Click();
  EXPECT_EQ(Device().GetMasterVolume(), -500);
  EXPECT_TRUE(dialog.GetMasterSlider()->IsEnabled());
  EXPECT_FALSE(dialog.GetMasterMute()->GetChecked());
  EXPECT_EQ(ReadOption("Master Mute"), 0);
  dialog.GetMasterMute()->Click();
  EXPECT_EQ(Device().GetMasterVolume(), -3333);
  EXPECT_FALSE(dialog.GetMasterSlider()->IsEnabled());
  EXPECT_EQ(ReadOption("Master Mute"), 1);
  // The press lands close to the right end of the slider. If the disabled slider took it, the
  // device would leave -3333, so the unchanged volume shows that the input was ignored.
  const CRect& slider = dialog.GetMasterSlider()->GetClippedRect();
  m_root->MouseDown(0, SUiPoint{slider.right - 2, slider.top + 2});
  m_root->MouseUp(0, SUiPoint{slider.right - 2, slider.top + 2});
  EXPECT_EQ(Device().GetMasterVolume(), -3333) << "a disabled slider does not move";
}

TEST_F(SoundOptions, FasterSetsALimitOfFive)
{
  CSoundOptionsDialog& dialog = Open();
  dialog.GetFasterButton()->Click();
  EXPECT_EQ(Device().GetChannelLimit(), 5);
  EXPECT_EQ(ReadOption("Sounds Mixing Channels"), 5);
  EXPECT_TRUE(dialog.GetFasterButton()->GetChecked());
  EXPECT_FALSE(dialog.GetBetterButton()->GetChecked());
  WriteWav("Long.wav", 1, 16, 22050, 22050);
  // Five playing samples use up the limit, so the next Play is refused at once.
  for (int i = 0; i < 5; ++i) {
    LoadSample("Long.wav")->Play(0);
  }
  CDirectSoundSample* sixth = LoadSample("Long.wav");
  sixth->Play(0);
  EXPECT_FALSE(sixth->IsPlaying()) << "a sixth effect of the group waits for one to end";
  dialog.GetBetterButton()->Click();
  EXPECT_EQ(Device().GetChannelLimit(), 32);
  EXPECT_EQ(ReadOption("Sounds Mixing Channels"), 32);
  // The refused sample is played again by hand. The raised limit of 32 has to count for this call
  // without reopening the dialog or stopping the other five.
  sixth->Play(0);
  EXPECT_TRUE(sixth->IsPlaying());
}

// The bottom of the effects slider is half loudness, not silence. Mute halves the lowest factor
// again, 0.5 to 0.25, a value the slider itself cannot give.
TEST_F(SoundOptions, EffectsSliderAndItsMute)
{
  CSoundOptionsDialog& dialog = Open();
  dialog.GetSfxSlider()->SetValue(0, false);
  EXPECT_FLOAT_EQ(Device().GetSfxFactor(), 0.5f);
  // Checks the raw text rather than the parsed value: no spaces around the equals sign, no
  // trailing zeros, and a CR LF line end.
  EXPECT_NE(ReadFile("Tavrel.CFG").find("SFx Voume=0.5\r\n"), std::string::npos);
  dialog.GetSfxMute()->Click();
  EXPECT_FLOAT_EQ(Device().GetSfxFactor(), 0.25f);
  EXPECT_EQ(ReadOption("SFx Mute"), 1);
  EXPECT_FALSE(dialog.GetSfxSlider()->IsEnabled());
  dialog.GetSfxMute()->Click();
  EXPECT_FLOAT_EQ(Device().GetSfxFactor(), 0.5f) << "back to the slider's factor";
}

// The volume is the position less 3333, so 200 gives -3133. That is already below the device's
// silent threshold, although the slider is not at its bottom.
TEST_F(SoundOptions, MasterPosition200GivesMinus3133AndSilencesEffects)
{
  CSoundOptionsDialog& dialog = Open();
  dialog.GetMasterSlider()->SetValue(200, false);
  EXPECT_EQ(Device().GetMasterVolume(), -3133);
  EXPECT_LT(Device().GetMasterVolume(), CSoundDevice::kSilentMasterVolume);
  EXPECT_NE(ReadFile("Tavrel.CFG").find("Master Voume=-3133\r\n"), std::string::npos) << "the stored spelling";
}

// The music volume goes to the application, not to the sound device. Position 3000 gives 3000 -
// 3333 = -333, which must survive a mute and unmute.
TEST_F(SoundOptions, MusicSliderAndMute)
{
  CSoundOptionsDialog& dialog = Open();
  dialog.GetMusicSlider()->SetValue(3000, false);
  EXPECT_EQ(m_application.GetMusicVolume(), -333);
  EXPECT_EQ(ReadOption("Music Volume"), -333);
  dialog.GetMusicMute()->Click();
  EXPECT_EQ(m_application.GetMusicVolume(), -3333);
  EXPECT_EQ(ReadOption("Music Mute"), 1);
  dialog.GetMusicMute()->Click();
  EXPECT_EQ(m_application.GetMusicVolume(), -333);
}

TEST_F(SoundOptions, ChoicesAreWrittenAndChecked)
{
  CSoundOptionsDialog& dialog = Open();
  dialog.GetOffButton()->Click();
  EXPECT_EQ(ReadOption("Play Voiceovers"), 0);
  EXPECT_TRUE(dialog.GetOffButton()->GetChecked());
  EXPECT_FALSE(dialog.GetOnButton()->GetChecked());
  dialog.GetMonoButton()->Click();
  EXPECT_FALSE(Device().IsStereo());
  EXPECT_EQ(ReadOption("Stereo Sounds"), 0);
  // Mono has to reach the mixer's primary format as well as the device's flag and the file.
  EXPECT_EQ(Mixer().GetPrimaryFormat().channels, 1);
  dialog.GetStereoButton()->Click();
  EXPECT_TRUE(Device().IsStereo());
  EXPECT_EQ(ReadOption("Stereo Sounds"), 1);
}

TEST_F(SoundOptions, SliderMapping)
{
  struct SCase {
    int position;
    int volume;
    float factor;
  };
  // The volume is position - 3333 and the factor 0.5 + 0.5 x position / 3333. Position 1667 gives
  // about 0.75008, hence the tolerance of 0.0002 on the factor.
  const SCase cases[] = {{0, -3333, 0.5f}, {200, -3133, 0.53f}, {1667, -1666, 0.75f}, {3333, 0, 1.0f}};
  for (const SCase& c : cases) {
    EXPECT_EQ(VolumeFromSliderPosition(c.position), c.volume) << c.position;
    EXPECT_EQ(SliderPositionFromVolume(c.volume), c.position) << c.position;
    EXPECT_NEAR(SfxFactorFromSliderPosition(c.position), c.factor, 0.0002f) << c.position;
  }
  // Worked back, 0.25 / 0.5 x 3333 = 1666.5 loses its fraction. The factor 0.75 therefore comes
  // back as 1666, one below the position in the table above.
  EXPECT_EQ(SliderPositionFromSfxFactor(0.75f), 1666) << "truncated";
  EXPECT_EQ(SliderPositionFromSfxFactor(1.0f), 3333);
}

// Python's configparser writes keys in lower case with spaces around the equals sign, so the
// reader must ignore case in keys and skip those spaces.
TEST_F(SoundOptions, AFileWrittenByConfigparserApplies)
{
  ASSERT_TRUE(Run("python3 -c \"import configparser\n"
                  "c = configparser.ConfigParser()\n"
                  "c['Options'] = {'Master Voume': '-1200', 'SFx Voume': '0.75', 'Music Mute': '1',"
                  " 'Stereo Sounds': '0', 'Sounds Mixing Channels': '5'}\n"
                  "c.write(open('Tavrel.CFG', 'w'))\""));
  // Makes sure the file really has the foreign form. Otherwise the checks below would prove
  // nothing about reading it.
  ASSERT_NE(ReadFile("Tavrel.CFG").find("master voume = -1200"), std::string::npos);
  CSoundOptionsDialog& dialog = Open();
  EXPECT_EQ(Device().GetMasterVolume(), -1200);
  EXPECT_FLOAT_EQ(Device().GetSfxFactor(), 0.75f);
  EXPECT_EQ(m_application.GetMusicVolume(), -3333);
  EXPECT_FALSE(Device().IsStereo());
  EXPECT_EQ(Device().GetChannelLimit(), 5);
  // The stored -1200 stands at position 3333 - 1200 = 2133.
  EXPECT_EQ(dialog.GetMasterSlider()->GetValue(), 2133);
  EXPECT_TRUE(dialog.GetMonoButton()->GetChecked());
  EXPECT_TRUE(dialog.GetFasterButton()->GetChecked());
  EXPECT_TRUE(dialog.GetMusicMute()->GetChecked());
}

TEST_F(SoundOptions, BadValuesFallBackToTheirDefaults)
{
  // Text that is no number, an empty value, NaN and negative factors must each give 1.0, and a
  // negative channel limit must give 32.
  const char* factors[] = {"nan", "-0.5", "-inf", "banana", ""};
  for (const char* factor : factors) {
    WriteSettingString(kSettings, "Options", "SFx Voume", factor);
    WriteSettingInt(kSettings, "Options", "Sounds Mixing Channels", -3);
    ApplySoundSettings();
    EXPECT_FLOAT_EQ(Device().GetSfxFactor(), 1.0f) << factor;
    EXPECT_EQ(Device().GetChannelLimit(), 32) << factor;
  }
  // This factor is finite and positive, unlike those above. Converting a product this large to an
  // integer without a bound could come out negative, which the check for a positive result would
  // catch.
  WriteSettingString(kSettings, "Options", "SFx Voume", "1e30");
  ApplySoundSettings();
  EXPECT_GT(Device().ScaleVolume(0), 0) << "a huge factor does not overflow the scaled volumes (the mixer clamps them)";
}

// Closing marks the dialog, and the lock is given back when the root's update removes it. After
// that update the dialog reference must not be used.
TEST_F(SoundOptions, TheDialogLocksTheControlsUntilItCloses)
{
  CCountingLock lock;
  SetControlLock(&lock);
  CSoundOptionsDialog& dialog = Open();
  EXPECT_EQ(lock.locks, 1);
  dialog.GetContinueButton()->Click();
  EXPECT_TRUE(dialog.IsClosed());
  EXPECT_EQ(lock.locks, 1) << "the dialog goes on the root window's next update";
  m_root->Update(0.1f);
  EXPECT_TRUE(m_root->GetChildren().empty());
  EXPECT_EQ(lock.locks, 0);
}
} // namespace
