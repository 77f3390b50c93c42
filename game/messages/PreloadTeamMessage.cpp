/*
 * Sends a list of roster members as a count and one byte each; the receiver passes the list on
 * only if every entry is accepted.
 */
#include "game/messages/PreloadTeamMessage.h"

#include <cstdint>

CPreloadTeamMessage& CPreloadTeamMessage::GetInstance()
{
  static CPreloadTeamMessage message;
  return message;
}

bool CPreloadTeamMessage::Write(CNetPacket& packet, const std::vector<int>& members) const
{
  if (members.empty() || !WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(members.size()));
  for (int member : members) {
    packet.WriteByte(static_cast<std::uint8_t>(member));
  }
  return true;
}

bool CPreloadTeamMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t count = 0;
  // The count is tested before it sizes the vector, and the ReadByte calls below go unchecked
  // because of this test.
  if (!packet.ReadInt(count) || !FitsInPacket(packet, static_cast<std::int32_t>(count), 1)) {
    return false;
  }
  std::vector<int> members(count);
  bool valid = handler != nullptr;
  for (int& member : members) {
    std::uint8_t value = 0;
    packet.ReadByte(value);
    member = value;
    // Without a handler valid starts false, so the short circuit prevents a null dereference while
    // the loop still consumes every byte.
    valid = valid && IsRosterMember(*handler, member);
  }
  if (valid) {
    handler->PreloadTeam(members);
  }
  return true;
}
