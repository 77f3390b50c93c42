/*
 * Sends one roster member as a 32-bit int and passes a received one to the handler if the roster
 * check accepts it.
 */
#include "game/messages/PreloadMemberDataMessage.h"

#include <cstdint>

CPreloadMemberDataMessage& CPreloadMemberDataMessage::GetInstance()
{
  static CPreloadMemberDataMessage message;
  return message;
}

bool CPreloadMemberDataMessage::Write(CNetPacket& packet, int member) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(member));
  return true;
}

bool CPreloadMemberDataMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t member = 0;
  if (!packet.ReadInt(member)) {
    return false;
  }
  // The payload is already consumed here, so a missing handler or an unknown member is skipped and
  // the read still succeeds.
  if (handler != nullptr && IsRosterMember(*handler, static_cast<std::int32_t>(member))) {
    handler->PreloadClientMemberData(static_cast<std::int32_t>(member));
  }
  return true;
}
