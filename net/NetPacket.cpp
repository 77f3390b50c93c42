#include "net/NetPacket.h"

#include <algorithm>
#include <cstring>

std::uint32_t CNetPacket::WriteByte(std::uint8_t value)
{
  const auto offset = static_cast<std::uint32_t>(m_bytes.size());
  m_bytes.push_back(value);
  return offset;
}

std::uint32_t CNetPacket::WriteShort(std::uint16_t value)
{
  const auto offset = static_cast<std::uint32_t>(m_bytes.size());
  m_bytes.push_back(static_cast<std::uint8_t>(value));
  m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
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

void CNetPacket::PatchByte(std::uint32_t offset, std::uint8_t value)
{
  if (offset < m_bytes.size()) {
    m_bytes[offset] = value;
  }
}

void CNetPacket::PatchShort(std::uint32_t offset, std::uint16_t value)
{
  if (offset > m_bytes.size() || m_bytes.size() - offset < 2) {
    return;
  }
  m_bytes[offset] = static_cast<std::uint8_t>(value);
  m_bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void CNetPacket::PatchInt(std::uint32_t offset, std::uint32_t value)
{
  if (offset > m_bytes.size() || m_bytes.size() - offset < 4) {
    return;
  }
  for (int i = 0; i < 4; ++i) {
    m_bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

void CNetPacket::WriteString(const char* text)
{
  const std::size_t length = text != nullptr ? std::min<std::size_t>(std::strlen(text), 0xFFFF) : 0;
  WriteShort(static_cast<std::uint16_t>(length));
  m_bytes.insert(m_bytes.end(), text, text + length);
}

std::uint32_t CNetPacket::ReadLittleEndian(int byteCount)
{
  std::uint32_t value = 0;
  for (int i = 0; i < byteCount; ++i) {
    value |= static_cast<std::uint32_t>(m_bytes[m_readPosition++]) << (8 * i);
  }
  return value;
}

bool CNetPacket::ReadByte(std::uint8_t& value)
{
  if (Remaining() < 1) {
    return false;
  }
  value = static_cast<std::uint8_t>(ReadLittleEndian(1));
  return true;
}

bool CNetPacket::ReadShort(std::uint16_t& value)
{
  if (Remaining() < 2) {
    return false;
  }
  value = static_cast<std::uint16_t>(ReadLittleEndian(2));
  return true;
}

bool CNetPacket::ReadInt(std::uint32_t& value)
{
  if (Remaining() < 4) {
    return false;
  }
  value = ReadLittleEndian(4);
  return true;
}

bool CNetPacket::ReadBool()
{
  std::uint8_t value = 1;
  ReadByte(value);
  return value != 0;
}

char* CNetPacket::ReadString()
{
  // The length comes from another machine: it is checked against the bytes
  // left before anything is allocated.
  if (Remaining() < 2) {
    return nullptr;
  }
  const std::size_t start = m_readPosition;
  const std::uint32_t length = ReadLittleEndian(2);
  if (Remaining() < length) {
    m_readPosition = start;
    return nullptr;
  }
  char* text = new char[length + 1];
  std::memcpy(text, m_bytes.data() + m_readPosition, length);
  text[length] = '\0';
  m_readPosition += length;
  return text;
}

bool CNetPacket::Skip(std::size_t count)
{
  if (Remaining() < count) {
    return false;
  }
  m_readPosition += count;
  return true;
}

void CNetPacket::Reset()
{
  m_bytes.clear();
  m_readPosition = 0;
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

bool CNetPacket::ReadAndDispatch(int player)
{
  CNetMessage* message = ReadMessageType();
  return message != nullptr && message->Receive(*this, player);
}

void CNetPacket::SetBytes(const std::uint8_t* bytes, std::size_t size)
{
  m_bytes.assign(bytes, bytes + size);
  m_readPosition = 0;
}

void CNetPacket::AppendBytes(const std::uint8_t* bytes, std::size_t size)
{
  if (bytes != nullptr) {
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
  }
}
