#pragma once
// The layer's view message: the view rectangle a host sends each player,
// from which the receiving machine draws its current layer. This first
// version carries the rectangle only and draws the terrain; the part states
// of the network drawing mode and the layer's full drawing come with the
// layer drawing work (CLayer::WriteNetView and CLayer::DrawView).

#include <cstdint>

class CLayer;
class CNetPacket;
struct CPlayerViewRecord;
struct CRect;

void RegisterLayerViewMessage(CNetPacket& packet);
// The message type, a 32-bit length of what follows, the four edges as
// 16-bit values.
void WriteLayerNetView(CLayer& layer, CNetPacket& packet, CPlayerViewRecord& record, const CRect& viewRect);
// Draws the layer's view into its frame.
void DrawLayerView(CLayer& layer);
// Whether the layer drew a received view since the last call (which clears
// the mark), and whether it ever did.
bool TakeLayerViewReceived(const CLayer* layer);
bool HasLayerReceivedView(const CLayer* layer);
// Forgets the marks of a layer that goes away.
void ForgetLayerViews(const CLayer* layer);
