#pragma once
// CNetSession: the game's connection to the other players. The host is
// authoritative; a client sends its commands to the host and receives views.
// Back ends (the in-process loopback, later a real network) derive from it;
// whatever arrives is handed to the receiver the session was made for (the
// layer game's player view table).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CNetPacket;
class CNetSession;

// Who takes the data a session receives.
class INetSessionReceiver
{
public:
  virtual ~INetSessionReceiver() = default;
  virtual void ReceivePacket(CNetSession& session, int senderId, const std::uint8_t* data, std::size_t size) = 0;
  virtual void OnHostLost() = 0;
};

class CNetSession
{
public:
  static constexpr int kSlotCount = 2;
  // The session player id of the host.
  static constexpr int kHostId = 0;
  static constexpr std::size_t kMaxPlayerName = 16;

  explicit CNetSession(INetSessionReceiver* receiver) : m_receiver(receiver) {}
  virtual ~CNetSession() = default;
  CNetSession(const CNetSession&) = delete;
  CNetSession& operator=(const CNetSession&) = delete;

  // True also without a network game: single-player play runs the host path.
  virtual bool IsHost() const = 0;
  // Whether a network game with another machine runs.
  virtual bool IsRunning() const = 0;
  virtual int GetLocalId() const = 0;
  // Sends the packet's bytes to the player and empties the packet.
  virtual void SendPacket(CNetPacket& packet, int playerId) = 0;
  // Hands every message that arrived to the receiver, oldest first.
  virtual void ReceiveAll() = 0;

  // Passes received data on to the receiver.
  void TakeReceivedData(int senderId, const std::uint8_t* data, std::size_t size);
  void SetReceiver(INetSessionReceiver* receiver) { m_receiver = receiver; }

  // The player slots of the session; slot 0 is the local player's.
  void MarkSlotInUse(int slot, bool inUse);
  bool IsSlotInUse(int slot) const;
  // Ready for the screen every player passes together.
  void MarkSlotReady(int slot, bool ready);
  bool IsSlotReady(int slot) const;
  // Whether every slot in use is ready (and one is in use).
  bool AreUsedSlotsReady() const;
  // The player's name, at most kMaxPlayerName characters (longer names are
  // refused whole, never cut); empty for a slot out of range.
  bool SetSlotName(int slot, const char* name);
  const char* GetSlotName(int slot) const;

  // The players the host last announced (the player-list message).
  const std::vector<std::int32_t>& GetPlayerIds() const { return m_playerIds; }
  void SetPlayerIds(std::vector<std::int32_t> ids) { m_playerIds = std::move(ids); }

private:
  INetSessionReceiver* m_receiver;
  bool m_slotsInUse[kSlotCount] = {};
  bool m_slotsReady[kSlotCount] = {};
  std::string m_slotNames[kSlotCount];
  std::vector<std::int32_t> m_playerIds;
};
