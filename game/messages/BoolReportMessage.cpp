#include "game/messages/BoolReportMessage.h"

#include <cstdint>

bool CBoolReportMessage::Write(CNetPacket& packet, bool value) const
{
  // The type and the byte under one check of the room.
  return packet.WriteMessage(this, static_cast<std::uint8_t>(value ? 1 : 0));
}

bool CBoolReportMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  bool value = false;
  if (!packet.ReadBool(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value);
  }
  return true;
}
