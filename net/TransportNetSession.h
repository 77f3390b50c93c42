#pragma once
// CTransportNetSession: the two-player session over a real transport (UDP
// on a network, a fake in tests). The host admits one player whose first
// message is a hello with this program's id and protocol version; every
// later message from that connection is that player's, whatever it says.
// Sends are counted per slot: after more than kMaxSendFailures failures in a
// row the player is gone (on a client: the host). So is a peer that sends
// nothing for kSilentPeerMs: each side sends an empty message after
// kKeepAliveMs without a send, so silence means a peer that gave up or a
// network that is down, and both sides see it in the time a killed peer
// takes. On the host, a joined player whose messages are refused (damaged,
// too large, too many) is dropped after kMaxRefusals of them.

#include "net/NetSession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CNetTransport;

class CTransportNetSession : public CNetSession
{
public:
  // Names both ends' hello and the discovery probe.
  static constexpr std::uint32_t kProgramId = 0x204EE06D;
  static constexpr std::uint16_t kProtocolVersion = 1;
  static constexpr int kMaxSendFailures = 10;
  static constexpr std::uint32_t kKeepAliveMs = 1000;
  // As long as the transport keeps a killed peer (its quiet minimum).
  static constexpr std::uint32_t kSilentPeerMs = 30000;
  static constexpr int kMaxRefusals = 32;
  // A player's commands of one step take some bytes; far more is no player.
  static constexpr std::size_t kMaxPlayerMessageBytes = 8 * 1024;
  // What a player may send: a store of bytes, refilled each second, that
  // holds a stall of tens of seconds of normal play; each message costs at
  // least kMessageCost, so a flood of tiny ones is seen as well.
  static constexpr std::uint32_t kPlayerByteBudget = 256 * 1024;
  static constexpr std::uint32_t kPlayerBytesPerSecond = 32 * 1024;
  static constexpr std::uint32_t kMessageCost = 64;
  // Milliseconds of a clock that never goes back (wrapping at 2^32).
  using ClockSource = std::function<std::uint32_t()>;

  explicit CTransportNetSession(INetSessionReceiver* receiver);
  ~CTransportNetSession() override;

  // Hosts on a transport that accepts connections: slot 0 is the own
  // player. False when a session is open or there is no transport.
  bool HostSession(std::unique_ptr<CNetTransport> transport, const char* playerName, const char* sessionName);
  // Joins over a transport connected to the host (its connection hostPeer)
  // and sends the hello. False when a session is open, there is no transport
  // or the hello cannot be sent.
  bool JoinSession(std::unique_ptr<CNetTransport> transport, int hostPeer, const char* playerName);
  // Ends the session; the table is that of a machine in no game.
  virtual void CloseSession();
  void DisableJoining() { m_joiningDisabled = true; }
  void EnableJoining() { m_joiningDisabled = false; }
  bool IsJoiningDisabled() const { return m_joiningDisabled; }
  const char* GetSessionName() const { return m_sessionName.c_str(); }
  int GetSendFailures(int slot) const;
  int GetRefusals(int slot) const;
  // The clock of the silence and flood checks; the tick count unless set.
  void SetClock(ClockSource clock);
  // Counts a refused message of the slot's player (host only): the first
  // of each kind is logged, and past kMaxRefusals the player is dropped.
  void RefusePlayer(int slot, ENetRefusal kind) override;

  bool IsHost() const override { return m_isHost; }
  bool IsRunning() const override { return m_open; }
  // The session slot the host gave this machine (0 on the host, 1 on a client).
  int GetLocalId() const override { return m_isHost ? 0 : 1; }
  // Sends the packet's bytes to the slot's player, then empties the packet.
  void SendPacket(CNetPacket& packet, int slot) override;
  // One message to the slot (-1 is 0); answers whether the transport took it.
  bool SendToSlot(const std::uint8_t* data, std::size_t size, int slot);
  void ReceiveAll() override;

  // The hello a joining machine sends first: program id, protocol version,
  // byte n and n name bytes.
  static void WriteHello(std::vector<std::uint8_t>& bytes, const char* playerName);
  // False unless the bytes are a whole hello of this program and version.
  static bool ReadHello(const std::vector<std::uint8_t>& bytes, std::string& playerName);

private:
  void HandleConnected(int peer);
  void HandleDisconnected(int peer);
  void HandleReceived(int peer, const std::vector<std::uint8_t>& bytes);
  void AdmitPlayer(int peer, const std::string& name);
  void LosePlayer(int slot);
  void LoseHost();
  int SlotOfPeer(int peer) const;
  // False, with the message counted as refused, when the player has sent
  // more than it may (host only).
  bool TakeFromBudget(int slot, std::size_t size);
  void KeepAliveAndCheckSilence();
  void StartSlotClocks(int slot);

  std::unique_ptr<CNetTransport> m_transport;
  bool m_open = false;
  bool m_isHost = true;
  bool m_joiningDisabled = false;
  std::string m_sessionName;
  // This program's player name, as it hosted or joined.
  std::string m_ownName;
  int m_slotPeers[kSlotCount] = {-1, -1};
  int m_sendFailures[kSlotCount] = {};
  int m_refusals[kSlotCount] = {};
  bool m_refusalLogged[kSlotCount][NetRefusalKindCount] = {};
  std::uint32_t m_lastHeard[kSlotCount] = {};
  std::uint32_t m_lastSent[kSlotCount] = {};
  std::uint32_t m_budget[kSlotCount] = {};
  std::uint32_t m_budgetTime[kSlotCount] = {};
  ClockSource m_clock;
  // A connection whose hello has not come yet (host only).
  int m_pendingPeer = -1;
  std::int32_t m_nextPlayerId = 1;
};
