/*
 * Sends the inventory strip as a counted list, a show flag and a selection. The reader first
 * checks that the whole payload is there, then reads all of it, and only then decides whether to
 * show it. One unknown definition drops the whole list, not just its entry.
 */
#include "game/messages/InventoryListMessage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

CInventoryListMessage& CInventoryListMessage::GetInstance()
{
  static CInventoryListMessage message;
  return message;
}

bool CInventoryListMessage::Write(CNetPacket& packet, const std::vector<SInventoryEntry>& items, bool show,
                                  int selected) const
{
  if (!WriteType(packet)) {
    return false;
  }
  const std::size_t count = std::min<std::size_t>(items.size(), 255);
  packet.WriteByte(static_cast<std::uint8_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    packet.WriteByte(static_cast<std::uint8_t>(items[i].definition));
    // Quantity -1 travels as 65535, and the reader's cast to int16_t makes it -1 again.
    packet.WriteShort(static_cast<std::uint16_t>(items[i].quantity));
  }
  packet.WriteByte(show ? 1 : 0);
  // A selection outside 0 to 254 is sent as 255, which stands for none.
  packet.WriteByte(static_cast<std::uint8_t>(selected >= 0 && selected < 255 ? selected : 255));
  return true;
}

bool CInventoryListMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t count = 0;
  // Every entry is three bytes, and the flag and selection two more.
  if (!packet.ReadByte(count) || !FitsInPacket(packet, count * 3 + 2, 1)) {
    return false;
  }
  // The list is a member, so the last message's entries must go first; clearing keeps the storage
  // for reuse.
  m_items.clear();
  bool valid = true;
  for (int i = 0; i < count; ++i) {
    std::uint8_t definition = 0;
    std::uint16_t quantity = 0;
    // These reads go unchecked because the size test covered them: two entries need 2 * 3 + 2 = 8
    // bytes.
    packet.ReadByte(definition);
    packet.ReadShort(quantity);
    valid = valid && (handler == nullptr || IsItemDefinition(*handler, definition));
    m_items.push_back(SInventoryEntry{definition, static_cast<std::int16_t>(quantity)});
  }
  std::uint8_t show = 0;
  std::uint8_t selectedByte = 0;
  packet.ReadByte(show);
  packet.ReadByte(selectedByte);
  int selected = -1;
  if (handler != nullptr && valid && ReadOptionalDefinition(*handler, selectedByte, selected)) {
    handler->ShowInventory(m_items, show != 0, selected);
  }
  return true;
}
