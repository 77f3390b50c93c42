/*
 * Sends a map name, a spawn point and the roster members for a mission, and starts it on the
 * receiving side only if the map and all members are accepted.
 */
#include "game/messages/StartMissionMessage.h"

#include "game/messages/MapNameMessage.h"

#include <cstdint>
#include <memory>

CStartMissionMessage& CStartMissionMessage::GetInstance()
{
  static CStartMissionMessage message;
  return message;
}

bool CStartMissionMessage::Write(CNetPacket& packet, const char* map, const char* spawn,
                                 const std::vector<int>& members) const
{
  if (!WriteType(packet)) {
    return false;
  }
  // Null becomes an empty string, so both strings are present and the reader's field order holds.
  packet.WriteString(map != nullptr ? map : "");
  packet.WriteString(spawn != nullptr ? spawn : "");
  packet.WriteInt(static_cast<std::uint32_t>(members.size()));
  for (int member : members) {
    packet.WriteInt(static_cast<std::uint32_t>(member));
  }
  return true;
}

bool CStartMissionMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::unique_ptr<char[]> map(packet.ReadString());
  // The spawn point is read only after the map was, so one null test on spawn below covers both
  // strings.
  std::unique_ptr<char[]> spawn(map != nullptr ? packet.ReadString() : nullptr);
  std::uint32_t count = 0;
  if (spawn == nullptr || !packet.ReadInt(count) || !FitsInPacket(packet, static_cast<std::int32_t>(count), 4)) {
    return false;
  }
  std::vector<int> members(count);
  // A rejected map only clears valid; the loop still reads the members so that the whole message
  // is consumed.
  bool valid = handler != nullptr && IsSafeMapName(map.get()) && handler->IsKnownMap(map.get());
  for (int& member : members) {
    std::uint32_t value = 0;
    packet.ReadInt(value);
    member = static_cast<std::int32_t>(value);
    // valid implies a handler, so testing it first guards the dereference.
    valid = valid && IsRosterMember(*handler, member);
  }
  if (valid) {
    handler->StartMission(map.get(), spawn.get(), members);
  }
  return true;
}
