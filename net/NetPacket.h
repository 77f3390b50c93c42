#pragma once
// Network packets and message types as the model render effect uses them: a
// packet is a growing byte buffer read from the front, with its own list of
// registered message types. First versions, kept in this header until the
// multiplayer subsystem brings its own sources.

#include <cstdint>
#include <cstring>
#include <vector>

class CNetPacket;

// One network message type: a static object whose receive operation applies
// the message for the sending player.
class CNetMessage
{
public:
  CNetMessage() = default;
  virtual ~CNetMessage() = default;
  virtual bool Receive(CNetPacket& packet, int player) = 0;
};

class CNetPacket
{
public:
  // Appends the value (little-endian); returns its offset.
  std::uint32_t WriteInt(std::uint32_t value)
  {
    const auto offset = static_cast<std::uint32_t>(m_bytes.size());
    for (int i = 0; i < 4; ++i) {
      m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return offset;
  }
  // False (and 0) when fewer than 4 bytes remain.
  bool ReadInt(std::uint32_t& value)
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
  bool ReadByte(std::uint8_t& value)
  {
    if (m_readPosition >= m_bytes.size()) {
      return false;
    }
    value = m_bytes[m_readPosition++];
    return true;
  }
  void RegisterMessage(CNetMessage* message) { m_messageTypes.push_back(message); }
  // The message's index in the type list: one byte 255 per 254 above 254,
  // then the remainder; nothing when the message is not registered here.
  void WriteMessageType(const CNetMessage* message)
  {
    for (std::size_t i = 0; i < m_messageTypes.size(); ++i) {
      if (m_messageTypes[i] == message) {
        std::size_t index = i;
        while (index > 254) {
          m_bytes.push_back(255);
          index -= 254;
        }
        m_bytes.push_back(static_cast<std::uint8_t>(index));
        return;
      }
    }
  }
  // Reads a message type written by WriteMessageType; null when unknown.
  CNetMessage* ReadMessageType()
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
  const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
  void SetBytes(const std::uint8_t* bytes, std::size_t size)
  {
    m_bytes.assign(bytes, bytes + size);
    m_readPosition = 0;
  }

private:
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_readPosition = 0;
  std::vector<CNetMessage*> m_messageTypes;
};
