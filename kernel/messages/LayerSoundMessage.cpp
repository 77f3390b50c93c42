/*
 * Carries a layer's sound from host to player through a packet. Write and Receive must keep the
 * same field order, since the payload has no tags. The message object holds no state of its own
 * and serves to identify the type. The packet list holds borrowed pointers, so an engine state
 * reset empties it without deleting the packets.
 */
#include "kernel/messages/LayerSoundMessage.h"

#include "core/EngineState.h"
#include "core/ScalarProperties.h"
#include "core/StringUtil.h"
#include "kernel/Layer.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
std::vector<CNetPacket*> g_hostToPlayerPackets;

const bool kHostToPlayerPacketsReset = AddEngineStateReset([] { g_hostToPlayerPackets.clear(); });

std::uint32_t FloatBits(float value)
{
  // Copying the bytes keeps the exact value, where a cast would truncate it: 1.5f travels as
  // 0x3FC00000, not as 1.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsToFloat(std::uint32_t bits)
{
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
} // namespace

CLayerSoundMessage& CLayerSoundMessage::Get()
{
  static CLayerSoundMessage message;
  return message;
}

void CLayerSoundMessage::Write(CNetPacket& packet, const char* layerName, int soundIndex, const SFloatPair& point,
                               int mode)
{
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(&Get());
  // An unchanged length means the type was not written, and a reader could not recognise a payload
  // without it.
  if (packet.GetLength() == before) {
    return;
  }
  packet.WriteString(layerName != nullptr ? layerName : "");
  packet.WriteInt(static_cast<std::uint32_t>(soundIndex));
  packet.WriteInt(FloatBits(point.x));
  packet.WriteInt(FloatBits(point.y));
  packet.WriteInt(static_cast<std::uint32_t>(mode));
}

bool CLayerSoundMessage::Receive(CNetPacket& packet, int)
{
  const std::unique_ptr<char[]> layerName(packet.ReadString());
  std::uint32_t soundIndex = 0;
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t mode = 0;
  if (!layerName || !packet.ReadInt(soundIndex) || !packet.ReadInt(x) || !packet.ReadInt(y) || !packet.ReadInt(mode)) {
    return false;
  }
  CLayer* audible = CLayer::GetAudibleLayer();
  const char* audibleName = audible != nullptr ? audible->GetPartialFileName() : nullptr;
  if (audibleName != nullptr && CompareNoCase(audibleName, layerName.get()) == 0) {
    audible->PlaySoundByIndex(static_cast<int>(soundIndex), {BitsToFloat(x), BitsToFloat(y)}, static_cast<int>(mode));
  }
  // A sound for another layer still counts as received, because its payload has been read in full.
  return true;
}

void SetHostToPlayerPackets(std::vector<CNetPacket*> packets)
{
  g_hostToPlayerPackets = std::move(packets);
}

const std::vector<CNetPacket*>& GetHostToPlayerPackets()
{
  return g_hostToPlayerPackets;
}
