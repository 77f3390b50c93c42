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
