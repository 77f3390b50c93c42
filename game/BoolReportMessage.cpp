/*
 * Carries a one-bool host report; if the type cannot be written the value stays out, and a null
 * handler still consumes it.
 */
#include "game/BoolReportMessage.h"

bool CBoolReportMessage::Write(CNetPacket& packet, bool value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteBool(value);
  return true;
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
