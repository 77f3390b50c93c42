#include "net/NetPacket.h"

#include <algorithm>
#include <cstring>
#include <functional>

void CNetPacket::MakeRoom(std::size_t count)
{
  const std::size_t capacity = m_bytes.capacity();
  if (m_bytes.size() + count > capacity) {
    m_bytes.reserve(std::max(capacity + count, 2 * capacity));
  }
}

std::uint32_t CNetPacket::WriteByte(std::uint8_t value)
{
  const std::uint32_t offset = GetLength();
  MakeRoom(1);
  m_bytes.push_back(value);
  return offset;
}

std::uint32_t CNetPacket::WriteShort(std::uint16_t value)
{
  const std::uint32_t offset = GetLength();
  MakeRoom(2);
  m_bytes.push_back(static_cast<std::uint8_t>(value));
  m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  return offset;
}

std::uint32_t CNetPacket::WriteInt(std::uint32_t value)
{
  const std::uint32_t offset = GetLength();
  MakeRoom(4);
  for (int i = 0; i < 4; ++i) {
    m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  return offset;
}

std::uint32_t CNetPacket::WriteBytes(const void* bytes, std::uint32_t count)
{
  if (count > 0) {
    std::memcpy(AppendSpace(count), bytes, count);
  }
  return count;
}

std::uint8_t* CNetPacket::AppendSpace(std::uint32_t count)
{
  MakeRoom(count);
  const std::size_t offset = m_bytes.size();
  m_bytes.resize(offset + count);
  return m_bytes.data() + offset;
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

std::uint32_t CNetPacket::WriteString(const char* text)
{
  const std::size_t length = text != nullptr ? std::min<std::size_t>(std::strlen(text), 0xFFFF) : 0;
  const std::uint32_t offset = WriteShort(static_cast<std::uint16_t>(length));
  WriteBytes(text, static_cast<std::uint32_t>(length));
  return offset;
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

bool CNetPacket::ReadBool(bool& value)
{
  std::uint8_t byte = 0;
  if (!ReadByte(byte)) {
    return false;
  }
  value = byte != 0;
  return true;
}

bool CNetPacket::ReadBytes(void* buffer, std::uint32_t count)
{
  if (Remaining() < count) {
    return false;
  }
  if (count > 0) {
    std::memcpy(buffer, m_bytes.data() + m_readPosition, count);
  }
  m_readPosition += count;
  return true;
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

namespace
{
bool OrderedBefore(const std::pair<const CNetMessage*, std::uint32_t>& entry, const CNetMessage* message)
{
  return std::less<const CNetMessage*>()(entry.first, message);
}
} // namespace

void CNetPacket::RegisterMessage(CNetMessage* message)
{
  const auto number = static_cast<std::uint32_t>(m_messageTypes.size());
  m_messageTypes.push_back(message);
  const auto at = std::lower_bound(m_numbersByMessage.begin(), m_numbersByMessage.end(), message, OrderedBefore);
  if (message != nullptr && (at == m_numbersByMessage.end() || at->first != message)) {
    m_numbersByMessage.insert(at, {message, number});
  }
}

std::uint32_t CNetPacket::WriteMessageType(const CNetMessage* message)
{
  const auto found = std::lower_bound(m_numbersByMessage.begin(), m_numbersByMessage.end(), message, OrderedBefore);
  if (message == nullptr || found == m_numbersByMessage.end() || found->first != message) {
    return static_cast<std::uint32_t>(m_messageTypes.size());
  }
  std::size_t index = found->second;
  while (index > 254) {
    WriteByte(255);
    index -= 254;
  }
  WriteByte(static_cast<std::uint8_t>(index));
  return GetLength();
}

CNetMessage* CNetPacket::ReadMessageType()
{
  std::size_t index = 0;
  std::uint8_t byte = 0;
  while (ReadByte(byte)) {
    if (byte != 255) {
      return GetMessageTypeAt(index + byte);
    }
    // More escapes than the list has types cannot name one of them.
    index += 254;
    if (index >= m_messageTypes.size()) {
      return nullptr;
    }
  }
  return nullptr;
}

CNetMessage* CNetPacket::GetMessageTypeAt(std::size_t index) const
{
  return index < m_messageTypes.size() ? m_messageTypes[index] : nullptr;
}

bool CNetPacket::ReadAndDispatch(int player)
{
  CNetMessage* message = ReadMessageType();
  if (message != nullptr && message->Receive(*this, player)) {
    return true;
  }
  SkipToEnd();
  return false;
}

void CNetPacket::SetBytes(const std::uint8_t* bytes, std::size_t size)
{
  Reset();
  AppendBytes(bytes, size);
}

void CNetPacket::AppendBytes(const std::uint8_t* bytes, std::size_t size)
{
  if (bytes != nullptr && size > 0) {
    MakeRoom(size);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
  }
}
