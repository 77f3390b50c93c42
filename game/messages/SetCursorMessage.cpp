/*
 * Sends a cursor index and name when either has changed since the last write recorded for the
 * player, and passes a received pair to the handler.
 */
#include "game/messages/SetCursorMessage.h"

#include "game/players/GamePlayerRecord.h"

#include <cstdint>
#include <cstring>
#include <memory>

CSetCursorMessage& CSetCursorMessage::GetInstance()
{
  static CSetCursorMessage message;
  return message;
}

bool CSetCursorMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int index, const char* name) const
{
  // Indices outside 0 to 254 become -1, so 300 and -1 compare as equal and both go out as byte
  // 255.
  const int sent = index >= 0 && index < 255 ? index : -1;
  const char* text = name != nullptr ? name : "";
  if ((sent == record.lastCursorIndexSent && std::strcmp(text, record.lastCursorNameSent.GetText()) == 0) ||
      !WriteType(packet)) {
    return false;
  }
  // Stored only after WriteType succeeded, so a refused cursor still counts as changed on the next
  // call.
  record.lastCursorIndexSent = sent;
  record.lastCursorNameSent = text;
  packet.WriteByte(static_cast<std::uint8_t>(sent));
  packet.WriteString(text);
  return true;
}

bool CSetCursorMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t index = 0;
  if (!packet.ReadByte(index)) {
    return false;
  }
  std::unique_ptr<char[]> name(packet.ReadString());
  if (name == nullptr) {
    return false;
  }
  if (handler != nullptr) {
    handler->SetCursorByIndex(index == 255 ? -1 : index, name.get());
  }
  return true;
}
