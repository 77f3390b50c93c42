/*
 * Carries a one-byte player command from Write to the subclass's Apply; without a handler the byte
 * is still read, so the packet moves past it.
 */
#include "game/ByteCommandMessage.h"

#include "game/PlayerCommandHandler.h"

bool CByteCommandMessage::Write(CNetPacket& packet, std::uint8_t value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(value);
  return true;
}

bool CByteCommandMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::uint8_t value = 0;
  if (!packet.ReadByte(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value, player);
  }
  return true;
}
