/*
 * Sends the scroll-key bits when they change and applies received ones for the sender.
 */
#include "game/messages/SetScrollKeysMessage.h"

#include "game/messages/PlayerCommandHandler.h"
#include "game/players/GamePlayerRecord.h"

CSetScrollKeysMessage& CSetScrollKeysMessage::GetInstance()
{
  static CSetScrollKeysMessage message;
  return message;
}

bool CSetScrollKeysMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int direction) const
{
  // The record is updated only after both tests pass, so a direction the packet refused is tried
  // again on the next call.
  if (direction == record.lastScrollDirectionSent ||
      !CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(direction & kAllScrollBits))) {
    return false;
  }
  record.lastScrollDirectionSent = direction;
  return true;
}

void CSetScrollKeysMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // Four bits give 0 to 15, such as 5 for left and up together; larger values are ignored.
  if (value <= kAllScrollBits) {
    handler.SetScrollDirection(value, player);
  }
}
