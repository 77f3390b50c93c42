/*
 * Binds the network game screen's property names to its fields. The list, name and prompt points
 * are all live, so a change to one of them lays the newest interface window out again.
 */
#include "frontend/orvane/OrvaneChooseNetGameMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneChooseNetGameMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneChooseNetGameMenu::DeclareProperties(CPropertyBuilder<COrvaneChooseNetGameMenu>& p)
{
  using Self = COrvaneChooseNetGameMenu;
  Live(p.Point("List Pos", &Self::m_listPos));
  Live(p.Point("List Size", &Self::m_listSize));
  Live(p.Point("Name Pos", &Self::m_namePos));
  Live(p.Point("Name Size", &Self::m_nameSize));
  Live(p.Point("EnterNameText Pos", &Self::m_enterNameTextPos));
  // "Refresh" yields names such as "Buttons/RefreshButton Pos"; the last argument is only the
  // default caption.
  DeclareMenuButton(p, "Refresh", &Self::m_refreshButton, "Refresh");
  DeclareMenuButton(p, "Cancel", &Self::m_cancelButton, "Cancel");
  DeclareMenuButton(p, "CreateGame", &Self::m_createGameButton, "CreateGame");
  DeclareMenuButton(p, "JoinGame", &Self::m_joinGameButton, "JoinGame");
  DeclareMenuButton(p, "IPX", &Self::m_iPXButton, "IPX");
  DeclareMenuButton(p, "TCP", &Self::m_tCPButton, "TCP");
}
