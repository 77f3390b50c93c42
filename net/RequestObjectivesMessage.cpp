/*
 * Asks the handler to send the objectives to whichever player the message came from; with no
 * handler nothing is sent.
 */
#include "net/RequestObjectivesMessage.h"

#include "net/NetGameHandler.h"

CRequestObjectivesMessage& CRequestObjectivesMessage::GetInstance()
{
  static CRequestObjectivesMessage message;
  return message;
}

bool CRequestObjectivesMessage::Receive(CNetPacket&, int player)
{
  if (INetGameHandler* handler = GetNetGameHandler()) {
    handler->SendObjectivesTo(player);
  }
  return true;
}
