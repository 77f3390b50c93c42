/*
 * Passes a command without payload straight to Apply, reading nothing from the packet.
 */
#include "game/SimpleCommandMessage.h"

#include "game/PlayerCommandHandler.h"

bool CSimpleCommandMessage::Receive(CNetPacket&, int player)
{
  // A null handler drops the command, yet the answer stays true.
  if (IPlayerCommandHandler* handler = SenderHandler(player)) {
    Apply(*handler, player);
  }
  return true;
}
