/*
 * Binds the confirm dialog's property names to its fields; the text point is live, as are each
 * button's position and caption.
 */
#include "frontend/orvane/OrvaneConfirmDialogMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneConfirmDialogMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneConfirmDialogMenu::DeclareProperties(CPropertyBuilder<COrvaneConfirmDialogMenu>& p)
{
  using Self = COrvaneConfirmDialogMenu;
  Live(p.Point("TextCenter Pos", &Self::m_textCenterPos));
  // "Yes" yields names such as "Buttons/YesButton Pos" and is also the default caption.
  DeclareMenuButton(p, "Yes", &Self::m_yesButton, "Yes");
  DeclareMenuButton(p, "No", &Self::m_noButton, "No");
  DeclareMenuButton(p, "Ok", &Self::m_okButton, "Ok");
}
