/*
 * Passes the sender's slot to the handler as ready; with no handler the message is still taken and
 * has no effect.
 */
#include "net/PlayerReadyMessage.h"

#include "net/NetGameHandler.h"

CPlayerReadyMessage& CPlayerReadyMessage::GetInstance()
{
  static CPlayerReadyMessage message;
  return message;
}

bool CPlayerReadyMessage::Receive(CNetPacket&, int player)
{
  if (INetGameHandler* handler = GetNetGameHandler()) {
    handler->MarkPlayerReady(player);
  }
  return true;
}
