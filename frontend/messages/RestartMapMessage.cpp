/*
 * Hands a received restart order to the in-game menu's game object, which does the restarting;
 * without such an object the message is consumed with no effect.
 */
#include "frontend/messages/RestartMapMessage.h"

#include "frontend/hooks/InGameMenuGame.h"

CRestartMapMessage& CRestartMapMessage::GetInstance()
{
  static CRestartMapMessage message;
  return message;
}

bool CRestartMapMessage::Receive(CNetPacket& /*packet*/, int /*player*/)
{
  if (CInGameMenuGame* game = GetInGameMenuGame()) {
    game->OnRestartMapMessage();
  }
  return true;
}

void RegisterInGameWindowNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&CRestartMapMessage::GetInstance());
}
