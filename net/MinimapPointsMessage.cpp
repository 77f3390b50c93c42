#include "net/MinimapPointsMessage.h"

#include "net/NetSession.h"

#include <algorithm>

namespace
{
CMinimapPointsMessage::Receiver g_receiver = nullptr;
}

CMinimapPointsMessage& CMinimapPointsMessage::GetInstance()
{
  static CMinimapPointsMessage message;
  return message;
}

void CMinimapPointsMessage::SetReceiver(Receiver receiver)
{
  g_receiver = receiver;
}

CMinimapPointsMessage::Receiver CMinimapPointsMessage::GetReceiver()
{
  return g_receiver;
}

void CMinimapPointsMessage::Write(CNetPacket& packet, const std::uint8_t* bytes, std::size_t count)
{
  // No points, no message: the player's minimap keeps what it was sent.
  if (count == 0) {
    return;
  }
  count = std::min(count, kMaxBytes);
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  // A packet that does not know the type gets nothing: a bare count and
  // points would be read as other messages.
  if (packet.GetLength() == before) {
    return;
  }
  packet.WriteShort(static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    packet.WriteByte(bytes[i]);
  }
}

void CMinimapPointsMessage::CopyLocal(const std::uint8_t* bytes, std::size_t count)
{
  if (g_receiver != nullptr) {
    g_receiver(bytes, count);
  }
}

bool CMinimapPointsMessage::Receive(CNetPacket& packet, int player)
{
  std::uint16_t count = 0;
  if (!packet.ReadShort(count)) {
    return false;
  }
  const std::size_t start = packet.GetReadPosition();
  if (!packet.Skip(count)) {
    return false;
  }
  if (player != CNetSession::kHostId) {
    return false;
  }
  // Points come in triples; another count is no point list.
  if (count % 3 == 0) {
    CopyLocal(packet.GetData() + start, count);
  }
  return true;
}
