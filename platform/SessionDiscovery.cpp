/*
 * Lets a host be found over IPv4 UDP and a player look for hosts. On the host, AnswerProbes drains
 * a non-blocking socket and sends the current advert back for each datagram that passes
 * IsSessionProbe and the rate limit. On the player's side, ProbeSessions sends one probe from a
 * socket of its own and reads what comes back with ReadSessionAnswer until the wait is over. The
 * Make functions and their readers fix the byte layout by offset, so they must change together.
 */
#include "platform/SessionDiscovery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{
long long NowMs()
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
  // Low byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

void PutU16(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::uint32_t GetU32(const std::uint8_t* bytes)
{
  // Each byte is widened before its shift: left alone it would become an int, where a byte of 128
  // or more shifted by 24 reaches the sign bit.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t GetU16(const std::uint8_t* bytes)
{
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

bool MakeAddress(const char* text, std::uint16_t port, sockaddr_in& address, std::string& error)
{
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  // inet_pton takes dotted numbers only, so a host name is refused here instead of being looked
  // up.
  if (text == nullptr || inet_pton(AF_INET, text, &address.sin_addr) != 1) {
    error = std::string("not a numeric IPv4 address: ") + (text != nullptr ? text : "(none)");
    return false;
  }
  return true;
}

int OpenUdpSocket(std::string& error)
{
  // Being non-blocking is what ends the loop in AnswerProbes: with the queue empty, recvfrom fails
  // instead of waiting.
  const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (handle < 0) {
    error = std::string("no UDP socket: ") + std::strerror(errno);
  }
  return handle;
}

} // namespace

bool IsSessionProbe(const std::uint8_t* bytes, std::size_t size, std::uint32_t programId, std::uint16_t version)
{
  return size == CSessionResponder::kProbeSize && GetU32(bytes) == programId && GetU16(bytes + 4) == version &&
         std::all_of(bytes + 6, bytes + size, [](std::uint8_t byte) { return byte == 0; });
}

bool ReadSessionAnswer(const std::uint8_t* bytes, std::size_t size, std::uint32_t programId, SSessionAdvert& advert)
{
  // 4 + 4 + 1 + 1 + 2 + 1 bytes stand before the name, so an answer with a 5-byte name must be
  // exactly 18 bytes long. Every check comes before the first write to the advert, which keeps it
  // untouched on failure.
  constexpr std::size_t kFixed = 13;
  if (size < kFixed || GetU32(bytes) != programId) {
    return false;
  }
  const std::size_t length = bytes[12];
  if (length > CSessionResponder::kMaxNameSize || size != kFixed + length) {
    return false;
  }
  advert.instanceId = GetU32(bytes + 4);
  advert.players = bytes[8];
  advert.joiningDisabled = bytes[9] != 0;
  advert.gamePort = GetU16(bytes + 10);
  advert.name.assign(reinterpret_cast<const char*>(bytes + kFixed), length);
  return true;
}

std::vector<std::uint8_t> MakeSessionAnswer(std::uint32_t programId, const SSessionAdvert& advert)
{
  std::vector<std::uint8_t> answer;
  PutU32(answer, programId);
  PutU32(answer, advert.instanceId);
  answer.push_back(advert.players);
  answer.push_back(advert.joiningDisabled ? 1 : 0);
  PutU16(answer, advert.gamePort);
  // The cut keeps an answer at 13 + 32 = 45 bytes at most, below the 48 of a probe.
  const std::size_t length = std::min(advert.name.size(), CSessionResponder::kMaxNameSize);
  answer.push_back(static_cast<std::uint8_t>(length));
  answer.insert(answer.end(), advert.name.begin(), advert.name.begin() + static_cast<std::ptrdiff_t>(length));
  return answer;
}

std::vector<std::uint8_t> MakeSessionProbe(std::uint32_t programId, std::uint16_t version)
{
  std::vector<std::uint8_t> probe;
  PutU32(probe, programId);
  PutU16(probe, version);
  probe.resize(CSessionResponder::kProbeSize, 0);
  return probe;
}

CSessionResponder::CSessionResponder(int socket, std::uint32_t programId, std::uint16_t version)
    : m_socket(socket), m_programId(programId), m_version(version)
{
}

CSessionResponder::~CSessionResponder()
{
  close(m_socket);
}

std::unique_ptr<CSessionResponder> CSessionResponder::Open(const char* address, std::uint16_t port,
                                                           std::uint32_t programId, std::uint16_t version,
                                                           std::string& error)
{
  sockaddr_in bound{};
  if (!MakeAddress(address, port, bound, error)) {
    return nullptr;
  }
  const int handle = OpenUdpSocket(error);
  if (handle < 0) {
    return nullptr;
  }
  if (bind(handle, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0) {
    error = std::string("the discovery port could not be opened: ") + std::strerror(errno);
    close(handle);
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it. From here on the responder
  // owns the socket and closes it.
  return std::unique_ptr<CSessionResponder>(new CSessionResponder(handle, programId, version));
}

std::uint16_t CSessionResponder::GetPort() const
{
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return 0;
  }
  return ntohs(address.sin_port);
}

// Counts answers in windows: a call made 1000 ms or more after the current window began opens a
// new one. After 32 answers further calls fail until then, but 32 late in one window and 32 early
// in the next can follow closely.
bool CSessionResponder::TakeAnswerToken()
{
  const long long now = NowMs();
  if (now - m_windowStart >= 1000) {
    m_windowStart = now;
    m_answersInWindow = 0;
  }
  if (m_answersInWindow >= kAnswersPerSecond) {
    return false;
  }
  ++m_answersInWindow;
  return true;
}

int CSessionResponder::AnswerProbes()
{
  int answered = 0;
  // One byte more than a probe: recvfrom cuts a longer datagram to the buffer, so it shows up as
  // 49 bytes and is refused. With 48 it could pass for a probe.
  std::uint8_t buffer[kProbeSize + 1];
  while (true) {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t size = recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (size < 0) {
      return answered;
    }
    // The probe check runs first, so that other datagrams use up no answers. A probe over the
    // limit is dropped, not kept for later.
    if (!IsSessionProbe(buffer, static_cast<std::size_t>(size), m_programId, m_version) || !TakeAnswerToken()) {
      continue;
    }
    const std::vector<std::uint8_t> answer = MakeSessionAnswer(m_programId, m_advert);
    if (sendto(m_socket, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&from), fromSize) ==
        static_cast<ssize_t>(answer.size())) {
      ++answered;
    }
  }
}

std::vector<SDiscoveredSession> ProbeSessions(const char* target, std::uint16_t port, std::uint32_t programId,
                                              std::uint16_t version, int waitMs, std::string& error)
{
  std::vector<SDiscoveredSession> found;
  sockaddr_in to{};
  if (!MakeAddress(target, port, to, error)) {
    return found;
  }
  const int handle = OpenUdpSocket(error);
  if (handle < 0) {
    return found;
  }
  const std::vector<std::uint8_t> probe = MakeSessionProbe(programId, version);
  if (sendto(handle, probe.data(), probe.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
    error = std::string("the probe could not be sent: ") + std::strerror(errno);
    close(handle);
    return found;
  }
  const long long deadline = NowMs() + waitMs;
  // Each poll gets only the time left, so arriving datagrams never extend the wait: with waitMs
  // 500 and one read at 200 ms, the next poll waits 300 at most.
  for (long long left = waitMs; left > 0; left = deadline - NowMs()) {
    pollfd waiting{handle, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(left)) <= 0) {
      break;
    }
    // Enough for the longest answer, 45 bytes. A longer datagram is cut to 48, which would need a
    // 35-byte name, and the reader refuses names over 32.
    std::uint8_t buffer[CSessionResponder::kProbeSize];
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t size = recvfrom(handle, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    SDiscoveredSession session;
    if (size > 0 && ReadSessionAnswer(buffer, static_cast<std::size_t>(size), programId, session.advert)) {
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
      session.address = text;
      found.push_back(std::move(session));
    }
  }
  close(handle);
  return found;
}
