/*
 * Pins CNetPacket's wire layout by comparing the raw bytes with literal lists, then reads them
 * back. Writers append at the end while readers advance a separate read position, so one packet
 * can serve both sides of a test. A value read that asks for more than is left must return false,
 * keep its output and leave the position alone. Dispatch is checked with messages that record what
 * they receive, because a message's type number is its place in the packet's own list. The
 * last-created-part tests share one global slot and leave it empty when they finish.
 */
#include "net/NetPacket.h"
#include "core/EngineState.h"
#include "core/PersistentObject.h"
#include "net/LastCreatedPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

TEST(NetPacketTest, ValuesAreLittleEndianAndAnswerTheirOffsets)
{
  CNetPacket packet;
  // Each of these writers answers the offset where its value starts: the byte sits at 0, the short
  // at 1 and 2, the integer at 3 to 6.
  EXPECT_EQ(packet.WriteByte(0xAB), 0u);
  EXPECT_EQ(packet.WriteShort(0x1234), 1u);
  EXPECT_EQ(packet.WriteInt(0xDEADBEEF), 3u);
  EXPECT_EQ(packet.GetBytes(), (Bytes{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE}));
  std::uint8_t byte = 0;
  std::uint16_t shortValue = 0;
  std::uint32_t intValue = 0;
  EXPECT_TRUE(packet.ReadByte(byte));
  EXPECT_TRUE(packet.ReadShort(shortValue));
  EXPECT_TRUE(packet.ReadInt(intValue));
  EXPECT_EQ(byte, 0xAB);
  EXPECT_EQ(shortValue, 0x1234);
  EXPECT_EQ(intValue, 0xDEADBEEFu);
  EXPECT_FALSE(packet.HasUnread());
}

TEST(NetPacketTest, CountsArePatchedAfterTheirItems)
{
  CNetPacket packet;
  // The zeros only hold the places, at 0 to 1 and 2 to 5. The answered offsets must be kept, since
  // the patches below need them once the items are written.
  const std::uint32_t shortAt = packet.WriteShort(0);
  const std::uint32_t intAt = packet.WriteInt(0);
  packet.WriteByte(7);
  packet.PatchShort(shortAt, 0x0102);
  packet.PatchInt(intAt, 3);
  // The packet is 7 bytes long and an integer at 5 would need offsets 5 to 8. Bytes 5 and 6 must
  // stay 0 and 7: a patch that does not fit is not applied in part.
  packet.PatchInt(5, 0xFFFFFFFF); // would run past the end: ignored
  EXPECT_EQ(packet.GetBytes(), (Bytes{0x02, 0x01, 3, 0, 0, 0, 7}));
}

TEST(NetPacketTest, ShortReadsFailAndLeaveTheOutputUntouched)
{
  CNetPacket packet;
  packet.WriteShort(0x0506);
  packet.WriteByte(9);
  std::uint32_t intValue = 77;
  // Three bytes are present and four are asked. The position has to stay at 0, or the short read
  // below would not find 0x0506.
  EXPECT_FALSE(packet.ReadInt(intValue));
  EXPECT_EQ(intValue, 77u);
  std::uint16_t shortValue = 0;
  EXPECT_TRUE(packet.ReadShort(shortValue));
  EXPECT_FALSE(packet.ReadShort(shortValue));
  EXPECT_EQ(shortValue, 0x0506);
  // A refused skip must not move either: one byte is left, and the skip of 1 that follows still
  // needs it.
  EXPECT_FALSE(packet.Skip(2));
  EXPECT_TRUE(packet.Skip(1));
  EXPECT_FALSE(packet.HasUnread());
  std::uint8_t byte = 3;
  EXPECT_FALSE(packet.ReadByte(byte));
  EXPECT_EQ(byte, 3);
}

TEST(NetPacketTest, StringsCarryTheirLengthAndNoTerminator)
{
  CNetPacket packet;
  packet.WriteString("Mira");
  packet.WriteString("");
  // The length takes 16 bits, low byte first, so the empty string is just two zero bytes.
  EXPECT_EQ(packet.GetBytes(), (Bytes{4, 0, 'M', 'i', 'r', 'a', 0, 0}));
  // ReadString hands over an array that the caller must release, hence the unique_ptr. The
  // terminator is added on reading, and EXPECT_STREQ relies on it.
  std::unique_ptr<char[]> first(packet.ReadString());
  std::unique_ptr<char[]> second(packet.ReadString());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(first.get(), "Mira");
  EXPECT_STREQ(second.get(), "");
  // With not even a length left the answer is null, which keeps a failed read apart from the empty
  // string above.
  EXPECT_EQ(packet.ReadString(), nullptr);
}

TEST(NetPacketTest, AStringLongerThanThePacketIsRefusedBeforeAllocating)
{
  // States a length of 0xFFFF, 65535 characters, while two follow. Checking the length against
  // what is left first means that a damaged packet cannot cause a large allocation.
  const std::uint8_t damaged[] = {0xFF, 0xFF, 'a', 'b'};
  CNetPacket packet;
  packet.SetBytes(damaged, sizeof damaged);
  EXPECT_EQ(packet.ReadString(), nullptr);
  EXPECT_EQ(packet.GetReadPosition(), 0u); // nothing consumed
}

TEST(NetPacketTest, AStringReadsIntoTheCallersString)
{
  CNetPacket packet;
  packet.WriteString("Mira");
  packet.WriteString("");
  const std::uint8_t damaged[] = {9, 0, 'a', 'b'};
  packet.WriteBytes(damaged, sizeof damaged);
  // Longer than either string read, so leftover characters would show if a read only overwrote the
  // front.
  std::string text = "a longer text the reader held before";
  ASSERT_TRUE(packet.ReadString(text));
  EXPECT_EQ(text, "Mira");
  ASSERT_TRUE(packet.ReadString(text));
  EXPECT_EQ(text, "");
  text = "kept";
  const std::size_t before = packet.GetReadPosition();
  EXPECT_FALSE(packet.ReadString(text)) << "9 characters stated, 2 in the packet";
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(packet.GetReadPosition(), before) << "nothing consumed";
}

// Every field is written under one check of the room: whichever field
// meets the end of the block, the bytes are those of a byte-by-byte writer.
TEST(NetPacketTest, FieldsCrossingTheEndOfTheBlockKeepTheirBytes)
{
  // The lead shifts the same 14 bytes by 0 to 8 places, so the end of the block falls in different
  // fields. With a lead of 3 the block has room for 4 bytes, and the integer begins with a single
  // byte of room.
  for (std::size_t lead = 0; lead < 9; ++lead) {
    CNetPacket packet;
    Bytes expected;
    for (std::size_t i = 0; i < lead; ++i) {
      packet.WriteByte(static_cast<std::uint8_t>(0xA0 + i));
      expected.push_back(static_cast<std::uint8_t>(0xA0 + i));
    }
    packet.WriteInt(0x04030201);
    packet.WriteShort(0x0605);
    packet.WriteString("xyz");
    packet.WriteBytes("\x07\x08", 2);
    packet.WriteBool(true);
    const Bytes tail = {1, 2, 3, 4, 5, 6, 3, 0, 'x', 'y', 'z', 7, 8, 1};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(packet.GetBytes(), expected) << lead << " bytes before";
    EXPECT_GE(packet.GetCapacity(), packet.GetLength());
  }
}

TEST(NetPacketTest, ResetEmptiesThePacket)
{
  CNetPacket packet;
  packet.WriteInt(1);
  packet.Reset();
  EXPECT_TRUE(packet.GetBytes().empty());
  EXPECT_FALSE(packet.HasUnread());
}

// Keeps the player number with each payload byte, so a test sees both which message was reached
// and for whom. Receive must consume exactly its own one byte: the next type number is read from
// wherever it stops.
class CRecordingMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override
  {
    std::uint8_t value = 0;
    if (!packet.ReadByte(value)) {
      return false;
    }
    received.push_back({player, value});
    return true;
  }
  std::vector<std::pair<int, int>> received;
};

// A packet that knows count recording messages, numbered in order.
struct SManyTypes {
  explicit SManyTypes(int count)
  {
    for (int i = 0; i < count; ++i) {
      messages.push_back(std::make_unique<CRecordingMessage>());
      packet.RegisterMessage(messages.back().get());
    }
  }
  // The packet keeps plain pointers to these messages. Each is allocated separately so that its
  // address holds while the vector grows, and the vector is declared before the packet so that it
  // is destroyed after it.
  std::vector<std::unique_ptr<CRecordingMessage>> messages;
  CNetPacket packet;
};

TEST(NetPacketTest, DispatchReadsTheTypeNumberIncludingItsEscapes)
{
  // 300 types: number 299 is written as 255 then 45.
  SManyTypes types(300);
  auto& messages = types.messages;
  CNetPacket& packet = types.packet;
  packet.WriteMessageType(messages[299].get());
  packet.WriteByte(42);
  packet.WriteMessageType(messages[3].get());
  packet.WriteByte(7);
  // A 255 adds 254 and lets the number go on, and the first byte below 255 ends it: 254 + 45 =
  // 299. Number 3 needs no escape.
  EXPECT_EQ(packet.GetBytes(), (Bytes{255, 45, 42, 3, 7}));
  EXPECT_TRUE(packet.ReadAndDispatch(2));
  EXPECT_TRUE(packet.ReadAndDispatch(2));
  EXPECT_EQ(messages[299]->received, (std::vector<std::pair<int, int>>{{2, 42}}));
  EXPECT_EQ(messages[3]->received, (std::vector<std::pair<int, int>>{{2, 7}}));
  EXPECT_FALSE(packet.ReadAndDispatch(2)); // nothing left
}

TEST(NetPacketTest, AnUnknownTypeIsNotDispatched)
{
  CRecordingMessage only;
  CNetPacket packet;
  packet.RegisterMessage(&only);
  // Only number 0 is registered, so type 5 leads to no message, and the 1 behind it must not reach
  // the one that exists.
  const std::uint8_t bytes[] = {5, 1};
  packet.SetBytes(bytes, sizeof bytes);
  EXPECT_FALSE(packet.ReadAndDispatch(0));
  EXPECT_TRUE(only.received.empty());
}

// The numbers around the one-byte limit, written with their fields and
// dispatched back to their own message.
TEST(NetPacketTest, NumbersAroundTheEscapeLimitGoBothWays)
{
  SManyTypes types(520);
  auto& messages = types.messages;
  CNetPacket& packet = types.packet;
  // The wire bytes include the payload 9. Number 254 still fits in one byte, 255 becomes 254 + 1,
  // 508 becomes 254 + 254, and 509 needs a second escape, 254 + 254 + 1, because a closing byte of
  // 255 would read as another escape.
  const struct {
    std::size_t number;
    Bytes wire;
  } cases[] = {
      {0, {0, 9}}, {253, {253, 9}}, {254, {254, 9}}, {255, {255, 1, 9}}, {508, {255, 254, 9}}, {509, {255, 255, 1, 9}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.number);
    // Reset drops the bytes but keeps the registered types, so one packet of 520 types serves each
    // row.
    packet.Reset();
    EXPECT_TRUE(packet.WriteMessage(messages[entry.number].get(), std::uint8_t{9}));
    EXPECT_EQ(packet.GetBytes(), entry.wire);
    EXPECT_TRUE(packet.ReadAndDispatch(1));
    EXPECT_FALSE(packet.HasUnread());
    // No message appears in two rows, so its record holds this one entry and nothing from an
    // earlier row.
    EXPECT_EQ(messages[entry.number]->received, (std::vector<std::pair<int, int>>{{1, 9}}));
  }
}

TEST(NetPacketTest, APacketWithoutTypesDispatchesNothing)
{
  CNetPacket packet;
  const std::uint8_t bytes[] = {0, 1};
  packet.SetBytes(bytes, sizeof bytes);
  EXPECT_FALSE(packet.ReadAndDispatch(0));
  // The type cannot be resolved, so the rest is dropped too; the 1 must not be left to be taken
  // for the next type.
  EXPECT_FALSE(packet.HasUnread());
}

class CDummyObject : public CPersistentObject
{
public:
  CClassInfo* GetClassInfo() const override { return nullptr; }
};

TEST(LastCreatedPartTest, TakingForgetsThePart)
{
  CDummyObject part;
  SetLastCreatedPart(&part);
  // Taking hands the part back to the caller. That matters here because the part lives on the
  // stack, and one left in the slot would be deleted by the next set or reset.
  EXPECT_EQ(TakeLastCreatedPart(), &part);
  EXPECT_EQ(TakeLastCreatedPart(), nullptr);
}

// Counts deletions in the test's own variable, since the object is gone by the time the count is
// read. The variable must outlive the object.
class CCountedObject : public CDummyObject
{
public:
  explicit CCountedObject(int& deleted) : m_deleted(deleted) {}
  ~CCountedObject() override { ++m_deleted; }

private:
  int& m_deleted;
};

// A damaged packet may create parts that no later message takes: each is
// deleted when the next is created or the engine is reset, never leaked.
TEST(LastCreatedPartTest, APartNobodyTakesIsDeleted)
{
  int deleted = 0;
  SetLastCreatedPart(new CCountedObject(deleted));
  auto* second = new CCountedObject(deleted);
  SetLastCreatedPart(second);
  EXPECT_EQ(deleted, 1);
  // The slot has to compare before it deletes, or it would go on holding a part it has just
  // destroyed.
  SetLastCreatedPart(second);
  EXPECT_EQ(deleted, 1) << "setting the same part again keeps it";
  // The reset must clear the slot as well as delete the part; otherwise the take below would hand
  // out a dead pointer.
  ResetEngineState();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(TakeLastCreatedPart(), nullptr);
}
} // namespace

TEST(NetPacketTest, FlagsAreOneByteAndAMissingOneFails)
{
  CNetPacket packet;
  packet.WriteBool(true);
  packet.WriteBool(false);
  // Neither 0 nor 1: the third ReadBool below shows that 7 reads as true as well.
  packet.WriteByte(7);
  EXPECT_EQ(packet.GetBytes(), (std::vector<std::uint8_t>{1, 0, 7}));
  bool flag = false;
  EXPECT_TRUE(packet.ReadBool(flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(packet.ReadBool(flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(packet.ReadBool(flag));
  EXPECT_TRUE(flag);
  // Cleared first, so that a failing read that wrote true would be noticed.
  flag = false;
  EXPECT_FALSE(packet.ReadBool(flag)) << "a missing byte is a failure, never a true flag";
  EXPECT_FALSE(flag);
}

namespace
{
// Several values under one room check are the bytes of their own writers,
// wherever the end of the block falls among them.
TEST(NetPacketTest, ValuesWrittenTogetherAreTheBytesOfTheirOwnWriters)
{
  for (std::size_t lead = 0; lead < 9; ++lead) {
    CNetPacket together;
    CNetPacket apart;
    for (std::size_t i = 0; i < lead; ++i) {
      together.WriteByte(0xA0);
      apart.WriteByte(0xA0);
    }
    // The answer is the offset of the first value, which equals the number of lead bytes. The
    // three values then take 1, 2 and 4 bytes with no padding between them.
    EXPECT_EQ(together.WriteValues(std::uint8_t{0x11}, std::uint16_t{0x2233}, std::uint32_t{0x44556677}), lead);
    apart.WriteByte(0x11);
    apart.WriteShort(0x2233);
    apart.WriteInt(0x44556677);
    EXPECT_EQ(together.GetBytes(), apart.GetBytes()) << lead << " bytes before";
  }
}

TEST(NetPacketTest, ValuesReadTogetherFailWholeWhenThePacketEndsAmongThem)
{
  CNetPacket packet;
  packet.WriteValues(std::uint16_t{0x0102}, std::uint32_t{0x03040506});
  std::uint16_t first = 0;
  std::uint32_t second = 0;
  ASSERT_TRUE(packet.ReadValues(first, second));
  EXPECT_EQ(first, 0x0102);
  EXPECT_EQ(second, 0x03040506u);
  // Writing goes on behind bytes that are already read, so 08 07 09 are the unread ones here.
  packet.WriteValues(std::uint16_t{0x0708}, std::uint8_t{9});
  std::uint32_t tooWide = 77;
  // A reader that took the values one by one would turn this into 0x0708 before it found the
  // second one short.
  first = 55;
  const std::size_t before = packet.GetReadPosition();
  EXPECT_FALSE(packet.ReadValues(first, tooWide)) << "3 bytes left, 6 asked";
  EXPECT_EQ(first, 55) << "the first output is untouched too";
  EXPECT_EQ(tooWide, 77u);
  EXPECT_EQ(packet.GetReadPosition(), before) << "nothing consumed";
}

// The texts a known length writes are those of the terminated form, at
// every length around the in-line copy's word sizes.
TEST(NetPacketTest, ATextOfKnownLengthIsWrittenAsATerminatedOne)
{
  const std::string text = "Hold the bridge at all costs";
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const std::string part = text.substr(0, length);
    CNetPacket viewed;
    CNetPacket terminated;
    // One byte ahead puts the length at offset 1, so the copy starts off a word boundary and the
    // answered offset differs from 0.
    viewed.WriteByte(1);
    terminated.WriteByte(1);
    EXPECT_EQ(viewed.WriteString(std::string_view(part)), 1u);
    terminated.WriteString(part.c_str());
    EXPECT_EQ(viewed.GetBytes(), terminated.GetBytes()) << length << " characters";
  }
  CNetPacket longest;
  // The length field cannot state more than 65535, so the text is cut to match it. Written uncut,
  // 70000 would be stated as 4464 and the remaining characters would be read as messages.
  longest.WriteString(std::string_view(std::string(70000, 'x')));
  EXPECT_EQ(longest.GetLength(), 2u + 0xFFFF) << "cut at 65535 characters";
}

TEST(NetPacketTest, ATextReadAsAViewIsThePacketsOwnCharacters)
{
  CNetPacket packet;
  packet.WriteString("Mira");
  packet.WriteString("");
  const std::uint8_t damaged[] = {9, 0, 'a', 'b'};
  packet.WriteBytes(damaged, sizeof damaged);
  std::string_view text;
  ASSERT_TRUE(packet.ReadStringView(text));
  EXPECT_EQ(text, "Mira");
  // The two length bytes come first, so the text begins at 2. The view points into the packet's
  // block and must be used before a write makes the block grow.
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(text.data()), packet.GetData() + 2) << "not copied";
  ASSERT_TRUE(packet.ReadStringView(text));
  EXPECT_TRUE(text.empty());
  text = "kept";
  const std::size_t before = packet.GetReadPosition();
  EXPECT_FALSE(packet.ReadStringView(text)) << "9 characters stated, 2 in the packet";
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(packet.GetReadPosition(), before) << "nothing consumed";
}

// A message and its fields written together: its type number (escaped
// above 254) then the fields; nothing for a packet that does not know it.
TEST(NetPacketTest, AMessageIsWrittenWithItsFields)
{
  SManyTypes types(300);
  auto& messages = types.messages;
  CNetPacket& packet = types.packet;
  CRecordingMessage stranger;
  EXPECT_TRUE(packet.WriteMessage(messages[3].get(), std::uint8_t{7}));
  EXPECT_TRUE(packet.WriteMessage(messages[299].get(), std::uint8_t{42}));
  EXPECT_TRUE(packet.WriteMessage(messages[5].get()));
  // An unknown message must hold back its fields as well: a lone 1 in the packet would be read as
  // type number 1.
  EXPECT_FALSE(packet.WriteMessage(&stranger, std::uint8_t{1}));
  EXPECT_FALSE(packet.WriteMessage(nullptr));
  EXPECT_EQ(packet.GetBytes(), (Bytes{3, 7, 255, 45, 42, 5}));
}

// A message's type number is its place in each packet's own list, whatever
// number it has in another packet, and the lowest of a message registered
// twice.
TEST(NetPacketTest, EachPacketWritesItsOwnNumberForAMessage)
{
  CRecordingMessage first;
  CRecordingMessage second;
  CRecordingMessage third;
  CNetPacket same;
  CNetPacket shifted;
  CNetPacket twice;
  CNetPacket withGap;
  // Both begin with the same two entries; withGap then gets a null at 2, which uses up a number,
  // so its third message is 3.
  for (CNetPacket* packet : {&same, &withGap}) {
    packet->RegisterMessage(&first);
    packet->RegisterMessage(&second);
  }
  shifted.RegisterMessage(&second);
  shifted.RegisterMessage(&first);
  twice.RegisterMessage(&third);
  twice.RegisterMessage(&first);
  twice.RegisterMessage(&second);
  twice.RegisterMessage(&first);
  withGap.RegisterMessage(nullptr);
  withGap.RegisterMessage(&third);
  // The bytes are the first message, the second, its payload 2, then the third. In twice the third
  // is 0 and the first is both 1 and 3, giving 1, 2, 2, 0. Where the third is not registered,
  // nothing follows the payload.
  const struct {
    const char* name;
    CNetPacket& packet;
    Bytes expected;
  } cases[] = {
      {"the same order, the third unknown", same, {0, 1, 2}},
      {"another order", shifted, {1, 0, 2}},
      {"registered twice: the lowest", twice, {1, 2, 2, 0}},
      {"after a null entry", withGap, {0, 1, 2, 3}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    entry.packet.WriteMessageType(&first);
    entry.packet.WriteMessageType(&second);
    entry.packet.WriteByte(2);
    entry.packet.WriteMessageType(&third);
    EXPECT_EQ(entry.packet.GetBytes(), entry.expected);
    // The same through the writer of a message with its fields.
    entry.packet.Reset();
    entry.packet.WriteMessage(&first);
    entry.packet.WriteMessage(&second, std::uint8_t{2});
    entry.packet.WriteMessage(&third);
    EXPECT_EQ(entry.packet.GetBytes(), entry.expected);
  }
}
} // namespace
