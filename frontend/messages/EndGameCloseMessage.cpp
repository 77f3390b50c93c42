/*
 * Passes the host's restart on to whatever can act on it.
 */
#include "frontend/messages/EndGameCloseMessage.h"

#include "frontend/hooks/InGameMenuGame.h"
#include "frontend/windows/EndGameMenu.h"

CEndGameCloseMessage& CEndGameCloseMessage::GetInstance()
{
  static CEndGameCloseMessage message;
  return message;
}

bool CEndGameCloseMessage::Receive(CNetPacket& /*packet*/, int /*player*/)
{
  // An open menu makes the restart request itself later, so the game is asked directly only when
  // there is no menu.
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
