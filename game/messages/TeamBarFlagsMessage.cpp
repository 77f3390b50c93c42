/*
 * Sends two bytes of team-bar flags when either differs from the pair last written for the player,
 * and hands a received pair to the handler.
 */
#include "game/messages/TeamBarFlagsMessage.h"

#include "game/players/GamePlayerRecord.h"

CTeamBarFlagsMessage& CTeamBarFlagsMessage::GetInstance()
{
  static CTeamBarFlagsMessage message;
  return message;
}

bool CTeamBarFlagsMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, std::uint8_t selected,
                                 std::uint8_t voice) const
{
  std::uint8_t* last = record.lastTeamBarFlagsSent;
  // Both bytes must match to skip: after 3 and 0, the pair 3 and 1 is sent whole. The record
  // changes only once the type is written.
  if ((selected == last[0] && voice == last[1]) || !WriteType(packet)) {
    return false;
  }
  last[0] = selected;
  last[1] = voice;
  packet.WriteByte(selected);
  packet.WriteByte(voice);
  return true;
}

bool CTeamBarFlagsMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t selected = 0;
  std::uint8_t voice = 0;
  if (!packet.ReadByte(selected) || !packet.ReadByte(voice)) {
    return false;
  }
  if (handler != nullptr) {
    handler->SetTeamBarFlags(selected, voice);
  }
  return true;
}
