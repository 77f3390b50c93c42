#pragma once
// The player view records and their table. Every player (the local one is
// always record 0 on its own machine) has a record: its session id, both
// packets, its layer, where its view looks and at which zoom, its ready state
// and its input flags. The session hands received data to the table, which
// files it in the right packet.

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"

#include <cstdint>
#include <memory>
#include <vector>

class CRunningGame;

// One player's view record (a plain record: the layer game and the message
// handlers read and write it directly).
struct CPlayerViewRecord {
  std::uint8_t ready = 0;
  std::uint8_t viewDirty = 0;
  CNetPacket hostToPlayer;
  CNetPacket playerToHost;
  std::int32_t networkId = -1;
  SFloatPair viewPosition{0, 0};
  SFloatPair viewTarget{0, 0};
  SFloatPair easedCentre{0, 0};
  float zoom = 1.0f;
  std::int32_t layerIndex = 0;
  std::int32_t inputFlags = 0;
  // The layer name last written to (host) or read from (client) this
  // player's messages; a repeated name travels empty.
  CRefString lastLayerName;
};

enum EInputFlags : std::int32_t { InputFlagZoomIn = 1, InputFlagZoomOut = 2, InputFlagZoomReset = 4 };

class CPlayerViewTable : public INetSessionReceiver
{
public:
  // The game registers the message types on new records; none (tests) registers nothing.
  explicit CPlayerViewTable(CRunningGame* game) : m_game(game) {}
  ~CPlayerViewTable() override = default;
  CPlayerViewTable(const CPlayerViewTable&) = delete;
  CPlayerViewTable& operator=(const CPlayerViewTable&) = delete;

  // What a player's packet may hold between two drains: far beyond the
  // commands of many steps; more is refused as a flood.
  static constexpr std::size_t kMaxPendingPlayerBytes = 1024 * 1024;

  // On the host, data from a player with a record goes to that record's
  // player-to-host packet; on a client, only the host's data goes to record
  // 0's host-to-player packet. Anything else is dropped.
  void ReceivePacket(CNetSession& session, int senderId, const std::uint8_t* data, std::size_t size) override;
  void OnHostLost() override {}
  // The session's slot number is the record's key.
  void OnPlayerJoined(int slot) override { AddPlayer(slot); }
  void OnPlayerLeft(int slot) override { RemovePlayer(slot); }
  CNetPacket* GetHostPacketOfSlot(int slot) override { return GetHostToPlayerPacket(FindPlayer(slot)); }
  // A record with the id; the layer game registers the message types on its
  // packets. For id 0 the session's slot 0 is marked in use.
  virtual CPlayerViewRecord* AddPlayer(std::int32_t networkId);
  virtual void RemovePlayer(std::int32_t networkId);
  virtual CNetPacket* GetPlayerToHostPacket(int index);
  virtual CNetPacket* GetHostToPlayerPacket(int index);
  virtual int GetCount() const { return static_cast<int>(m_records.size()); }
  // Null for an index out of range.
  virtual CPlayerViewRecord* GetAt(int index) const;
  // The packet the host sends to the player; none for an index without a record.
  CNetPacket* GetPacketToPlayer(int index) const;
  // The index of the record with the id, or -1.
  int FindPlayer(std::int32_t networkId) const;

private:
  CRunningGame* m_game;
  std::vector<std::unique_ptr<CPlayerViewRecord>> m_records;
};

// The player whose packet is being dispatched; valid only during a dispatch.
void SetReceivingPlayerIndex(int index);
int GetReceivingPlayerIndex();
