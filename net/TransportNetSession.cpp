/*
 * Runs the session over a transport. ReceiveAll polls the events, hands each to its Handle method,
 * then sends keep-alives and looks for silence. On the host a connection waits in m_pendingPeer
 * until its hello is read and AdmitPlayer gives it slot 1; on a client slot 0 holds the connection
 * to the host. m_slotPeers ties slots to connections, with -1 for none. A peer lost through a
 * disconnect, failed sends or silence ends in LosePlayer on the host and in LoseHost on a client.
 */
#include "net/TransportNetSession.h"

#include "core/ErrorReporting.h"
#include "net/NetPacket.h"
#include "platform/NetTransport.h"
#include "platform/PlatformClock.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;

// Silence on the network is a matter of the wall clock, whatever clock the
// game's steps go by.
std::uint32_t WallClockMilliseconds()
{
  // The cast wraps at 2^32 ms. Users of this clock subtract two unsigned times, so their
  // differences stay right across the wrap.
  return static_cast<std::uint32_t>(PlatformRealCounter() / kNanosecondsPerMillisecond);
}

const char* RefusalName(ENetRefusal kind)
{
  switch (kind) {
  case NetRefusalMalformed:
    return "a damaged message";
  case NetRefusalOversized:
    return "a message too large";
  case NetRefusalFlooding:
    return "messages faster than any player sends";
  default:
    return "a message";
  }
}
} // namespace

CTransportNetSession::CTransportNetSession(INetSessionReceiver* receiver)
    : CNetSession(receiver), m_clock(WallClockMilliseconds)
{
  ResetSlots();
}

void CTransportNetSession::SetClock(ClockSource clock)
{
  // Calling an empty std::function throws, so an empty clock is replaced by the wall clock.
  m_clock = clock ? std::move(clock) : ClockSource(WallClockMilliseconds);
}

int CTransportNetSession::GetRefusals(int slot) const
{
  return slot >= 0 && slot < kSlotCount ? m_refusals[slot] : 0;
}

// Gives a new connection a fresh start. Without it the slot would inherit the silence, the spent
// budget and the refusals of whoever held it before.
void CTransportNetSession::StartSlotClocks(int slot)
{
  const std::uint32_t now = m_clock();
  m_lastHeard[slot] = now;
  m_lastSent[slot] = now;
  m_budget[slot] = kPlayerByteBudget;
  m_budgetTime[slot] = now;
  m_refusals[slot] = 0;
  std::fill(std::begin(m_refusalLogged[slot]), std::end(m_refusalLogged[slot]), false);
}

CTransportNetSession::~CTransportNetSession()
{
  // Called from a destructor, this runs this class's CloseSession, not an override in a derived
  // class.
  CloseSession();
}

bool CTransportNetSession::HostSession(std::unique_ptr<CNetTransport> transport, const char* playerName,
                                       const char* sessionName)
{
  if (m_open || !transport) {
    return false;
  }
  m_transport = std::move(transport);
  m_open = true;
  m_isHost = true;
  // Joining disabled during an earlier session does not carry over into this one.
  m_joiningDisabled = false;
  m_sessionName = sessionName != nullptr ? sessionName : "";
  ResetSlots();
  const std::string name = CleanPlayerName(playerName, kMaxPlayerName);
  m_ownName = name;
  SetSlotName(0, name.c_str());
  // The counter is not set back when a session closes, so a later session on this object goes on
  // with new ids.
  SetSlotPlayerId(0, m_nextPlayerId++);
  return true;
}

bool CTransportNetSession::JoinSession(std::unique_ptr<CNetTransport> transport, int hostPeer, const char* playerName)
{
  if (m_open || !transport) {
    return false;
  }
  m_transport = std::move(transport);
  m_open = true;
  m_isHost = false;
  ResetSlots();
  const std::string name = CleanPlayerName(playerName, kMaxPlayerName);
  m_ownName = name;
  SetSlotName(0, name.c_str());
  m_slotPeers[0] = hostPeer;
  // Started before the hello is sent, so the host's silence is measured from now and not from an
  // old time stamp.
  StartSlotClocks(0);
  std::vector<std::uint8_t> hello;
  WriteHello(hello, name.c_str());
  if (!m_transport->Send(hostPeer, hello.data(), hello.size())) {
    CloseSession();
    return false;
  }
  return true;
}

void CTransportNetSession::CloseSession()
{
  if (m_transport) {
    for (int& peer : m_slotPeers) {
      if (peer >= 0) {
        m_transport->Disconnect(peer);
      }
    }
    if (m_pendingPeer >= 0) {
      m_transport->Disconnect(m_pendingPeer);
    }
  }
  m_transport.reset();
  m_open = false;
  // Out of a session this machine counts as its own host, so GetLocalId answers 0, the slot its
  // player is left in.
  m_isHost = true;
  m_pendingPeer = -1;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    m_slotPeers[slot] = -1;
    m_sendFailures[slot] = 0;
  }
  ResetSlots();
  // This program is left alone in slot 0: the names the host listed (its
  // own there, on a client) leave with the session.
  SetSlotName(0, m_ownName.c_str());
  for (int slot = 1; slot < kSlotCount; ++slot) {
    SetSlotName(slot, "");
  }
}

int CTransportNetSession::GetSendFailures(int slot) const
{
  return slot >= 0 && slot < kSlotCount ? m_sendFailures[slot] : 0;
}

void CTransportNetSession::SendPacket(CNetPacket& packet, int slot)
{
  SendToSlot(packet.GetData(), packet.GetLength(), slot);
  // Emptied whether or not the send worked: a failed packet is not kept for another try.
  packet.Reset();
}

bool CTransportNetSession::SendToSlot(const std::uint8_t* data, std::size_t size, int slot)
{
  if (slot < 0) {
    slot = 0;
  }
  // The host's slot 0 is its own player and has no connection. Empty data is refused here because
  // an empty message is the keep-alive, which goes to the transport directly.
  if (slot >= kSlotCount || size == 0 || !m_open || (m_isHost && slot == 0)) {
    return false;
  }
  // A send to a player already gone counts as a failed one; to a slot
  // already freed it is nothing to count.
  const int peer = m_slotPeers[slot];
  if (peer < 0 && !IsSlotInUse(slot)) {
    return false;
  }
  if (peer >= 0 && m_transport->Send(peer, data, size)) {
    m_sendFailures[slot] = 0;
    m_lastSent[slot] = m_clock();
    return true;
  }
  // The eleventh failure in a row ends it, since any send that works sets the count back to 0.
  if (++m_sendFailures[slot] > kMaxSendFailures) {
    // The error text is fetched before LoseHost, which destroys the transport.
    const std::string text = std::string("Network: more than 10 sends in a row failed (") +
                             m_transport->GetLastErrorText() + "); the player is taken as gone";
    LogWarning(text.c_str());
    if (m_isHost) {
      LosePlayer(slot);
    } else {
      LoseHost();
    }
  }
  return false;
}

void CTransportNetSession::ReceiveAll()
{
  SNetTransportEvent event;
  // m_transport is tested on every round because handling an event can close the session and reset
  // it.
  while (m_transport && m_transport->Poll(event)) {
    switch (event.kind) {
    case NetTransportConnected:
      HandleConnected(event.peer);
      break;
    case NetTransportDisconnected:
      HandleDisconnected(event.peer);
      break;
    case NetTransportReceived:
      HandleReceived(event.peer, event.bytes);
      break;
    }
  }
  KeepAliveAndCheckSilence();
}

// After everything that arrived was taken: a stalled step of this machine
// is then no silence of the other.
void CTransportNetSession::KeepAliveAndCheckSilence()
{
  // m_open is part of the condition because LoseHost closes the session inside the loop, and the
  // transport is gone after that.
  for (int slot = 0; slot < kSlotCount && m_open; ++slot) {
    const int peer = m_slotPeers[slot];
    if (peer < 0) {
      continue;
    }
    const std::uint32_t now = m_clock();
    // Unsigned subtraction copes with the clock's wrap: last heard at 4294967290 and now 10 gives
    // 16 ms.
    if (now - m_lastHeard[slot] >= kSilentPeerMs) {
      const std::string text = std::string("Network: nothing heard from ") + (m_isHost ? "the player" : "the host") +
                               " for " + std::to_string(kSilentPeerMs / 1000) + " s; taken as gone";
      LogWarning(text.c_str());
      if (m_isHost) {
        LosePlayer(slot);
      } else {
        LoseHost();
      }
      continue;
    }
    // An empty message: the receiving session takes it as a sign of life
    // and passes nothing on.
    static const std::uint8_t kNothing = 0;
    // The send time moves only when the transport took the message, so a failed keep-alive is
    // tried again on the next call. Such failures do not add to m_sendFailures.
    if (now - m_lastSent[slot] >= kKeepAliveMs && m_transport->Send(peer, &kNothing, 0)) {
      m_lastSent[slot] = now;
    }
  }
}

// One player at most besides the host, and none while joining is disabled:
// any further connection is refused before it can say anything.
void CTransportNetSession::HandleConnected(int peer)
{
  if (!m_isHost) {
    return;
  }
  if (m_joiningDisabled || IsSlotInUse(1) || m_pendingPeer >= 0) {
    m_transport->Disconnect(peer);
    return;
  }
  m_pendingPeer = peer;
}

void CTransportNetSession::HandleDisconnected(int peer)
{
  // A connection still waiting with its hello has no slot, so no player is lost and the receiver
  // is not told.
  if (peer == m_pendingPeer) {
    m_pendingPeer = -1;
    return;
  }
  const int slot = SlotOfPeer(peer);
  if (slot < 0) {
    return;
  }
  // Cleared first, so that LosePlayer or CloseSession does not disconnect a connection that has
  // already ended.
  m_slotPeers[slot] = -1;
  if (m_isHost) {
    LosePlayer(slot);
  } else {
    LoseHost();
  }
}

void CTransportNetSession::HandleReceived(int peer, const std::vector<std::uint8_t>& bytes)
{
  // The first message of a waiting connection decides: a good hello gets the slot, anything else
  // ends the connection and frees the place for another.
  if (m_isHost && peer == m_pendingPeer) {
    std::string name;
    if (!m_joiningDisabled && ReadHello(bytes, name)) {
      AdmitPlayer(peer, name);
    } else {
      m_transport->Disconnect(peer);
      m_pendingPeer = -1;
    }
    return;
  }
  const int slot = SlotOfPeer(peer);
  if (slot < 0) {
    return;
  }
  // Set before the checks below, so an empty or refused message counts as a sign of life too.
  m_lastHeard[slot] = m_clock();
  if (bytes.empty()) {
    return;
  }
  // Size comes before the budget, so an oversized message is refused without using any of it.
  if (m_isHost && bytes.size() > kMaxPlayerMessageBytes) {
    RefusePlayer(slot, NetRefusalOversized);
    return;
  }
  if (m_isHost && !TakeFromBudget(slot, bytes.size())) {
    RefusePlayer(slot, NetRefusalFlooding);
    return;
  }
  // The slot comes from the connection the bytes arrived on, not from anything written in them.
  if (INetSessionReceiver* receiver = GetReceiver()) {
    receiver->ReceivePacket(*this, slot, bytes.data(), bytes.size());
  }
}

bool CTransportNetSession::TakeFromBudget(int slot, std::size_t size)
{
  const std::uint32_t now = m_clock();
  // After 500 ms the refill is 500 * 32768 / 1000 = 16384 bytes. The product is 64 bits wide
  // because 32 bits would overflow from 131072 ms on.
  const std::uint64_t refill = static_cast<std::uint64_t>(now - m_budgetTime[slot]) * kPlayerBytesPerSecond / 1000;
  m_budget[slot] = static_cast<std::uint32_t>(std::min<std::uint64_t>(kPlayerByteBudget, m_budget[slot] + refill));
  m_budgetTime[slot] = now;
  // A message of one byte costs 64, so a full store of 262144 lasts for 4096 tiny messages sent at
  // once.
  const std::uint32_t cost = std::max<std::uint32_t>(static_cast<std::uint32_t>(size), kMessageCost);
  if (m_budget[slot] < cost) {
    // A refused message takes nothing from the store, but the refill above has already been
    // booked.
    return false;
  }
  m_budget[slot] -= cost;
  return true;
}

void CTransportNetSession::RefusePlayer(int slot, ENetRefusal kind)
{
  // Slot 0 on the host is its own player and cannot be refused. The test of the peer ignores
  // refusals that still come in for a player already dropped.
  if (!m_open || !m_isHost || slot <= 0 || slot >= kSlotCount || m_slotPeers[slot] < 0 || kind < 0 ||
      kind >= NetRefusalKindCount) {
    return;
  }
  const std::string name = std::string("\"") + GetSlotName(slot) + "\"";
  if (!m_refusalLogged[slot][kind]) {
    // One log line per kind and connection, so a flood of bad messages does not flood the log as
    // well.
    m_refusalLogged[slot][kind] = true;
    LogWarning(("Network: refused " + std::string(RefusalName(kind)) + " from " + name +
                "; more of the kind are counted, not logged")
                   .c_str());
  }
  // The count does not go down while the player stays; the 33rd refusal drops it, however far
  // apart they were.
  if (++m_refusals[slot] > kMaxRefusals) {
    LogWarning(("Network: " + name + " sent more than " + std::to_string(kMaxRefusals) +
                " messages the game refused; the player is dropped")
                   .c_str());
    LosePlayer(slot);
  }
}

void CTransportNetSession::AdmitPlayer(int peer, const std::string& name)
{
  // Slot 1 is filled in completely before OnPlayerJoined, so the receiver finds the name and id in
  // place and can send to the player at once. The player list goes out after that call.
  m_pendingPeer = -1;
  m_slotPeers[1] = peer;
  m_sendFailures[1] = 0;
  StartSlotClocks(1);
  MarkSlotInUse(1, true);
  MarkSlotReady(1, false);
  SetSlotName(1, name.c_str());
  // A player who leaves and joins again gets a new id.
  SetSlotPlayerId(1, m_nextPlayerId++);
  if (INetSessionReceiver* receiver = GetReceiver()) {
    receiver->OnPlayerJoined(1);
  }
  SendPlayerList(1);
}

void CTransportNetSession::LosePlayer(int slot)
{
  // The connection and the slot are cleared before the receiver is told. A send to this slot from
  // OnPlayerLeft is then turned away by SendToSlot without being counted, and cannot lead back
  // here.
  if (m_slotPeers[slot] >= 0) {
    m_transport->Disconnect(m_slotPeers[slot]);
    m_slotPeers[slot] = -1;
  }
  m_sendFailures[slot] = 0;
  MarkSlotInUse(slot, false);
  MarkSlotReady(slot, false);
  SetSlotPlayerId(slot, -1);
  if (INetSessionReceiver* receiver = GetReceiver()) {
    receiver->OnPlayerLeft(slot);
  }
  SendPlayerList(-1);
}

void CTransportNetSession::LoseHost()
{
  // Closed before the receiver is told, so IsRunning is already false inside OnHostLost.
  CloseSession();
  if (INetSessionReceiver* receiver = GetReceiver()) {
    receiver->OnHostLost();
  }
}

int CTransportNetSession::SlotOfPeer(int peer) const
{
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // Free slots hold -1, so without the first test a peer of -1 would match one of them.
    if (peer >= 0 && m_slotPeers[slot] == peer) {
      return slot;
    }
  }
  return -1;
}

void CTransportNetSession::WriteHello(std::vector<std::uint8_t>& bytes, const char* playerName)
{
  CNetPacket packet;
  packet.WriteInt(kProgramId);
  packet.WriteShort(kProtocolVersion);
  const std::string name = CleanPlayerName(playerName, kMaxPlayerName);
  packet.WriteByte(static_cast<std::uint8_t>(name.size()));
  packet.WriteBytes(name.data(), static_cast<std::uint32_t>(name.size()));
  bytes = packet.GetBytes();
}

bool CTransportNetSession::ReadHello(const std::vector<std::uint8_t>& bytes, std::string& playerName)
{
  CNetPacket packet;
  packet.SetBytes(bytes.data(), bytes.size());
  std::uint32_t programId = 0;
  std::uint16_t version = 0;
  std::uint8_t length = 0;
  // Holds the longest name a length byte can announce.
  char name[255];
  // Id and version are checked before the name is read, and bytes left over make the hello
  // invalid. On failure playerName is left as it was.
  if (!packet.ReadInt(programId) || programId != kProgramId || !packet.ReadShort(version) ||
      version != kProtocolVersion || !packet.ReadByte(length) || !packet.ReadBytes(name, length) ||
      packet.HasUnread()) {
    return false;
  }
  playerName = CleanPlayerName(name, length);
  return true;
}
