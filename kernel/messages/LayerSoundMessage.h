#pragma once
// CLayerSoundMessage (host to player): a sound of the game sound bank played
// at a point of a named layer. Payload in order: string layer name, int32
// sound index, float x, float y, int32 play mode. On receipt the sound plays
// when the named layer is the receiving machine's audible layer.
//
// In a game the layer hands the sound to its game context, which writes the
// message into every player record's packet (the layer name left empty when
// it repeats); a layer of no game (tools, tests) writes into the packets
// listed by SetHostToPlayerPackets, always with the full name.

#include "net/NetPacket.h"

#include <vector>

struct SFloatPair;

class CLayerSoundMessage : public CNetMessage
{
public:
  static CLayerSoundMessage& Get();
  // Writes the message type (nothing when the packet does not know it) and the payload.
  static void Write(CNetPacket& packet, const char* layerName, int soundIndex, const SFloatPair& point, int mode);
  bool Receive(CNetPacket& packet, int player) override;
};

// The host-to-player packets of every player record, the local player's
// first; the packets stay their owner's.
void SetHostToPlayerPackets(std::vector<CNetPacket*> packets);
const std::vector<CNetPacket*>& GetHostToPlayerPackets();
