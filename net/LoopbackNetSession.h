#pragma once
// CLoopbackNetSession: sessions joined inside one process. A host and its
// clients hand each other their packets through in-memory queues, so two
// games can play against each other in one test program. Until another
// session joins, a session is a lone host (single-player play).

#include "net/NetSession.h"

#include <deque>
#include <vector>

class CLoopbackNetSession : public CNetSession
{
public:
  explicit CLoopbackNetSession(INetSessionReceiver* receiver);
  ~CLoopbackNetSession() override;

  // The client joins the host's game and gets the next free player id; false
  // when the host is full or either side is already in another game.
  static bool Join(CLoopbackNetSession& host, CLoopbackNetSession& client);

  bool IsHost() const override { return m_host == nullptr; }
  bool IsRunning() const override { return m_host != nullptr || !m_clients.empty(); }
  int GetLocalId() const override { return m_localId; }
  // To an id that is not in the game the packet is dropped (and emptied).
  void SendPacket(CNetPacket& packet, int playerId) override;
  void ReceiveAll() override;
  // Leaves the game joined (a host: lets its clients go).
  void CloseSession() override { Leave(); }
  // Bytes waiting to be received.
  std::size_t GetPendingCount() const { return m_inbox.size(); }

private:
  struct SDelivery {
    int senderId;
    std::vector<std::uint8_t> bytes;
  };

  CLoopbackNetSession* FindPeer(int playerId) const;
  void Leave();

  int m_localId = kHostId;
  CLoopbackNetSession* m_host = nullptr;
  std::vector<CLoopbackNetSession*> m_clients;
  std::deque<SDelivery> m_inbox;
};
