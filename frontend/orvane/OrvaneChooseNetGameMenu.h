/*
 * Keeps the layout of the network game screen in fields that the property declarations write and
 * the accessors expose by reference, so the screen can hold on to them and see new values without
 * fetching them again.
 */
#pragma once
// COrvaneChooseNetGameMenu: the layout of the start network game screen: the
// session list, the player-name field and its prompt, and six buttons (menu id
// 10, "Choose Netgame").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneChooseNetGameMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneChooseNetGameMenu)
public:
  // Writing through this reference skips the layout refresh that the live property would trigger.
  SIntPair& GetListPos() { return m_listPos; }
  SIntPair& GetListSize() { return m_listSize; }
  SIntPair& GetNamePos() { return m_namePos; }
  SIntPair& GetNameSize() { return m_nameSize; }
  SIntPair& GetEnterNameTextPos() { return m_enterNameTextPos; }
  SMenuButton& GetRefreshButton() { return m_refreshButton; }
  SMenuButton& GetCancelButton() { return m_cancelButton; }
  SMenuButton& GetCreateGameButton() { return m_createGameButton; }
  SMenuButton& GetJoinGameButton() { return m_joinGameButton; }
  SMenuButton& GetIPXButton() { return m_iPXButton; }
  SMenuButton& GetTCPButton() { return m_tCPButton; }

private:
  SIntPair m_listPos{0, 0};
  // Zero by zero until a value is set, as the property declares no other default.
  SIntPair m_listSize{0, 0};
  SIntPair m_namePos{0, 0};
  SIntPair m_nameSize{0, 0};
  SIntPair m_enterNameTextPos{0, 0};
  // Font 0 and an empty caption at first; the declared defaults differ.
  SMenuButton m_refreshButton;
  SMenuButton m_cancelButton;
  SMenuButton m_createGameButton;
  SMenuButton m_joinGameButton;
  SMenuButton m_iPXButton;
  SMenuButton m_tCPButton;
};
