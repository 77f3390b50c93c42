#pragma once
// CConfirmDialog: a modal question answered with Yes or No (or acknowledged
// with OK alone). The answer is kept and the window that asked is told
// (code 1) before the dialog closes.
//
// A first version: the dialog's own layout (its definition's pictures,
// button places and fonts) comes with the front end; here the question and
// the buttons stand in the toolkit's plain face.

#include "frontend/MenuWindow.h"

#include <string>

class CJPushButton;

class CConfirmDialog : public CMenuWindow
{
public:
  static constexpr int kMenuId = 9;
  static constexpr int kAnsweredCode = 1;
  // Sent to the asker when the dialog goes without an answer (the interface
  // was closed around it).
  static constexpr int kGoneCode = 2;

  // The asker is told the answer; it is not the dialog's parent in the tree
  // (the dialog opens in front of the asker).
  CConfirmDialog(CJWindow* asker, const char* question, bool twoButtons);
  ~CConfirmDialog() override;
  // The asker is going first: nothing more is sent to it.
  void ForgetAsker() { m_asker = nullptr; }

  bool IsYes() const { return m_yes; }
  const std::string& GetQuestion() const { return m_question; }
  CJPushButton* GetYesButton() const { return m_yesButton; }
  // Null with one button.
  CJPushButton* GetNoButton() const { return m_noButton; }
  void OnNotify(CJWindow* sender, int code) override;

private:
  CJWindow* m_asker;
  std::string m_question;
  CJPushButton* m_yesButton = nullptr;
  CJPushButton* m_noButton = nullptr;
  bool m_yes = false;
};
