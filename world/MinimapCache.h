#pragma once
// CMinimapCache: the minimap points of each layer, computed on the host at
// most once per validity period however many players look at the layer, and
// handed to the local minimap or sent to the other players. A point is three
// bytes: x and y spread over the terrain in 0..255, then the kind (1 a
// player's character, 2 an enemy, 0 neither).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CLayer;

class CMinimapCache
{
public:
  // Each layer's points are rebuilt at most this often.
  static constexpr float kValidityPeriod = 1.5f;
  enum EPointKind : std::uint8_t { PointOther = 0, PointPlayer = 1, PointEnemy = 2 };

  // Forgets every layer's points; the next Tick invalidates every layer.
  void Clear();
  // Fills the points of the layer game's layer in that slot unless they are
  // current; nothing for an empty slot or without a running game.
  void BuildLayer(int layerIndex);
  // The layer's current points to the player: player 0's straight to the
  // local minimap, another player's into its host-to-player packet. Nothing
  // when the points are not current or there are none, so the receiver
  // keeps what it showed.
  void SendLayer(int player, int layerIndex);
  // Once per update step: when the period runs out, every layer's points go
  // out of date.
  void Tick(float seconds);

  bool IsLayerValid(int layerIndex) const;
  // The layer's points (none before its first build).
  const std::uint8_t* GetPoints(int layerIndex) const;
  std::size_t GetLength(int layerIndex) const;

  // A centre coordinate as its byte: coordinate x 256 / (pixel size - 1),
  // truncated and held to 0..255, so the last column and points off the
  // terrain stay on the minimap's edge.
  static std::uint8_t ScaleToByte(float coordinate, std::uint32_t pixelSize);

private:
  struct SEntry {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
    std::size_t length = 0;
  };

  static std::uint32_t BitOf(int layerIndex) { return 1u << (static_cast<std::uint32_t>(layerIndex) % 32u); }
  const SEntry* FindEntry(int layerIndex) const;
  void Fill(SEntry& entry, CLayer& layer);

  std::vector<SEntry> m_entries;
  std::uint32_t m_validMask = 0;
  float m_refreshTimer = 0.0f;
};

CMinimapCache& GetMinimapCache();
