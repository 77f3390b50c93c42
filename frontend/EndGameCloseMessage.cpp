/*
 * Passes a received close message on to one place: the end-game menu if there is one, otherwise
 * the in-game menu's game. With neither, the message still counts as handled.
 */
#include "frontend/EndGameCloseMessage.h"

#include "frontend/EndGameMenu.h"
#include "frontend/InGameMenuGame.h"

CEndGameCloseMessage& CEndGameCloseMessage::GetInstance()
{
  static CEndGameCloseMessage message;
  return message;
}

bool CEndGameCloseMessage::Receive(CNetPacket& /*packet*/, int /*player*/)
{
  if (CEndGameMenu* menu = GetEndGameMenu()) {
    menu->SetRestartReceived();
  } else if (CInGameMenuGame* game = GetInGameMenuGame()) {
    game->RestartFromDeathWindow();
  }
  return true;
}

void RegisterEndGameNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&CEndGameCloseMessage::GetInstance());
}
