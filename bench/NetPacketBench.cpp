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
// Before timing, each side's sum (and the packet's bytes) must equal the
// plain round's, so that each pair does equal work.
// Measured (core 6 of a machine loaded about 60 on 8 cores, medians of 5,
// processor time): 4.7 ms against 2.4 ms for the plain append (1.9x) and
// 72 ms for MessagePack; instructions per message in a timed round
// (callgrind, three rounds less one): 76.8 against 41.5 (1.85x). Goals: at
// most MessagePack's time, met; within 2x of the plain append, on the edge
// (1.9-2.1x in runs of the same day). Before, in the same run: 10.0 ms (4.2x), 129 instructions a message:
// each message found its type number by hashing its address, wrote it and
// each field under a room check of its own, and a text cost a strlen, a
// call to memcpy and a copy into the receiver's string. Now a message and
// its fields are written under one check (WriteMessage), its number is the
// one cached in the message at its first registration, a known-length text
// is copied in line and read as a view.
// Later: the first byte of a type number picks its receiver from a table of
// 256 (unknown numbers fail, 255 reads the escapes), and a cached one-byte
// number is written under one comparison: 68.3 instructions a message
// against 41.5 (1.65x), but the time did not move (4.2-4.5 ms against
// 2.0-2.2 ms before and after, pinned, load 40-68): the drain likely waits on the
// read position, which goes through memory twice a message (stored by the
// dispatch, loaded and stored by the receiver, loaded by the next
// dispatch), where the plain loop keeps its offset in a register.

#define MSGPACK_NO_BOOST
#include "net/NetPacket.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <bit>
#include <cstring>
#include <string_view>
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
    const bool read = packet.ReadValues(x, y);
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
    const bool read = packet.ReadValues(value, bits);
    g_sum += value + static_cast<std::int64_t>(std::bit_cast<float>(bits));
    return read;
  }
};

class CTextMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    // Used before the packet changes: read in place, as the plain side
    // reads its first character.
    std::string_view text;
    if (!packet.ReadStringView(text)) {
      return false;
    }
    g_sum += text.empty() ? 0 : text[0];
    return true;
  }
};

CByteMessage g_byte;
CPointMessage g_point;
CValueMessage g_value;
CTextMessage g_text;

[[gnu::always_inline]] inline std::size_t PlainRound(std::vector<std::uint8_t>& buffer);

// What one plain round leaves: every side reproduces its sum (and the packet
// its bytes) before it is timed, so that each pair does equal work.
struct SPlainOutput {
  std::int64_t sum = 0;
  std::vector<std::uint8_t> bytes;
};

SPlainOutput RunPlainRound()
{
  SPlainOutput output;
  const std::int64_t before = g_sum;
  PlainRound(output.bytes);
  output.sum = g_sum - before;
  return output;
}

// One round: 10^6 messages written, then read and dispatched; answers the
// bytes they took. Each side's round is in line in its benchmark, the buffer
// a local there: called, the vector appends of the plain reference took a
// quarter more instructions.
[[gnu::always_inline]] inline void WritePacketStream(CNetPacket& packet)
{
  for (int i = 0; i < kMessages; ++i) {
    switch (i & 3) {
    case 0:
      packet.WriteMessage(&g_byte, static_cast<std::uint8_t>(i));
      break;
    case 1:
      packet.WriteMessage(&g_point, static_cast<std::uint16_t>(i), std::uint16_t{240});
      break;
    case 2:
      packet.WriteMessage(&g_value, static_cast<std::uint32_t>(i), std::bit_cast<std::uint32_t>(0.5f));
      break;
    default:
      packet.WriteMessage(&g_text);
      packet.WriteString(std::string_view(kText, sizeof kText - 1));
      break;
    }
  }
}

[[gnu::always_inline]] inline void DrainPacket(CNetPacket& packet)
{
  while (packet.HasUnread()) {
    packet.ReadAndDispatch(0);
  }
}

[[gnu::always_inline]] inline std::size_t PacketRound(CNetPacket& packet)
{
  WritePacketStream(packet);
  const std::size_t bytes = packet.GetLength();
  DrainPacket(packet);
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
  const SPlainOutput plain = RunPlainRound();
  WritePacketStream(packet);
  const std::size_t bytes = packet.GetLength();
  const bool sameBytes = packet.GetBytes() == plain.bytes;
  const std::int64_t before = g_sum;
  DrainPacket(packet);
  packet.Reset();
  if (!sameBytes || g_sum - before != plain.sum) {
    state.SkipWithError("the packet's bytes or sum differ from the plain round's");
    return;
  }
  for (auto _ : state) {
    PacketRound(packet);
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
  const std::int64_t plainSum = RunPlainRound().sum;
  const std::int64_t before = g_sum;
  std::size_t bytes = MsgpackRound(buffer);
  if (g_sum - before != plainSum) {
    state.SkipWithError("MessagePack's sum differs from the plain round's");
    return;
  }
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
