/*
 * Keeps a session's per-slot table (in use, ready, name, player id) and passes arriving data to
 * the receiver, if one is set. Callers may pass an unchecked slot: out of range, a write changes
 * nothing and a read gives false, an empty name or -1. The player list takes the opposite path,
 * written from this table into a packet that the receiver supplies.
 */
#include "net/NetSession.h"

#include "net/PlayerListMessage.h"

void CNetSession::TakeReceivedData(int senderId, const std::uint8_t* data, std::size_t size)
{
  if (m_receiver != nullptr) {
    m_receiver->ReceivePacket(*this, senderId, data, size);
  }
}

void CNetSession::MarkSlotInUse(int slot, bool inUse)
{
  if (slot >= 0 && slot < kSlotCount) {
    m_slotsInUse[slot] = inUse;
  }
}

bool CNetSession::IsSlotInUse(int slot) const
{
  return slot >= 0 && slot < kSlotCount && m_slotsInUse[slot];
}

void CNetSession::MarkSlotReady(int slot, bool ready)
{
  if (slot >= 0 && slot < kSlotCount) {
    m_slotsReady[slot] = ready;
  }
}

bool CNetSession::IsSlotReady(int slot) const
{
  return slot >= 0 && slot < kSlotCount && m_slotsReady[slot];
}

// Starts from false, so a table without a used slot does not count as ready; a ready mark on an
// unused slot has no effect.
bool CNetSession::AreUsedSlotsReady() const
{
  bool anyUsed = false;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (m_slotsInUse[slot]) {
      anyUsed = true;
      if (!m_slotsReady[slot]) {
        return false;
      }
    }
  }
  return anyUsed;
}

// Null stands for the empty name. A refused name leaves the old one in place: 16 bytes pass, 17 do
// not.
bool CNetSession::SetSlotName(int slot, const char* name)
{
  const std::string text = name != nullptr ? name : "";
  if (slot < 0 || slot >= kSlotCount || text.size() > kMaxPlayerName) {
    return false;
  }
  m_slotNames[slot] = text;
  return true;
}

const char* CNetSession::GetSlotName(int slot) const
{
  return slot >= 0 && slot < kSlotCount ? m_slotNames[slot].c_str() : "";
}

void CNetSession::SetSlotPlayerId(int slot, std::int32_t playerId)
{
  if (slot >= 0 && slot < kSlotCount) {
    m_slotPlayerIds[slot] = playerId;
  }
}

std::int32_t CNetSession::GetSlotPlayerId(int slot) const
{
  return slot >= 0 && slot < kSlotCount ? m_slotPlayerIds[slot] : -1;
}

std::string CNetSession::CleanPlayerName(const char* bytes, std::size_t size)
{
  std::string name;
  for (std::size_t i = 0; bytes != nullptr && i < size && i < kMaxPlayerName && bytes[i] != '\0'; ++i) {
    // Unsigned, because where char is signed a byte such as 0xC3 would be negative, fall below
    // 0x20 and become '?'.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    name += byte < 0x20 || byte == 0x7F ? '?' : static_cast<char>(byte);
  }
  return name;
}

void CNetSession::SendPlayerList(int slot)
{
  if (slot < 0) {
    SendPlayerList(0);
    SendPlayerList(1);
    return;
  }
  if (!IsSlotInUse(slot) || m_receiver == nullptr) {
    return;
  }
  if (CNetPacket* packet = m_receiver->GetHostPacketOfSlot(slot)) {
    WritePlayerListMessage(*packet, *this);
  }
}

void CNetSession::ResetSlots()
{
  for (int slot = 0; slot < kSlotCount; ++slot) {
    m_slotsInUse[slot] = false;
    m_slotsReady[slot] = false;
    m_slotPlayerIds[slot] = -1;
  }
  m_slotsInUse[0] = true;
  m_slotPlayerIds[0] = 0;
}
