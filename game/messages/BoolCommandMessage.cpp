/*
 * Carries one bool from a player to the host. The value is read before the sender's handler is
 * looked up, so the packet stays in step without one.
 */
#include "game/messages/BoolCommandMessage.h"

#include "game/messages/PlayerCommandHandler.h"

bool CBoolCommandMessage::Write(CNetPacket& packet, bool value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteBool(value);
  return true;
}

bool CBoolCommandMessage::Receive(CNetPacket& packet, int player)
{
  bool value = false;
  if (!packet.ReadBool(value)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  if (handler != nullptr) {
    Apply(*handler, value, player);
  }
  return true;
}
