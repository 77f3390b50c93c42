#pragma once
// A session's listener for the session tests: per slot a host-to-player
// packet that knows the player list, and a log of what the session told it.

#include "net/NetPacket.h"
#include "net/NetSession.h"
#include "net/PlayerListMessage.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kit
{

class CSessionListener : public INetSessionReceiver
{
public:
  using Bytes = std::vector<std::uint8_t>;

  CSessionListener()
  {
    for (CNetPacket& packet : packets) {
      RegisterPlayerListMessage(packet);
    }
  }
  void ReceivePacket(CNetSession&, int slot, const std::uint8_t* data, std::size_t size) override
  {
    received.emplace_back(slot, Bytes(data, data + size));
  }
  void OnHostLost() override { ++hostLost; }
  void OnPlayerJoined(int slot) override { joined.push_back(slot); }
  void OnPlayerLeft(int slot) override { left.push_back(slot); }
  CNetPacket* GetHostPacketOfSlot(int slot) override { return &packets[slot]; }

  CNetPacket packets[2];
  std::vector<std::pair<int, Bytes>> received;
  std::vector<int> joined;
  std::vector<int> left;
  int hostLost = 0;
};

} // namespace Kit
