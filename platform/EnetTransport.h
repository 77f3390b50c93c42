#pragma once
// The network transport over UDP (ENet): one reliable ordered channel, so a
// lost datagram is sent again instead of stalling a player that waits for
// it. Addresses are numeric IPv4 texts; no name is looked up.
//
// A thread of its own keeps the connections answered (acknowledgements,
// pings, resends) while the game's loop stands still, as it does for the
// whole of a map load: the other side would otherwise give the player up.
// What arrives meanwhile waits, in arrival order, for the next Poll.

#include "platform/NetTransport.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct _ENetHost;

class CEnetTransport : public CNetTransport
{
public:
  // A connection that answers nothing for the minimum is given up once
  // ENet's own checks fail, and at the maximum in any case; far above
  // ENet's five seconds, for a machine so loaded that even the service
  // thread waits long for its turn. A peer that ends properly says so at once.
  static constexpr std::uint32_t kQuietPeerMinimumMs = 30000;
  static constexpr std::uint32_t kQuietPeerMaximumMs = 60000;

  ~CEnetTransport() override;

  // Accepts connections on the address and port (port 0: one the system
  // picks, see GetPort). Null, with the reason in error, on failure.
  static std::unique_ptr<CEnetTransport> Listen(const char* address, std::uint16_t port, std::string& error);
  // Connects to a host, waiting at most timeoutMs; null, with the reason in
  // error, when no connection comes. hostPeer is the host's connection.
  static std::unique_ptr<CEnetTransport> Connect(const char* address, std::uint16_t port, int timeoutMs, int& hostPeer,
                                                 std::string& error);

  bool Send(int peer, const std::uint8_t* data, std::size_t size) override;
  bool Poll(SNetTransportEvent& event) override;
  void Disconnect(int peer) override;
  const char* GetLastErrorText() const override { return m_lastError.c_str(); }
  // The port the transport is bound to.
  std::uint16_t GetPort() const;
  // Sends what is queued now instead of at the next poll.
  void Flush();
  // How long a silent connection is kept, for this one's connections now
  // and later.
  void SetPeerTimeout(std::uint32_t minimumMs, std::uint32_t maximumMs);

private:
  explicit CEnetTransport(_ENetHost* host);
  void StartServicing();
  void ServiceLoop();
  // Moves every event ENet has into the queue; the lock is held.
  bool ServiceHeld();
  void KeepQuietPeerHeld(int peer);

  _ENetHost* m_host;
  std::string m_lastError;
  std::uint32_t m_quietMinimumMs = kQuietPeerMinimumMs;
  std::uint32_t m_quietMaximumMs = kQuietPeerMaximumMs;
  // Guards the ENet host and the queue, shared with the service thread.
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::deque<SNetTransportEvent> m_events;
  std::thread m_serviceThread;
};
