#include "game/messages/ByteCommandMessage.h"

#include "game/messages/PlayerCommandHandler.h"

bool CByteCommandMessage::Write(CNetPacket& packet, std::uint8_t value) const
{
  // The type and the byte under one check of the room.
  return packet.WriteMessage(this, value);
}

bool CByteCommandMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t value = 0;
  if (!packet.ReadByte(value)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  if (handler != nullptr) {
    Apply(*handler, value, player);
  }
  return true;
}
