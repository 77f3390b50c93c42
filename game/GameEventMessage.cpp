/*
 * Writes dialog lines into packets and takes in game events. After the message type comes a kind
 * byte that decides the rest: four ints for a dialog line, a string and an int for an info text.
 * Both kinds are accepted only from the host.
 */
#include "game/GameEventMessage.h"

#include "game/Orvane.h"
#include "net/NetSession.h"

#include <memory>

CGameEventMessage& CGameEventMessage::GetInstance()
{
  static CGameEventMessage message;
  return message;
}

void CGameEventMessage::WriteDialogLine(CNetPacket& packet, int script, int line, int member, int portrait)
{
  // The size before and after is compared because an unchanged packet means no type was written,
  // and a payload without its type could not be read back.
  const std::size_t before = packet.GetBytes().size();
  packet.WriteMessageType(this);
  if (packet.GetBytes().size() == before) {
    return;
  }
  packet.WriteByte(kDialogLine);
  packet.WriteInt(static_cast<std::uint32_t>(script));
  packet.WriteInt(static_cast<std::uint32_t>(line));
  packet.WriteInt(static_cast<std::uint32_t>(member));
  packet.WriteInt(static_cast<std::uint32_t>(portrait));
}

bool CGameEventMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t kind = 0;
  if (!packet.ReadByte(kind)) {
    return false;
  }
  if (kind == kDialogLine) {
    std::uint32_t values[4] = {};
    for (std::uint32_t& value : values) {
      if (!packet.ReadInt(value)) {
        return false;
      }
    }
    // Tested after the four ints, so the payload is consumed whoever sent it.
    if (player != CNetSession::kHostId) {
      return false;
    }
    if (auto* game = dynamic_cast<COrvane*>(GetLayerGame())) {
      game->ShowDialogLine(static_cast<std::int32_t>(values[0]), static_cast<std::int32_t>(values[1]),
                           static_cast<std::int32_t>(values[2]), static_cast<std::int32_t>(values[3]));
    }
    return true;
  }
  if (kind == kInfoText) {
    std::unique_ptr<char[]> text(packet.ReadString());
    std::uint32_t value = 0;
    return text != nullptr && packet.ReadInt(value) && player == CNetSession::kHostId;
  }
  // Other kinds carry nothing this version knows.
  return true;
}
