/*
 * Sends marker bytes behind their count and gives received ones to the report handler, while
 * CopyLocal hands them over without a packet.
 */
#include "game/messages/MinimapMarkersMessage.h"

CMinimapMarkersMessage& CMinimapMarkersMessage::GetInstance()
{
  static CMinimapMarkersMessage message;
  return message;
}

bool CMinimapMarkersMessage::Write(CNetPacket& packet, const std::uint8_t* bytes, std::size_t count) const
{
  // WriteType comes last so that a refused list puts nothing in the packet. The upper limit keeps
  // the count positive when ReadAndApply casts it to a signed int.
  if (count == 0 || bytes == nullptr || count > 0x7fffffff || !WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(count));
  packet.WriteBytes(bytes, static_cast<std::uint32_t>(count));
  return true;
}

void CMinimapMarkersMessage::CopyLocal(const std::uint8_t* bytes, std::size_t count) const
{
  if (IHostReportHandler* handler = GetHostReportHandler()) {
    handler->SetMinimapMarkers(bytes, count);
  }
}

bool CMinimapMarkersMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t count = 0;
  if (!packet.ReadInt(count) || !FitsInPacket(packet, static_cast<std::int32_t>(count), 1)) {
    return false;
  }
  // Taken before Skip, because the read position then moves past the bytes.
  const std::uint8_t* bytes = packet.GetData() + packet.GetReadPosition();
  packet.Skip(count);
  // Markers come in pairs; an odd count is no marker list.
  if (handler != nullptr && count % 2 == 0) {
    handler->SetMinimapMarkers(bytes, count);
  }
  return true;
}
