#pragma once
// A connection-oriented datagram transport as the network session sees it:
// numbered peers, reliable ordered delivery, connect and disconnect events,
// all polled on the main thread. The real back end runs over UDP; tests use
// a fake that fails on request.

#include <cstddef>
#include <cstdint>
#include <vector>

enum ENetTransportEvent { NetTransportConnected, NetTransportDisconnected, NetTransportReceived };

struct SNetTransportEvent {
  ENetTransportEvent kind = NetTransportReceived;
  // The transport's handle of the connection the event is about; the sender
  // of received bytes is always this connection.
  int peer = -1;
  std::vector<std::uint8_t> bytes;
};

class CNetTransport
{
public:
  CNetTransport() = default;
  virtual ~CNetTransport() = default;
  CNetTransport(const CNetTransport&) = delete;
  CNetTransport& operator=(const CNetTransport&) = delete;

  // Queues the bytes for the peer; false when they cannot be sent (no such
  // peer, a peer already gone, the transport refusing them).
  virtual bool Send(int peer, const std::uint8_t* data, std::size_t size) = 0;
  // The next event, false when none is waiting.
  virtual bool Poll(SNetTransportEvent& event) = 0;
  // Ends one connection; no event is reported for it.
  virtual void Disconnect(int peer) = 0;
  // The text of the transport's last failure, for the log.
  virtual const char* GetLastErrorText() const = 0;
};
