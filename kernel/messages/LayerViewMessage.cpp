/*
 * Lets the current layer draw from a received packet, then moves the packet to the message's end
 * wherever the drawing stopped short. The current layer comes from the source function if one is
 * set, else from the running game. A successful draw sets two marks for the layer: one is cleared
 * when taken, the other stays until the layer is forgotten or the engine state is reset.
 */
#include "kernel/messages/LayerViewMessage.h"

#include "core/EngineState.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/RunningGame.h"

#include <map>

namespace
{

struct SViewMarks {
  bool received = false;
  bool ever = false;
};

CLayerViewMessage::CurrentLayerSource g_currentLayerSource = nullptr;
// Keyed by address: a destroyed layer must be forgotten, or a new one at the same address would
// inherit its marks.
std::map<const CLayer*, SViewMarks> g_viewMarks;

const bool kLayerViewMessageStateReset = AddEngineStateReset([] {
  g_currentLayerSource = nullptr;
  g_viewMarks.clear();
});

CLayer* CurrentLayer()
{
  if (g_currentLayerSource != nullptr) {
    return g_currentLayerSource();
  }
  CRunningGame* game = GetRunningGame();
  return game != nullptr ? game->GetActiveLayer() : nullptr;
}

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
  // Comparing with what remains avoids an overflow in start + length. For a packet length of 100
  // and a start of 40, 60 passes and 61 is refused.
  if (length > packet.GetLength() - start) {
    return false;
  }
  const std::size_t end = start + length;
  CLayer* layer = CurrentLayer();
  if (layer != nullptr && layer->DrawView(&packet)) {
    layer->MarkDrawn();
    SViewMarks& marks = g_viewMarks[layer];
    marks.received = true;
    marks.ever = true;
  }
  // The layer stops reading at anything but a part inside the view; what
  // it left of the message is skipped.
  const std::size_t position = packet.GetReadPosition();
  if (position > end) {
    return false;
  }
  // With end at 100 and reading stopped at 70, 30 are skipped; without a layer, the whole length
  // is.
  return packet.Skip(end - position);
}

void RegisterLayerViewMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&CLayerViewMessage::Get());
}

void WriteLayerNetView(CLayer& layer, CNetPacket& packet, CPlayerViewRecord&, const CRect& viewRect)
{
  layer.WriteNetView(packet, viewRect);
}

void DrawLayerView(CLayer& layer)
{
  layer.DrawView(nullptr);
}

bool TakeLayerViewReceived(const CLayer* layer)
{
  const auto found = g_viewMarks.find(layer);
  if (found == g_viewMarks.end()) {
    return false;
  }
  const bool received = found->second.received;
  found->second.received = false;
  return received;
}

bool HasLayerReceivedView(const CLayer* layer)
{
  const auto found = g_viewMarks.find(layer);
  return found != g_viewMarks.end() && found->second.ever;
}

void ForgetLayerViews(const CLayer* layer)
{
  g_viewMarks.erase(layer);
}
