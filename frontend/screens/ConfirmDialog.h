#pragma once
// CConfirmDialog: the question window of the whole system, with a yes and a
// no button, or a single OK button for a message. Its layout is the confirm
// dialog's screen definition. The owner is told of the answer with code 1: a
// one-button dialog then closes itself, while a two-button dialog stays until
// its owner closes it. Enter and Esc both choose the last button made (no,
// or OK).

#include "frontend/screens/BackgroundScreen.h"

#include <string>

class CJMenuButton;
struct SMenuButton;

class CConfirmDialog : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 9;
  static constexpr int kNoAnswer = 0;
  static constexpr int kAnsweredNo = 1;
  static constexpr int kAnsweredYes = 2;
  // The code the owner is told with.
  static constexpr int kNotifyAnswered = 1;
  // Told to the owner when the dialog goes unanswered (the interface was
  // closed around it), so that it forgets the dialog.
  static constexpr int kNotifyGone = 2;

  // Callers pass the question translated.
  CConfirmDialog(CJWindow* owner, const char* question, bool twoButtons);
  // A dialog deleted with the window tree (the program ending with the
  // question open) tells an owner that still holds it that it is gone, so
  // that the owner's own destruction does not reach for it afterwards.
  ~CConfirmDialog() override;
  // An unanswered dialog closed from outside tells its owner it is gone,
  // while both still live.
  void Destroy() override;
  // The owner is going first: nothing more is told to it.
  void ForgetOwner() { m_owner = nullptr; }

  // The screen, then the question wrapped and centred under the
  // definition's "TextCenter Pos".
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  bool IsYes() const { return m_result == kAnsweredYes; }
  int GetResult() const { return m_result; }
  const std::string& GetQuestion() const { return m_question; }
  CJMenuButton* GetYesButton() const { return m_yesButton; }
  CJMenuButton* GetNoButton() const { return m_noButton; }
  CJMenuButton* GetSingleButton() const { return m_singleButton; }

private:
  // A button over the picture, laid out and labelled by the definition's
  // button (its caption replaced when one is given).
  CJMenuButton* AddButton(const char* picture, const SMenuButton* layout, const char* caption);
  int QuestionTop() const;

  std::string m_question;
  CJMenuButton* m_yesButton = nullptr;
  CJMenuButton* m_noButton = nullptr;
  CJMenuButton* m_singleButton = nullptr;
  int m_result = kNoAnswer;
  bool m_twoButtons;
  CJWindow* m_owner;
  std::string m_singleCaption = "O&K";
};
