#include "world/LayerViewMessage.h"

#include "core/EngineState.h"
#include "graphics/Rect.h"
#include "net/NetPacket.h"
#include "world/Layer.h"
#include "world/LayerGame.h"
#include "world/PlasmaTileMap.h"

#include <map>

namespace
{

struct SViewMarks {
  bool received = false;
  bool ever = false;
};

std::map<const CLayer*, SViewMarks> g_viewMarks;
const bool kViewMarksReset = AddEngineStateReset([] { g_viewMarks.clear(); });

class CLayerViewMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint32_t length = 0;
    if (!packet.ReadInt(length)) {
      return false;
    }
    const std::size_t start = packet.GetReadPosition();
    CLayerGame* game = GetLayerGame();
    CLayer* layer = game != nullptr ? game->GetActiveLayer() : nullptr;
    std::uint16_t edges[4] = {};
    if (layer == nullptr || length < sizeof edges) {
      return packet.Skip(length);
    }
    for (std::uint16_t& edge : edges) {
      packet.ReadShort(edge);
    }
    const SFloatPair& view = layer->GetRecord().GetViewPosition();
    if (static_cast<float>(edges[0]) != view.x || static_cast<float>(edges[1]) != view.y) {
      layer->SetViewPosition(edges[0], edges[1]);
    }
    DrawLayerView(*layer);
    SViewMarks& marks = g_viewMarks[layer];
    marks.received = true;
    marks.ever = true;
    // What this version does not read yet (part states) is passed over.
    return packet.Skip(length - (packet.GetReadPosition() - start));
  }
};

CLayerViewMessage g_layerViewMessage;

} // namespace

void RegisterLayerViewMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&g_layerViewMessage);
}

void WriteLayerNetView(CLayer&, CNetPacket& packet, CPlayerViewRecord&, const CRect& viewRect)
{
  packet.WriteMessageType(&g_layerViewMessage);
  const std::uint32_t lengthOffset = packet.WriteInt(0);
  packet.WriteShort(static_cast<std::uint16_t>(viewRect.left));
  packet.WriteShort(static_cast<std::uint16_t>(viewRect.top));
  packet.WriteShort(static_cast<std::uint16_t>(viewRect.right));
  packet.WriteShort(static_cast<std::uint16_t>(viewRect.bottom));
  const auto length = static_cast<std::uint32_t>(packet.GetBytes().size()) - (lengthOffset + 4);
  packet.PatchInt(lengthOffset, length);
}

void DrawLayerView(CLayer& layer)
{
  if (layer.GetTerrain() != nullptr && layer.GetFrame() != nullptr) {
    layer.GetTerrain()->Draw(layer, nullptr);
  }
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
