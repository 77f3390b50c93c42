#pragma once
// Finding running games over UDP: a host answers probes on its discovery
// port with what a joining player needs; a player sends one probe to a
// configured address and collects the answers for a short while.
//
// Probe (kProbeSize bytes): int program id, short protocol version, then
// zero bytes. Answer: int program id, int instance id, byte players, byte
// joining disabled, short game port, byte n, n name bytes. Answers are never
// larger than the probe and are rate-limited, so the port cannot be used to
// flood a third machine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SSessionAdvert {
  std::uint32_t instanceId = 0;
  std::string name;
  std::uint8_t players = 0;
  bool joiningDisabled = false;
  std::uint16_t gamePort = 0;
};

struct SDiscoveredSession {
  SSessionAdvert advert;
  // Where the answer came from (numeric IPv4).
  std::string address;
};

class CSessionResponder
{
public:
  static constexpr std::size_t kProbeSize = 48;
  static constexpr std::size_t kMaxNameSize = 32;
  static constexpr int kAnswersPerSecond = 32;

  ~CSessionResponder();
  CSessionResponder(const CSessionResponder&) = delete;
  CSessionResponder& operator=(const CSessionResponder&) = delete;

  // Listens on the address and port (port 0: the system picks one). Null,
  // with the reason in error, on failure.
  static std::unique_ptr<CSessionResponder> Open(const char* address, std::uint16_t port, std::uint32_t programId,
                                                 std::uint16_t version, std::string& error);
  // What the answers say from now on (the name is cut at kMaxNameSize).
  void SetAdvert(const SSessionAdvert& advert) { m_advert = advert; }
  // Answers the probes that are waiting, without blocking; returns how many
  // were answered.
  int AnswerProbes();
  std::uint16_t GetPort() const;

private:
  CSessionResponder(int socket, std::uint32_t programId, std::uint16_t version);
  bool TakeAnswerToken();

  int m_socket;
  std::uint32_t m_programId;
  std::uint16_t m_version;
  SSessionAdvert m_advert;
  long long m_windowStart = 0;
  int m_answersInWindow = 0;
};

// Sends one probe to the target address and port and collects the answers
// of this program and version that come within waitMs.
std::vector<SDiscoveredSession> ProbeSessions(const char* target, std::uint16_t port, std::uint32_t programId,
                                              std::uint16_t version, int waitMs, std::string& error);
// The probe's bytes, for tests and tools that speak the protocol.
std::vector<std::uint8_t> MakeSessionProbe(std::uint32_t programId, std::uint16_t version);
// The answer a host gives to a probe (the name cut at kMaxNameSize).
std::vector<std::uint8_t> MakeSessionAnswer(std::uint32_t programId, const SSessionAdvert& advert);
// The two readers of datagrams from anyone on the network, as the responder
// and the prober use them: whether the bytes are exactly a probe of this
// program and version; and the advert of an answer of this program (false,
// the advert untouched, for anything else).
bool IsSessionProbe(const std::uint8_t* bytes, std::size_t size, std::uint32_t programId, std::uint16_t version);
bool ReadSessionAnswer(const std::uint8_t* bytes, std::size_t size, std::uint32_t programId, SSessionAdvert& advert);
