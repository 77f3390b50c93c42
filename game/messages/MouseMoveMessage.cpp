/*
 * Sends the cursor point when it has changed and passes a received one to the sender's handler.
 */
#include "game/messages/MouseMoveMessage.h"

#include "game/messages/PlayerCommandHandler.h"
#include "game/players/GamePlayerRecord.h"

#include <cstdint>

CMouseMoveMessage& CMouseMoveMessage::GetInstance()
{
  static CMouseMoveMessage message;
  return message;
}

bool CMouseMoveMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int x, int y) const
{
  if ((x == record.cursorX && y == record.cursorY) || !WriteType(packet)) {
    return false;
  }
  // The record changes only after the type is written, so a failed WriteType leaves the old point
  // in place and the same move can be tried again.
  record.cursorX = x;
  record.cursorY = y;
  packet.WriteShort(static_cast<std::uint16_t>(x));
  packet.WriteShort(static_cast<std::uint16_t>(y));
  return true;
}

bool CMouseMoveMessage::Receive(CNetPacket& packet, int player)
{
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  if (!packet.ReadShort(x) || !packet.ReadShort(y)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  if (handler != nullptr) {
    handler->MoveCursor(x, y, player);
  }
  return true;
}
