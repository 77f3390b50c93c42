#pragma once
// COrvaneConfirmDialogMenu: the layout of the confirm dialog: the top of its
// question text and its three buttons (Yes and No for a question, Ok for a
// message) (menu id 9, "Confirm Dialog").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneConfirmDialogMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneConfirmDialogMenu)
public:
  SIntPair& GetTextCenterPos() { return m_textCenterPos; }
  SMenuButton& GetYesButton() { return m_yesButton; }
  SMenuButton& GetNoButton() { return m_noButton; }
  SMenuButton& GetOkButton() { return m_okButton; }

private:
  SIntPair m_textCenterPos{0, 0};
  SMenuButton m_yesButton;
  SMenuButton m_noButton;
  SMenuButton m_okButton;
};
