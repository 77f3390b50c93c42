/*
 * Carries a one-bool player command: Write puts the type ahead of the value, and ReadAndApply
 * hands the value it reads to the subclass's Apply.
 */
#include "game/BoolCommandMessage.h"

#include "game/PlayerCommandHandler.h"

bool CBoolCommandMessage::Write(CNetPacket& packet, bool value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteBool(value);
  return true;
}

bool CBoolCommandMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  bool value = false;
  if (!packet.ReadBool(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value, player);
  }
  return true;
}
