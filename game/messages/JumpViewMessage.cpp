/*
 * Carries a map point as two 32-bit values and, on receipt, asks the command handler for a view
 * jump for the sender.
 */
#include "game/messages/JumpViewMessage.h"

#include "game/messages/PlayerCommandHandler.h"

#include <cstdint>

CJumpViewMessage& CJumpViewMessage::GetInstance()
{
  static CJumpViewMessage message;
  return message;
}

bool CJumpViewMessage::Write(CNetPacket& packet, int x, int y) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(x));
  packet.WriteInt(static_cast<std::uint32_t>(y));
  return true;
}

bool CJumpViewMessage::Receive(CNetPacket& packet, int player)
{
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  if (!packet.ReadInt(x) || !packet.ReadInt(y)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  if (handler != nullptr) {
    // Negative coordinates survive the trip: -5 travels as 4294967291, and the cast back to a
    // signed int gives -5.
    handler->RequestViewJump(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), player);
  }
  return true;
}
