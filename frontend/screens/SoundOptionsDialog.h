#pragma once
// CSoundOptionsDialog: the sound options opened from the configure menu:
// master, effects and music volume with a mute switch each, voice-overs on
// or off, stereo or mono, and better or faster mixing. Every change takes
// effect at once and is written to the settings file at once. The player's
// controls stay locked while the dialog is open.

#include "frontend/screens/MenuWindow.h"

#include <string>
#include <vector>

class CFont;
class CJImageTextButton;
class CJMenuButton;
class CJSlider;
class CJStaticText;

class CSoundOptionsDialog : public CMenuWindow
{
public:
  static constexpr const char* kGroup = "Sound Options Dialog";
  static constexpr int kSliderWidth = 125;

  explicit CSoundOptionsDialog(CJWindow* parent);
  // Ends the control lock.
  ~CSoundOptionsDialog() override;

  void OnNotify(CJWindow* sender, int code) override;
  // The interface frame "Sound Options Dialog"/"Background" at the top left.
  void DrawFace(CFrameInterface* target) override;

  CJSlider* GetMasterSlider() const { return m_masterSlider; }
  CJSlider* GetSfxSlider() const { return m_sfxSlider; }
  CJSlider* GetMusicSlider() const { return m_musicSlider; }
  CJMenuButton* GetMasterMute() const { return m_masterMute; }
  CJMenuButton* GetSfxMute() const { return m_sfxMute; }
  CJMenuButton* GetMusicMute() const { return m_musicMute; }
  CJMenuButton* GetOnButton() const { return m_onButton; }
  CJMenuButton* GetOffButton() const { return m_offButton; }
  CJMenuButton* GetStereoButton() const { return m_stereoButton; }
  CJMenuButton* GetMonoButton() const { return m_monoButton; }
  CJMenuButton* GetBetterButton() const { return m_betterButton; }
  CJMenuButton* GetFasterButton() const { return m_fasterButton; }
  CJImageTextButton* GetContinueButton() const { return m_continueButton; }

private:
  // One volume row: its label, mute switch and slider.
  CJStaticText* AddVolumeRow(const char* label, CJMenuButton** mute, CJSlider** slider);
  // One choice row: its label and the left and right buttons, placed later.
  CJStaticText* AddChoiceRow(const char* label, const std::string& left, const std::string& right,
                             CJMenuButton** leftButton, CJMenuButton** rightButton);
  CJMenuButton* AddChoiceButton(const std::string& text);
  void PlaceChoiceButtons(const CJStaticText* label, CJMenuButton* left, CJMenuButton* right);
  void AlignSliders();
  // Each row as high as its highest control, the rows centred in the dialog.
  void SpaceRows(const std::vector<std::vector<CJWindow*>>& rows);
  void AddContinueButton();
  void ApplyStoredChoices();

  void OnClick(CJWindow* sender);
  void OnSliderMoved(CJWindow* sender);
  void ToggleMasterMute();
  void ToggleSfxMute();
  void ToggleMusicMute();
  static void CheckPair(CJMenuButton* checked, CJMenuButton* unchecked);

  std::string m_onText = "ON";
  std::string m_offText = "OFF";
  std::string m_betterText = "BETTER";
  std::string m_fasterText = "FASTER";
  std::string m_monoText = "MONO";
  std::string m_stereoText = "STEREO";
  CFont* m_labelFont = nullptr;
  CJMenuButton* m_masterMute = nullptr;
  CJMenuButton* m_sfxMute = nullptr;
  CJMenuButton* m_musicMute = nullptr;
  CJSlider* m_masterSlider = nullptr;
  CJSlider* m_sfxSlider = nullptr;
  CJSlider* m_musicSlider = nullptr;
  CJMenuButton* m_onButton = nullptr;
  CJMenuButton* m_offButton = nullptr;
  CJMenuButton* m_stereoButton = nullptr;
  CJMenuButton* m_monoButton = nullptr;
  CJMenuButton* m_betterButton = nullptr;
  CJMenuButton* m_fasterButton = nullptr;
  CJImageTextButton* m_continueButton = nullptr;
  bool m_locked = false;
};

// Makes the sound options dialog for the caller, which opens it like any screen.
CSoundOptionsDialog* ShowSoundOptionsDialog(CJWindow* parent);
