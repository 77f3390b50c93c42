#pragma once
// Network packets and message types: a packet is a growing byte buffer read
// from the front, with its own list of registered message types; every value
// is little-endian. Every wire format of the game is built from these
// primitives. Floats travel as their 32-bit pattern through WriteInt.

#include <cstddef>
#include <cstdint>
#include <utility>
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
  // The class the type number stands for, as both ends' numbering tables
  // name it.
  virtual const char* GetName() const { return ""; }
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
  // are cut at 65535 characters. Answers the offset of the length.
  std::uint32_t WriteString(const char* text);
  // One byte, 1 or 0.
  std::uint32_t WriteBool(bool value) { return WriteByte(value ? 1 : 0); }
  // The bytes as given; answers their count.
  std::uint32_t WriteBytes(const void* bytes, std::uint32_t count);
  // Room for count bytes at the end, counted as written, for a caller that
  // copies a block in.
  std::uint8_t* AppendSpace(std::uint32_t count);

  // False, with the output untouched, when too few bytes remain.
  bool ReadByte(std::uint8_t& value);
  bool ReadShort(std::uint16_t& value);
  bool ReadInt(std::uint32_t& value);
  // A byte other than 0 is true; false, with the flag untouched, when no
  // byte is left.
  bool ReadBool(bool& value);
  // False, with nothing copied, when fewer than count bytes remain.
  bool ReadBytes(void* buffer, std::uint32_t count);
  // A new terminated string (the caller frees it with delete[]); null, with
  // nothing consumed, when the length runs past the packet, so no character
  // that is not in the packet is ever handed out.
  char* ReadString();
  // Advances the read position when that stays within the length.
  bool Skip(std::size_t count);
  bool HasUnread() const { return m_readPosition < m_bytes.size(); }
  void SkipToEnd() { m_readPosition = m_bytes.size(); }
  // Length and read position 0; the block and the registered message types
  // stay, so a packet drained and refilled every step stops allocating.
  void Reset();

  // A message's type number is its position in the packet's type list; one
  // message may be registered twice and is then understood under both.
  void RegisterMessage(CNetMessage* message);
  // The message's type number (the lowest it has here): one byte 255 per 254
  // above 254, then the remainder. Answers the new length; when the message is
  // not registered here nothing is written and the type count is answered.
  std::uint32_t WriteMessageType(const CNetMessage* message);
  // Reads a type number written by WriteMessageType; null for a number beyond
  // the list, a null entry or a packet that ends inside the escape bytes.
  CNetMessage* ReadMessageType();
  // Reads a type number and lets that message read itself from the packet
  // for the player. A type that cannot be read or a message that fails drops
  // the rest of the packet (the next type number cannot be found) and answers
  // false.
  bool ReadAndDispatch(int player);
  std::size_t GetMessageTypeCount() const { return m_messageTypes.size(); }
  // Null beyond the list.
  CNetMessage* GetMessageTypeAt(std::size_t index) const;

  const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
  const std::uint8_t* GetData() const { return m_bytes.data(); }
  std::uint32_t GetLength() const { return static_cast<std::uint32_t>(m_bytes.size()); }
  std::uint32_t GetCapacity() const { return static_cast<std::uint32_t>(m_bytes.capacity()); }
  void SetBytes(const std::uint8_t* bytes, std::size_t size);
  // Adds received bytes after those already held; the read position stays.
  void AppendBytes(const std::uint8_t* bytes, std::size_t size);
  std::size_t GetReadPosition() const { return m_readPosition; }

private:
  std::size_t Remaining() const { return m_bytes.size() - m_readPosition; }
  std::uint32_t ReadLittleEndian(int byteCount);
  // Grows the block to the larger of capacity + count and twice the capacity
  // when count more bytes do not fit.
  void MakeRoom(std::size_t count);

  std::vector<std::uint8_t> m_bytes;
  std::size_t m_readPosition = 0;
  std::vector<CNetMessage*> m_messageTypes;
  // Each registered message with its lowest number, ordered by address: a
  // writer finds its number without walking the list.
  std::vector<std::pair<const CNetMessage*, std::uint32_t>> m_numbersByMessage;
};
