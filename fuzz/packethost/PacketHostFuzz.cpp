// One packet through the receive path of a host: the bytes arrive from the
// client player and the host reads every message of them.

#include "FuzzGame.h"
#include "FuzzHarness.h"

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"

namespace
{

std::vector<std::string> HostPacketSeeds()
{
  // A packet of each player-to-host type number (0 to 31), with a few bytes
  // after it.
  std::vector<std::string> seeds;
  for (int type = 0; type < 32; ++type) {
    seeds.push_back(std::string(1, static_cast<char>(type)) + std::string(12, '\x01'));
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(packethost, &HostPacketSeeds, EFuzzFatal::Finding)
{
  COrvane& game = FuzzGame();
  CPlayerViewRecord* client = game.GetPlayerViewTable()->GetAt(1);
  client->playerToHost.Reset();
  client->playerToHost.SetBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  game.PumpNetworkInput();
}
