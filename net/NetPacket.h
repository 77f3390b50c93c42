#pragma once
// Network packets and message types as the model render effect uses them: a
// packet is a growing byte buffer read from the front, with its own list of
// registered message types. First versions until the multiplayer subsystem
// comes.

#include <cstddef>
#include <cstdint>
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
  // Append the value (little-endian); return its offset.
  std::uint32_t WriteByte(std::uint8_t value);
  std::uint32_t WriteInt(std::uint32_t value);
  // False (and 0) when fewer than 4 bytes remain.
  bool ReadInt(std::uint32_t& value);
  bool ReadByte(std::uint8_t& value);
  void RegisterMessage(CNetMessage* message) { m_messageTypes.push_back(message); }
  // The message's index in the type list: one byte 255 per 254 above 254,
  // then the remainder; nothing when the message is not registered here.
  void WriteMessageType(const CNetMessage* message);
  // Reads a message type written by WriteMessageType; null when unknown.
  CNetMessage* ReadMessageType();
  const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
  void SetBytes(const std::uint8_t* bytes, std::size_t size);

private:
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_readPosition = 0;
  std::vector<CNetMessage*> m_messageTypes;
};
