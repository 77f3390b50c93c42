#pragma once
// CMinimapPointsMessage: the host's minimap points for one player, three
// bytes a point (x and y spread over the map in 0..255, then the kind). The
// local player's points are copied straight to its minimap; another player's
// travel in its host-to-player packet as a 16-bit byte count and the bytes.
// The points end in the minimap buffer of the running game, which the game
// registers; the minimap window draws them from there.

#include "net/NetPacket.h"

#include <cstddef>
#include <cstdint>

class CMinimapPointsMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CMinimapPointsMessage"; }
  // Where received points go: the minimap of the game being served. The game
  // registers it at start-up; without one the points are dropped.
  using Receiver = void (*)(const std::uint8_t* bytes, std::size_t count);

  static CMinimapPointsMessage& GetInstance();
  static void SetReceiver(Receiver receiver);
  static Receiver GetReceiver();

  // At most this many bytes travel (the count is 16 bits): whole points only.
  static constexpr std::size_t kMaxBytes = 65535 / 3 * 3;

  // The type, the count and the bytes; a longer list is cut to its first
  // kMaxBytes bytes. Nothing for no points, nor into a packet without the
  // type.
  void Write(CNetPacket& packet, const std::uint8_t* bytes, std::size_t count);
  // The local player's copy, without a packet.
  void CopyLocal(const std::uint8_t* bytes, std::size_t count);
  // False, with nothing handed on, when the count runs past the packet or
  // the host did not send it; a count that is not whole points is read and
  // dropped.
  bool Receive(CNetPacket& packet, int player) override;
};
