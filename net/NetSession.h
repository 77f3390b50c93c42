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

// Why the data of a joined player was refused (see CNetSession::RefusePlayer).
enum ENetRefusal { NetRefusalMalformed, NetRefusalOversized, NetRefusalFlooding, NetRefusalKindCount };

// Who takes the data a session receives.
class INetSessionReceiver
{
public:
  virtual ~INetSessionReceiver() = default;
  virtual void ReceivePacket(CNetSession& session, int senderId, const std::uint8_t* data, std::size_t size) = 0;
  virtual void OnHostLost() = 0;
  // A player took the session slot (on the host).
  virtual void OnPlayerJoined(int /*slot*/) {}
  // The player of the session slot is gone (on the host).
  virtual void OnPlayerLeft(int /*slot*/) {}
  // The host-to-player packet of the player in the session slot, for the
  // player list; none when the slot has no record.
  virtual CNetPacket* GetHostPacketOfSlot(int /*slot*/) { return nullptr; }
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
  // Leaves the game at once, telling the other side when the network lets
  // it; nothing for a session that holds no connection.
  virtual void CloseSession() {}
  // The host could not take what the player (a session player id) sent;
  // a session that guards its players drops one refused too often.
  virtual void RefusePlayer(int /*playerId*/, ENetRefusal /*kind*/) {}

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
  // The session's id of the slot's player; -1 when empty.
  void SetSlotPlayerId(int slot, std::int32_t playerId);
  std::int32_t GetSlotPlayerId(int slot) const;
  // A name that came from another machine, made fit for the table and for
  // display: cut at kMaxPlayerName bytes, control characters replaced.
  static std::string CleanPlayerName(const char* bytes, std::size_t size);

  // Writes the player list into the host-to-player packet of the slot's
  // player (-1: both slots); nothing for a slot not in use.
  void SendPlayerList(int slot);

protected:
  INetSessionReceiver* GetReceiver() const { return m_receiver; }
  // Every slot empty and not ready, then slot 0 in use with id 0: the state
  // of a machine in no network game.
  void ResetSlots();

private:
  INetSessionReceiver* m_receiver;
  bool m_slotsInUse[kSlotCount] = {};
  bool m_slotsReady[kSlotCount] = {};
  std::string m_slotNames[kSlotCount];
  std::int32_t m_slotPlayerIds[kSlotCount] = {-1, -1};
};
