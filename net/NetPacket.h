#pragma once
// Network packets and message types: a packet is a growing byte buffer read
// from the front, with its own list of registered message types; every value
// is little-endian. Every wire format of the game is built from these
// primitives. Floats travel as their 32-bit pattern through WriteInt.

#include <cstddef>
#include <cstdint>
#include <vector>

class CNetPacket;

// One network message type: a static object whose receive operation reads one
// message from a packet and applies it for the sending player.
class CNetMessage
{
public:
  CNetMessage() = default;
  virtual ~CNetMessage() = default;
  virtual bool Receive(CNetPacket& packet, int player) = 0;
  // Whether the message builds a part and hands it over
  // (SetLastCreatedPart): only those may stand inside a layer's view message.
  virtual bool IsPartCreateMessage() const { return false; }
};

class CNetPacket
{
public:
  // Append the value and return its offset (for a later Patch).
  std::uint32_t WriteByte(std::uint8_t value);
  std::uint32_t WriteShort(std::uint16_t value);
  std::uint32_t WriteInt(std::uint32_t value);
  // Overwrite a value written earlier at the offset (counts written after
  // their items); nothing when the offset does not hold a whole value.
  void PatchByte(std::uint32_t offset, std::uint8_t value);
  void PatchShort(std::uint32_t offset, std::uint16_t value);
  void PatchInt(std::uint32_t offset, std::uint32_t value);
  // A 16-bit length, then the characters without a terminator; longer texts
  // are cut at 65535 characters.
  void WriteString(const char* text);
  // One byte, 1 or 0.
  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }

  // False, with the output untouched, when too few bytes remain.
  bool ReadByte(std::uint8_t& value);
  bool ReadShort(std::uint16_t& value);
  bool ReadInt(std::uint32_t& value);
  // A new terminated string (the caller frees it with delete[]); null, with
  // nothing consumed, when the length runs past the packet.
  char* ReadString();
  // A byte other than 0; a read with no byte left answers true.
  bool ReadBool();
  // Advances the read position when that stays within the length.
  bool Skip(std::size_t count);
  bool HasUnread() const { return m_readPosition < m_bytes.size(); }
  // Length and read position 0; the registered message types stay.
  void Reset();

  // A message's type number is its position in the packet's type list.
  void RegisterMessage(CNetMessage* message) { m_messageTypes.push_back(message); }
  // The message's type number: one byte 255 per 254 above 254, then the
  // remainder; nothing when the message is not registered here.
  void WriteMessageType(const CNetMessage* message);
  // Reads a message type written by WriteMessageType; null when unknown.
  CNetMessage* ReadMessageType();
  // Reads a type number and lets that message read itself from the packet
  // for the player; false for an unknown type or a failed receive.
  bool ReadAndDispatch(int player);

  const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
  void SetBytes(const std::uint8_t* bytes, std::size_t size);
  // Adds received bytes after those already held; the read position stays.
  void AppendBytes(const std::uint8_t* bytes, std::size_t size);
  std::size_t GetReadPosition() const { return m_readPosition; }

private:
  std::size_t Remaining() const { return m_bytes.size() - m_readPosition; }
  std::uint32_t ReadLittleEndian(int byteCount);

  std::vector<std::uint8_t> m_bytes;
  std::size_t m_readPosition = 0;
  std::vector<CNetMessage*> m_messageTypes;
};
