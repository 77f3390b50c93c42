// One packet through the receive path of a client: the bytes arrive from the
// host and every message of them is read, as the client's view does before
// it draws.

#include "FuzzGame.h"
#include "FuzzHarness.h"

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"

namespace
{

std::vector<std::string> ClientPacketSeeds()
{
  // A packet of each host-to-player type number (0 to 72).
  std::vector<std::string> seeds;
  for (int type = 0; type < 73; ++type) {
    seeds.push_back(std::string(1, static_cast<char>(type)) + std::string(16, '\x02'));
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(packetclient, &ClientPacketSeeds, EFuzzFatal::Finding)
{
  COrvane& game = FuzzGame();
  CNetPacket& packet = game.GetPlayerViewTable()->GetAt(0)->hostToPlayer;
  packet.Reset();
  packet.SetBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // A message that cannot be read ends the packet, as on the client.
  SetReceivingPlayerIndex(0);
  while (packet.HasUnread() && packet.ReadAndDispatch(0)) {
  }
  packet.Reset();
}
