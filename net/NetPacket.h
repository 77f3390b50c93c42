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
  std::uint32_t WriteByte(std::uint8_t value) { return WriteLittleEndian(value, 1); }
  std::uint32_t WriteShort(std::uint16_t value) { return WriteLittleEndian(value, 2); }
  std::uint32_t WriteInt(std::uint32_t value) { return WriteLittleEndian(value, 4); }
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
  bool ReadByte(std::uint8_t& value) { return ReadLittleEndian(value); }
  bool ReadShort(std::uint16_t& value) { return ReadLittleEndian(value); }
  bool ReadInt(std::uint32_t& value) { return ReadLittleEndian(value); }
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
  std::uint32_t WriteMessageType(const CNetMessage* message)
  {
    const std::uint32_t number = FindNumber(message);
    if (number == kNoNumber) {
      return static_cast<std::uint32_t>(m_messageTypes.size());
    }
    if (number > 254) {
      WriteEscapes(number);
    } else {
      WriteByte(static_cast<std::uint8_t>(number));
    }
    return GetLength();
  }
  // Reads a type number written by WriteMessageType; null for a number beyond
  // the list, a null entry or a packet that ends inside the escape bytes.
  CNetMessage* ReadMessageType()
  {
    if (m_readPosition < m_bytes.size() && m_bytes[m_readPosition] != 255) {
      return GetMessageTypeAt(m_bytes[m_readPosition++]);
    }
    return ReadEscapedMessageType();
  }
  // Reads a type number and lets that message read itself from the packet
  // for the player. A type that cannot be read or a message that fails drops
  // the rest of the packet (the next type number cannot be found) and answers
  // false.
  bool ReadAndDispatch(int player);
  std::size_t GetMessageTypeCount() const { return m_messageTypes.size(); }
  // Null beyond the list.
  CNetMessage* GetMessageTypeAt(std::size_t index) const
  {
    return index < m_messageTypes.size() ? m_messageTypes[index] : nullptr;
  }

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
  // The primitives are in line: every message of every step is made of them,
  // and a call each cost more than the bytes they move.
  std::uint32_t WriteLittleEndian(std::uint32_t value, std::size_t byteCount)
  {
    const std::uint32_t offset = GetLength();
    if (m_bytes.capacity() - m_bytes.size() < byteCount) {
      MakeRoom(byteCount);
    }
    for (std::size_t i = 0; i < byteCount; ++i) {
      m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return offset;
  }
  template <typename T> bool ReadLittleEndian(T& value)
  {
    if (Remaining() < sizeof(T)) {
      return false;
    }
    std::uint32_t read = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      read |= static_cast<std::uint32_t>(m_bytes[m_readPosition + i]) << (8 * i);
    }
    m_readPosition += sizeof(T);
    value = static_cast<T>(read);
    return true;
  }
  // Grows the block to the larger of capacity + count and twice the capacity
  // when count more bytes do not fit.
  void MakeRoom(std::size_t count);

  static constexpr std::uint32_t kNoNumber = 0xFFFFFFFFu;
  struct SNumberSlot {
    const CNetMessage* message = nullptr;
    std::uint32_t number = 0;
  };
  // The lowest number of a registered message; kNoNumber for null or a
  // message not registered here.
  std::uint32_t FindNumber(const CNetMessage* message) const
  {
    if (message == nullptr || m_numberSlots.empty()) {
      return kNoNumber;
    }
    const std::size_t mask = m_numberSlots.size() - 1;
    for (std::size_t i = SlotOf(message);; i = (i + 1) & mask) {
      const SNumberSlot& slot = m_numberSlots[i];
      if (slot.message == message || slot.message == nullptr) {
        return slot.message == message ? slot.number : kNoNumber;
      }
    }
  }
  std::size_t SlotOf(const CNetMessage* message) const
  {
    // Fibonacci hashing of the address: the top bits index the table.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(message) * 0x9E3779B97F4A7C15ull) >> m_slotShift);
  }
  void AddNumber(const CNetMessage* message, std::uint32_t number);
  void WriteEscapes(std::uint32_t number);
  CNetMessage* ReadEscapedMessageType();

  std::vector<std::uint8_t> m_bytes;
  std::size_t m_readPosition = 0;
  std::vector<CNetMessage*> m_messageTypes;
  // Each registered message with its lowest number, by its address, in open
  // addressing at most half full: every message written finds its number in
  // a probe or two, however many types the packet knows.
  std::vector<SNumberSlot> m_numberSlots;
  std::size_t m_numberCount = 0;
  int m_slotShift = 64;
};
