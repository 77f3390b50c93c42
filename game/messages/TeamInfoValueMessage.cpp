/*
 * Carries a member's fraction and a show flag from host to player; the float travels as its 32-bit
 * pattern, so it is neither rounded nor scaled on the way.
 */
#include "game/messages/TeamInfoValueMessage.h"

#include <bit>
#include <cmath>
#include <cstdint>

CTeamInfoValueMessage& CTeamInfoValueMessage::GetInstance()
{
  static CTeamInfoValueMessage message;
  return message;
}

bool CTeamInfoValueMessage::Write(CNetPacket& packet, int member, float fraction, bool show) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(static_cast<std::uint8_t>(member));
  packet.WriteInt(std::bit_cast<std::uint32_t>(fraction));
  packet.WriteBool(show);
  return true;
}

bool CTeamInfoValueMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t member = 0;
  std::uint32_t bits = 0;
  bool show = false;
  if (!packet.ReadByte(member) || !packet.ReadInt(bits) || !packet.ReadBool(show)) {
    return false;
  }
  const float fraction = std::bit_cast<float>(bits);
  // Some bit patterns decode to NaN or infinity, so such a fraction never reaches the handler,
  // though the message still counts as read.
  if (handler != nullptr && IsRosterMember(*handler, member) && std::isfinite(fraction)) {
    handler->ShowMemberDamage(member, fraction, show);
  }
  return true;
}
