// Damaged packets of every message type, with a fixed seed: packets cut
// short, run on and with flipped bits are dispatched in both directions.
// Under the sanitizers nothing may be read past a packet and nothing may be
// allocated beyond what the packet's bytes can hold; a dispatch may apply a
// message or drop the packet, never more.

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// A well-formed-looking payload: a mix of small numbers, strings with their
// length and counts, the shapes the message tables are made of.
Bytes MakePayload(std::mt19937& random)
{
  Bytes payload;
  const int fields = static_cast<int>(random() % 8);
  for (int i = 0; i < fields; ++i) {
    switch (random() % 4) {
    case 0: // a byte or a count
      payload.push_back(static_cast<std::uint8_t>(random() % 4));
      break;
    case 1: // an int
      for (int b = 0; b < 4; ++b) {
        payload.push_back(static_cast<std::uint8_t>(b == 0 ? random() % 64 : 0));
      }
      break;
    case 2: { // a string
      const std::uint8_t length = static_cast<std::uint8_t>(random() % 6);
      payload.push_back(length);
      payload.push_back(0);
      for (int c = 0; c < length; ++c) {
        payload.push_back(static_cast<std::uint8_t>('a' + random() % 26));
      }
      break;
    }
    default: // a float
      payload.insert(payload.end(), {0, 0, 0x80, 0x3F});
      break;
    }
  }
  return payload;
}

Bytes Mutate(Bytes bytes, std::mt19937& random)
{
  switch (random() % 3) {
  case 0:
    bytes.resize(bytes.empty() ? 0 : random() % bytes.size());
    break;
  case 1: {
    const int extra = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < extra; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(random()));
    }
    break;
  }
  default:
    if (!bytes.empty()) {
      const std::size_t bit = random() % (bytes.size() * 8);
      bytes[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    break;
  }
  return bytes;
}

class NetMessageMutation : public ::testing::TestWithParam<bool>
{
};

TEST_P(NetMessageMutation, DamagedPacketsOfEveryTypeAreReadWithinTheirBytes)
{
  const bool hostToPlayer = GetParam();
  COrvane game;
  CPlayerViewTable& table = *game.GetPlayerViewTable();
  table.AddPlayer(0);
  table.AddPlayer(1);
  CPlayerViewRecord& record = *table.GetAt(hostToPlayer ? 0 : 1);
  CNetPacket& packet = hostToPlayer ? record.hostToPlayer : record.playerToHost;
  const int player = hostToPlayer ? 0 : 1;
  std::mt19937 random(hostToPlayer ? 20261216u : 61216u);
  const auto types = static_cast<int>(packet.GetMessageTypeCount());
  ASSERT_GT(types, 0);
  for (int type = 0; type < types; ++type) {
    SCOPED_TRACE(type);
    for (int round = 0; round < 40; ++round) {
      Bytes wire{static_cast<std::uint8_t>(type)};
      const Bytes payload = MakePayload(random);
      wire.insert(wire.end(), payload.begin(), payload.end());
      const Bytes damaged = round == 0 ? wire : Mutate(wire, random);
      packet.SetBytes(damaged.data(), damaged.size());
      game.DispatchAll(packet, player);
      ASSERT_EQ(packet.GetLength(), 0u);
      ASSERT_EQ(packet.GetReadPosition(), 0u);
      // Whatever the message answered goes nowhere here.
      record.hostToPlayer.Reset();
      record.playerToHost.Reset();
      table.GetAt(0)->hostToPlayer.Reset();
      table.GetAt(0)->playerToHost.Reset();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, NetMessageMutation, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("HostToPlayer") : std::string("PlayerToHost");
                         });
} // namespace
