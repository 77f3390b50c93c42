/*
 * Carries game messages over ENet, with an accepting side and a connecting side that share
 * everything after set-up. A background thread and Poll both run the same servicing step, which
 * turns ENet's events into queued ones. Poll takes them from the front of that queue. ENet's host
 * is not made for use by two threads at once, so once the thread runs, servicing, sending and
 * disconnecting happen under one mutex. A connection is named by the index of its slot in the
 * host's peer array, and ENet uses a slot again after its connection ends.
 */
#include "platform/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace
{
constexpr std::size_t kPeerLimit = 4;
constexpr std::size_t kChannelCount = 1;
// Often enough that ENet's acknowledgements and pings go out in good time,
// seldom enough to cost nothing worth measuring.
constexpr auto kServiceInterval = std::chrono::milliseconds(5);

// ENet's global set-up, done once for the process and kept to its end.
bool InitializeEnet(std::string& error)
{
  // A local static runs the set-up on the first call only, and its result is kept: after a failure
  // each later call reports the error again without a new try.
  static const bool initialized = enet_initialize() == 0;
  if (!initialized) {
    error = "the network library could not start";
  }
  return initialized;
}

bool ParseAddress(const char* text, std::uint16_t port, ENetAddress& address, std::string& error)
{
  address.port = port;
  // This ENet call only parses dotted numbers, so it cannot block on a name lookup.
  if (text == nullptr || enet_address_set_host_ip(&address, text) != 0) {
    error = std::string("not a numeric IPv4 address: ") + (text != nullptr ? text : "(none)");
    return false;
  }
  return true;
}
} // namespace

CEnetTransport::CEnetTransport(_ENetHost* host) : m_host(host) {}

CEnetTransport::~CEnetTransport()
{
  // A transport whose Connect failed has no thread yet. Otherwise the thread must be gone before
  // the host is touched below without the lock, and before it is destroyed.
  if (m_serviceThread.joinable()) {
    {
      // Setting the flag under the lock means the thread either sees it at its loop test or is
      // already waiting, where the notification reaches it.
      const std::lock_guard<std::mutex> hold(m_lock);
      m_stopping = true;
    }
    m_wake.notify_all();
    m_serviceThread.join();
  }
  // Tell connected peers now rather than letting them time out.
  for (std::size_t i = 0; i < m_host->peerCount; ++i) {
    if (m_host->peers[i].state == ENET_PEER_STATE_CONNECTED) {
      enet_peer_disconnect_now(&m_host->peers[i], 0);
    }
  }
  enet_host_flush(m_host);
  enet_host_destroy(m_host);
}

std::unique_ptr<CEnetTransport> CEnetTransport::Listen(const char* address, std::uint16_t port, std::string& error)
{
  ENetAddress bound{};
  if (!InitializeEnet(error) || !ParseAddress(address, port, bound, error)) {
    return nullptr;
  }
  ENetHost* host = enet_host_create(&bound, kPeerLimit, kChannelCount, 0, 0);
  if (host == nullptr) {
    error = "the game port could not be opened (in use?)";
    return nullptr;
  }
  // From here the transport owns the host, so its destructor is what destroys it.
  std::unique_ptr<CEnetTransport> transport(new CEnetTransport(host));
  transport->StartServicing();
  return transport;
}

std::unique_ptr<CEnetTransport> CEnetTransport::Connect(const char* address, std::uint16_t port, int timeoutMs,
                                                        int& hostPeer, std::string& error)
{
  ENetAddress target{};
  if (!InitializeEnet(error) || !ParseAddress(address, port, target, error)) {
    return nullptr;
  }
  // No address to bind, since this side accepts nobody, and a single slot for the one connection
  // to the host.
  ENetHost* host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (host == nullptr) {
    error = "no local port for the connection";
    return nullptr;
  }
  std::unique_ptr<CEnetTransport> transport(new CEnetTransport(host));
  ENetPeer* peer = enet_host_connect(host, &target, kChannelCount, 0);
  if (peer == nullptr) {
    error = "the connection could not be started";
    return nullptr;
  }
  // The game's long timeout already covers the handshake.
  transport->KeepQuietPeerHeld(static_cast<int>(peer - host->peers));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The handshake is driven here, on the caller's thread and without the lock, because the service
  // thread starts only once the connection stands.
  ENetEvent event;
  while (std::chrono::steady_clock::now() < deadline) {
    // The remaining time is worked out anew each round, as an event can end a wait early: with
    // 5000 ms allowed and an event after 1200, the next wait is at most 3800. The clock may pass
    // the deadline after the loop test, and a negative count cast to unsigned would become a very
    // long wait, hence the floor of 0.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int serviced = enet_host_service(host, &event, static_cast<enet_uint32>(left.count() > 0 ? left.count() : 0));
    if (serviced < 0) {
      break;
    }
    if (serviced > 0 && event.type == ENET_EVENT_TYPE_CONNECT && event.peer == peer) {
      // The slot's index is the handle that Send and Disconnect take. This host has one slot, so
      // it is 0.
      hostPeer = static_cast<int>(peer - host->peers);
      transport->StartServicing();
      return transport;
    }
    if (serviced > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
      enet_packet_destroy(event.packet);
    }
    if (serviced > 0 && event.type == ENET_EVENT_TYPE_DISCONNECT) {
      break;
    }
  }
  // Drops the half-made connection on this side without telling the other, so the destructor finds
  // no connected peer.
  enet_peer_reset(peer);
  error = "the host did not answer";
  return nullptr;
}

bool CEnetTransport::Send(int peer, const std::uint8_t* data, std::size_t size)
{
  const std::lock_guard<std::mutex> hold(m_lock);
  if (peer < 0 || static_cast<std::size_t>(peer) >= m_host->peerCount) {
    m_lastError = "no such connection";
    return false;
  }
  ENetPeer& target = m_host->peers[peer];
  if (target.state != ENET_PEER_STATE_CONNECTED) {
    m_lastError = "the connection is gone";
    return false;
  }
  // ENet copies the data here, so the caller's buffer is free again when Send returns.
  ENetPacket* packet = enet_packet_create(data, size, ENET_PACKET_FLAG_RELIABLE);
  if (packet == nullptr || enet_peer_send(&target, 0, packet) != 0) {
    // ENet takes over the packet only when the send succeeds. After a refusal it is still ours to
    // destroy.
    if (packet != nullptr) {
      enet_packet_destroy(packet);
    }
    m_lastError = "the message could not be queued";
    return false;
  }
  return true;
}

bool CEnetTransport::Poll(SNetTransportEvent& event)
{
  const std::lock_guard<std::mutex> hold(m_lock);
  // A failure is only noted: events queued earlier are still handed out, and false means that the
  // queue is empty, whatever the cause.
  if (!ServiceHeld()) {
    m_lastError = "receiving failed";
  }
  if (m_events.empty()) {
    return false;
  }
  event = std::move(m_events.front());
  m_events.pop_front();
  return true;
}

void CEnetTransport::Disconnect(int peer)
{
  const std::lock_guard<std::mutex> hold(m_lock);
  if (peer >= 0 && static_cast<std::size_t>(peer) < m_host->peerCount) {
    // ENet raises no disconnect event on the side that calls this, so Poll will not report the end
    // of this connection.
    enet_peer_disconnect_now(&m_host->peers[peer], 0);
    // What that connection said and is still queued is dropped with it, as
    // ENet drops what it had not handed out yet; a later connection on the
    // same handle starts clean.
    m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                  [peer](const SNetTransportEvent& queued) { return queued.peer == peer; }),
                   m_events.end());
  }
}

std::uint16_t CEnetTransport::GetPort() const
{
  return m_host->address.port;
}

void CEnetTransport::Flush()
{
  const std::lock_guard<std::mutex> hold(m_lock);
  enet_host_flush(m_host);
}

void CEnetTransport::SetPeerTimeout(std::uint32_t minimumMs, std::uint32_t maximumMs)
{
  const std::lock_guard<std::mutex> hold(m_lock);
  m_quietMinimumMs = minimumMs;
  m_quietMaximumMs = maximumMs;
  // Free slots are set too, and the stored values are applied again when a connection arrives.
  for (std::size_t i = 0; i < m_host->peerCount; ++i) {
    KeepQuietPeerHeld(static_cast<int>(i));
  }
}

void CEnetTransport::StartServicing()
{
  m_serviceThread = std::thread([this] { ServiceLoop(); });
}

void CEnetTransport::ServiceLoop()
{
  std::unique_lock<std::mutex> hold(m_lock);
  while (!m_stopping) {
    // A failure here shows again at the next Poll, which reports it.
    ServiceHeld();
    // The wait gives up the lock, which is when Send, Poll and the others get their turn. Waking
    // early does no harm, as the loop just services once more.
    m_wake.wait_for(hold, kServiceInterval);
  }
}

bool CEnetTransport::ServiceHeld()
{
  ENetEvent received;
  while (true) {
    // A timeout of 0 never waits, so the lock is held only while there are events to take. The
    // loop ends at 0, nothing left, or at a negative result, a failure.
    const int serviced = enet_host_service(m_host, &received, 0);
    if (serviced <= 0) {
      return serviced == 0;
    }
    SNetTransportEvent event;
    event.peer = static_cast<int>(received.peer - m_host->peers);
    switch (received.type) {
    case ENET_EVENT_TYPE_CONNECT:
      // ENet puts its own default timeouts back when it resets a slot, so each new connection
      // needs ours again.
      KeepQuietPeerHeld(event.peer);
      event.kind = NetTransportConnected;
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      event.kind = NetTransportDisconnected;
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      event.kind = NetTransportReceived;
      // The bytes are copied out because the packet is destroyed right after.
      event.bytes.assign(received.packet->data, received.packet->data + received.packet->dataLength);
      enet_packet_destroy(received.packet);
      break;
    case ENET_EVENT_TYPE_NONE:
      continue;
    }
    m_events.push_back(std::move(event));
  }
}

void CEnetTransport::KeepQuietPeerHeld(int peer)
{
  // The 0 leaves ENet's default for the limit on resends; only the two times are ours.
  enet_peer_timeout(&m_host->peers[peer], 0, m_quietMinimumMs, m_quietMaximumMs);
}
