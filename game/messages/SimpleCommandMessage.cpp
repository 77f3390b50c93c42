/*
 * Looks up the handler for the sender and calls Apply; with nothing to read, Receive cannot fail.
 */
#include "game/messages/SimpleCommandMessage.h"

#include "game/messages/PlayerCommandHandler.h"

bool CSimpleCommandMessage::Receive(CNetPacket&, int player)
{
  if (IPlayerCommandHandler* handler = SenderHandler(player)) {
    Apply(*handler, player);
  }
  return true;
}
