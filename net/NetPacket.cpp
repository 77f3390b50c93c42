#include "net/NetPacket.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Any number that names no registered type: its message fails, which drops
// the rest of the packet.
class CNetPacket::CUnknownTypeMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket&, int) override { return false; }
};

// The first escape byte of a number above 254, already consumed: the whole
// number is read again from that byte and its message dispatched.
class CNetPacket::CEscapedTypeMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override
  {
    --packet.m_readPosition;
    CNetMessage* message = packet.ReadEscapedMessageType();
    return message != nullptr && message->Receive(packet, player);
  }
};

namespace
{
constexpr std::size_t kByteValues = 256;
constexpr std::uint8_t kEscapeByte = 255;
} // namespace

std::vector<CNetMessage*> CNetPacket::MakeByteTypes()
{
  static CUnknownTypeMessage unknown;
  static CEscapedTypeMessage escaped;
  std::vector<CNetMessage*> types(kByteValues, &unknown);
  types[kEscapeByte] = &escaped;
  return types;
}

void CNetPacket::MakeRoom(std::size_t count)
{
  // Grown by resizing the block: the new room is cleared once here, so no
  // byte of the block is ever undefined, and the doubling rule keeps the
  // growth steps few.
  const std::size_t capacity = m_block.size();
  if (capacity - m_length < count) {
    m_block.resize(std::max(capacity + count, 2 * capacity));
    m_capacity = m_block.size();
  }
}

std::uint32_t CNetPacket::WriteBytes(const void* bytes, std::uint32_t count)
{
  if (count > 0) {
    std::memcpy(RoomFor(count), bytes, count);
    Commit(count);
  }
  return count;
}

std::uint8_t* CNetPacket::AppendSpace(std::uint32_t count)
{
  // A drained packet's block still holds its old bytes: the room is cleared
  // so that nothing of them goes out where the caller copies less.
  std::uint8_t* room = RoomFor(count);
  std::memset(room, 0, count);
  Commit(count);
  return room;
}

void CNetPacket::PatchByte(std::uint32_t offset, std::uint8_t value)
{
  if (offset < m_length) {
    m_block[offset] = value;
  }
}

void CNetPacket::PatchShort(std::uint32_t offset, std::uint16_t value)
{
  if (offset <= m_length && m_length - offset >= 2) {
    WriteLittle16(m_block.data() + offset, value);
  }
}

void CNetPacket::PatchInt(std::uint32_t offset, std::uint32_t value)
{
  if (offset <= m_length && m_length - offset >= 4) {
    WriteLittle32(m_block.data() + offset, value);
  }
}

std::uint32_t CNetPacket::WriteString(const char* text)
{
  return WriteString(text != nullptr ? std::string_view(text) : std::string_view());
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
    std::memcpy(buffer, m_block.data() + m_readPosition, count);
  }
  m_readPosition += count;
  return true;
}

char* CNetPacket::ReadString()
{
  const char* characters = nullptr;
  std::size_t length = 0;
  if (!TakeString(characters, length)) {
    return nullptr;
  }
  char* text = new char[length + 1];
  std::memcpy(text, characters, length);
  text[length] = '\0';
  return text;
}

bool CNetPacket::ReadString(std::string& text)
{
  const char* characters = nullptr;
  std::size_t length = 0;
  if (!TakeString(characters, length)) {
    return false;
  }
  // Sized, then copied over: assign's care for a source inside the string
  // itself cost more than the copy of the short texts messages carry.
  text.resize(length);
  std::memcpy(text.data(), characters, length);
  return true;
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
  m_length = 0;
  m_readPosition = 0;
}

void CNetPacket::RegisterMessage(CNetMessage* message)
{
  const auto number = static_cast<std::uint32_t>(m_messageTypes.size());
  const bool firstNumbersHold = m_firstNumberLimit == m_typeCount;
  m_messageTypes.push_back(message);
  m_typeCount = m_messageTypes.size();
  if (message == nullptr) {
    SetFirstNumberLimit(firstNumbersHold ? m_typeCount : 0);
    return;
  }
  if (number < kEscapeByte) {
    if (m_byteTypes.size() != kByteValues) {
      // A packet moved from has lost its table; it gets a new one.
      m_byteTypes = MakeByteTypes();
    }
    m_byteTypes[number] = message;
  }
  std::uint32_t lowest = LookUpNumber(message);
  if (lowest == kNoNumber) {
    AddNumber(message, number);
    lowest = number;
  }
  std::uint32_t first = kNoNumber;
  if (message->m_firstTypeNumber.compare_exchange_strong(first, number, std::memory_order_relaxed)) {
    first = number;
  }
  SetFirstNumberLimit(firstNumbersHold && first == lowest ? m_typeCount : 0);
}

void CNetPacket::SetFirstNumberLimit(std::size_t limit)
{
  m_firstNumberLimit = limit;
  m_byteNumberLimit = std::min<std::size_t>(limit, kEscapeByte);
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

void CNetPacket::SetBytes(const std::uint8_t* bytes, std::size_t size)
{
  Reset();
  AppendBytes(bytes, size);
}

void CNetPacket::AppendBytes(const std::uint8_t* bytes, std::size_t size)
{
  if (bytes != nullptr && size > 0) {
    std::memcpy(RoomFor(size), bytes, size);
    Commit(size);
  }
}
