/*
 * Files incoming session bytes by player without interpreting them. Session events add and remove
 * records by network id, while the packet getters take a position in the list, so FindPlayer
 * translates between the two and GetAt turns its -1 into null. The receiving player index is
 * separate state, shared by all tables.
 */
#include "kernel/PlayerViewTable.h"

#include "core/EngineState.h"
#include "kernel/RunningGame.h"

namespace
{
int g_receivingPlayerIndex = 0;
const bool kReceivingPlayerIndexReset = AddEngineStateReset([] { g_receivingPlayerIndex = 0; });

} // namespace

void SetReceivingPlayerIndex(int index)
{
  g_receivingPlayerIndex = index;
}

int GetReceivingPlayerIndex()
{
  return g_receivingPlayerIndex;
}

void CPlayerViewTable::ReceivePacket(CNetSession& session, int senderId, const std::uint8_t* data, std::size_t size)
{
  if (data == nullptr || size == 0) {
    return;
  }
  if (session.IsHost()) {
    const int index = FindPlayer(senderId);
    if (index < 0) {
      return;
    }
    CNetPacket& pending = m_records[index]->playerToHost;
    // The sum is tested before appending, so an oversized chunk leaves the packet as it was.
    // Reaching the limit exactly is allowed: 1048000 pending bytes take 576 more, but not 577.
    if (pending.GetLength() + size > kMaxPendingPlayerBytes) {
      session.RefusePlayer(senderId, NetRefusalFlooding);
      return;
    }
    pending.AppendBytes(data, size);
    return;
  }
  if (senderId == CNetSession::kHostId && !m_records.empty()) {
    m_records[0]->hostToPlayer.AppendBytes(data, size);
  }
}

CPlayerViewRecord* CPlayerViewTable::AddPlayer(std::int32_t networkId)
{
  auto record = std::make_unique<CPlayerViewRecord>();
  record->networkId = networkId;
  if (m_game != nullptr) {
    m_game->RegisterNetMessages(record->hostToPlayer, record->playerToHost);
    if (networkId == 0 && m_game->GetNetSession() != nullptr) {
      m_game->GetNetSession()->MarkSlotInUse(0, true);
    }
  }
  // The vector holds pointers, so a record keeps its address when the list grows, and the returned
  // pointer stays good until that player is removed.
  m_records.push_back(std::move(record));
  return m_records.back().get();
}

void CPlayerViewTable::RemovePlayer(std::int32_t networkId)
{
  const int index = FindPlayer(networkId);
  if (index >= 0) {
    // Later records move down one place: with ids 0, 3, 5, removing 3 brings 5 from index 2 to 1.
    // An index must not be kept across a removal.
    m_records.erase(m_records.begin() + index);
  }
}

CNetPacket* CPlayerViewTable::GetPlayerToHostPacket(int index)
{
  CPlayerViewRecord* record = GetAt(index);
  return record != nullptr ? &record->playerToHost : nullptr;
}

CNetPacket* CPlayerViewTable::GetHostToPlayerPacket(int index)
{
  CPlayerViewRecord* record = GetAt(index);
  return record != nullptr ? &record->hostToPlayer : nullptr;
}

CPlayerViewRecord* CPlayerViewTable::GetAt(int index) const
{
  return index >= 0 && index < GetCount() ? m_records[index].get() : nullptr;
}

int CPlayerViewTable::FindPlayer(std::int32_t networkId) const
{
  for (int i = 0; i < GetCount(); ++i) {
    if (m_records[i]->networkId == networkId) {
      return i;
    }
  }
  return -1;
}

CNetPacket* CPlayerViewTable::GetPacketToPlayer(int index) const
{
  CPlayerViewRecord* record = GetAt(index);
  return record != nullptr ? &record->hostToPlayer : nullptr;
}
