/*
 * Sends a map point as two float bit patterns and centers the sending player's view on it at the
 * receiver.
 */
#include "game/messages/SetViewCenterMessage.h"

#include "game/messages/PlayerCommandHandler.h"

#include <bit>
#include <cmath>
#include <cstdint>

CSetViewCenterMessage& CSetViewCenterMessage::GetInstance()
{
  static CSetViewCenterMessage message;
  return message;
}

bool CSetViewCenterMessage::Write(CNetPacket& packet, float x, float y) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(std::bit_cast<std::uint32_t>(x));
  packet.WriteInt(std::bit_cast<std::uint32_t>(y));
  return true;
}

bool CSetViewCenterMessage::Receive(CNetPacket& packet, int player)
{
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  // Both values are read before the sender is looked up, so a command from a departed player is
  // still consumed in full.
  if (!packet.ReadInt(x) || !packet.ReadInt(y)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  // One NaN or infinite coordinate discards the whole point.
  if (handler != nullptr && std::isfinite(std::bit_cast<float>(x)) && std::isfinite(std::bit_cast<float>(y))) {
    handler->CenterViewAt(std::bit_cast<float>(x), std::bit_cast<float>(y), player);
  }
  return true;
}
