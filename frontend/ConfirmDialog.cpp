/*
 * Puts a one- or two-button question to the user and reports back to the asking window through
 * OnNotify. A click stores the answer, sends the answered code and closes; destruction sends the
 * gone code only if the asker is still set.
 */
#include "frontend/ConfirmDialog.h"

#include "core/LocalizedTextTable.h"
#include "ui/JPushButton.h"

#include <utility>

CConfirmDialog::CConfirmDialog(CJWindow* asker, const char* question, bool twoButtons)
    : CMenuWindow(asker, question, kMenuId), m_asker(asker), m_question(question != nullptr ? question : "")
{
  SetModal(true);
  m_yesButton = new CJPushButton(this, Translate(twoButtons ? "&Yes" : "&OK"));
  AddChild(m_yesButton, kPlaceBelowPrevious, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  SetDefaultButton(m_yesButton);
  if (twoButtons) {
    m_noButton = new CJPushButton(this, Translate("&No"));
    AddChild(m_noButton, kPlaceRightOfPrevious, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
    SetCancelButton(m_noButton);
  } else {
    SetCancelButton(m_yesButton);
  }
}

CConfirmDialog::~CConfirmDialog()
{
  if (m_asker != nullptr) {
    m_asker->OnNotify(this, kGoneCode);
  }
}

void CConfirmDialog::OnNotify(CJWindow* sender, int code)
{
  if (code == kNotifyClick && (sender == m_yesButton || (sender != nullptr && sender == m_noButton))) {
    m_yes = sender == m_yesButton;
    // Cleared before the call, so neither a second click nor the destructor can notify the asker
    // again after an answer.
    if (CJWindow* asker = std::exchange(m_asker, nullptr)) {
      asker->OnNotify(this, kAnsweredCode);
    }
    Close();
    return;
  }
  CMenuWindow::OnNotify(sender, code);
}
