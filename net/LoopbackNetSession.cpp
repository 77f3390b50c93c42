/*
 * Carries packets between sessions in one process by copying their bytes into the peer's inbox,
 * which ReceiveAll later hands to the base class. A client points at its host and the host lists
 * its clients; Join sets both sides and Leave clears both.
 */
#include "net/LoopbackNetSession.h"

#include "net/NetPacket.h"

#include <algorithm>

CLoopbackNetSession::CLoopbackNetSession(INetSessionReceiver* receiver) : CNetSession(receiver) {}

CLoopbackNetSession::~CLoopbackNetSession()
{
  Leave();
}

// A peer that goes away must not leave the other side holding its address.
void CLoopbackNetSession::Leave()
{
  if (m_host != nullptr) {
    auto& clients = m_host->m_clients;
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    m_host = nullptr;
  }
  for (CLoopbackNetSession* client : m_clients) {
    client->m_host = nullptr;
    client->m_localId = kHostId;
  }
  m_clients.clear();
}

bool CLoopbackNetSession::Join(CLoopbackNetSession& host, CLoopbackNetSession& client)
{
  // The + 1 is the host's own slot. Refusing a host that is itself a client keeps the game one
  // level deep, as FindPeer expects.
  if (&host == &client || host.m_host != nullptr || client.m_host != nullptr || !client.m_clients.empty() ||
      static_cast<int>(host.m_clients.size()) + 1 >= kSlotCount) {
    return false;
  }
  // Takes the lowest free id: with kHostId + 1 and kHostId + 3 in use, the newcomer gets kHostId +
  // 2.
  int id = kHostId + 1;
  while (host.FindPeer(id) != nullptr) {
    ++id;
  }
  client.m_host = &host;
  client.m_localId = id;
  host.m_clients.push_back(&client);
  return true;
}

CLoopbackNetSession* CLoopbackNetSession::FindPeer(int playerId) const
{
  // A client finds only its host, so clients never reach each other directly.
  if (m_host != nullptr) {
    return playerId == kHostId ? m_host : nullptr;
  }
  for (CLoopbackNetSession* client : m_clients) {
    if (client->m_localId == playerId) {
      return client;
    }
  }
  return nullptr;
}

void CLoopbackNetSession::SendPacket(CNetPacket& packet, int playerId)
{
  CLoopbackNetSession* peer = FindPeer(playerId);
  if (peer != nullptr && packet.GetLength() != 0) {
    peer->m_inbox.push_back(SDelivery{m_localId, packet.GetBytes()});
  }
  packet.Reset();
}

void CLoopbackNetSession::ReceiveAll()
{
  // A receiver may send while it receives; only what was waiting is taken.
  std::deque<SDelivery> waiting;
  waiting.swap(m_inbox);
  for (const SDelivery& delivery : waiting) {
    TakeReceivedData(delivery.senderId, delivery.bytes.data(), delivery.bytes.size());
  }
}
