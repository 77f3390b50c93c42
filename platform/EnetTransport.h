#pragma once
// The network transport over UDP (ENet): one reliable ordered channel, so a
// lost datagram is sent again instead of stalling a player that waits for
// it. Addresses are numeric IPv4 texts; no name is looked up.

#include "platform/NetTransport.h"

#include <cstdint>
#include <memory>
#include <string>

struct _ENetHost;

class CEnetTransport : public CNetTransport
{
public:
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

private:
  explicit CEnetTransport(_ENetHost* host);

  _ENetHost* m_host;
  std::string m_lastError;
};
