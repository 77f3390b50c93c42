/*
 * Sends a button kind and a flag as one report; the handler is called only after both were read.
 */
#include "game/messages/ButtonStateMessage.h"

#include <cstdint>

CButtonStateMessage& CButtonStateMessage::GetInstance()
{
  static CButtonStateMessage message;
  return message;
}

bool CButtonStateMessage::Write(CNetPacket& packet, int kind, bool flag) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(kind));
  packet.WriteBool(flag);
  return true;
}

bool CButtonStateMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t kind = 0;
  bool flag = false;
  if (!packet.ReadInt(kind) || !packet.ReadBool(flag)) {
    return false;
  }
  if (handler != nullptr) {
    // Kind travels as unsigned 32 bits: -1 goes out as 4294967295 and this cast makes it -1 again.
    handler->SetButtonState(static_cast<std::int32_t>(kind), flag);
  }
  return true;
}
