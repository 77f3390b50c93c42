/*
 * Carries a time in seconds as the float's bit pattern inside an int, so the value arrives exactly
 * as written.
 */
#include "game/messages/SetGameValueMessage.h"

#include <bit>
#include <cmath>
#include <cstdint>

CSetGameValueMessage& CSetGameValueMessage::GetInstance()
{
  static CSetGameValueMessage message;
  return message;
}

bool CSetGameValueMessage::Write(CNetPacket& packet, float seconds) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(std::bit_cast<std::uint32_t>(seconds));
  return true;
}

bool CSetGameValueMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t bits = 0;
  if (!packet.ReadInt(bits)) {
    return false;
  }
  // A received pattern may be NaN or infinity; such a time is dropped, yet the message counts as
  // read.
  if (handler != nullptr && std::isfinite(std::bit_cast<float>(bits))) {
    handler->SetDisplayedMissionTime(std::bit_cast<float>(bits));
  }
  return true;
}
