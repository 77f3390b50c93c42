#pragma once
// CMainMenuScreen: the first screen and the one every game returns to. It
// ends whatever game runs, plays the start-up music, fades in from black and
// offers a new game, a saved game, a network game, the settings, the credits
// and quitting, in one column laid out by the main menu's definition and
// framed by black bars of its own.

#include "frontend/screens/BackgroundScreen.h"

#include <array>
#include <string>

class CConfirmDialog;
class CDifficultyMenu;
class CJMenuButton;

class CMainMenuScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 0;
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  enum EButton {
    ButtonNewGame,
    ButtonLoadGame,
    ButtonNetworkGame,
    ButtonSettings,
    ButtonCredits,
    ButtonQuit,
    ButtonCount
  };
  // Holding Shift, Ctrl and Alt this long shows the build number.
  static constexpr float kBuildShownAfter = 5.0f;
  static constexpr float kFadeInSeconds = 0.25f;
  static constexpr float kFadeOutSeconds = 0.5f;
  // The game flow's new-game step.
  static constexpr int kNewGameFlowCode = 0;
  static constexpr const char* kQuitQuestion = "Are you sure you want to exit the game?";

  // With the flag the credits open as soon as the fade-in ends.
  CMainMenuScreen(CJWindow* parent, bool showCredits);
  // Releases the controls lock; a question still open forgets this screen.
  ~CMainMenuScreen() override;

  // The screen's update, then the version keys' timer.
  void Update(float seconds) override;
  // The menu window's drawing, then the version text on top.
  void Draw(CFrameInterface* target) override;
  // The black bars around the openings the decorations show through.
  void DrawFace(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  // The buttons in one column from "Menu Pos", "Button Spacing" apart.
  void RefreshLayout() override;
  void OnFadeInDone() override;
  void OnFadeOutDone() override;

  // "v1.00", with " Build 30" once the keys were held long enough.
  std::string GetVersionText() const;
  CJMenuButton* GetButton(EButton button) const { return m_buttons[button]; }
  CConfirmDialog* GetQuitDialog() const { return m_quitDialog; }
  CDifficultyMenu* GetDifficultyMenu() const { return m_difficultyMenu; }
  int GetPendingFlowCode() const { return m_pendingFlowCode; }
  float GetVersionTimer() const { return m_versionTimer; }

private:
  void AddButtons();
  void OnButtonClicked(CJWindow* sender);
  void OnDialogAnswered(CJWindow* sender);
  void OpenModalOver(CJWindow* window);
  // In front of the menu, modal, with this menu to close once a game is
  // hosted or joined.
  void OpenStartNetGameScreen();
  // The window is still one of those this screen's dialogs were opened among.
  bool IsStillOpen(const CJWindow* window) const;
  void StartNewGame();
  static bool AreVersionKeysHeld();

  int m_captionFont = -1;
  std::array<CJMenuButton*, ButtonCount> m_buttons{};
  int m_pendingFlowCode = -1;
  CConfirmDialog* m_quitDialog = nullptr;
  CDifficultyMenu* m_difficultyMenu = nullptr;
  // The window the dialogs were opened into (this screen's parent then).
  CJWindow* m_siblingParent = nullptr;
  bool m_showCredits;
  float m_versionTimer = 0.0f;
  bool m_locked = false;
};
