#pragma once
// Network packets and message types: a packet is a growing byte buffer read
// from the front, with its own list of registered message types; every value
// is little-endian. Every wire format of the game is built from these
// primitives. Floats travel as their 32-bit pattern through WriteInt.

#include "core/LittleEndian.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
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

private:
  friend class CNetPacket;
  // The type number of the message's first registration in any packet. Every
  // packet of a game registers the same types in the same order, so a
  // packet whose numbers all agree with these writes a type number without
  // looking the message up. Set once; atomic because a session's pump
  // thread may add a player's packets while another game registers its own.
  std::atomic<std::uint32_t> m_firstTypeNumber{0xFFFFFFFFu};
};

class CNetPacket
{
public:
  // Append the value and return its offset (for a later Patch).
  std::uint32_t WriteByte(std::uint8_t value)
  {
    *RoomFor(1) = value;
    return Commit(1);
  }
  std::uint32_t WriteShort(std::uint16_t value)
  {
    WriteLittle16(RoomFor(2), value);
    return Commit(2);
  }
  std::uint32_t WriteInt(std::uint32_t value)
  {
    WriteLittle32(RoomFor(4), value);
    return Commit(4);
  }
  // Several values in a row under one check of the room, each as its own
  // writer stores it (std::uint8_t as WriteByte, std::uint16_t as
  // WriteShort, std::uint32_t as WriteInt); answers the offset of the first.
  // A message's fields are written together: the room check and the length's
  // update were a third of a small field's cost.
  template <typename... T> std::uint32_t WriteValues(T... values)
  {
    constexpr std::size_t kSize = (sizeof(T) + ...);
    std::uint8_t* at = RoomFor(kSize);
    (StoreValue(at, values), ...);
    return Commit(kSize);
  }
  // The message's type number and its fields (as WriteValues) under one
  // check of the room; nothing, answering false, when the message is not
  // registered here.
  template <typename... T> bool WriteMessage(const CNetMessage* message, T... values)
  {
    // The usual case in one comparison: a one-byte number that is the
    // message's own first number here.
    if (message != nullptr) {
      const std::uint32_t first = message->m_firstTypeNumber.load(std::memory_order_relaxed);
      if (first < m_byteNumberLimit && m_messageTypes[first] == message) {
        WriteValues(static_cast<std::uint8_t>(first), values...);
        return true;
      }
    }
    const std::uint32_t number = FindNumber(message);
    if (number == kNoNumber) {
      return false;
    }
    if (number <= 254) {
      WriteValues(static_cast<std::uint8_t>(number), values...);
      return true;
    }
    WriteEscapes(number);
    if constexpr (sizeof...(T) > 0) {
      WriteValues(values...);
    }
    return true;
  }
  // Overwrite a value written earlier at the offset (counts written after
  // their items); nothing when the offset does not hold a whole value.
  void PatchByte(std::uint32_t offset, std::uint8_t value);
  void PatchShort(std::uint32_t offset, std::uint16_t value);
  void PatchInt(std::uint32_t offset, std::uint32_t value);
  // A 16-bit length, then the characters without a terminator; longer texts
  // are cut at 65535 characters. Answers the offset of the length.
  std::uint32_t WriteString(const char* text);
  // The same for a text whose length the caller knows (no strlen).
  std::uint32_t WriteString(std::string_view text)
  {
    const std::size_t length = text.size() < 0xFFFF ? text.size() : 0xFFFF;
    // The length and the characters under one check of the room.
    std::uint8_t* room = RoomFor(2 + length);
    WriteLittle16(room, static_cast<std::uint32_t>(length));
    CopyText(room + 2, text.data(), length);
    return Commit(2 + length);
  }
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
  // Several values in a row, as WriteValues wrote them, under one check of
  // the bytes left: false, with every output untouched and nothing
  // consumed, when the packet ends before the last of them.
  template <typename... T> bool ReadValues(T&... values)
  {
    constexpr std::size_t kSize = (sizeof(T) + ...);
    if (Remaining() < kSize) {
      return false;
    }
    const std::uint8_t* at = m_block.data() + m_readPosition;
    (LoadValue(at, values), ...);
    m_readPosition += kSize;
    return true;
  }
  // A byte other than 0 is true; false, with the flag untouched, when no
  // byte is left.
  bool ReadBool(bool& value);
  // False, with nothing copied, when fewer than count bytes remain.
  bool ReadBytes(void* buffer, std::uint32_t count);
  // A new terminated string (the caller frees it with delete[]); null, with
  // nothing consumed, when the length runs past the packet, so no character
  // that is not in the packet is ever handed out.
  char* ReadString();
  // The same into the caller's string, whose block is reused: false, with
  // the string untouched and nothing consumed, when the length runs past the
  // packet.
  bool ReadString(std::string& text);
  // The same as a view of the characters in the packet itself, for a reader
  // that uses the text before the packet is written to, reset or destroyed:
  // nothing is allocated or copied. False, with the view untouched and
  // nothing consumed, when the length runs past the packet.
  bool ReadStringView(std::string_view& text)
  {
    const char* characters = nullptr;
    std::size_t length = 0;
    if (!TakeString(characters, length)) {
      return false;
    }
    text = std::string_view(characters, length);
    return true;
  }
  // Advances the read position when that stays within the length.
  bool Skip(std::size_t count);
  bool HasUnread() const { return m_readPosition < m_length; }
  void SkipToEnd() { m_readPosition = m_length; }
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
      return static_cast<std::uint32_t>(m_typeCount);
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
    if (m_readPosition < m_length && m_block[m_readPosition] != 255) {
      return GetMessageTypeAt(m_block[m_readPosition++]);
    }
    return ReadEscapedMessageType();
  }
  // Reads a type number and lets that message read itself from the packet
  // for the player. A type that cannot be read or a message that fails drops
  // the rest of the packet (the next type number cannot be found) and answers
  // false.
  bool ReadAndDispatch(int player)
  {
    // The first byte alone picks the receiver: an escape byte's entry reads
    // the rest of the number, and a number that names no type has an entry
    // that fails, so the usual message costs no check beyond the length.
    if (m_readPosition < m_length) {
      CNetMessage* message = m_byteTypes[m_block[m_readPosition++]];
      if (message->Receive(*this, player)) {
        return true;
      }
    }
    SkipToEnd();
    return false;
  }
  std::size_t GetMessageTypeCount() const { return m_typeCount; }
  // Null beyond the list.
  CNetMessage* GetMessageTypeAt(std::size_t index) const
  {
    return index < m_typeCount ? m_messageTypes[index] : nullptr;
  }

  // A copy of the bytes written; GetData and GetLength reach them in place.
  std::vector<std::uint8_t> GetBytes() const { return std::vector<std::uint8_t>(GetData(), GetData() + m_length); }
  const std::uint8_t* GetData() const { return m_block.data(); }
  std::uint32_t GetLength() const { return static_cast<std::uint32_t>(m_length); }
  std::uint32_t GetCapacity() const { return static_cast<std::uint32_t>(m_capacity); }
  void SetBytes(const std::uint8_t* bytes, std::size_t size);
  // Adds received bytes after those already held; the read position stays.
  void AppendBytes(const std::uint8_t* bytes, std::size_t size);
  std::size_t GetReadPosition() const { return m_readPosition; }

private:
  std::size_t Remaining() const { return m_length - m_readPosition; }
  // The primitives are in line, and each checks the room once for its whole
  // field: every message of every step is made of them, and a call or a
  // check per byte cost more than the bytes they move.
  std::uint8_t* RoomFor(std::size_t count)
  {
    if (m_capacity - m_length < count) {
      MakeRoom(count);
    }
    return m_block.data() + m_length;
  }
  // Counts count bytes written at the end; answers their offset.
  std::uint32_t Commit(std::size_t count)
  {
    const auto offset = static_cast<std::uint32_t>(m_length);
    m_length += count;
    return offset;
  }
  template <typename T> bool ReadLittleEndian(T& value)
  {
    if (Remaining() < sizeof(T)) {
      return false;
    }
    const std::uint8_t* at = m_block.data() + m_readPosition;
    LoadValue(at, value);
    m_readPosition += sizeof(T);
    return true;
  }
  // The packet's field types alone: a value of another type has no wire
  // form here.
  template <typename T>
  static constexpr bool kIsFieldType =
      std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t>;
  template <typename T> static void StoreValue(std::uint8_t*& at, T value)
  {
    static_assert(kIsFieldType<T>, "a packet field is a std::uint8_t, std::uint16_t or std::uint32_t");
    if constexpr (sizeof(T) == 1) {
      *at = value;
    } else if constexpr (sizeof(T) == 2) {
      WriteLittle16(at, value);
    } else {
      WriteLittle32(at, value);
    }
    at += sizeof(T);
  }
  template <typename T> static void LoadValue(const std::uint8_t*& at, T& value)
  {
    static_assert(kIsFieldType<T>, "a packet field is a std::uint8_t, std::uint16_t or std::uint32_t");
    if constexpr (sizeof(T) == 1) {
      value = *at;
    } else if constexpr (sizeof(T) == 2) {
      value = ReadLittle16(at);
    } else {
      value = ReadLittle32(at);
    }
    at += sizeof(T);
  }
  // A message's texts are short: copied in line, without a call, up to 16
  // characters as two overlapping words (never past either end).
  static void CopyText(std::uint8_t* to, const char* from, std::size_t length)
  {
    if (length >= 8 && length <= 16) {
      std::uint64_t head = 0;
      std::uint64_t tail = 0;
      std::memcpy(&head, from, 8);
      std::memcpy(&tail, from + length - 8, 8);
      std::memcpy(to, &head, 8);
      std::memcpy(to + length - 8, &tail, 8);
    } else if (length > 0) {
      std::memcpy(to, from, length);
    }
  }
  // Checks a string's length against the bytes left and consumes it;
  // nothing consumed when it runs past the packet.
  bool TakeString(const char*& characters, std::size_t& length)
  {
    // The length comes from another machine: it is checked against the
    // bytes left before anything is allocated or copied.
    if (Remaining() < 2) {
      return false;
    }
    const std::size_t stated = ReadLittle16(m_block.data() + m_readPosition);
    if (Remaining() - 2 < stated) {
      return false;
    }
    characters = reinterpret_cast<const char*>(m_block.data() + m_readPosition + 2);
    length = stated;
    m_readPosition += 2 + stated;
    return true;
  }
  // Grows the block to the larger of capacity + count and twice the capacity.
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
    if (message == nullptr) {
      return kNoNumber;
    }
    const std::uint32_t first = message->m_firstTypeNumber.load(std::memory_order_relaxed);
    if (first < m_firstNumberLimit && m_messageTypes[first] == message) {
      return first;
    }
    // Where every registered message has its first number as its lowest
    // here, one that does not stand at its first number is not registered.
    return m_firstNumberLimit == m_typeCount ? kNoNumber : LookUpNumber(message);
  }
  std::uint32_t LookUpNumber(const CNetMessage* message) const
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
  void SetFirstNumberLimit(std::size_t limit);
  // The receivers of ReadAndDispatch's first byte that are not registered
  // types (defined with the packet's code).
  class CUnknownTypeMessage;
  class CEscapedTypeMessage;
  static std::vector<CNetMessage*> MakeByteTypes();
  void WriteEscapes(std::uint32_t number);
  CNetMessage* ReadEscapedMessageType();

  // The whole block, its size the packet's capacity: the first m_length bytes
  // are the packet's. Writes store into room already there instead of
  // growing a vector a byte at a time.
  std::vector<std::uint8_t> m_block;
  // The block's size, kept beside it: the writers' room check reads one
  // member instead of subtracting the vector's ends after every store.
  std::size_t m_capacity = 0;
  std::size_t m_length = 0;
  std::size_t m_readPosition = 0;
  std::vector<CNetMessage*> m_messageTypes;
  // m_messageTypes' size, kept beside it: every type number written or read
  // is checked against it.
  std::size_t m_typeCount = 0;
  // The receiver of each first byte of a type number: the registered type
  // for 0 to 254 (a failing one where none is), and for 255 one that reads
  // the escaped number and dispatches it.
  std::vector<CNetMessage*> m_byteTypes = MakeByteTypes();
  // Each registered message with its lowest number, by its address, in open
  // addressing at most half full: every message written finds its number in
  // a probe or two, however many types the packet knows.
  std::vector<SNumberSlot> m_numberSlots;
  std::size_t m_numberCount = 0;
  int m_slotShift = 64;
  // The type count while every message registered here has its first number
  // (of any packet) as its lowest number here, 0 from the first that has
  // not: one comparison both checks the number and tells whether it can
  // be trusted.
  std::size_t m_firstNumberLimit = 0;
  // The same limit, at most 255: a first number below it is written as one
  // byte without further checks.
  std::size_t m_byteNumberLimit = 0;
};
