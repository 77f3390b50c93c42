#pragma once
// CHostLostDialog: the report that the host of a network game is gone, the
// one report of a broken network game. A modal screen on the confirm
// dialog's background with the report's text and one button, "E&XIT", which
// leaves play for the main menu. Its owner (the game's player table) is told
// of the button and of the closing.

#include "frontend/screens/BackgroundScreen.h"

#include <string>

class CJMenuButton;

class CHostLostDialog : public CBackgroundScreen
{
public:
  static constexpr const char* kTitle = "Confirm Dialog";
  static constexpr int kTextTop = 24;
  static constexpr int kTextMargin = 32;
  static constexpr int kButtonGapBelow = 16;

  class IOwner
  {
  public:
    virtual ~IOwner() = default;
    // The exit button, after the dialog has closed.
    virtual void OnHostLostExit() = 0;
    // The dialog closes (by its button or from outside).
    virtual void OnHostLostClosed() = 0;
  };

  // Callers pass the text and the button's caption translated.
  CHostLostDialog(CJWindow* parent, IOwner* owner, const char* text, const char* exitCaption);
  // Tells the owner once, while both still live.
  void Destroy() override;
  // The owner is going first: nothing more is told to it.
  void ForgetOwner() { m_owner = nullptr; }

  // The screen, then the text centred under the top and wrapped within the
  // margins.
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  const std::string& GetText() const { return m_text; }
  CJMenuButton* GetExitButton() const { return m_exitButton; }
  // 32 pixels each side, or half the free width when the text fits within
  // the dialog less twice that margin.
  static int TextMargin(int dialogWidth, int textWidth);

private:
  std::string m_text;
  CJMenuButton* m_exitButton = nullptr;
  IOwner* m_owner;
};
