/*
 * Carries the host's slot table to a player. The writer lists the slots in use behind a count, and
 * the receiving message object checks the sender and passes the packet to the reader. The reader
 * gathers the whole list in local arrays first and touches the session only once everything has
 * been read.
 */
#include "net/PlayerListMessage.h"

#include "core/GameApplication.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"

#include <string>

namespace
{

class CPlayerListMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CNetPlayerListMessage"; }
  bool Receive(CNetPacket& packet, int player) override
  {
    // Only the host numbers the slots.
    CGameApplication* application = GetApplication();
    CNetSession* session = application != nullptr ? application->GetNetSession() : nullptr;
    // Without this check a player could rename or free slots in the host's table.
    if (player != CNetSession::kHostId || session == nullptr) {
      return false;
    }
    return ReadPlayerListMessage(packet, *session);
  }
};

CPlayerListMessage g_playerListMessage;

struct SListedSlot {
  bool ready = false;
  std::int32_t playerId = -1;
  std::string name;
};

} // namespace

void RegisterPlayerListMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&g_playerListMessage);
}

void WritePlayerListMessage(CNetPacket& packet, const CNetSession& session)
{
  const std::uint32_t before = packet.GetLength();
  if (packet.WriteMessageType(&g_playerListMessage) == before) {
    return;
  }
  // The count is not known yet, so a 0 holds its place and its position is kept for PatchByte
  // after the loop.
  const std::uint32_t countAt = packet.WriteByte(0);
  std::uint8_t count = 0;
  for (int slot = 0; slot < CNetSession::kSlotCount; ++slot) {
    if (!session.IsSlotInUse(slot)) {
      continue;
    }
    const std::string name = session.GetSlotName(slot);
    packet.WriteByte(static_cast<std::uint8_t>(slot));
    packet.WriteBool(session.IsSlotReady(slot));
    packet.WriteInt(static_cast<std::uint32_t>(session.GetSlotPlayerId(slot)));
    packet.WriteByte(static_cast<std::uint8_t>(name.size()));
    packet.WriteBytes(name.data(), static_cast<std::uint32_t>(name.size()));
    ++count;
  }
  packet.PatchByte(countAt, count);
}

bool ReadPlayerListMessage(CNetPacket& packet, CNetSession& session)
{
  std::uint8_t count = 0;
  if (!packet.ReadByte(count) || count > CNetSession::kSlotCount) {
    return false;
  }
  SListedSlot listed[CNetSession::kSlotCount];
  bool inUse[CNetSession::kSlotCount] = {};
  for (std::uint8_t i = 0; i < count; ++i) {
    std::uint8_t slot = 0;
    bool ready = false;
    std::uint32_t playerId = 0;
    std::uint8_t length = 0;
    // Large enough for any length a byte can state, so ReadBytes cannot run past it.
    char name[255];
    // The slot is checked before it serves as an index below, and the reads follow the order in
    // which the writer put the fields.
    if (!packet.ReadByte(slot) || slot >= CNetSession::kSlotCount || !packet.ReadBool(ready) ||
        !packet.ReadInt(playerId) || !packet.ReadByte(length) || !packet.ReadBytes(name, length)) {
      return false;
    }
    // A slot listed twice keeps its last entry.
    listed[slot] = SListedSlot{ready, static_cast<std::int32_t>(playerId), CNetSession::CleanPlayerName(name, length)};
    inUse[slot] = true;
  }
  // Nothing can fail from here on, so the session never holds half a list. Slots the list leaves
  // out are marked as not in use; their other values are not set here.
  for (int slot = 0; slot < CNetSession::kSlotCount; ++slot) {
    session.MarkSlotInUse(slot, inUse[slot]);
    if (inUse[slot]) {
      session.MarkSlotReady(slot, listed[slot].ready);
      session.SetSlotPlayerId(slot, listed[slot].playerId);
      session.SetSlotName(slot, listed[slot].name.c_str());
    }
  }
  return true;
}
