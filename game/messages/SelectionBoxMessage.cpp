/*
 * Sends a player's selection rectangle or its hiding, and shows or hides the box on the receiving
 * side. The record's lastSelectionRect remembers what was written, so an unchanged rectangle costs
 * no packet space.
 */
#include "game/messages/SelectionBoxMessage.h"

#include "game/players/GamePlayerRecord.h"
#include "graphics/Rect.h"

#include <cstdint>

CSelectionBoxMessage& CSelectionBoxMessage::GetInstance()
{
  static CSelectionBoxMessage message;
  return message;
}

bool CSelectionBoxMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, const CRect* rect) const
{
  int* last = record.lastSelectionRect;
  if (rect == nullptr) {
    if (!WriteType(packet)) {
      return false;
    }
    packet.WriteByte(0);
    // Without this reset, a box equal to the one shown before the hide would count as unchanged
    // and not be sent again.
    last[0] = last[1] = last[2] = last[3] = -1;
    return true;
  }
  // The comparison runs before WriteType, so an unchanged rectangle leaves no stray type in the
  // packet.
  if ((rect->left == last[0] && rect->top == last[1] && rect->right == last[2] && rect->bottom == last[3]) ||
      !WriteType(packet)) {
    return false;
  }
  last[0] = rect->left;
  last[1] = rect->top;
  last[2] = rect->right;
  last[3] = rect->bottom;
  packet.WriteByte(1);
  for (int i = 0; i < 4; ++i) {
    // Each edge keeps its low 16 bits: 640 arrives as 640, but -1 as 65535.
    packet.WriteShort(static_cast<std::uint16_t>(last[i]));
  }
  return true;
}

bool CSelectionBoxMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t shown = 0;
  if (!packet.ReadByte(shown) || shown > 1) {
    // Any other form has no known length: the rest cannot be found.
    return false;
  }
  if (shown == 0) {
    if (handler != nullptr) {
      handler->HideSelectionBox();
    }
    return true;
  }
  std::uint16_t values[4] = {};
  for (std::uint16_t& value : values) {
    if (!packet.ReadShort(value)) {
      return false;
    }
  }
  if (handler != nullptr) {
    handler->ShowSelectionBox(values[0], values[1], values[2], values[3]);
  }
  return true;
}
