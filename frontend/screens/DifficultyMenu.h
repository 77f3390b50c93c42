#pragma once
// CDifficultyMenu: the choice between the difficulty levels, before a new
// game (the main menu's) or during one (the configure menu's, which passes
// the continue flag). The toggle at position i stands for difficulty i + 1;
// exactly one is on. Start stores the chosen difficulty, cancel changes
// nothing; then the menu closes itself when opened with the continue flag,
// else its owner is told with code 1 and closes it.

#include "frontend/screens/BackgroundScreen.h"

#include <string>
#include <vector>

class CJImageSwitchButton;
class CJImageTextButton;

class CDifficultyMenu : public CBackgroundScreen
{
public:
  static constexpr int kNotifyChosen = 1;

  CDifficultyMenu(CJWindow* owner, bool continueFlag);

  // The screen, then the title centred at the top.
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  // Whether the last answer was the start button (also before any answer).
  bool WasStarted() const { return m_started; }
  const std::vector<CJImageSwitchButton*>& GetToggles() const { return m_toggles; }
  CJImageTextButton* GetStartButton() const { return m_startButton; }
  CJImageTextButton* GetCancelTextButton() const { return m_cancelButton; }
  const std::string& GetTitle() const { return m_title; }

private:
  CJImageTextButton* AddTextButton(const char* caption);
  void PlaceButtons();
  void AddToggles();
  void SwitchOnOnly(const CJImageSwitchButton* chosen);
  // The difficulty of the first toggle on; the game's own when none is.
  int ChosenDifficulty() const;
  static int CurrentDifficulty();

  std::vector<CJImageSwitchButton*> m_toggles;
  CJImageTextButton* m_startButton = nullptr;
  CJImageTextButton* m_cancelButton = nullptr;
  bool m_continue;
  std::string m_title;
  bool m_started = true;
  CJWindow* m_owner;
};
