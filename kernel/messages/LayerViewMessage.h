#pragma once
// CLayerViewMessage: the host's message that tells a player what its view
// shows: a 32-bit length of what follows, the view's left, top, right and
// bottom as 16-bit values and, in network drawing mode, the parts the player
// draws (CLayer::WriteNetView writes it). On receipt the current layer draws
// itself from it; without one the message is skipped by its length.

#include "net/NetPacket.h"

class CLayer;
struct CPlayerViewRecord;
struct CRect;

class CLayerViewMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CLayerViewMessage"; }
  // The layer that draws received views. Without a source set, the running
  // layer game's active layer.
  using CurrentLayerSource = CLayer* (*)();

  static CLayerViewMessage& Get();
  static void SetCurrentLayerSource(CurrentLayerSource source);

  // False for a length beyond the packet, or when the drawing read past the
  // message's own length (a damaged message): the packet's reading stops.
  bool Receive(CNetPacket& packet, int player) override;
};

// Adds the view message's type to the packet's list.
void RegisterLayerViewMessage(CNetPacket& packet);
// Writes one player's view message for the view rectangle.
void WriteLayerNetView(CLayer& layer, CNetPacket& packet, CPlayerViewRecord& record, const CRect& viewRect);
// Draws the layer's own view into its frame.
void DrawLayerView(CLayer& layer);
// Whether the layer drew a received view since the last call (which clears
// the mark), and whether it ever did.
bool TakeLayerViewReceived(const CLayer* layer);
bool HasLayerReceivedView(const CLayer* layer);
// Forgets the marks of a layer that goes away.
void ForgetLayerViews(const CLayer* layer);
