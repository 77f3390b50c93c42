#pragma once
// CConfigureMenu: the settings window: key and sound configuration, screen
// brightness, scroll speed and acceleration, the pause when hit, the
// difficulty (not in a network game) and a reset to the defaults. Every
// change takes effect and is written to the settings at once. The player's
// controls stay locked for the menu's whole life.

#include "frontend/screens/MenuWindow.h"

class CJImageTextButton;
class CJSlider;
class CJStaticText;
class CJSwitchButton;

class CConfigureMenu : public CMenuWindow
{
public:
  static constexpr const char* kGroup = "Configure Menu";
  static constexpr int kSliderRange = 100;

  // The opener gives the closing button's caption.
  CConfigureMenu(CJWindow* parent, const char* closingCaption);
  // Ends the control lock.
  ~CConfigureMenu() override;

  // The background picture at the top left.
  void DrawFace(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;

  // Sets the sliders from the current options without telling anyone: the
  // sliders round, and the player's own values must stay as they are.
  void SyncSliders();

  CJImageTextButton* GetKeyboardButton() const { return m_keyboardButton; }
  CJImageTextButton* GetSoundButton() const { return m_soundButton; }
  CJImageTextButton* GetClosingButton() const { return m_closingButton; }
  CJImageTextButton* GetResetButton() const { return m_resetButton; }
  // Null in a network game.
  CJImageTextButton* GetDifficultyButton() const { return m_difficultyButton; }
  CJSlider* GetBrightnessSlider() const { return m_brightnessSlider; }
  CJSlider* GetScrollSpeedSlider() const { return m_scrollSpeedSlider; }
  CJSlider* GetScrollAccelerationSlider() const { return m_scrollAccelerationSlider; }
  CJSwitchButton* GetPauseWhenHitSwitch() const { return m_pauseWhenHitSwitch; }

private:
  CJImageTextButton* MakeButton(const char* caption);
  void AddTopButtons();
  void AddSliderRows();
  CJSlider* AddSlider(CJStaticText* label);
  void AlignSliders();
  void SpaceSliderRows();
  void AddPauseWhenHitSwitch();
  void AddBottomButtons(const char* closingCaption);
  // At the left column, its bottom at the y.
  CJImageTextButton* AddButtonAbove(const char* caption, int bottom);

  void OnClick(CJWindow* sender);
  void OnSliderMoved(CJWindow* sender);
  void OpenKeyConfigScreen();
  void ResetDefaults();
  void OpenDifficultyMenu();

  CJImageTextButton* m_keyboardButton = nullptr;
  CJImageTextButton* m_soundButton = nullptr;
  CJImageTextButton* m_closingButton = nullptr;
  CJImageTextButton* m_resetButton = nullptr;
  CJImageTextButton* m_difficultyButton = nullptr;
  CJStaticText* m_brightnessLabel = nullptr;
  CJStaticText* m_scrollSpeedLabel = nullptr;
  CJStaticText* m_scrollAccelerationLabel = nullptr;
  CJSlider* m_brightnessSlider = nullptr;
  CJSlider* m_scrollSpeedSlider = nullptr;
  CJSlider* m_scrollAccelerationSlider = nullptr;
  CJSwitchButton* m_pauseWhenHitSwitch = nullptr;
  bool m_locked = false;
};
