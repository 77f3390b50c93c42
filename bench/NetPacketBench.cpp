// Writing and draining a stream of mixed messages (the shapes of the game's
// commands and reports: a byte, a short pair, an int with a float, a short
// text) through a packet, beside MessagePack on the same fields and beside a
// plain append of the same bytes to a vector read back with memcpy. Each
// run handles 10^6 messages.
// Every side first fills its buffer once untimed, as the game's packets keep
// their blocks from step to step. A fresh packet grows to 8.5 MB in its
// first round, copying its block at each doubling; on this machine the first
// touch of a page costs about 50 us, and that round took 160-370 ms (some
// 6,300 page faults, the copies' memmove) against 20-30 ms for the next. A
// run of a few rounds counted it in: the same code measured 12.3 ms in one
// session and 243 ms in a later one.
// Measured (core 4 of a loaded machine, medians of 5, processor time): 12.8-
// 16.0 ms against 4.0-5.0 ms for the plain append (2.5-3.5x) and 119-131 ms
// for MessagePack (about a tenth); instructions (callgrind, first round and
// one timed round): 279 M against 85 M (3.3x). Goals: at most MessagePack's
// time, met; within 2x of the plain append, missed. Before the packet wrote
// each field under one check of its room, in the same runs: 23.0 ms against
// 4.0 ms (5.7x), 452 M instructions (5.3x). What is left: each message finds its
// type number by hashing and is a virtual receive; every field checks the
// room and stores its length again, since a byte store may alias the
// packet's own members; a text costs a strlen and two copies.

#define MSGPACK_NO_BOOST
#include "net/NetPacket.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kMessages = 1000000;
constexpr char kText[] = "Hold the bridge";

// The mixed stream: message i has kind i % 4.
std::int64_t g_sum = 0;

class CByteMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint8_t value = 0;
    const bool read = packet.ReadByte(value);
    g_sum += value;
    return read;
  }
};

class CPointMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    const bool read = packet.ReadShort(x) && packet.ReadShort(y);
    g_sum += x + y;
    return read;
  }
};

class CValueMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint32_t value = 0;
    std::uint32_t bits = 0;
    const bool read = packet.ReadInt(value) && packet.ReadInt(bits);
    g_sum += value + static_cast<std::int64_t>(std::bit_cast<float>(bits));
    return read;
  }
};

class CTextMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    if (!packet.ReadString(m_text)) {
      return false;
    }
    g_sum += m_text[0];
    return true;
  }

private:
  // Kept from message to message, as a receiver keeps its line: its block
  // is reused.
  std::string m_text;
};

CByteMessage g_byte;
CPointMessage g_point;
CValueMessage g_value;
CTextMessage g_text;

// One round: 10^6 messages written, then read and dispatched; answers the
// bytes they took. Each side's round is in line in its benchmark, the buffer
// a local there: called, the vector appends of the plain reference took a
// quarter more instructions.
[[gnu::always_inline]] inline std::size_t PacketRound(CNetPacket& packet)
{
  for (int i = 0; i < kMessages; ++i) {
    switch (i & 3) {
    case 0:
      packet.WriteMessageType(&g_byte);
      packet.WriteByte(static_cast<std::uint8_t>(i));
      break;
    case 1:
      packet.WriteMessageType(&g_point);
      packet.WriteShort(static_cast<std::uint16_t>(i));
      packet.WriteShort(240);
      break;
    case 2:
      packet.WriteMessageType(&g_value);
      packet.WriteInt(static_cast<std::uint32_t>(i));
      packet.WriteInt(std::bit_cast<std::uint32_t>(0.5f));
      break;
    default:
      packet.WriteMessageType(&g_text);
      packet.WriteString(kText);
      break;
    }
  }
  const std::size_t bytes = packet.GetLength();
  while (packet.HasUnread()) {
    packet.ReadAndDispatch(0);
  }
  packet.Reset();
  return bytes;
}

void NetPacketWriteAndDrain(benchmark::State& state)
{
  CNetPacket packet;
  packet.RegisterMessage(&g_byte);
  packet.RegisterMessage(&g_point);
  packet.RegisterMessage(&g_value);
  packet.RegisterMessage(&g_text);
  // The game's packets keep their blocks from step to step: the timed
  // rounds start from a grown one, as do the references' buffers.
  std::size_t bytes = PacketRound(packet);
  for (auto _ : state) {
    bytes = PacketRound(packet);
  }
  benchmark::DoNotOptimize(g_sum);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(NetPacketWriteAndDrain)->Unit(benchmark::kMillisecond);

// The same fields as MessagePack arrays [kind, fields...], unpacked one
// object at a time.
[[gnu::always_inline]] inline std::size_t MsgpackRound(msgpack::sbuffer& buffer)
{
  buffer.clear();
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  for (int i = 0; i < kMessages; ++i) {
    switch (i & 3) {
    case 0:
      packer.pack_array(2).pack(0).pack(static_cast<std::uint8_t>(i));
      break;
    case 1:
      packer.pack_array(3).pack(1).pack(static_cast<std::uint16_t>(i)).pack(static_cast<std::uint16_t>(240));
      break;
    case 2:
      packer.pack_array(3).pack(2).pack(static_cast<std::uint32_t>(i)).pack(0.5f);
      break;
    default:
      packer.pack_array(2).pack(3).pack(kText);
      break;
    }
  }
  const std::size_t bytes = buffer.size();
  std::size_t offset = 0;
  while (offset < buffer.size()) {
    msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size(), offset);
    const msgpack::object& object = handle.get();
    const msgpack::object* fields = object.via.array.ptr;
    switch (fields[0].as<int>()) {
    case 0:
      g_sum += fields[1].as<std::uint8_t>();
      break;
    case 1:
      g_sum += fields[1].as<std::uint16_t>() + fields[2].as<std::uint16_t>();
      break;
    case 2:
      g_sum += fields[1].as<std::uint32_t>() + static_cast<std::int64_t>(fields[2].as<float>());
      break;
    default:
      g_sum += fields[1].via.str.ptr[0];
      break;
    }
  }
  return bytes;
}

void MsgpackWriteAndDrain(benchmark::State& state)
{
  msgpack::sbuffer buffer;
  std::size_t bytes = MsgpackRound(buffer);
  for (auto _ : state) {
    bytes = MsgpackRound(buffer);
  }
  benchmark::DoNotOptimize(g_sum);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(MsgpackWriteAndDrain)->Unit(benchmark::kMillisecond);

// The packet's bytes appended to a vector and read back field by field with
// memcpy: the floor for the same work without type lists or checks.
[[gnu::always_inline]] inline std::size_t PlainRound(std::vector<std::uint8_t>& buffer)
{
  const auto append = [&buffer](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size);
  };
  const std::uint16_t textLength = sizeof kText - 1;
  buffer.clear();
  for (int i = 0; i < kMessages; ++i) {
    const auto kind = static_cast<std::uint8_t>(i & 3);
    append(&kind, 1);
    if (kind == 0) {
      const auto value = static_cast<std::uint8_t>(i);
      append(&value, 1);
    } else if (kind == 1) {
      const std::uint16_t point[2] = {static_cast<std::uint16_t>(i), 240};
      append(point, 4);
    } else if (kind == 2) {
      const std::uint32_t value = static_cast<std::uint32_t>(i);
      const float half = 0.5f;
      append(&value, 4);
      append(&half, 4);
    } else {
      append(&textLength, 2);
      append(kText, textLength);
    }
  }
  std::size_t at = 0;
  while (at < buffer.size()) {
    const std::uint8_t kind = buffer[at++];
    if (kind == 0) {
      g_sum += buffer[at++];
    } else if (kind == 1) {
      std::uint16_t point[2];
      std::memcpy(point, &buffer[at], 4);
      at += 4;
      g_sum += point[0] + point[1];
    } else if (kind == 2) {
      std::uint32_t value = 0;
      float half = 0;
      std::memcpy(&value, &buffer[at], 4);
      std::memcpy(&half, &buffer[at + 4], 4);
      at += 8;
      g_sum += value + static_cast<std::int64_t>(half);
    } else {
      std::uint16_t length = 0;
      std::memcpy(&length, &buffer[at], 2);
      g_sum += buffer[at + 2];
      at += 2 + length;
    }
  }
  return buffer.size();
}

void PlainAppendAndRead(benchmark::State& state)
{
  std::vector<std::uint8_t> buffer;
  std::size_t bytes = PlainRound(buffer);
  for (auto _ : state) {
    bytes = PlainRound(buffer);
  }
  benchmark::DoNotOptimize(g_sum);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(PlainAppendAndRead)->Unit(benchmark::kMillisecond);
} // namespace
