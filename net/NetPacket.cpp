#include "net/NetPacket.h"

std::uint32_t CNetPacket::WriteByte(std::uint8_t value)
{
  const auto offset = static_cast<std::uint32_t>(m_bytes.size());
  m_bytes.push_back(value);
  return offset;
}

std::uint32_t CNetPacket::WriteInt(std::uint32_t value)
{
  const auto offset = static_cast<std::uint32_t>(m_bytes.size());
  for (int i = 0; i < 4; ++i) {
    m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  return offset;
}

bool CNetPacket::ReadInt(std::uint32_t& value)
{
  value = 0;
  if (m_bytes.size() - m_readPosition < 4) {
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(m_bytes[m_readPosition++]) << (8 * i);
  }
  return true;
}

bool CNetPacket::ReadByte(std::uint8_t& value)
{
  if (m_readPosition >= m_bytes.size()) {
    return false;
  }
  value = m_bytes[m_readPosition++];
  return true;
}

void CNetPacket::WriteMessageType(const CNetMessage* message)
{
  for (std::size_t i = 0; i < m_messageTypes.size(); ++i) {
    if (m_messageTypes[i] != message) {
      continue;
    }
    std::size_t index = i;
    while (index > 254) {
      m_bytes.push_back(255);
      index -= 254;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(index));
    return;
  }
}

CNetMessage* CNetPacket::ReadMessageType()
{
  std::size_t index = 0;
  std::uint8_t byte = 0;
  while (ReadByte(byte)) {
    if (byte != 255) {
      index += byte;
      return index < m_messageTypes.size() ? m_messageTypes[index] : nullptr;
    }
    index += 254;
  }
  return nullptr;
}

void CNetPacket::SetBytes(const std::uint8_t* bytes, std::size_t size)
{
  m_bytes.assign(bytes, bytes + size);
  m_readPosition = 0;
}
