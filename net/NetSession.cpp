#include "net/NetSession.h"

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
