/*
 * Binds the lobby's layout to named properties, from the chat and the lists to the countdown and
 * the buttons. No network or chat logic lives here: the class only supplies the values, and
 * decorations are handled by the base definition.
 */
#include "frontend/orvane/OrvaneNetLobbyMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneNetLobbyMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneNetLobbyMenu::DeclareProperties(CPropertyBuilder<COrvaneNetLobbyMenu>& p)
{
  using Self = COrvaneNetLobbyMenu;
  Live(p.Point("Chat Pos", &Self::m_chatPos));
  // Held as a pair, so the horizontal and vertical margins can differ.
  Live(p.Point("ChatMargin Size", &Self::m_chatMarginSize));
  Live(p.Point("PlayerList Pos", &Self::m_playerListPos));
  Live(p.Point("PlayerName Pos", &Self::m_playerNamePos));
  Live(p.Point("MissionList Pos", &Self::m_missionListPos));
  Live(p.Point("MissionDesc Pos", &Self::m_missionDescPos));
  Live(p.Point("MissionDescText Pos", &Self::m_missionDescTextPos));
  Live(p.Point("ChatInput Pos", &Self::m_chatInputPos));
  Live(p.Point("ChatFieldInput Pos", &Self::m_chatFieldInputPos));
  Live(p.Point("Countdown Pos", &Self::m_countdownPos));
  DeclareMenuButton(p, "Start", &Self::m_startButton, "Start");
  DeclareMenuButton(p, "Exit", &Self::m_exitButton, "Exit");
  DeclareMenuButton(p, "SendChat", &Self::m_sendChatButton, "SendChat");
}
