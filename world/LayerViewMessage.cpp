/*
 * Reads a length-prefixed view message and lets the current layer draw from it. The layer comes
 * from a source function set beforehand; without one the message is only skipped.
 */
#include "world/LayerViewMessage.h"

#include "core/EngineState.h"
#include "world/Layer.h"

namespace
{
CLayerViewMessage::CurrentLayerSource g_currentLayerSource = nullptr;

const bool kLayerViewMessageStateReset = AddEngineStateReset([] { g_currentLayerSource = nullptr; });
} // namespace

CLayerViewMessage& CLayerViewMessage::Get()
{
  static CLayerViewMessage message;
  return message;
}

void CLayerViewMessage::SetCurrentLayerSource(CurrentLayerSource source)
{
  g_currentLayerSource = source;
}

bool CLayerViewMessage::Receive(CNetPacket& packet, int)
{
  std::uint32_t length = 0;
  if (!packet.ReadInt(length)) {
    return false;
  }
  const std::size_t start = packet.GetReadPosition();
  // Comparing with the bytes left, before adding, keeps a huge length from overflowing the sum.
  if (length > packet.GetBytes().size() - start) {
    return false;
  }
  const std::size_t end = start + length;
  CLayer* layer = g_currentLayerSource != nullptr ? g_currentLayerSource() : nullptr;
  if (layer != nullptr && layer->DrawView(&packet)) {
    layer->MarkDrawn();
  }
  // The layer stops reading at anything but a part inside the view; what
  // it left of the message is skipped.
  const std::size_t position = packet.GetReadPosition();
  if (position > end) {
    return false;
  }
  // With start 4 and length 20, end is 24; drawing that stopped at 14 leaves 10 to skip.
  return packet.Skip(end - position);
}

void RegisterLayerViewMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&CLayerViewMessage::Get());
}
