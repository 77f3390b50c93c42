/*
 * Holds the positions, the chat margin and the buttons that lay out the network lobby, and hands
 * each out through an accessor. DeclareProperties binds the same members to property names, so
 * data and accessors work on one copy of each value.
 */
#pragma once
// COrvaneNetLobbyMenu: the layout of the network lobby: chat output and input,
// the player and mission lists, the mission description, the start countdown
// and three buttons (menu id 11, "Net Lobby").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneNetLobbyMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneNetLobbyMenu)
public:
  // Returns a reference, not a copy: a caller can change the stored layout through it, and must
  // not keep it longer than this definition lives.
  SIntPair& GetChatPos() { return m_chatPos; }
  SIntPair& GetChatMarginSize() { return m_chatMarginSize; }
  SIntPair& GetPlayerListPos() { return m_playerListPos; }
  SIntPair& GetPlayerNamePos() { return m_playerNamePos; }
  SIntPair& GetMissionListPos() { return m_missionListPos; }
  SIntPair& GetMissionDescPos() { return m_missionDescPos; }
  SIntPair& GetMissionDescTextPos() { return m_missionDescTextPos; }
  SIntPair& GetChatInputPos() { return m_chatInputPos; }
  SIntPair& GetChatFieldInputPos() { return m_chatFieldInputPos; }
  SIntPair& GetCountdownPos() { return m_countdownPos; }
  SMenuButton& GetStartButton() { return m_startButton; }
  SMenuButton& GetExitButton() { return m_exitButton; }
  SMenuButton& GetSendChatButton() { return m_sendChatButton; }

private:
  // A new point takes three edits: the member, its accessor and a Point line in DeclareProperties.
  // Without the last it has no named property.
  SIntPair m_chatPos{0, 0};
  SIntPair m_chatMarginSize{0, 0};
  SIntPair m_playerListPos{0, 0};
  SIntPair m_playerNamePos{0, 0};
  SIntPair m_missionListPos{0, 0};
  SIntPair m_missionDescPos{0, 0};
  SIntPair m_missionDescTextPos{0, 0};
  SIntPair m_chatInputPos{0, 0};
  SIntPair m_chatFieldInputPos{0, 0};
  SIntPair m_countdownPos{0, 0};
  SMenuButton m_startButton;
  SMenuButton m_exitButton;
  SMenuButton m_sendChatButton;
};
