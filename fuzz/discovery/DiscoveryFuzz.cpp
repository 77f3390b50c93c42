// The game-discovery datagrams, which anyone on the network may send: the
// bytes as a datagram at the host's discovery port (a probe, which a host
// answers with its advert) or at a joining player's socket (an answer, whose
// advert the join screen lists by name); the first byte chooses. An answer
// read, written again as a host writes it, must read the same.

#include "FuzzHarness.h"

#include "net/TransportNetSession.h"
#include "platform/SessionDiscovery.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

enum EDatagram : std::size_t { DatagramProbe, DatagramAnswer, DatagramKindCount };

constexpr std::uint32_t kProgramId = CTransportNetSession::kProgramId;
constexpr std::uint16_t kVersion = CTransportNetSession::kProtocolVersion;

std::string AsText(const std::vector<std::uint8_t>& bytes)
{
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> DiscoverySeeds()
{
  SSessionAdvert advert;
  advert.instanceId = 0x12345678;
  advert.name = "Evening game";
  advert.players = 1;
  advert.gamePort = 28761;
  SSessionAdvert closed = advert;
  closed.joiningDisabled = true;
  closed.name.clear();
  const std::string probe(1, static_cast<char>(DatagramProbe));
  const std::string answer(1, static_cast<char>(DatagramAnswer));
  return {probe + AsText(MakeSessionProbe(kProgramId, kVersion)),
          answer + AsText(MakeSessionAnswer(kProgramId, advert)),
          answer + AsText(MakeSessionAnswer(kProgramId, closed))};
}

} // namespace

TAVREL_FUZZ_TARGET(discovery, &DiscoverySeeds, EFuzzFatal::Finding)
{
  std::string rest = bytes;
  const std::size_t kind = TakeChoice(rest, DatagramKindCount);
  const auto* data = reinterpret_cast<const std::uint8_t*>(rest.data());
  if (kind == DatagramProbe) {
    if (IsSessionProbe(data, rest.size(), kProgramId, kVersion)) {
      SSessionAdvert advert;
      advert.name = "Game";
      MakeSessionAnswer(kProgramId, advert);
    }
    return;
  }
  SSessionAdvert advert;
  if (!ReadSessionAnswer(data, rest.size(), kProgramId, advert)) {
    return;
  }
  // Written again (as the host writes it) and read, it is the same advert.
  const std::vector<std::uint8_t> again = MakeSessionAnswer(kProgramId, advert);
  SSessionAdvert reread;
  if (!ReadSessionAnswer(again.data(), again.size(), kProgramId, reread) || reread.instanceId != advert.instanceId ||
      reread.name != advert.name || reread.players != advert.players ||
      reread.joiningDisabled != advert.joiningDisabled || reread.gamePort != advert.gamePort) {
    std::fprintf(stderr, "an answer read does not read the same once written again\n");
    std::abort();
  }
}
