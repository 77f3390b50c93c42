/*
 * Moves a member id and a value from host to player for the derived reports, whose Apply sees only
 * ids that IsRosterMember accepts.
 */
#include "game/messages/MemberValueReportMessage.h"

#include <cstdint>

bool CMemberValueReportMessage::Write(CNetPacket& packet, int member, int value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(member));
  packet.WriteInt(static_cast<std::uint32_t>(value));
  return true;
}

bool CMemberValueReportMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t member = 0;
  std::uint32_t value = 0;
  if (!packet.ReadInt(member) || !packet.ReadInt(value)) {
    return false;
  }
  if (handler != nullptr && IsRosterMember(*handler, static_cast<std::int32_t>(member))) {
    Apply(*handler, static_cast<std::int32_t>(member), static_cast<std::int32_t>(value));
  }
  // A refused member still gives true, since both ints were read.
  return true;
}
