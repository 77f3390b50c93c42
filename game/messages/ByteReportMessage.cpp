#include "game/messages/ByteReportMessage.h"

bool CByteReportMessage::Write(CNetPacket& packet, std::uint8_t value) const
{
  // The type and the byte under one check of the room.
  return packet.WriteMessage(this, value);
}

bool CByteReportMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t value = 0;
  if (!packet.ReadByte(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value);
  }
  return true;
}
