#include "net/NetPacket.h"

#include <algorithm>
#include <bit>
#include <cstring>

void CNetPacket::MakeRoom(std::size_t count)
{
  const std::size_t capacity = m_bytes.capacity();
  if (m_bytes.size() + count > capacity) {
    m_bytes.reserve(std::max(capacity + count, 2 * capacity));
  }
}

std::uint32_t CNetPacket::WriteBytes(const void* bytes, std::uint32_t count)
{
  if (count > 0) {
    // Appended straight from the caller's bytes: growing by resize would
    // clear them first.
    MakeRoom(count);
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), first, first + count);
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
  std::uint16_t length = 0;
  ReadShort(length);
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

void CNetPacket::RegisterMessage(CNetMessage* message)
{
  const auto number = static_cast<std::uint32_t>(m_messageTypes.size());
  m_messageTypes.push_back(message);
  if (message != nullptr && FindNumber(message) == kNoNumber) {
    AddNumber(message, number);
  }
}

void CNetPacket::AddNumber(const CNetMessage* message, std::uint32_t number)
{
  if (2 * (m_numberCount + 1) > m_numberSlots.size()) {
    std::vector<SNumberSlot> old = std::move(m_numberSlots);
    const std::size_t size = std::max<std::size_t>(16, 2 * old.size());
    m_numberSlots.assign(size, SNumberSlot());
    m_slotShift = 64 - std::countr_zero(size);
    m_numberCount = 0;
    for (const SNumberSlot& slot : old) {
      if (slot.message != nullptr) {
        AddNumber(slot.message, slot.number);
      }
    }
  }
  const std::size_t mask = m_numberSlots.size() - 1;
  std::size_t i = SlotOf(message);
  while (m_numberSlots[i].message != nullptr) {
    i = (i + 1) & mask;
  }
  m_numberSlots[i] = SNumberSlot{message, number};
  ++m_numberCount;
}

void CNetPacket::WriteEscapes(std::uint32_t number)
{
  while (number > 254) {
    WriteByte(255);
    number -= 254;
  }
  WriteByte(static_cast<std::uint8_t>(number));
}

CNetMessage* CNetPacket::ReadEscapedMessageType()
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
