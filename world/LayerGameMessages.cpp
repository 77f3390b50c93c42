/*
 * Turns typed messages from a network packet into calls on the layer game, and writes the ones
 * that carry a payload. A Receive method takes its fields from the packet in the order the
 * matching writer put them there, then acts on the game, a player's record or a layer. It returns
 * false when a field cannot be read and true when the target simply does not exist here. Layer
 * names are shortened against lastLayerName in the player view record, so messages that name a
 * layer must be read in the order they were written.
 */
#include "world/LayerGameMessages.h"

#include "core/ObjectPointerList.h"
#include "core/RefString.h"
#include "core/SettingsFile.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "sound/SoundBank.h"
#include "world/LayerGame.h"

#include <bit>
#include <memory>

namespace
{

// Null while there is no layer game, so callers test it before use.
CLayerGame* Game()
{
  return GetLayerGame();
}

// Gives null both without a game and when the table has no record for the player. On the receiving
// side of host messages, record 0 is the local player.
CPlayerViewRecord* Record(int player)
{
  CLayerGame* game = Game();
  return game != nullptr ? game->GetPlayerViewTable()->GetAt(player) : nullptr;
}

// The float travels as its 32-bit pattern, so it arrives bit for bit: 1.0f is sent as 0x3F800000.
// On failure value keeps what it had.
bool ReadFloat(CNetPacket& packet, float& value)
{
  std::uint32_t bits = 0;
  if (!packet.ReadInt(bits)) {
    return false;
  }
  value = std::bit_cast<float>(bits);
  return true;
}

void WriteFloat(CNetPacket& packet, float value)
{
  packet.WriteInt(std::bit_cast<std::uint32_t>(value));
}

// Reads a layer name; an empty one means the name stored from the last
// message. False for a damaged string; the layer is null when none is held.
bool ReadLayer(CNetPacket& packet, CLayer*& layer)
{
  std::unique_ptr<char[]> name(packet.ReadString());
  if (!name) {
    return false;
  }
  CPlayerViewRecord* record = Record(0);
  // The name is stored before the lookup, so even a layer not held here becomes the name that the
  // next empty one refers to.
  if (record != nullptr && name[0] != '\0') {
    record->lastLayerName = name.get();
  }
  const char* used = name[0] != '\0' || record == nullptr ? name.get() : record->lastLayerName.GetText();
  layer = Game() != nullptr ? Game()->FindLayerByFileName(used) : nullptr;
  return true;
}

class CMapReadyMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CViewRequestMessage"; }
  bool Receive(CNetPacket&, int player) override
  {
    if (Game() != nullptr) {
      Game()->MarkViewDirty(player);
    }
    return true;
  }
};

// Answers CHostReadyMessage. SetPlayerReady marks the sender ready and, for player 0, passes the
// question on to the others.
class CReadyReplyMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CLayerReadyMessage"; }
  bool Receive(CNetPacket&, int player) override
  {
    if (Game() != nullptr) {
      Game()->SetPlayerReady(player);
    }
    return true;
  }
};

class CInputFlagsMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CInputFlagsMessage"; }
  bool Receive(CNetPacket& packet, int player) override
  {
    std::uint32_t flags = 0;
    if (!packet.ReadInt(flags)) {
      return false;
    }
    // The flags are stored under the sender's index; a player without a record is ignored, yet the
    // field has still been read.
    if (CPlayerViewRecord* record = Record(player)) {
      record->inputFlags = static_cast<std::int32_t>(flags);
    }
    return true;
  }
};

// Finds parts by layer, name and position, because a pointer means nothing on another machine.
class CPartFlagsMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CPartFlagsMessage"; }
  bool Receive(CNetPacket& packet, int) override
  {
    CLayer* layer = nullptr;
    if (!ReadLayer(packet, layer)) {
      return false;
    }
    std::unique_ptr<char[]> partName(packet.ReadString());
    SFloatPair point{0, 0};
    std::uint32_t flags = 0;
    if (!partName || !ReadFloat(packet, point.x) || !ReadFloat(packet, point.y) || !packet.ReadInt(flags)) {
      return false;
    }
    // Tested only after the whole payload is read, so an unknown layer does not leave half a
    // message in the packet.
    if (layer == nullptr || layer->GetGrid() == nullptr) {
      return true;
    }
    CObjectPointerList parts;
    layer->GetGrid()->FindByNameAtPoint(parts, partName.get(), point);
    // Several parts may share the name at that point; each one found gets the flags.
    for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
      parts.GetPartAs<CLayerPart>(i)->AssignFlags(flags);
    }
    return true;
  }
};

// Carries no payload. The local player replies through its own playerToHost packet, which
// ExchangeNetworkPackets later sends to the host, and marks itself ready at once.
class CHostReadyMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CLayerReadyQueryMessage"; }
  bool Receive(CNetPacket&, int) override
  {
    if (CPlayerViewRecord* record = Record(0)) {
      CLayerGame::SendSimpleMessage(GetReadyReplyMessage(), record->playerToHost);
      record->ready = 1;
    }
    return true;
  }
};

class CLayerSoundMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CPositionalSoundMessage"; }
  bool Receive(CNetPacket& packet, int) override
  {
    CLayer* layer = nullptr;
    std::uint32_t index = 0;
    SFloatPair point{0, 0};
    std::uint32_t mode = 0;
    if (!ReadLayer(packet, layer) || !packet.ReadInt(index) || !ReadFloat(packet, point.x) ||
        !ReadFloat(packet, point.y) || !packet.ReadInt(mode)) {
      return false;
    }
    // The index comes from another machine: only an entry of the bank plays.
    const int soundIndex = static_cast<std::int32_t>(index);
    // As a signed value, an index of 0xFFFFFFFF becomes -1 and fails the lower bound. Sounds of a
    // layer other than the audible one are dropped without an error. Game() needs no test of its
    // own below, since ReadLayer yields a layer only when there is a game.
    if (layer != nullptr && layer == CLayer::GetAudibleLayer() && soundIndex >= 0 &&
        soundIndex < GetSoundBank().GetCount()) {
      Game()->PlayLayerSound(layer, soundIndex, point, static_cast<int>(mode));
    }
    return true;
  }
};

class CTerrainRectMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CTerrainRefreshMessage"; }
  bool Receive(CNetPacket& packet, int) override
  {
    CLayer* layer = nullptr;
    std::uint32_t edges[4] = {};
    if (!ReadLayer(packet, layer)) {
      return false;
    }
    for (std::uint32_t& edge : edges) {
      if (!packet.ReadInt(edge)) {
        return false;
      }
    }
    if (layer != nullptr && layer->GetTerrain() != nullptr) {
      // The edges come in the order left, top, right, bottom. The casts restore negative ones: -5
      // travels as 0xFFFFFFFB and becomes -5 again.
      const CRect rect{static_cast<std::int32_t>(edges[0]), static_cast<std::int32_t>(edges[1]),
                       static_cast<std::int32_t>(edges[2]), static_cast<std::int32_t>(edges[3])};
      layer->GetTerrain()->InvalidateRect(rect);
    }
    return true;
  }
};

class CVoiceOverMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CPlayVoiceMessage"; }
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint32_t index = 0;
    if (!packet.ReadInt(index)) {
      return false;
    }
    const int entry = static_cast<std::int32_t>(index);
    // The entry is checked against the level sound bank, not the bank used for layer sounds. The
    // setting is read last, so only for an entry that could play.
    if (Game() != nullptr && entry >= 0 && entry < GetLevelSoundBank().GetCount() &&
        ReadSettingInt(GetSettingsFileName(), "Options", "Play Voiceovers", 1) != 0) {
      Game()->PlayVoiceOver(entry);
    }
    return true;
  }
};

// One object per message type. The getters hand out these same objects for registration and the
// writers pass their addresses to WriteMessageType, so both sides mean the same message. They hold
// no fields, so one object can serve all players.
CMapReadyMessage g_mapReady;
CReadyReplyMessage g_readyReply;
CInputFlagsMessage g_inputFlags;
CPartFlagsMessage g_partFlags;
CHostReadyMessage g_hostReady;
CLayerSoundMessage g_layerSound;
CTerrainRectMessage g_terrainRect;
CVoiceOverMessage g_voiceOver;

} // namespace

CNetMessage& GetMapReadyMessage()
{
  return g_mapReady;
}
CNetMessage& GetReadyReplyMessage()
{
  return g_readyReply;
}
CNetMessage& GetInputFlagsMessage()
{
  return g_inputFlags;
}
CNetMessage& GetPartFlagsMessage()
{
  return g_partFlags;
}
CNetMessage& GetHostReadyMessage()
{
  return g_hostReady;
}
CNetMessage& GetLayerSoundMessage()
{
  return g_layerSound;
}
CNetMessage& GetTerrainRectMessage()
{
  return g_terrainRect;
}
CNetMessage& GetVoiceOverMessage()
{
  return g_voiceOver;
}

// Sending the same layer twice to one player writes the full name, then an empty string, which
// ReadLayer turns back into the stored name. The comparison uses the receiving player's record, so
// another player still gets the name in full the first time.
void WriteLayerName(CNetPacket& packet, CPlayerViewRecord& record, CLayer* layer)
{
  const char* name = layer != nullptr ? layer->GetPartialFileName() : "";
  if (name == nullptr) {
    name = "";
  }
  // An empty string on the wire already means a repeat, so only a real name may take this
  // shortcut.
  if (name[0] != '\0' && record.lastLayerName == name) {
    packet.WriteString("");
    return;
  }
  record.lastLayerName = name;
  packet.WriteString(name);
}

// The part must not be null. Field order has to match CPartFlagsMessage::Receive: layer, part
// name, x, y, flags.
void WritePartFlagsMessage(CNetPacket& packet, CPlayerViewRecord& record, CLayerPart* part)
{
  SFloatPair position{0, 0};
  part->GetPosition(position);
  packet.WriteMessageType(&g_partFlags);
  WriteLayerName(packet, record, part->GetLayer());
  packet.WriteString(part->GetName());
  WriteFloat(packet, position.x);
  WriteFloat(packet, position.y);
  packet.WriteInt(part->GetFlags());
}

// The edges go out as unsigned 32-bit values in the order that CTerrainRectMessage reads them.
void WriteTerrainRectMessage(CNetPacket& packet, CPlayerViewRecord& record, CLayer* layer, const CRect& rect)
{
  packet.WriteMessageType(&g_terrainRect);
  WriteLayerName(packet, record, layer);
  packet.WriteInt(static_cast<std::uint32_t>(rect.left));
  packet.WriteInt(static_cast<std::uint32_t>(rect.top));
  packet.WriteInt(static_cast<std::uint32_t>(rect.right));
  packet.WriteInt(static_cast<std::uint32_t>(rect.bottom));
}

// Field order has to match CLayerSoundMessage::Receive: layer, index, x, y, mode.
void WriteLayerSoundMessage(CNetPacket& packet, CPlayerViewRecord& record, CLayer* layer, int soundIndex,
                            const SFloatPair& point, int mode)
{
  packet.WriteMessageType(&g_layerSound);
  WriteLayerName(packet, record, layer);
  packet.WriteInt(static_cast<std::uint32_t>(soundIndex));
  WriteFloat(packet, point.x);
  WriteFloat(packet, point.y);
  packet.WriteInt(static_cast<std::uint32_t>(mode));
}
