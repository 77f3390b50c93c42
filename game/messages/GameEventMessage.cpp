/*
 * Writes and reads two kinds of event under one message type, told apart by the byte after the
 * type. Each writer and its branch in Receive must keep the same field order, as the packet holds
 * no field names. Receive reads a whole payload before it calls the handler.
 */
#include "game/messages/GameEventMessage.h"

#include "game/messages/HostReportHandler.h"
#include "net/NetSession.h"

#include <memory>

CGameEventMessage& CGameEventMessage::GetInstance()
{
  static CGameEventMessage message;
  return message;
}

void CGameEventMessage::WriteDialogLine(CNetPacket& packet, int script, int line, int member, int portrait)
{
  // The length shows whether the type went in. If it did not grow, the payload is left out too,
  // since the reader would take it for another message.
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  if (packet.GetLength() == before) {
    return;
  }
  packet.WriteByte(kDialogLine);
  packet.WriteInt(static_cast<std::uint32_t>(script));
  packet.WriteInt(static_cast<std::uint32_t>(line));
  packet.WriteInt(static_cast<std::uint32_t>(member));
  packet.WriteInt(static_cast<std::uint32_t>(portrait));
}

void CGameEventMessage::WriteInfoText(CNetPacket& packet, const char* text, int icon)
{
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  if (packet.GetLength() == before) {
    return;
  }
  packet.WriteByte(kInfoText);
  packet.WriteString(text != nullptr ? text : "");
  packet.WriteInt(static_cast<std::uint32_t>(icon));
}

bool CGameEventMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t kind = 0;
  if (!packet.ReadByte(kind)) {
    return false;
  }
  // A sender other than the host leaves the handler null: the payload is still read, but nothing
  // is shown and the result is false.
  IHostReportHandler* handler = player == CNetSession::kHostId ? GetHostReportHandler() : nullptr;
  if (kind == kDialogLine) {
    std::uint32_t values[4] = {};
    for (std::uint32_t& value : values) {
      if (!packet.ReadInt(value)) {
        return false;
      }
    }
    if (handler != nullptr) {
      // The casts restore negative values: member -1 travels as 4294967295.
      handler->ShowDialogLine(static_cast<std::int32_t>(values[0]), static_cast<std::int32_t>(values[1]),
                              static_cast<std::int32_t>(values[2]), static_cast<std::int32_t>(values[3]));
    }
    return player == CNetSession::kHostId;
  }
  if (kind == kInfoText) {
    // The array is owned here and freed on return, so the handler gets a pointer valid only during
    // the call.
    std::unique_ptr<char[]> text(packet.ReadString());
    std::uint32_t value = 0;
    if (text == nullptr || !packet.ReadInt(value)) {
      return false;
    }
    if (handler != nullptr) {
      handler->SetInfoText(text.get(), static_cast<std::int32_t>(value));
    }
    return player == CNetSession::kHostId;
  }
  // The length of another kind is unknown: reading on would take its payload
  // for the next message.
  return false;
}
