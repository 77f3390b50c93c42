/*
 * Carries a one-byte host report; a missing byte fails the read before Apply, while a null handler
 * skips Apply and still succeeds.
 */
#include "game/ByteReportMessage.h"

bool CByteReportMessage::Write(CNetPacket& packet, std::uint8_t value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(value);
  return true;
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
