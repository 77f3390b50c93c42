#pragma once
// The network messages the layer game owns. Player to host: map ready, ready
// reply, input flags. Host to player: part flags, host ready, layer sound,
// terrain rectangle, voice-over. A layer name travels empty when it repeats
// the last name of the receiving player's record.

#include "net/NetPacket.h"

#include <cstdint>

class CLayer;
class CLayerPart;
struct CPlayerViewRecord;
struct CRect;
struct SFloatPair;

CNetMessage& GetMapReadyMessage();
CNetMessage& GetReadyReplyMessage();
CNetMessage& GetInputFlagsMessage();
CNetMessage& GetPartFlagsMessage();
CNetMessage& GetHostReadyMessage();
CNetMessage& GetLayerSoundMessage();
CNetMessage& GetTerrainRectMessage();
CNetMessage& GetVoiceOverMessage();

// The writers of the messages with a payload; the record is the receiving
// player's (its last layer name decides whether the name travels).
void WritePartFlagsMessage(CNetPacket& packet, CPlayerViewRecord& record, CLayerPart* part);
void WriteTerrainRectMessage(CNetPacket& packet, CPlayerViewRecord& record, CLayer* layer, const CRect& rect);
void WriteLayerSoundMessage(CNetPacket& packet, CPlayerViewRecord& record, CLayer* layer, int soundIndex,
                            const SFloatPair& point, int mode);
void WriteLayerName(CNetPacket& packet, CPlayerViewRecord& record, CLayer* layer);
