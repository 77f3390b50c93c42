#pragma once
// CLayerViewMessage: the host's message that tells a player what its view
// shows: a 32-bit length of what follows, the view's left, top, right and
// bottom as 16-bit values and, in network drawing mode, the parts the player
// draws (CLayer::WriteNetView writes it). On receipt the game's current layer
// draws itself from it; without one the message is skipped by its length.

#include "net/NetPacket.h"

class CLayer;

class CLayerViewMessage : public CNetMessage
{
public:
  // The layer that draws received views; the layer game says which.
  using CurrentLayerSource = CLayer* (*)();

  static CLayerViewMessage& Get();
  static void SetCurrentLayerSource(CurrentLayerSource source);

  // False for a length beyond the packet, or when the drawing read past the
  // message's own length (a damaged message): the packet's reading stops.
  bool Receive(CNetPacket& packet, int player) override;
};

// Adds the view message's type to the packet's list.
void RegisterLayerViewMessage(CNetPacket& packet);
