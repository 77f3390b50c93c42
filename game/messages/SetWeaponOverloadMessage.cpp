/*
 * Sends an on flag with a duration in seconds and applies the pair for the sending player at the
 * receiver.
 */
#include "game/messages/SetWeaponOverloadMessage.h"

#include "game/messages/PlayerCommandHandler.h"

#include <bit>
#include <cmath>
#include <cstdint>

CSetWeaponOverloadMessage& CSetWeaponOverloadMessage::GetInstance()
{
  static CSetWeaponOverloadMessage message;
  return message;
}

bool CSetWeaponOverloadMessage::Write(CNetPacket& packet, bool on, float seconds) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(on ? 1 : 0);
  packet.WriteInt(std::bit_cast<std::uint32_t>(seconds));
  return true;
}

bool CSetWeaponOverloadMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t on = 0;
  std::uint32_t bits = 0;
  // The read order must mirror Write: one byte for the flag, then four for the float's bits.
  if (!packet.ReadByte(on) || !packet.ReadInt(bits)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  const float seconds = std::bit_cast<float>(bits);
  // A NaN or infinite duration drops the flag as well; otherwise any nonzero byte counts as on.
  if (handler != nullptr && std::isfinite(seconds)) {
    handler->SetWeaponSettingPair(on != 0, seconds, player);
  }
  return true;
}
