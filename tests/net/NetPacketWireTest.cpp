// The wire format's known answers, one table: type numbers both ways,
// draining, double registration, strings, growth and short reads.
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Logs id * 1000 + payload into a list shared by the messages, so one comparison shows which were
// reached, with what and in what order. A payload is below 1000, so the two parts stay apart:
// message 17 with payload 2 logs 17002.
class CCountingMessage : public CNetMessage
{
public:
  CCountingMessage(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint8_t payload = 0;
    if (!packet.ReadByte(payload)) {
      return false;
    }
    m_log.push_back(m_id * 1000 + payload);
    return true;
  }

private:
  std::vector<int>& m_log;
  int m_id;
};

// A packet with count distinct message types, each logging its index.
struct SRegisteredPacket {
  explicit SRegisteredPacket(int count)
  {
    for (int i = 0; i < count; ++i) {
      messages.push_back(std::make_unique<CCountingMessage>(log, i));
      packet.RegisterMessage(messages.back().get());
    }
  }
  // Declared before the messages, which hold a reference to it, so that it outlives them.
  std::vector<int> log;
  std::vector<std::unique_ptr<CCountingMessage>> messages;
  CNetPacket packet;
};

void CheckTypeNumber(int index, const Bytes& wire)
{
  // One more type than the index, which makes the index the highest valid number.
  SRegisteredPacket registered(index + 1);
  CNetPacket& packet = registered.packet;
  // In an empty packet the answer equals the bytes the number took: 1 for 254, 2 for 255, 3 for
  // 509.
  EXPECT_EQ(packet.WriteMessageType(registered.messages[index].get()), wire.size());
  EXPECT_EQ(packet.GetBytes(), wire);
  EXPECT_EQ(packet.ReadMessageType(), registered.messages[index].get());
  EXPECT_FALSE(packet.HasUnread());
}

void CheckDrainInOrder()
{
  SRegisteredPacket registered(18);
  CNetPacket& packet = registered.packet;
  const int types[] = {4, 4, 17};
  for (int i = 0; i < 3; ++i) {
    // The payload is the place in the sequence, which tells the two messages of type 4 apart as
    // 4000 and 4001.
    packet.WriteMessageType(registered.messages[types[i]].get());
    packet.WriteByte(static_cast<std::uint8_t>(i));
  }
  const std::uint32_t capacity = packet.GetCapacity();
  while (packet.HasUnread()) {
    ASSERT_TRUE(packet.ReadAndDispatch(0));
  }
  packet.Reset();
  EXPECT_EQ(registered.log, (std::vector<int>{4000, 4001, 17002}));
  EXPECT_EQ(packet.GetLength(), 0u);
  EXPECT_EQ(packet.GetReadPosition(), 0u);
  EXPECT_EQ(packet.GetCapacity(), capacity);
}

void CheckTwiceRegisteredIsWrittenLow()
{
  SRegisteredPacket registered(30);
  CNetPacket& packet = registered.packet;
  packet.RegisterMessage(registered.messages[21].get()); // index 30
  packet.WriteMessageType(registered.messages[21].get());
  EXPECT_EQ(packet.GetBytes(), (Bytes{21}));
  packet.Reset();
  // Built by hand, because the writer picks the lowest number, 21, and would not produce 30.
  const std::uint8_t wire[] = {30, 9};
  packet.SetBytes(wire, sizeof wire);
  EXPECT_TRUE(packet.ReadAndDispatch(0));
  // The log shows the message's id, 21, although it was reached through number 30.
  EXPECT_EQ(registered.log, (std::vector<int>{21009}));
}

void CheckUnregisteredWritesNothing()
{
  SRegisteredPacket registered(3);
  CCountingMessage stranger(registered.log, 99);
  // The 3 is one past the highest number, 2. It is the length below that shows nothing was
  // written.
  EXPECT_EQ(registered.packet.WriteMessageType(&stranger), 3u) << "answers the type count";
  EXPECT_EQ(registered.packet.GetLength(), 0u);
}

void CheckString()
{
  CNetPacket packet;
  EXPECT_EQ(packet.WriteString("Hi"), 0u);
  EXPECT_EQ(packet.GetBytes(), (Bytes{0x02, 0x00, 0x48, 0x69}));
  std::unique_ptr<char[]> text(packet.ReadString());
  ASSERT_NE(text, nullptr);
  // Compares three characters, so the terminator is checked too, although the packet carries only
  // two.
  EXPECT_EQ(std::string(text.get(), 3), std::string("Hi\0", 3));
}

void CheckGrowth()
{
  CNetPacket packet;
  EXPECT_EQ(packet.GetCapacity(), 0u);
  std::vector<std::uint32_t> capacities;
  for (int i = 0; i < 6; ++i) {
    packet.WriteByte(static_cast<std::uint8_t>(i));
    capacities.push_back(packet.GetCapacity());
  }
  // The block doubles when it is full: the third byte takes it from 2 to 4, the fourth still fits,
  // and the fifth takes it to 8.
  EXPECT_EQ(capacities, (std::vector<std::uint32_t>{1, 2, 4, 4, 8, 8}));
  packet.Reset();
  EXPECT_EQ(packet.GetCapacity(), 8u) << "the block is kept for the next step";
}

void CheckShortReads()
{
  CNetPacket packet;
  std::uint8_t byte = 0x5A;
  EXPECT_FALSE(packet.ReadByte(byte));
  EXPECT_EQ(byte, 0x5A);
  bool flag = false;
  EXPECT_FALSE(packet.ReadBool(flag));
  EXPECT_FALSE(flag);
  char buffer[2] = {'x', 'y'};
  packet.WriteByte(1);
  // One of the two bytes is there, and it must not be copied: a read is done whole or not at all.
  EXPECT_FALSE(packet.ReadBytes(buffer, 2));
  EXPECT_EQ(buffer[0], 'x');
}

TEST(NetPacketWireTest, KnownAnswers)
{
  // Each check builds its own packet, so the rows do not depend on their order. std::function lets
  // plain functions and lambdas that pass arguments share the table.
  const struct {
    const char* name;
    std::function<void()> check;
  } cases[] = {
      {"index 254 is one byte", [] { CheckTypeNumber(254, {254}); }},
      {"index 255 escapes once",
       [] {
         CheckTypeNumber(255, {255, 1});
       }},
      {"index 508",
       [] {
         CheckTypeNumber(508, {255, 254});
       }},
      {"index 509 escapes twice",
       [] {
         CheckTypeNumber(509, {255, 255, 1});
       }},
      {"4, 4, 17 drain in order and keep the block", CheckDrainInOrder},
      {"registered at 21 and 30: written as 21, both dispatch", CheckTwiceRegisteredIsWrittenLow},
      {"an unregistered message writes nothing", CheckUnregisteredWritesNothing},
      {"\"Hi\" is 02 00 48 69", CheckString},
      {"capacities grow 1, 2, 4, 4, 8, 8", CheckGrowth},
      {"short reads leave their outputs", CheckShortReads},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    entry.check();
  }
}

// What follows a type or message that cannot be read cannot be found: the
// rest of the packet is dropped and nothing after it is applied.
TEST(NetPacketWireTest, AnUnreadableMessageDropsTheRestOfThePacket)
{
  // Numbers 0 to 2 have messages and 3 is null. Where a row ends in 0, 2, those bytes would be
  // message 0 with payload 2 and would be logged if reading went on. Four escapes and a 1 make 4 *
  // 254 + 1 = 1017, far beyond the list.
  const struct {
    const char* name;
    Bytes wire;
  } cases[] = {
      {"type beyond the list", {7, 1, 0, 2}}, {"null entry", {3, 0, 2}},
      {"escape run at the end", {255}},       {"escapes beyond the list", {255, 255, 255, 255, 1, 0, 2}},
      {"message short of its payload", {1}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    SRegisteredPacket registered(3);
    registered.packet.RegisterMessage(nullptr); // index 3
    registered.packet.SetBytes(entry.wire.data(), entry.wire.size());
    EXPECT_FALSE(registered.packet.ReadAndDispatch(0));
    EXPECT_FALSE(registered.packet.HasUnread());
    EXPECT_TRUE(registered.log.empty());
  }
}

TEST(NetPacketWireTest, AppendSpaceCountsTheBytesForTheCaller)
{
  CNetPacket packet;
  packet.WriteByte(1);
  // The three new bytes are offsets 1 to 3 and already count towards the length. The pointer must
  // be used before the next write, which may move the block.
  std::uint8_t* space = packet.AppendSpace(3);
  space[0] = 7;
  space[2] = 9;
  EXPECT_EQ(packet.GetLength(), 4u);
  EXPECT_EQ(packet.GetBytes()[1], 7);
  EXPECT_EQ(packet.GetBytes()[3], 9);
  // WriteBytes answers the count it wrote, not an offset, which would be 4 here.
  EXPECT_EQ(packet.WriteBytes("ab", 2), 2u);
  // Zero-filled and longer than the two characters read, so that it ends as a string for
  // EXPECT_STREQ.
  char read[4] = {};
  EXPECT_TRUE(packet.Skip(4));
  EXPECT_TRUE(packet.ReadBytes(read, 2));
  EXPECT_STREQ(read, "ab");
}

TEST(NetPacketWireTest, AppendSpaceInAReusedBlockHoldsNoOldBytes)
{
  CNetPacket packet;
  packet.WriteInt(0xFFFFFFFF);
  packet.Reset();
  // Reset kept the block, so these four bytes lie where the 0xFF bytes were. They read as 0 only
  // because AppendSpace clears them.
  packet.AppendSpace(4);
  EXPECT_EQ(packet.GetBytes(), (Bytes{0, 0, 0, 0})) << "the last step's bytes never go out again";
}
} // namespace
