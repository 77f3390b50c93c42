/*
 * Carries one flag about a team member from host to player, as the message type, a member byte and
 * a bool.
 */
#include "game/messages/TeamInfoFlagMessage.h"

#include <cstdint>

CTeamInfoFlagMessage& CTeamInfoFlagMessage::GetInstance()
{
  static CTeamInfoFlagMessage message;
  return message;
}

bool CTeamInfoFlagMessage::Write(CNetPacket& packet, int member, bool flag) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(static_cast<std::uint8_t>(member));
  packet.WriteBool(flag);
  return true;
}

bool CTeamInfoFlagMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t member = 0;
  bool flag = false;
  if (!packet.ReadByte(member) || !packet.ReadBool(flag)) {
    return false;
  }
  // A null handler or a member the roster check rejects drops the report, yet the result stays
  // true because the fields were read whole.
  if (handler != nullptr && IsRosterMember(*handler, member)) {
    handler->SetMemberInfoFlag(member, flag);
  }
  return true;
}
